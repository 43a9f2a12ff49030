/*
 * Common base of the data entry screens: it turns control events into presenter calls and carries
 * out what the presenter asks of the view. A derived form passes its design to the constructor and
 * then calls Conectar, which must happen before the form loads because the event methods use the
 * presenter without checking it. Labels, bindings, values and enabled states go through the global
 * screen manager, keyed by the form's name, while the simple accessors reach a control by name and
 * index.
 */
#include "pantallas/FormularioPantalla.h"

#include "forms/forms.h"
#include "objects/clsgestorObjetos.h"
#include "platform/error.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"
#include "shell/B_Utilidades_Comun.h"
#include "shell/VarGlobal.h"

using plat::Variant;
using plat::forms::Event;

// siNo_ holds the name of the yes/no control array, and a null pointer becomes an empty text,
// which Conectar reads as no such array. A caller can supply its own factory and executor; null
// selects the defaults.
FormularioPantalla::FormularioPantalla(plat::forms::FormSpec p_Diseno, const char* p_strSiNo,
                                       std::shared_ptr<FabricaPantallas> p_Fabrica,
                                       std::shared_ptr<EjecutorModal> p_Ejecutor)
    : Form(std::move(p_Diseno)),
      siNo_(p_strSiNo ? p_strSiNo : ""),
      fabrica_(p_Fabrica ? std::move(p_Fabrica) : FabricaPantallasPredeterminada()),
      ejecutor_(p_Ejecutor ? std::move(p_Ejecutor) : EjecutorModalPredeterminado()) {}

FormularioPantalla::~FormularioPantalla() = default;

// The handlers keep the raw pointer p, not presentador_, so the presenter must live as long as
// they do. Calling this again would destroy the first presenter while its handlers still point at
// it.
void FormularioPantalla::Conectar(std::unique_ptr<PresentadorPantalla> p_Presentador) {
  presentador_ = std::move(p_Presentador);
  PresentadorPantalla* p = presentador_.get();
  exposeProperty(
      "strIdioma", [p] { return Variant(p->strIdioma); }, [p](const Variant& v) { p->strIdioma = plat::CStr(v); });
  exposeProperty("strNombre", [p] { return Variant(p->strNombre); }, nullptr);
  exposeProperty("Datos", [p] { return Variant(p->Datos); }, nullptr);
  // A null DatosGrabados is handed out as an empty Variant, so callers by name can test for
  // emptiness.
  exposeProperty("DatosGrabados", [p] { return p->DatosGrabados ? Variant(p->DatosGrabados) : Variant(); }, nullptr);
  // Change handlers ignore their failures; the others trap their own.
  on("txt", Event::Change, [p](std::int32_t i) { plat::silently([&] { p->CambioTexto(i); }); });
  on("txt", Event::LostFocus, [p](std::int32_t i) { p->SalirTexto(i); });
  on("cmd", Event::Click, [p](std::int32_t i) { p->ClickBoton(i); });
  on("cmdL", Event::Click, [p](std::int32_t i) { p->ClickLista(i); });
  // Both yes/no events are silenced, the loss of focus included, unlike LostFocus on the text
  // boxes.
  if (!siNo_.empty()) {
    on(siNo_, Event::Click, [p](std::int32_t i) { plat::silently([&] { p->ClickSiNo(i); }); });
    on(siNo_, Event::LostFocus, [p](std::int32_t i) { plat::silently([&] { p->SalirSiNo(i); }); });
  }
}

void FormularioPantalla::loadEvent() { presentador_->Cargar(); }

void FormularioPantalla::keyPressEvent(std::int16_t& keyAscii) { presentador_->Tecla(keyAscii); }

// Finds the definition registered under the form's name, so the name set in the design must match
// a key in the manager.
void FormularioPantalla::Rotular(const std::string& p_strIdioma) {
  goGestorPantallas->Definiciones()->ItemAs<clsDefinicionPantalla>(name())->booInicializarPantalla(*this, p_strIdioma,
                                                                                                 false);
}

