// The progress window: a form built from the layout frmProgreso holds, set
// from it at every refresh.
#include "ventana_progreso.h"

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <memory>

#include "forms/forms.h"
#include "platform/files.h"
#include "platform/qt.h"
#include "progress/frmProgreso.h"
#include "ventana.h"

namespace printforms {
namespace {

using namespace plat::forms;
using Control = frmProgreso::Control;

ControlSpec fila(const char* tipo, const char* nombre, const Control& c, Properties p = {},
                 const char* contenedor = "") {
  return ControlSpec{tipo, nombre, -1, c.Left, c.Top, c.Width, c.Height, c.Caption, std::move(p), contenedor};
}

FormSpec diseno(const frmProgreso& f) {
  const Properties azul{{"BackColor", frmProgreso::kAzul}};
  return FormSpec{"frmProgreso", FormKind::Dialog, f.Caption(), frmProgreso::kWidth, frmProgreso::kHeight, 0, 0,
                  /*centred on the screen*/ 2, false, {},
                  {fila("Label", "lblProceso", f.lblProceso(), {{"Alignment", std::int16_t{2}}, {"WordWrap", true}}),
                   fila("Frame", "fraEtiqueta", f.fraEtiqueta()),
                   // The percentage comes after the bar, so it is drawn over it.
                   fila("Label", "lblProgreso", f.lblProgreso(), azul, "fraEtiqueta"),
                   fila("Label", "lblPorcentajeProgreso", f.lblPorcentajeProgreso(),
                        {{"BackColor", frmProgreso::kAzul},
                         {"ForeColor", frmProgreso::kBlanco},
                         {"Alignment", std::int16_t{2}},
                         {"FontName", "MS Sans Serif"},
                         {"FontSize", 8.25},
                         {"FontBold", true}},
                        "fraEtiqueta"),
                   fila("Label", "lblProcesoGeneral", f.lblProcesoGeneral()),
                   fila("CommandButton", "cmdCancelar", f.cmdCancelar())}};
}

// The window's own icon until the run gives the application's.
QIcon iconoPropio() {
  QPixmap p(32, 32);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setPen(QColor(0, 0, 0));
  g.setBrush(QColor(255, 255, 255));
  g.drawRect(2, 10, 27, 12);
  g.fillRect(4, 12, 15, 9, QColor(0, 0, 255));
  return QIcon(p);
}

class FormProgreso : public Form {
 public:
  explicit FormProgreso(frmProgreso& logica) : Form(diseno(logica)), logica_(logica) {
    on("cmdCancelar", Event::Click, [this](std::int32_t) { logica_.cmdCancelar_Click(); });
  }
  // The program closes it: no question.
  void cerrar() {
    porPrograma_ = true;
    unload();
  }

 protected:
  void loadEvent() override {
    bordeFijo(*this, /*fueraDeLaBarra*/ true);
    window()->setWindowIcon(iconoPropio());
    // Over Cancel the window's own pointer is the arrow; the application's
    // hourglass still wins while the run has it set.
    control("cmdCancelar")->widget()->setCursor(Qt::ArrowCursor);
  }
  void unloadEvent(std::int16_t& cancel) override {
    if (!porPrograma_ && !logica_.Form_QueryUnload()) cancel = 1;
  }

 private:
  frmProgreso& logica_;
  bool porPrograma_ = false;
};

class VentanaProgreso : public VistaProgreso {
 public:
  ~VentanaProgreso() override {
    PunteroEspera(false);
    Descargar();
  }
  void Cargar(frmProgreso& f) override {
    logica_ = &f;
    form_ = Form::make<FormProgreso>(f);
    form_->load();
  }
  void Mostrar() override {
    if (form_ && form_->loaded()) form_->show();
  }
  void Refrescar() override {
    if (!form_ || !form_->loaded()) return;
    form_->setCaption(logica_->Caption());
    poner("lblProceso", logica_->lblProceso());
    poner("fraEtiqueta", logica_->fraEtiqueta());
    poner("lblProgreso", logica_->lblProgreso(), true);
    poner("lblPorcentajeProgreso", logica_->lblPorcentajeProgreso(), true);
    poner("lblProcesoGeneral", logica_->lblProcesoGeneral());
    poner("cmdCancelar", logica_->cmdCancelar());
    if (form_->window()->isVisible()) form_->window()->repaint();
  }
  void Descargar() override {
    if (form_) form_->cerrar();
    form_.reset();
  }
  // The label sizes itself to its text: the text's width in its own font.
  double AnchoPorcentaje(const std::string& texto) override {
    if (!form_ || !form_->loaded()) return 0;
    QWidget* w = form_->control("lblPorcentajeProgreso")->widget();
    return twipsFromPixels(QFontMetrics(w->font()).horizontalAdvance(plat::toQ(texto)));
  }
  bool Icono(const std::string& fichero) override {
    if (!form_ || !form_->loaded()) return false;
    QImageReader lector(QString::fromStdString(plat::fs::native(fichero).string()));
    QImage imagen = lector.read();
    if (imagen.isNull()) return false;
    form_->window()->setWindowIcon(QIcon(QPixmap::fromImage(imagen)));
    return true;
  }
  // The Windows toolkit's pointer over the whole application is a setting, not a
  // stack: setting it twice needs one release.
  void PunteroEspera(bool activo) override {
    if (activo == espera_) return;
    espera_ = activo;
    if (activo) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
  }

 private:
  void poner(const char* nombre, const Control& c, bool colores = false) {
    ControlRef control = form_->control(nombre);
    control->move(c.Left, c.Top, c.Width, c.Height);
    control->setVisible(c.Visible);
    if (control->typeName() != "Frame") control->let("Caption", plat::Variant(c.Caption));
    if (colores) control->let("BackColor", plat::Variant(colorReal(c.BackColor)));
  }

  frmProgreso* logica_ = nullptr;
  std::shared_ptr<FormProgreso> form_;
  bool espera_ = false;
};

}  // namespace

void instalarVentanaProgreso() {
  InstalarVistaProgreso([] { return std::make_unique<VentanaProgreso>(); });
}

}  // namespace printforms
