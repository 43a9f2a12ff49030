/*
 * Shows a list of messages, in a list box or a text box, and prints them on a chosen printer.
 * Messages gather in colMensajes through AddMensaje and, at load time, from the lines of
 * strFichero; the controls are filled from that collection once, in loadEvent. Printing reads the
 * collection again rather than the controls. After loading, resizeEvent stretches the controls
 * from the sizes recorded at the start of loadEvent.
 */
#include "shell/F_MOSTRAR.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include "forms/controls.h"
#include "forms/pictures.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/lineprinter.h"
#include "platform/pageprinter.h"
#include "platform/text.h"

using plat::Variant;
using plat::forms::ControlSpec;

namespace {

constexpr const char* kLetra = "Courier New";
constexpr double kTamano = 8.25;

// List and text box get the same font and start hidden in the same place; loadEvent shows the one
// the style asks for.
plat::forms::FormSpec Diseno() {
  const plat::forms::Properties letra = {{"FontName", Variant(std::string(kLetra))}, {"FontSize", Variant(kTamano)}};
  plat::forms::Properties texto = {{"MultiLine", Variant(true)}, {"ScrollBars", Variant(std::int16_t{3})}};
  texto.insert(texto.end(), letra.begin(), letra.end());
  texto.push_back({"Visible", Variant(false)});
  plat::forms::Properties lista = letra;
  lista.push_back({"Visible", Variant(false)});
  plat::forms::FormSpec s;
  s.name = "F_MOSTRAR";
  s.width = 6045;
  s.height = 4710;
  s.startUpPosition = 2;
  s.properties = {{"BorderStyle", Variant(std::int16_t{5})},
                  {"MinButton", Variant(false)},
                  {"MaxButton", Variant(false)},
                  {"ShowInTaskbar", Variant(false)}};
  s.controls = {
      {"Frame", "fra", -1, 30, 0, 5955, 4635},
      {"ComboBox", "cboImpresoras", -1, 120, 210, 5145, 315, "", {{"Style", Variant(std::int16_t{2})}}, "fra"},
      {"CommandButton", "cmd", -1, 5370, 180, 405, 375, "", {}, "fra"},
      {"TextBox", "txtMensajes", -1, 90, 630, 5685, 3855, "", texto, "fra"},
      {"ListBox", "lstMensajes", -1, 90, 630, 5685, 3840, "", lista, "fra"},
  };
  return s;
}

// Opens the window maximised once it is first shown: showing gives it its
// design size and place first.
class Maximizar : public QObject {
 public:
  explicit Maximizar(QObject* p_Padre) : QObject(p_Padre) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    // Returning false lets the event reach the window as usual; this filter watches and does not
    // consume.
    if (e->type() != QEvent::Show) return false;
    QPointer<QWidget> w = static_cast<QWidget*>(o);
    // The zero timer delays the change until control returns to the event loop, after the show has
    // been handled. The QPointer covers a window destroyed in between. Removing the filter right
    // away makes this happen on the first show alone.
    QTimer::singleShot(0, w, [w] {
      if (w) w->setWindowState(w->windowState() | Qt::WindowMaximized);
    });
    o->removeEventFilter(this);
    deleteLater();
    return false;
  }
};

}  // namespace

F_MOSTRAR::F_MOSTRAR() : Form(Diseno()) {
  on("cmd", plat::forms::Event::Click, [this](std::int32_t) { Imprimir(); });
}

// Messages added after the form has loaded are printed but do not appear in the window, because
// the controls are filled in loadEvent.
void F_MOSTRAR::AddMensaje(const std::string& p_strMensaje) {
  plat::silently([&] { colMensajes->Add(Variant(p_strMensaje)); });
}

void F_MOSTRAR::Clear() {
  plat::silently([&] { colMensajes->Clear(); });
}

// Lines are appended after the messages already held, so a second call would add the file again.
// No file name or an unreadable file leaves the collection as it was.
void F_MOSTRAR::CargarFichero() {
  plat::silently([&] {
    if (strFichero.empty()) return;
    // Lines may end in CR LF or LF; a last line without an end is a line too.
    const auto lineas = plat::fs::readLines(strFichero);
    if (!lineas) return;
    for (const auto& l : *lineas) AddMensaje(l);
  });
}