void FormularioPantalla::PrepararEnlaces(const std::string& p_strIdioma) {
  goGestorPantallas->InicializarInterfaz(*this, *goGestorObjetos, name(), p_strIdioma);
}

// Asks the main window, taken as the first open form, to fill in the item numbers of this screen.
// The call is made by name, so no main window type is needed here. The form passes itself with
// shared_from_this and therefore must be owned by a shared pointer.
void FormularioPantalla::CargarNumerosPartida() {
  const auto formularios = plat::forms::Forms();
  if (formularios.empty()) plat::raise(plat::err::kObjectNotSet);
  std::vector<Variant> a{Variant(std::static_pointer_cast<plat::Object>(shared_from_this()))};
  plat::CallByName(formularios.front(), "CargarNumerosPartida", plat::CallType::Method, a);
}

// Copies memory to screen; LeerValores uses the same interface object for the opposite direction.
void FormularioPantalla::MostrarValores(const DatosDeclaracion& p_Datos, const std::string& p_strIdioma) {
  goGestorPantallas->Interfaces()->ItemAs<clsInterfazPantalla>(name())->booMEM_PAN(*this, p_Datos, *goGestorObjetos,
                                                                                  p_strIdioma);
}

void FormularioPantalla::LeerValores(const DatosDeclaracion& p_Datos, const std::string& p_strIdioma) {
  goGestorPantallas->Interfaces()->ItemAs<clsInterfazPantalla>(name())->booPAN_MEM(*this, p_Datos, *goGestorObjetos,
                                                                                  p_strIdioma);
}

// The control is named by the object and property it is bound to, not by its own name and index;
// the manager finds it on this form. Habilitar and Enfocar work alike.
void FormularioPantalla::DesHabilitar(const std::string& p_strObjeto, const std::string& p_strPropiedad) {
  goGestorPantallas->DesHabilitar(p_strObjeto, p_strPropiedad, *this, name());
}

void FormularioPantalla::Habilitar(const std::string& p_strObjeto, const std::string& p_strPropiedad) {
  goGestorPantallas->Habilitar(p_strObjeto, p_strPropiedad, *this, name());
}

void FormularioPantalla::Enfocar(const std::string& p_strObjeto, const std::string& p_strPropiedad) {
  goGestorPantallas->Enfocar(p_strObjeto, p_strPropiedad, *this, name());
}

// Writes to the control bound to an object and property. It returns false and changes nothing when
// the manager finds no such control. A null p_strCodigo leaves the control's code as it was, while
// an empty text overwrites it.
bool FormularioPantalla::booEscribirEnlazado(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                             const std::string& p_strTexto, const std::string* p_strCodigo,
                                             bool p_booEnfocar) {
  plat::ObjectRef c;
  if (!goGestorPantallas->booObtenerReferenciaControl(*this, name(), p_strObjeto, p_strPropiedad, c)) return false;
  std::vector<Variant> a;
  auto* d = dynamic_cast<plat::Dispatch*>(c.get());
  // Reached when the reference is null or the control cannot be driven by name.
  if (!d) plat::raise(plat::err::kTypeMismatch);
  d->let("Text", Variant(p_strTexto));
  if (p_strCodigo) d->let("strCodigo", Variant(*p_strCodigo));
  if (p_booEnfocar) d->invoke("SetFocus", a);
  return true;
}

// The chosen code and description come back through the two reference parameters; the result is
// the manager's own.
bool FormularioPantalla::booElegirDeLista(const plat::ColRef& p_Lista, const std::string& p_strIdioma,
                                          std::string& p_strCodigo, std::string& p_strDescripcion,
                                          const std::string& p_strTitulo) {
  return goGestorPantallas->booDesplegarListaDescripciones(p_Lista, p_strIdioma, p_strCodigo, p_strDescripcion,
                                                          p_strTitulo, 0, 0, true);
}

// Texto, Valor and Visible come in pairs: two arguments read, a third one writes.
std::string FormularioPantalla::Texto(const std::string& p_strControl, std::int32_t p_intIndice) const {
  return plat::CStr(control(p_strControl, p_intIndice)->get("Text"));
}

