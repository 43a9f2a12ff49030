/*
 * Drives the list of one declarant's declarations, from which a declaration is created, opened,
 * deleted or left for the list of declarants. Datos carries the DECLARANTE and DECLARACION in use,
 * and creating a declaration replaces it with the collection the dialog filled. Opening goes
 * through Modificar, which loads the selected declaration into a container of its own, shows the
 * summary form and then unloads this list. If the summary does not open, the list stays and is
 * reloaded.
 */
#include "lists/PresentadorDeclaraciones.h"

#include <vector>

#include "forms/form.h"
#include "objects/clsgestorObjetos.h"
#include "platform/box.h"
#include "platform/error.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "shell/Orvane_MAIN.h"
#include "shell/Pantallas.h"
#include "validation/clsGestorValidar036.h"

using plat::ColRef;
using plat::Collection;
using plat::Variant;

namespace {

constexpr const char* kTitulo = "Lista de declaraciones";
constexpr const char* kTituloResumen = "Resumen Declaración";

// Cmd entries 1 and 2 match Modificar and Borrar in Comando, which both act on the selected row.
// Rows are keyed by declaration name, not by NIF, since the whole list belongs to one declarant.
listas::DefinicionGrid Definicion() {
  return listas::DefinicionGrid{"LISTA_DECLARACIONES",
                                "LST02_ITEM",
                                {5},
                                {{"Cmd", 1}, {"Cmd", 2}},
                                {{1, 1000, 3}, {2, 3400, 0}, {3, 1250, 3}, {4, 1250, 3}, {5, 0, 0}},
                                "NOMBRE_DECLARACION"};
}

ColRef Objeto(const ColRef& p_Datos, const char* p_strObjeto) { return p_Datos->ItemAs<Collection>(p_strObjeto); }

// Sets a property by its name, so forms made by the factory can be filled without including their
// classes here.
void Asignar(const plat::ObjectRef& p_Objeto, const char* p_strMiembro, const Variant& p_Valor) {
  std::vector<Variant> a{p_Valor};
  plat::CallByName(p_Objeto, p_strMiembro, plat::CallType::Let, a);
}

}  // namespace

PresentadorDeclaraciones::PresentadorDeclaraciones(listas::VistaLista& p_Vista, listas::Servicios p_Servicios)
    : vista_(p_Vista), servicios_(std::move(p_Servicios)), grid_(Definicion(), servicios_.gestores) {}

void PresentadorDeclaraciones::Cargar() {
  plat::Trap t("Carga de la pantalla");
  t.step([&] { listas::RotularPantalla(servicios_.gestores, vista_.Formulario(), kPantalla, strIdioma); });
  t.step([&] { vista_.Rotulo("lblDat", 0, " " + plat::CStr(Objeto(Datos, "DECLARANTE")->Item("NOM"))); });
  t.step([&] {
    // The NIF is the list's single condition and limits it to this declarant. Preparar has to run
    // before the CargarGrid below.
    const Variant nif = Objeto(Datos, "DECLARANTE")->Item("NIF");
    grid_.Preparar(vista_.Formulario(), vista_.Grid(kGrid), {{"NIF", nif}}, strIdioma);
  });
  t.step([&] { CargarGrid(strNombre(Objeto(Datos, "DECLARACION"))); });
}

void PresentadorDeclaraciones::CargarGrid(const std::string& p_strClave) {
  plat::Trap t("CargarGrid");
  t.step([&] { grid_.Cargar(p_strClave, strIdioma); });
  t.step([&] { vista_.ProcesarEventos(); });
}

// Typed as the declaration's property of that name.
std::string PresentadorDeclaraciones::strNombre(const ColRef& p_Instancia) const {
  // Starts as an empty string, so CStr still has text to convert if RecuperarValor leaves it
  // untouched.
  Variant nombre{std::string()};
  servicios_.gestores.objetos->RecuperarValor("DECLARACION", "NOMBRE_DECLARACION", nombre, p_Instancia);
  return plat::CStr(nombre);
}

// Reads the name from the selected row's own collection through strNombre, so it is typed in the
// same way as the name taken from Datos. Without a selected row p_strClave is left as it was.
bool PresentadorDeclaraciones::booClaveSeleccionada(std::string& p_strClave) const {
  ColRef fila = grid_.FilaSeleccionada();
  if (!fila) return false;
  p_strClave = strNombre(fila);
  return true;
}

void PresentadorDeclaraciones::Comando(std::int32_t p_intIndice) {
  switch (p_intIndice) {
    case 0: Nueva(); break;
    case 1: Modificar(); break;
    case 2: Borrar(); break;
    case 4: Salir(); break;
    default: break;
  }
}

