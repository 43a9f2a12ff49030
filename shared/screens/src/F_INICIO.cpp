#include "screens/F_INICIO.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <map>

#include "forms/forms.h"
#include "forms/kinds.h"
#include "forms/looks.h"
#include "forms/pictures.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/qt.h"

using plat::Variant;
using plat::forms::ControlSpec;
using plat::forms::FormKind;
using plat::forms::FormSpec;

namespace {

constexpr long kImagenNoValida = 481;

QRect Pixeles(double izquierda, double arriba, double ancho, double alto) {
  using plat::forms::pixelsFromTwips;
  return QRect(pixelsFromTwips(izquierda), pixelsFromTwips(arriba), pixelsFromTwips(ancho), pixelsFromTwips(alto));
}

// Where each element sits on the face, in twips of the window: the frame
// that held them began 60 twips above it.
const QRect& RectImagen() {
  static const QRect r = Pixeles(60, 90, 4245, 4740);
  return r;
}
const QRect& RectTitulo() {
  static const QRect r = Pixeles(90, 120, 4155, 555);
  return r;
}
const QRect& RectAplicacion() {
  static const QRect r = Pixeles(150, 1200, 4035, 2535);
  return r;
}

// The splash's picture, decoded once per process: a later splash of the same
// run draws from the same picture.
QImage ImagenLeida(const std::string& p_strRuta) {
  static std::map<std::string, QImage> leidas;
  if (auto it = leidas.find(p_strRuta); it != leidas.end()) return it->second;
  if (!plat::fs::isFile(p_strRuta)) plat::raise(plat::err::kFileNotFound);
  QImage imagen(QFile::decodeName(QByteArray::fromStdString(plat::fs::native(p_strRuta).string())));
  if (imagen.isNull()) plat::raise(kImagenNoValida, "Imagen no válida");
  leidas.emplace(p_strRuta, imagen);
  return imagen;
}

// The texts as the window shows them: a CR LF is one line break.
QString Lineas(const std::string& p_strTexto) {
  QString t = plat::toQ(p_strTexto);
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QChar('\r'), QChar('\n'));
  return t;
}

class Lienzo : public QWidget {
 public:
  explicit Lienzo(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
  }
  QPixmap cara;

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    if (cara.isNull()) p.fillRect(e->rect(), palette().color(QPalette::Window));
    else p.drawPixmap(0, 0, cara);
  }
};

// The splash's face: the picture with the title and the application's lines
// drawn on it once, when the window loads, so a progress text repaints only
// its own label over that finished picture (no stack of transparent labels
// over a picture in a frame to repaint at each step).
class CaraInicio : public plat::forms::Control {
 public:
  explicit CaraInicio(const Init& i) : Control(i), lienzo_(new Lienzo(i.parent)) {
    setWidget(lienzo_);
    exposeCommon();
    exposeProperty("Picture", [this] { return Variant(ruta_); }, [this](const Variant& v) { Imagen(plat::CStr(v)); });
    exposeProperty("Titulo", [this] { return Variant(titulo_); }, [this](const Variant& v) { titulo_ = plat::CStr(v); });
    exposeProperty(
        "Aplicacion", [this] { return Variant(aplicacion_); }, [this](const Variant& v) { aplicacion_ = plat::CStr(v); });
  }
  std::string typeName() const override { return "CaraInicio"; }

  void Imagen(const std::string& p_strRuta) {
    imagen_ = p_strRuta.empty() ? QImage() : ImagenLeida(p_strRuta);
    ruta_ = p_strRuta;
  }

  void Componer() {
    const qreal escala = lienzo_->devicePixelRatioF();
    QPixmap cara(lienzo_->size() * escala);
    cara.setDevicePixelRatio(escala);
    cara.fill(lienzo_->palette().color(QPalette::Window));
    QPainter p(&cara);
    if (!imagen_.isNull()) p.drawImage(RectImagen().topLeft(), imagen_);
    p.setPen(lienzo_->palette().color(QPalette::WindowText));
    p.setFont(plat::windowsFont("MS Sans Serif", 18));
    p.drawText(RectTitulo(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, Lineas(titulo_));
    p.setFont(plat::windowsFont("Arial", 14.25));
    p.drawText(RectAplicacion(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, Lineas(aplicacion_));
    p.end();
    lienzo_->cara = cara;
    lienzo_->update();
  }

 private:
  Lienzo* lienzo_;
  QImage imagen_;
  std::string ruta_, titulo_, aplicacion_;
};

FormSpec Diseno() {
  static const bool registrada = [] {
    plat::forms::registerKind("CaraInicio", [](const plat::forms::Control::Init& i) -> plat::forms::ControlRef {
      return std::make_shared<CaraInicio>(i);
    });
    return true;
  }();
  (void)registrada;
  ControlSpec cara{"CaraInicio", "picInicio", -1, 0, 0, 4395, 4905};
  ControlSpec mensaje{"Label", "lblMensaje", -1, 60, 4650, 4245, 195};
  // No frame and no task bar entry: the window stands for the program until
  // its main window opens.
  return FormSpec{"F_INICIO", FormKind::Dialog, "", 4395, 4905, 0, 0, 0, false,
                  {{"BorderStyle", Variant(std::int16_t{0})}, {"ControlBox", Variant(false)},
                   {"ShowInTaskbar", Variant(false)}},
                  {cara, mensaje}};
}

}  // namespace

F_INICIO::F_INICIO() : Form(Diseno()) {
  exposeProperty(
      "strCaption", [this] { return Variant(m_strCaption); },
      [this](const Variant& v) { m_strCaption = v.str(); });
  exposeProperty(
      "strAplicacion", [this] { return Variant(m_strAplicacion); },
      [this](const Variant& v) { m_strAplicacion = v.str(); });
  exposeProperty(
      "strEjercicio", [this] { return Variant(m_strEjercicio); },
      [this](const Variant& v) { m_strEjercicio = v.str(); });
  exposeProperty("strMensaje", nullptr, [this](const Variant& v) { strMensaje(plat::CStr(v)); });
  expose("Descargar", [this](std::vector<Variant>&) {
    Descargar();
    return Variant();
  });
}

void F_INICIO::loadEvent() {
  plat::silently([&] {
    if (QScreen* s = QGuiApplication::primaryScreen()) {
      const QRect area = s->geometry();
      const double ancho = plat::forms::twipsFromPixels(area.width());
      const double alto = plat::forms::twipsFromPixels(area.height());
      moveTo((ancho - width()) / 2, (alto - height()) / 2);
    }
  });
  plat::silently([&] {
    auto cara = controlAs<CaraInicio>("picInicio");
    // The drawn picture behind the texts; without it the face stays plain.
    plat::silently([&] { cara->Imagen(plat::forms::picturePath("inicio.png")); });
    cara->let("Titulo", Variant(m_strCaption));
    cara->let("Aplicacion", Variant(m_strAplicacion + "\r\n" + m_strEjercicio));
    cara->Componer();
  });
  strMensaje("Iniciando Aplicación");
}

void F_INICIO::strMensaje(const std::string& p_strMensaje) {
  plat::silently([&] {
    if (loaded()) control("lblMensaje")->let("Caption", Variant(p_strMensaje + " ..."));
  });
  plat::silently([] { plat::forms::DoEvents(); });
}

void F_INICIO::Descargar() {
  plat::silently([&] { unload(); });
}

void ObtenerPantallaInicio(const clsGestorPantallas&, plat::ObjectRef& p_Form) {
  plat::silently([&] { p_Form = plat::forms::Form::make<F_INICIO>(); });
}
