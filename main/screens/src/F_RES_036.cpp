/*
 * Shows the summary window of a declaration, with one button per section, and acts as the view of
 * a PresentadorResumen. Diseno builds the controls from two row tables; the constructor exposes
 * properties and a method by name and sends clicks to the presenter. Load, resize, key and unload
 * events go the same way, and the presenter calls back through the view methods to label, fill,
 * enable and move controls or to open other screens. Labels and values depend on the global screen
 * and object managers, which must exist before those methods run.
 */
#include "pantallas/F_RES_036.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "forms/controls.h"
#include "forms/forms.h"
#include "forms/pictures.h"
#include "objects/clsgestorObjetos.h"
#include "platform/error.h"
#include "platform/registry.h"
#include "platform/variant.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"
#include "shell/B_Utilidades_Comun.h"
#include "shell/Identificadores.h"
#include "shell/VarGlobal.h"

using plat::Variant;
using plat::forms::ControlSpec;
using plat::forms::Event;

namespace {

constexpr std::int32_t kAzulOscuro = 0x800000;
constexpr std::int32_t kBlanco = 0xFFFFFF;
constexpr std::int32_t kAmarilloClaro = 0xC0FFFF;
// The value does not fit a positive 32-bit integer, hence the cast; the high bit marks a system
// colour, so the shade follows the user's desktop settings.
constexpr std::int32_t kFondoVentana = static_cast<std::int32_t>(0x80000005);
constexpr std::int32_t kTextoVentana = static_cast<std::int32_t>(0x80000008);

// One row of the section list. The button and label indexes are kept apart because they do not
// always match, and a negative button index marks an empty row.
struct Fila {
  std::int32_t boton;
  std::int32_t etiqueta;
  const char* texto;
  bool negrita;
};

// Left column, then right column, top to bottom; the labels of 0 and 1 are crossed.
constexpr Fila kIzquierda[] = {{0, 1, "Causa de la presentación_", true}, {1, 0, "Actividad_", true},
                               {13, 13, "Otros datos censales_", true},   {2, 2, "IRPF_", false},
                               {3, 3, "IVA_", false},                     {4, 4, "Sociedades_", false},
                               {5, 5, "Retenciones e ingresos a cuenta_", false}, {6, 6, "Otros impuestos_", false}};
// The second row is a spacer that keeps the annexes level with the left column from its third row
// on. Both tables need eight rows, since Diseno walks them with one counter.
constexpr Fila kDerecha[] = {{14, 14, "Observaciones_", false},
                             {-1, -1, nullptr, false},
                             {7, 7, "Anexo 1: Socios_", false},
                             {8, 8, "Anexo 2: Partícipes_", false},
                             {9, 9, "Anexo 3: Registro de exportadores_", false},
                             {10, 10, "Anexo 4: Actividades económicas fuera del QRN_", false},
                             {11, 11, "Anexo 5: Operaciones intracomunitarias_", false},
                             {12, 12, "Anexo 6: Cambio de domicilio fiscal y/o social_", false}};

// Adds the button and label of one row, the label 450 units to the right of the button and 30
// lower. A spacer returns before its null text is used. The button gets no container here; Diseno
// sets it afterwards.
void Seccion(std::vector<ControlSpec>& c, const Fila& f, double x, double y, double anchoEtiqueta) {
  if (f.boton < 0) return;
  c.push_back({"CommandButton", "cmd", f.boton, x, y, 260, 260, "..."});
  plat::forms::Properties p;
  if (f.negrita) p.emplace_back("FontBold", Variant(true));
  c.push_back({"Label", "lbl", f.etiqueta, x + 450, y + 30, anchoEtiqueta, 225, f.texto, p, "Fra", 0});
  c.back().container = "Fra";
  c.back().containerIndex = 0;
}

plat::forms::FormSpec Diseno() {
  plat::forms::FormSpec s;
  s.name = "F_RES_036";
  s.kind = plat::forms::FormKind::MDIChild;
  s.caption = "Resumen de la declaración";
  s.width = 10425;
  s.height = 4620;
  s.keyPreview = true;
  auto& c = s.controls;
  c.push_back({"Frame", "Marco", 0, 60, 0, 10305, 4515});
  c.push_back({"Image", "imgEscudo", -1, 90, 180, 315, 315, "", {{"Stretch", Variant(true)}}, "Marco", 0});
  c.push_back({"Label", "lblTitulo", 0, 450, 180, 9720, 315, "Resumen  de la declaración",
               {{"BackColor", Variant(kAzulOscuro)}, {"ForeColor", Variant(kBlanco)}, {"FontSize", Variant(12.0)}},
               "Marco", 0});
  c.push_back({"Label", "lblDat", 0, 120, 600, 9645, 315, "NOMBRE DEL DECLARANTE - Nombre de la declaración",
               {{"FontBold", Variant(true)}, {"Alignment", Variant(std::int16_t{2})}, {"BackColor", Variant(kAmarilloClaro)}},
               "Marco", 0});
  c.push_back({"CommandButton", "cmdDeclarante", 0, 9870, 600, 315, 285, "...",
               {{"FontName", Variant(std::string("Small Fonts"))}, {"FontSize", Variant(6.75)}}, "Marco", 0});
  c.push_back({"Frame", "Fra", 0, 120, 930, 10065, 2835, "", {}, "Marco", 0});
  // Rows are gathered in their own list so that the loop below can put them all in Fra without
  // touching the controls already in c, which belong to Marco or to the form.
  std::vector<ControlSpec> filas;
  for (int r = 0; r < 8; ++r) {
    const double y = 300 + 300 * r;
    // Row 1 on the left is Actividad, whose label must stay short: it starts at 180 + 450 = 630
    // and ends at 1630, just before the first lblActividad at 1680. That row has y = 600, the same
    // top as both lblActividad labels.
    Seccion(filas, kIzquierda[r], 180, y, r == 1 ? 1000 : 3700);
    Seccion(filas, kDerecha[r], 4380, y, 5400);
  }
  for (auto& f : filas) {
    f.container = "Fra";
    f.containerIndex = 0;
  }
  c.insert(c.end(), filas.begin(), filas.end());
  const plat::forms::Properties ventana = {{"BackColor", Variant(kFondoVentana)}, {"ForeColor", Variant(kTextoVentana)}};
  c.push_back({"Label", "lblActividad", 0, 1680, 600, 975, 225, "", ventana, "Fra", 0});
  c.push_back({"Label", "lblActividad", 1, 2760, 600, 5295, 225, "", ventana, "Fra", 0});
  // The row tables use cmd indexes 0 to 14 once each, so print and exit take 15 and 16 in the same
  // array and share its Click handler.
  c.push_back({"CommandButton", "cmd", 15, 240, 3960, 435, 375, "", {}, "Marco", 0});
  c.push_back({"Label", "lbl", 15, 810, 4020, 3000, 225, "Imprimir declaración_", {}, "Marco", 0});
  c.push_back({"CommandButton", "cmd", 16, 9000, 3960, 1095, 375, "&Salir_", {}, "Marco", 0});
  return s;
}

}  // namespace