// Creates, reloads and then opens the new declaration. Modificar takes no key and works on the
// selected row, so the selection is checked before it is called.
void PresentadorDeclaraciones::Nueva() {
  plat::Trap t(kTitulo);
  bool creada = false;
  t.step([&] { creada = NuevaDeclaracion(); });
  if (!creada) return;
  std::string clave;
  t.step([&] { clave = strNombre(Objeto(Datos, "DECLARACION")); });
  // The name is trimmed and upper-cased for the comparison below, so "Alta 1 " is looked for as
  // "ALTA 1". The grid's side is not converted here, so strValorSeleccionado must return it in
  // that same form.
  CargarGrid(clave);
  // The first row holds another declaration when the new one is not listed
  // under its name: open only the one just made.
  if (grid_.strValorSeleccionado(kPosicionNombre) != plat::UCase(plat::Trim(clave))) {
    NoSeAbre();
    return;
  }
  Modificar();
}

bool PresentadorDeclaraciones::NuevaDeclaracion() {
  bool creada = false;
  plat::trapped("NuevaDeclaracion", [&] {
    std::shared_ptr<plat::forms::Form> dialogo = servicios_.fabrica->Crear("F_NEW_DEC");
    plat::ObjectRef objeto = dialogo;
    Asignar(objeto, "strIdioma", Variant(strIdioma));
    // The dialog works on its own Datos, so the declarant is handed over before Mostrar, to be
    // there while the user fills it in.
    plat::CallByName(objeto, "Datos").as<Collection>()->Add(Variant(Objeto(Datos, "DECLARANTE")),
                                                             std::string("DECLARANTE"));
    servicios_.modal->Mostrar(*dialogo);
    // Read after the modal call, while dialogo still keeps the form alive. On acceptance the
    // dialog's collection replaces Datos, and Nueva then takes the new name from it; on cancel
    // Datos stays as it was.
    if (plat::CBool(plat::CallByName(objeto, "booAceptar"))) {
      Datos = plat::CallByName(objeto, "Datos").as<Collection>();
      creada = true;
    }
  });
  return creada;
}

void PresentadorDeclaraciones::Modificar() {
  std::string clave;
  if (!booClaveSeleccionada(clave)) return;
  bool abierta = false;
  // abierta stays false if the call throws, so this list is unloaded only once the summary has
  // been shown.
  plat::trapped(kTitulo, [&] { abierta = ResumenDeclaracion(Objeto(Datos, "DECLARANTE"), clave); });
  if (abierta) {
    plat::trapped(kTitulo, [&] { vista_.Descargar(); });
    return;
  }
  // Another workstation may have deleted it: the reload drops its row.
  CargarGrid(clave);
}

// Works in two stages: load the declaration into a fresh container, then hand that container to
// the form. Datos of this list is not touched, so a failed opening leaves the list's data intact.
bool PresentadorDeclaraciones::ResumenDeclaracion(const ColRef& p_Declarante, const std::string& p_strNombre) {
  plat::Trap t(kTituloResumen);
  ColRef contenedor = Collection::create();
  bool cargada = false;
  t.step([&] {
    clsDeclaracion entidad;
    ColRef declarante = p_Declarante;
    cargada = entidad.booBAS_MEM(contenedor, declarante, p_strNombre);
  });
  // Covers both a load that reports false and one that throws, since cargada starts as false.
  if (!cargada) {
    NoSeAbre();
    return false;
  }
  bool abierta = false;
  t.then([&] {
    std::shared_ptr<plat::forms::Form> resumen = servicios_.fabrica->Crear("F_RES_036");
    plat::ObjectRef objeto = resumen;
    // The validator's tables, the data and the language are all set before Show, so the form finds
    // them in place when it appears.
    servicios_.gestores.validar->booEstablecerTablas("KTI_036", "KTO_036");
    Asignar(objeto, "Datos", Variant(contenedor));
    Asignar(objeto, "strIdioma", Variant(strIdioma));
    plat::CallByName(objeto, "Show");
    // Comes last so that a failure in creating, filling or showing the form reports false, and
    // Modificar keeps the list open.
    abierta = true;
  });
  return abierta;
}

// Shared by the two ways an opening can stop: the new declaration is not the selected row, or the
// selected one does not load.
void PresentadorDeclaraciones::NoSeAbre() {
  plat::MsgBox(ObtenerMensaje("PAN", 44, strIdioma), plat::style::kInformation, kTituloResumen);
}

void PresentadorDeclaraciones::Borrar() {
  std::string clave;
  if (!booClaveSeleccionada(clave)) return;
  plat::Trap t(kTitulo);
  bool borrar = false;
  t.step([&] { borrar = listas::booConfirmarBorrado(1, strIdioma, "Borrar declaración", "Aitorpena ezabatu"); });
  if (!borrar) return;
  t.step([&] {
    ColRef contenedor = Collection::create();
    ColRef declarante = Objeto(Datos, "DECLARANTE");
    // Fills contenedor from the key, because booELIMINAR receives the loaded declaration and not
    // its name.
    declaracion_.booBAS_MEM(contenedor, declarante, clave);
    declaracion_.booELIMINAR(contenedor, strIdioma);
  });
  CargarGrid(clave);
}

void PresentadorDeclaraciones::Salir() {
  plat::Trap t(kTitulo);
  // The declarants list receives the current declarant, whose NIF it uses as its first key. It is
  // opened before this form is unloaded.
  t.step([&] { servicios_.principal->ListaDeclarantes(Objeto(Datos, "DECLARANTE")); });
  t.step([&] { vista_.Descargar(); });
}
