/*
 * Builds the windows that list declarants, declarations and annex records, plus the dialog that
 * names a new declaration, and registers them all by class name. Each window joins a fixed design
 * to a presenter: the constructor publishes the presenter's data by name and sends button clicks
 * and grid double-clicks to it. On load the frame is prepared first and then the presenter loads.
 * The windows hold no list logic of their own.
 */
#include "lists/VentanasListas.h"

#include "platform/error.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "shell/B_Utilidades_Comun.h"
#include "shell/Identificadores.h"

using plat::Collection;
using plat::Variant;
using plat::forms::ControlSpec;
using plat::forms::Form;
using plat::forms::FormKind;
using plat::forms::FormSpec;

namespace {

// Each button pairs an index with its caption. The index is what Comando receives and also picks
// the button's height on the frame, so it must stay between 0 and 4.
const listas::DisenoLista kDisenoDeclarantes{
    "F_DECLARANTE_LISTA", 9225, 5730, 0, 0, 60, 90, "Lista de Declarantes_", "grdDeclarantes", 3, true, "",
    {{0, "&Nuevo_"}, {1, "&Modificar_"}, {2, "&Borrar_"}, {3, "&Declaraciones_"}, {4, "&Salir_"}}};

// Index 3 is left out and Salir keeps 4, so it stays in the bottom place (top 4950) with a gap
// above it.
const listas::DisenoLista kDisenoDeclaraciones{
    "F_DECLARACION_LISTA", 9240, 5775, 60, 345, 60, 90, "Lista de declaraciones_", "grdDeclaraciones", 5, false,
    "NOMBRE DEL DECLARANTE", {{0, "&Nueva_"}, {1, "&Modificar_"}, {2, "&Borrar_"}, {4, "&Salir_"}}};

// The annex lists share this design; name, size, title and grid come from the constants, while the
// four columns and the buttons are fixed.
listas::DisenoLista DisenoAnexo(const ConstantesAnexo& c) {
  return listas::DisenoLista{c.formulario, c.ancho, c.alto, 0, 0, 0, 0, c.tituloDiseno, c.grid, 4, false, "",
                             {{0, "&Nueva_"}, {1, "&Modificar_"}, {2, "&Borrar_"}, {4, "&Salir_"}}};
}

}  // namespace

// The presenter receives *this while the window is still being built; that works because the
// VentanaLista base, with its controls, is complete before the member is initialised.
F_DECLARANTE_LISTA::F_DECLARANTE_LISTA(listas::Servicios p_Servicios)
    : VentanaLista(kDisenoDeclarantes, true), presentador_(*this, std::move(p_Servicios)) {
  PublicarDatos(presentador_);
  exposeProperty(kBarraMenuPropia, [] { return Variant(true); }, nullptr);
  Conectar([this](std::int32_t i) { presentador_.Comando(i); }, [this] { presentador_.DobleClic(); });
}

void F_DECLARANTE_LISTA::loadEvent() {
  // Only the frame preparation runs under silently; the presenter's load stays outside it.
  plat::silently([&] { PrepararMarco(); });
  presentador_.Cargar();
}

F_DECLARACION_LISTA::F_DECLARACION_LISTA(listas::Servicios p_Servicios)
    : VentanaLista(kDisenoDeclaraciones, false), presentador_(*this, std::move(p_Servicios)) {
  PublicarDatos(presentador_);
  exposeProperty(kBarraMenuPropia, [] { return Variant(true); }, nullptr);
  Conectar([this](std::int32_t i) { presentador_.Comando(i); }, [this] { presentador_.DobleClic(); });
}

void F_DECLARACION_LISTA::loadEvent() {
  plat::silently([&] { PrepararMarco(); });
  presentador_.Cargar();
}

// The same constants feed the design and the presenter, so the grid name the window creates is the
// one the presenter is given.
F_ANEXO_LISTA::F_ANEXO_LISTA(const ConstantesAnexo& p_Constantes, listas::Servicios p_Servicios)
    : VentanaLista(DisenoAnexo(p_Constantes), false), presentador_(p_Constantes, *this, std::move(p_Servicios)) {
  PublicarDatos(presentador_);
  // The heading lives in the presenter; by name it can be read and written, and what is written is
  // turned into text.
  exposeProperty(
      "strTitCabecera", [this] { return Variant(presentador_.strTitCabecera); },
      [this](const Variant& v) { presentador_.strTitCabecera = plat::CStr(v); });
  Conectar([this](std::int32_t i) { presentador_.Comando(i); }, [this] { presentador_.DobleClic(); });
}