void FormularioPantalla::Texto(const std::string& p_strControl, std::int32_t p_intIndice,
                               const std::string& p_strValor) {
  control(p_strControl, p_intIndice)->let("Text", Variant(p_strValor));
}

// CBool turns the 1 of a tick box and the True of an option into the same answer, so callers need
// not know the control type.
bool FormularioPantalla::Valor(const std::string& p_strControl, std::int32_t p_intIndice) const {
  return plat::CBool(control(p_strControl, p_intIndice)->get("Value"));
}

void FormularioPantalla::Valor(const std::string& p_strControl, std::int32_t p_intIndice, bool p_booValor) {
  auto c = control(p_strControl, p_intIndice);
  // A tick box takes 0 or 1 (True would be -1, which it refuses); an option True or False.
  if (plat::forms::TypeName(c) == "CheckBox")
    c->let("Value", Variant(static_cast<std::int16_t>(p_booValor ? 1 : 0)));
  else
    c->let("Value", Variant(p_booValor));
}

bool FormularioPantalla::Visible(const std::string& p_strControl, std::int32_t p_intIndice) const {
  return plat::CBool(control(p_strControl, p_intIndice)->get("Visible"));
}

void FormularioPantalla::Visible(const std::string& p_strControl, std::int32_t p_intIndice, bool p_booVisible) {
  control(p_strControl, p_intIndice)->let("Visible", Variant(p_booVisible));
}

bool FormularioPantalla::Habilitado(const std::string& p_strControl, std::int32_t p_intIndice) const {
  return plat::CBool(control(p_strControl, p_intIndice)->get("Enabled"));
}

void FormularioPantalla::IdiomaSiNo(const std::string& p_strControl, std::int32_t p_intIndice,
                                    const std::string& p_strIdioma) {
  control(p_strControl, p_intIndice)->let("strIdioma", Variant(p_strIdioma));
}

// A control array that does not exist gives 0, because the failed lookup is ignored and n keeps
// its starting value. Callers can use this to loop safely over arrays that only some screens have.
std::int32_t FormularioPantalla::Elementos(const std::string& p_strControl) const {
  std::int32_t n = 0;
  plat::silently([&] { n = static_cast<std::int32_t>(array(p_strControl).size()); });
  return n;
}

void FormularioPantalla::Descargar() { unload(); }

void FormularioPantalla::EnviarTab(std::int16_t& p_intTecla) { EnviarTecla_Tab(p_intTecla); }

// Creation goes through the factory held by this form, so a factory given to the constructor
// decides what is opened.
plat::ObjectRef FormularioPantalla::CrearPantalla(const std::string& p_strFormulario) {
  return fabrica_->Crear(p_strFormulario);
}

// Raises a type mismatch for a null reference or an object that is not a form, before the executor
// is involved.
void FormularioPantalla::MostrarModal(const plat::ObjectRef& p_Pantalla) {
  auto f = std::dynamic_pointer_cast<plat::forms::Form>(p_Pantalla);
  if (!f) plat::raise(plat::err::kTypeMismatch);
  ejecutor_->Mostrar(*f);
}

// Builds one entry of a design from positional arguments. The container is given by name and
// index; an empty name with -1, as used for the outer frames, places the control on the form
// itself. Order matters, since left, top, width and height are all plain numbers that the compiler
// cannot tell apart.
plat::forms::ControlSpec Control(const char* p_strTipo, const char* p_strNombre, std::int32_t p_intIndice,
                                 double p_dblIzq, double p_dblArr, double p_dblAncho, double p_dblAlto,
                                 const char* p_strTitulo, const char* p_strMarco, std::int32_t p_intMarco,
                                 plat::forms::Properties p_Propiedades) {
  plat::forms::ControlSpec c;
  c.type = p_strTipo;
  c.name = p_strNombre;
  c.index = p_intIndice;
  c.left = p_dblIzq;
  c.top = p_dblArr;
  c.width = p_dblAncho;
  c.height = p_dblAlto;
  c.caption = p_strTitulo;
  c.properties = std::move(p_Propiedades);
  c.container = p_strMarco;
  c.containerIndex = p_intMarco;
  return c;
}