// A null factory or executor is replaced by the default one. The presenter receives this form as
// its VistaResumen and is created before the handlers that use it are registered.
F_RES_036::F_RES_036(std::shared_ptr<FabricaPantallas> p_Fabrica, std::shared_ptr<EjecutorModal> p_Ejecutor)
    : Form(Diseno()),
      fabrica_(p_Fabrica ? std::move(p_Fabrica) : FabricaPantallasPredeterminada()),
      ejecutor_(p_Ejecutor ? std::move(p_Ejecutor) : EjecutorModalPredeterminado()),
      presentador_(std::make_unique<PresentadorResumen>(static_cast<VistaResumen&>(*this))) {
  exposeProperty(
      "strIdioma", [this] { return Variant(presentador_->strIdioma); },
      [this](const Variant& v) { presentador_->strIdioma = plat::CStr(v); });
  exposeProperty(
      "Datos", [this] { return Variant(presentador_->Datos); },
      [this](const Variant& v) { presentador_->Datos = plat::asCollection(v); });
  exposeProperty(kBarraMenuPropia, [] { return Variant(true); }, nullptr);
  // Called by name from the section screens. Argument 0 is required; the message and the flag may
  // be left out, giving an empty text and false. The message works as an in-out argument: the
  // presenter may change the local copy, which is then written back to a[1] for the caller.
  expose("booDatosGrabados", [this](std::vector<Variant>& a) {
    std::string mensaje = a.size() > 1 && !a[1].isEmpty() ? plat::CStr(a[1]) : std::string();
    const bool r = presentador_->booDatosGrabados(plat::CInt(a.at(0)), mensaje, a.size() > 2 && plat::CBool(a[2]));
    if (a.size() > 1) a[1] = Variant(mensaje);
    return Variant(r);
  });
  on("cmd", Event::Click, [this](std::int32_t i) { presentador_->BotonPulsado(i); });
  on("cmdDeclarante", Event::Click, [this](std::int32_t) { presentador_->DeclarantePulsado(); });
}

F_RES_036::~F_RES_036() = default;

void F_RES_036::loadEvent() {
  // Only appearance is set in here, so a failure, such as a picture that cannot be loaded, is
  // ignored and does not stop Cargar below from running.
  plat::silently([&] {
    setIcon(plat::forms::programIcon());
    control("imgEscudo")->let("Picture", Variant(plat::forms::picturePath("escudo.png")));
    control("cmd", 15)->let("Picture", Variant(plat::forms::picturePath("imprimir-resumen.png")));
    control("lblDat", 0)->let("BorderStyle", Variant(std::int16_t{1}));
    // No control box: the frame keeps only its title.
    setControlBox(false);
    // The cast gives null when the form is not inside an MDI subwindow, and maximizing is then
    // skipped.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window() ? window()->parentWidget() : nullptr))
      sub->setWindowState(Qt::WindowMaximized);
  });
  presentador_->Cargar();
}

