#include "screens/F_INICIO.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "forms/forms.h"
#include "forms/pictures.h"
#include "platform/error.h"

using plat::Variant;
using plat::forms::ControlSpec;
using plat::forms::FormKind;
using plat::forms::FormSpec;

namespace {

FormSpec Diseno() {
  ControlSpec marco{"Frame", "fraInicio", -1, 0, -60, 4395, 4965};
  ControlSpec imagen{"PictureBox", "picInicio", -1, 60, 150, 4245, 4740};
  imagen.container = "fraInicio";
  imagen.properties = {{"BorderStyle", Variant(std::int16_t{0})}};
  ControlSpec titulo{"Label", "lblTitulo", -1, 90, 180, 4155, 555};
  titulo.container = "fraInicio";
  titulo.properties = {{"Alignment", Variant(std::int16_t{2})},
                       {"FontName", Variant(std::string("MS Sans Serif"))},
                       {"FontSize", Variant(18.0)}};
  ControlSpec aplicacion{"Label", "lblAplicacion", -1, 150, 1260, 4035, 2535};
  aplicacion.container = "fraInicio";
  aplicacion.properties = {{"Alignment", Variant(std::int16_t{2})},
                           {"FontName", Variant(std::string("Arial"))},
                           {"FontSize", Variant(14.25)},
                           {"WordWrap", Variant(true)}};
  ControlSpec mensaje{"Label", "lblMensaje", -1, 60, 4710, 4245, 195};
  mensaje.container = "fraInicio";
  // No frame and no task bar entry: the window stands for the program until
  // its main window opens.
  return FormSpec{"F_INICIO", FormKind::Dialog, "", 4395, 4905, 0, 0, 0, false,
                  {{"BorderStyle", Variant(std::int16_t{0})}, {"ControlBox", Variant(false)},
                   {"ShowInTaskbar", Variant(false)}},
                  {marco, imagen, titulo, aplicacion, mensaje}};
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
  // The drawn picture behind the texts; without it the box stays empty.
  plat::silently([&] { control("picInicio")->let("Picture", Variant(plat::forms::picturePath("inicio.png"))); });
  plat::silently([&] { control("lblTitulo")->let("Caption", Variant(m_strCaption)); });
  plat::silently(
      [&] { control("lblAplicacion")->let("Caption", Variant(m_strAplicacion + "\r\n" + m_strEjercicio)); });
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