void F_ANEXO_LISTA::loadEvent() {
  plat::silently([&] { PrepararMarco(); });
  presentador_.Cargar();
}

namespace {

constexpr std::int32_t kAzul = 0xFF0000;

// The container name must match the dialog's own frame, "fra" in lower case, not the "Fra" of the
// list windows.
ControlSpec EnMarcoNuevo(ControlSpec c) {
  c.container = "fra";
  c.containerIndex = 0;
  return c;
}

// The two buttons stay outside the frame: it ends at 1335 and they start at 1440.
FormSpec DisenoNuevaDeclaracion() {
  const plat::forms::Properties azul{{"ForeColor", Variant(kAzul)}};
  return FormSpec{
      "F_NEW_DEC", FormKind::Dialog, "#", 8070, 2040, 0, 0, 1, true, {{"BorderStyle", Variant(std::int16_t{3})}},
      {{"Frame", "fra", 0, 0, 0, 8025, 1335, ""},
       EnMarcoNuevo({"Label", "lbl", 0, 240, 240, 945, 225, "Declarante_"}),
       EnMarcoNuevo({"Label", "lblDat", 0, 1440, 240, 975, 255, "#", azul}),
       EnMarcoNuevo({"Label", "lblDat", 1, 2760, 240, 5175, 255, "#", azul}),
       EnMarcoNuevo({"Label", "lbl", 1, 240, 600, 6105, 225,
                     "Nombre de la declaración (le servirá para identificarla en la lista de declaraciones)_"}),
       EnMarcoNuevo({"ctlTextBox", "txt", 0, 240, 840, 5955, 195, ""}),
       {"CommandButton", "cmd", 0, 5640, 1440, 1155, 435, "&Aceptar_"},
       {"CommandButton", "cmd", 1, 6840, 1440, 1155, 435, "&Cancelar_"}}};
}

}  // namespace

F_NEW_DEC::F_NEW_DEC(listas::Gestores p_Gestores)
    : Form(DisenoNuevaDeclaracion()), presentador_(*this, std::move(p_Gestores)) {
  exposeProperty(
      "strIdioma", [this] { return Variant(presentador_.strIdioma); },
      [this](const Variant& v) { presentador_.strIdioma = plat::CStr(v); });
  // Datos and booAceptar have no setter: code that uses the dialog by name can read the outcome
  // but not replace it.
  exposeProperty("Datos", [this] { return Variant(presentador_.Datos); }, nullptr);
  exposeProperty("booAceptar", [this] { return Variant(presentador_.booAceptar); }, nullptr);
  on("cmd", plat::forms::Event::Click, [this](std::int32_t i) {
    // Holds the dialog until the command returns, in case the command unloads it.
    auto yo = shared_from_this();
    presentador_.Comando(i);
  });
}

std::string F_NEW_DEC::strNombre() { return plat::CStr(control("txt", 0)->get("Text")); }

void F_NEW_DEC::FocoNombre() { control("txt", 0)->setFocus(); }

void F_NEW_DEC::keyPressEvent(std::int16_t& keyAscii) {
  plat::silently([&] {
    // 13 is the Enter key; it goes to EnviarTecla_Tab, and other keys pass unchanged.
    if (keyAscii == 13) EnviarTecla_Tab(keyAscii);
  });
}

// Each factory asks for its services when a window is created, not when it is registered. The two
// annex lists are one class registered twice, under the form name each set of constants carries.
void RegistrarListas() {
  plat::registerClass(ids::kListaDeclarantes,
                      [] { return Form::make<F_DECLARANTE_LISTA>(listas::ServiciosPredeterminados()); });
  plat::registerClass(ids::kListaDeclaraciones,
                      [] { return Form::make<F_DECLARACION_LISTA>(listas::ServiciosPredeterminados()); });
  plat::registerClass("F_NEW_DEC", [] { return Form::make<F_NEW_DEC>(listas::Gestores::Globales()); });
  plat::registerClass(kSocios.formulario,
                      [] { return Form::make<F_ANEXO_LISTA>(kSocios, listas::ServiciosPredeterminados()); });
  plat::registerClass(kParticipes.formulario,
                      [] { return Form::make<F_ANEXO_LISTA>(kParticipes, listas::ServiciosPredeterminados()); });
}