// Each step is trapped separately, so one failure does not stop the next. Order matters between
// them: sizes are recorded first, and the file is read before the messages are copied to the
// control.
void F_MOSTRAR::loadEvent() {
  auto paso = [](auto&& f) { plat::trapped("Form Load", f); };
  auto txt = controlAs<plat::forms::TextBox>("txtMensajes");
  auto lst = controlAs<plat::forms::ListBox>("lstMensajes");
  auto cbo = controlAs<plat::forms::ComboBox>("cboImpresoras");
  auto cmd = controlAs<plat::forms::CommandButton>("cmd");
  paso([&] {
    auto fra = control("fra");
    m_dblAncho = width();
    m_dblAlto = height();
    m_dblAnchoLista = lst->width();
    m_dblAltoLista = lst->height();
    m_dblAnchoImpresoras = cbo->width();
    m_dblIzquierdaBoton = cmd->left();
    m_dblAnchoMarco = fra->width();
    m_dblAltoMarco = fra->height();
    // Set last, because resizeEvent does nothing until every reference size is known.
    m_booCargado = true;
  });
  paso([&] {
    txt->setLocked(true);
    cmd->let("Picture", Variant(plat::forms::picturePath("imprimir.png")));
    cmd->let("ToolTipText", Variant(std::string("Imprimir")));
  });
  paso([&] {
    if (m_booEstiloTexto) {
      txt->setText("");
      txt->setVisible(true);
    } else {
      lst->setVisible(true);
      lst->clear();
    }
  });
  paso([&] { setCaption(strTitulo); });
  paso([&] {
    const std::string predeterminada = plat::defaultPrinterName();
    for (const auto& nombre : plat::printers()) {
      cbo->addItem(nombre);
      // newIndex is the position of the item just added, which stays right even if the combo
      // reorders its items.
      if (nombre == predeterminada) cbo->setListIndex(cbo->newIndex());
    }
  });
  // Without printers there is nothing to choose, so both the combo and the print button are
  // disabled.
  paso([&] {
    if (cbo->listCount() > 0) return;
    cbo->setEnabled(false);
    cmd->setEnabled(false);
  });
  paso([&] { CargarFichero(); });
  paso([&] {
    std::string texto;
    for (long i = 1; i <= colMensajes->Count(); ++i) {
      const std::string linea = plat::CStr(colMensajes->Item(i));
      if (m_booEstiloTexto)
        texto += linea + "\r\n";
      else
        lst->addItem(linea);
    }
    if (m_booEstiloTexto) txt->setText(texto);
  });
  paso([&] {
    // The filter goes on the top-level window, since that is the one to be maximised, and is owned
    // by it in case it is never shown.
    QWidget* marco = window()->window();
    marco->installEventFilter(new Maximizar(marco));
  });
}

// Works from the recorded sizes, not from the last ones, so rounding does not build up over many
// resizes. If the form goes from 6045 to 8045 wide, dW is -2000 and a 5685 wide list becomes 7685.
void F_MOSTRAR::resizeEvent() {
  if (!m_booCargado) return;
  const double dW = m_dblAncho - width();
  const double dH = m_dblAlto - height();
  // A size that would become negative is not applied.
  auto medida = [](double diseno, double d, double actual) { return diseno - d >= 0 ? diseno - d : actual; };
  plat::silently([&] {
    auto fra = control("fra");
    fra->move(fra->left(), fra->top(), medida(m_dblAnchoMarco, dW, fra->width()),
              medida(m_dblAltoMarco, dH, fra->height()));
  });
  for (const char* nombre : {"lstMensajes", "txtMensajes"})
    plat::silently([&] {
      auto c = control(nombre);
      c->move(c->left(), c->top(), medida(m_dblAnchoLista, dW, c->width()), medida(m_dblAltoLista, dH, c->height()));
    });
  plat::silently([&] {
    auto c = control("cboImpresoras");
    c->move(c->left(), c->top(), medida(m_dblAnchoImpresoras, dW, c->width()), c->height());
  });
  plat::silently([&] {
    auto c = control("cmd");
    // Moving by the same difference keeps the button at a fixed distance from the right edge.
    c->move(m_dblIzquierdaBoton - dW, c->top(), c->width(), c->height());
  });
}

void F_MOSTRAR::Imprimir() {
  // Set and restored outside the silent block, so the wait cursor goes away after an early return
  // or a failed print too. Qt stacks override cursors, so each set needs its restore.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  plat::silently([&] {
    if (colMensajes->Count() == 0) return;
    plat::LinePrinter& impresora = plat::linePrinter();
    auto cbo = controlAs<plat::forms::ComboBox>("cboImpresoras");
    impresora.selectPrinter(cbo->listIndex() >= 0 ? plat::CStr(cbo->get("Text")) : std::string());
    auto lst = control("lstMensajes");
    // The list's font serves for both styles, since the design gives the text box the same one.
    // endDoc comes after the last line to close the document.
    impresora.setFont(plat::CStr(lst->get("FontName")), plat::CDbl(lst->get("FontSize")));
    for (long i = 1; i <= colMensajes->Count(); ++i) impresora.printLine(plat::CStr(colMensajes->Item(i)));
    impresora.endDoc();
  });
  QApplication::restoreOverrideCursor();
}