void F_RES_036::resizeEvent() { presentador_->Redimensionar(); }

void F_RES_036::keyPressEvent(std::int16_t& keyAscii) { presentador_->Tecla(keyAscii); }

void F_RES_036::unloadEvent(std::int16_t&) { presentador_->Descargar(); }

void F_RES_036::Rotular(const std::string& p_strIdioma) {
  goGestorPantallas->Definiciones()->ItemAs<clsDefinicionPantalla>(presentador_->strNombre)->booInicializarPantalla(
      *this, p_strIdioma, false);
}

// Copies the declaration data to the controls through the interface registered under the
// presenter's strNombre, the same key Rotular uses to find the definition.
void F_RES_036::MostrarValores(const DatosDeclaracion& p_Datos, const std::string& p_strIdioma) {
  goGestorPantallas->Interfaces()->ItemAs<clsInterfazPantalla>(presentador_->strNombre)->booMEM_PAN(
      *this, p_Datos, *goGestorObjetos, p_strIdioma);
}

std::string F_RES_036::strTitulo() const { return caption(); }

std::string F_RES_036::strNombres() const { return plat::CStr(control("lblDat", 0)->get("Caption")); }

void F_RES_036::Nombres(const std::string& p_strTexto) { control("lblDat", 0)->let("Caption", Variant(p_strTexto)); }

void F_RES_036::Habilitar(const std::string& p_strControl, std::int32_t p_intIndice, bool p_booHabilitado) {
  control(p_strControl, p_intIndice)->setEnabled(p_booHabilitado);
}

bool F_RES_036::booHabilitado(const std::string& p_strControl, std::int32_t p_intIndice) const {
  return control(p_strControl, p_intIndice)->enabled();
}

plat::ObjectRef F_RES_036::CrearPantalla(const std::string& p_strFormulario) { return fabrica_->Crear(p_strFormulario); }

// A reference that is null or not a form raises a type mismatch. The executor does the showing,
// whereas MostrarAlLado calls show directly.
void F_RES_036::MostrarModal(const plat::ObjectRef& p_Pantalla) {
  auto f = std::dynamic_pointer_cast<plat::forms::Form>(p_Pantalla);
  if (!f) plat::raise(plat::err::kTypeMismatch);
  ejecutor_->Mostrar(*f);
}

void F_RES_036::MostrarAlLado(const plat::ObjectRef& p_Pantalla) {
  auto f = std::dynamic_pointer_cast<plat::forms::Form>(p_Pantalla);
  if (!f) plat::raise(plat::err::kTypeMismatch);
  f->show();
}

// Takes the first open form as the main window, so this depends on the order in which forms were
// opened.
plat::ObjectRef F_RES_036::VentanaPrincipal() {
  const auto formularios = plat::forms::Forms();
  if (formularios.empty()) plat::raise(plat::err::kObjectNotSet);
  return formularios.front();
}

// Pending events are handled before this returns, so other handlers, even this form's own, can run
// in the middle of the caller's work.
void F_RES_036::Ceder() { QApplication::processEvents(); }

// Not to be confused with the presenter's Descargar, which unloadEvent calls; this one asks the
// form to unload.
void F_RES_036::Descargar() { unload(); }

void F_RES_036::EnviarTab(std::int16_t& p_intTecla) { EnviarTecla_Tab(p_intTecla); }

// The button height is read from cmd 0, a section button, and not from the larger print or exit
// buttons.
void F_RES_036::Medidas(double& p_dblAnchoForm, double& p_dblAltoForm, double& p_dblAnchoMarco, double& p_dblAltoMarco,
                        double& p_dblAltoBoton) const {
  p_dblAnchoForm = width();
  p_dblAltoForm = height();
  auto marco = control("Marco", 0);
  p_dblAnchoMarco = marco->width();
  p_dblAltoMarco = marco->height();
  p_dblAltoBoton = control("cmd", 0)->height();
}

// Moves the frame only; its present width and height are passed back unchanged.
void F_RES_036::MoverMarco(double p_dblIzquierda, double p_dblArriba) {
  auto marco = control("Marco", 0);
  marco->move(p_dblIzquierda, p_dblArriba, marco->width(), marco->height());
}

// Registers the class under ids::kResumen so that the summary can be created by identifier; each
// creation makes a new form.
void RegistrarResumen() {
  plat::registerClass(ids::kResumen, [] { return plat::forms::Form::make<F_RES_036>(); });
}
