/*
 * Runs the window that lists a declaration's activities and entities. Cargar fills both grids for
 * the same declarant and declaration, and BotonPulsado sends each button to Editar, Borrar or
 * Aceptar. An Anexo holds what differs between the grids, so editing and deleting are written
 * once; both reload the grid afterwards, and for entities also refresh the ticks. Datos is the
 * shared state: its records go to the edit screens, receive the tick values and are what Aceptar
 * saves.
 */
#include "lists/PresentadorActFuera.h"

#include <vector>

#include "lists/ServiciosDialogo.h"
#include "platform/box.h"
#include "platform/error.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "shell/Pantallas.h"

using plat::ColRef;
using plat::Collection;
using plat::Variant;

namespace {

constexpr const char* kActividades = "grdActividades";
constexpr const char* kEntidades = "grdEntidades";

// Columns are given as number, width and alignment; those of width 0 carry data without being
// seen, among them column 4, the selection field. Only the modify and delete buttons depend on the
// grid, since a new record must be possible on an empty list.
listas::DefinicionGrid GridActividades() {
  return {"LISTA_ACTIVIDADES",
          "LST07_ITEM",
          {4},
          {{"Cmd", 1}, {"Cmd", 2}},
          {{1, 1400, 3}, {2, 5400, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}},
          "EPIGRAFE"};
}

// The row calls its key NIF while the edited record calls it ENT_NIF, just as EPIGRAFE is AE_EPI
// for activities. The grid definition needs the first name and the Anexo the second.
listas::DefinicionGrid GridEntidades() {
  return {"LISTA_ENTIDADES",
          "LST08_ITEM",
          {4},
          {{"Cmd", 4}, {"Cmd", 5}},
          {{1, 1400, 3}, {2, 5400, 0}, {3, 0, 0}, {4, 0, 0}},
          "NIF"};
}

// The declaration's net-income ticks and the income-tax boxes they copy.
const struct {
  // The source name cannot be formed by adding a prefix: RN_EOSIM copies IRPF_RN_EOBJ. Hence the
  // explicit pairs.
  const char* casilla;
  const char* irpf;
} kCasillas[] = {{"RN_EDN", "IRPF_RN_EDN"}, {"RN_EDS", "IRPF_RN_EDS"}, {"RN_EOSIM", "IRPF_RN_EOBJ"}};

}  // namespace

// What tells the two grids' commands apart.
struct PresentadorActFuera::Anexo {
  // The references point to the presenter's grid and services, so an Anexo is a local of one
  // BotonPulsado call and is not to be kept.
  listas::GridLista& grid;
  const char* strGrid;
  RegistrosAnexo& registros;
  const char* strPantalla;
  const char* strObjeto;
  const char* strClave;
  std::int32_t lngMensajeBorrar;
  const char* strTituloC;
  const char* strTituloE;
  bool booPrimera;   // a new record while none is listed prefills the first
  bool booCasillas;  // the ticks follow what is listed
};

ServiciosActFuera ServiciosActFuera::Globales() {
  return ServiciosActFuera{ObjetosGlobales(),
                           ValidacionGlobal(),
                           VentanaPrincipalAbierta(),
                           RegistrosActividades(),
                           RegistrosEntidades(),
                           GrabacionEntidadDeclaracion(),
                           FabricaPantallasPredeterminada(),
                           EjecutorModalPredeterminado(),
                           listas::Gestores::Globales()};
}

// The grids read servicios_.gestores, not p_Servicios, which has already been moved from. This
// relies on servicios_ being declared before both grids.
PresentadorActFuera::PresentadorActFuera(VistaActFuera& p_Vista, PantallaDialogo& p_Pantalla,
                                         ServiciosActFuera p_Servicios)
    : vista_(p_Vista),
      pantalla_(p_Pantalla),
      servicios_(std::move(p_Servicios)),
      actividades_(GridActividades(), servicios_.gestores),
      entidades_(GridEntidades(), servicios_.gestores) {}

PresentadorActFuera::~PresentadorActFuera() = default;

ValoresObjeto PresentadorActFuera::Objeto(const char* p_strNombre) const {
  return Datos->ItemAs<Collection>(p_strNombre);
}

void PresentadorActFuera::Cargar() {
  plat::Trap t("Carga Formulario");
  t.step([&] { pantalla_.Rotular(strIdioma); });
  t.step([&] { pantalla_.PrepararControles(strIdioma); });
  t.step([&] { vista_.IdiomaCasillas(strIdioma); });
  t.step([&] { servicios_.principal->CargarNumerosPartida(vista_.Formulario()); });
  std::vector<listas::Condicion> condiciones;
  t.step([&] {
    // Both lists share these two conditions, which limit them to this declarant and this
    // declaration's name.
    condiciones = {{"NIF_DEC", Objeto("DECLARANTE")->Item("NIF")},
                   {"NOMBRE_DEC", Objeto("DECLARACION")->Item("NOMBRE_DECLARACION")}};
  });
  t.step([&] { actividades_.Preparar(vista_.Formulario(), vista_.Grid(kActividades), condiciones, strIdioma); });
  t.step([&] { entidades_.Preparar(vista_.Formulario(), vista_.Grid(kEntidades), condiciones, strIdioma); });
  t.step([&] { vista_.Rotulo("lblDat", 0, strTitCabecera); });
  t.step([&] { CargarGrid(actividades_, plat::CStr(Objeto("ACTIVIDAD")->Item("AE_EPI"))); });
  t.step([&] { CargarGrid(entidades_, plat::CStr(Objeto("ENTIDAD")->Item("ENT_NIF"))); });
  // Must follow the loading of the entities grid, because the tick values depend on whether that
  // grid shows a row.
  t.step([&] { MEM_PAN(Datos); });
  // The ticks are copied from other fields, so the user may see them but not change them.
  for (const auto& c : kCasillas) t.step([&] { pantalla_.DesHabilitar("DECLARACION", c.casilla); });
  // Neither is a grid's dependent button: once disabled here they stay so.
  t.step([&] {
    if (servicios_.validacion->booCasillaAfirmativa("PF_MIEMBRO", Objeto("DECLARACION")))
      vista_.HabilitarBoton(kNuevaActividad, false);
  });
  t.step([&] {
    if (!servicios_.validacion->booDeclarantePF(Datos)) vista_.HabilitarBoton(kNuevaEntidad, false);
  });
}

void PresentadorActFuera::CargarGrid(listas::GridLista& p_Grid, const std::string& p_strClave) {
  plat::trapped("CargarGrid", [&] {
    p_Grid.Cargar(p_strClave, strIdioma);
    vista_.ProcesarEventos();
  });
}

// fila starts false, so an error while reading counts as no selection and the caller stops.
bool PresentadorActFuera::RecogerDatosFilaSeleccionada(listas::GridLista& p_Grid, std::string& p_strClave) {
  bool fila = false;
  plat::trapped("RecogerDatosFilaSeleccionada", [&] { fila = p_Grid.booClaveSeleccionada(p_strClave); });
  return fila;
}

// With an entity listed, RN_EDS takes the value of IRPF_RN_EDS and the other two follow their
// pairs; with none, all three become blank. The values are written to the declaration record, not
// straight to the screen.
void PresentadorActFuera::RecuperarDatosIRPF(const DatosDeclaracion& p_Datos) {
  plat::trapped("RecuperarDatosIRPF", [&] {
    ValoresObjeto declaracion = p_Datos->ItemAs<Collection>("DECLARACION");
    // The screen data keep the first column filled, so a blank first cell
    // is the empty list's leftover row.
    const bool hayEntidades = !plat::Trim(vista_.strCeldaActual(kEntidades)).empty();
    for (const auto& c : kCasillas) {
      // Starting from an empty text makes AsignarValor clear an old tick when no entity is listed.
      Variant valor{std::string()};
      if (hayEntidades) servicios_.objetos->RecuperarValor("DECLARACION", c.irpf, valor, declaracion);
      servicios_.objetos->AsignarValor("DECLARACION", c.casilla, valor, declaracion);
    }
  });
}

// The ticks are worked out first, so that the copy to the screen already shows them.
void PresentadorActFuera::MEM_PAN(const DatosDeclaracion& p_Datos) {
  plat::trapped("MEM->PAN", [&] {
    RecuperarDatosIRPF(p_Datos);
    pantalla_.MEM_PAN(p_Datos, strIdioma);
  });
}

// Puts the declarant and declaration into p_Datos and then copies the screen's values over them.
// The result is false if any step fails, which Aceptar relies on.
bool PresentadorActFuera::PAN_MEM(const DatosDeclaracion& p_Datos) {
  return plat::trapped("PAN->MEM", [&] {
    p_Datos->Add(Variant(Objeto("DECLARANTE")), std::string("DECLARANTE"));
    p_Datos->Add(Variant(Objeto("DECLARACION")), std::string("DECLARACION"));
    pantalla_.PAN_MEM(p_Datos, strIdioma);
  });
}

void PresentadorActFuera::BotonPulsado(std::int32_t p_intIndice) {
  // The closing flags set the two apart: the first activity gets prefilled, while a change among
  // the entities can alter the ticks.
  const Anexo actividades{actividades_, kActividades, *servicios_.actividades, "F_ACT_ECON", "ACTIVIDAD", "AE_EPI",
                          15, "Borrar actividad", "Jarduera ezabatu", true, false};
  const Anexo entidades{entidades_, kEntidades, *servicios_.entidades, "F_ATR_REN", "ENTIDAD", "ENT_NIF",
                        16, "Borrar entidad", "Erakundea ezabatu", false, true};
  plat::trapped("cmdClick", [&] {
    switch (p_intIndice) {
      case kNuevaActividad: return Editar(actividades, false);
      case kModificarActividad: return Editar(actividades, true);
      case kBorrarActividad: return Borrar(actividades);
      case kNuevaEntidad: return Editar(entidades, false);
      case kModificarEntidad: return Editar(entidades, true);
      case kBorrarEntidad: return Borrar(entidades);
      case kAceptar: return Aceptar();
      // Leaves without saving the declaration; edits and deletions already made through the lists
      // are not undone here.
      case kCancelar: return vista_.Descargar();
      default: return;
    }
  });
}

// Acts as the matching modify button. The name is compared without regard to case, and any name
// but the activities grid's counts as entities. With no row selected, Editar simply returns.
void PresentadorActFuera::DobleClic(const std::string& p_strGrid) {
  plat::silently([&] {
    BotonPulsado(plat::UCase(p_strGrid) == plat::UCase(kActividades) ? kModificarActividad : kModificarEntidad);
  });
}

// A new record needs no selected row and goes on with an empty key; modifying stops at once
// without one.
void PresentadorActFuera::Editar(const Anexo& p_Anexo, bool p_booModificar) {
  std::string clave;
  if (p_booModificar && !RecogerDatosFilaSeleccionada(p_Anexo.grid, clave)) return;
  plat::Trap t("cmdClick");
  ValoresObjeto registro = Collection::create();
  ValoresObjeto declaracion = Objeto("DECLARACION");
  ValoresObjeto declarante = Objeto("DECLARANTE");
  t.step([&] { p_Anexo.registros.booBAS_MEM(registro, declaracion, declarante, clave); });
  listas::Edicion edicion{p_Anexo.strPantalla,
                          strIdioma,
                          {{"DECLARANTE", declarante}, {"DECLARACION", declaracion}},
                          p_Anexo.strObjeto,
                          p_Anexo.strClave,
                          nullptr};
  // Only a modification hands its record to the screen. For a new one the screen keeps what its
  // own Datos holds.
  if (p_booModificar) edicion.datos.emplace_back(p_Anexo.strObjeto, registro);
  t.step([&] {
    // A blank current cell means the list is empty, so booPrimera is set only for the first
    // activity, not for a second.
    if (p_Anexo.booPrimera && !p_booModificar && plat::Trim(vista_.strCeldaActual(p_Anexo.strGrid)).empty())
      edicion.preparar = [](const plat::ObjectRef& p_Pantalla) {
        std::vector<Variant> si{Variant(true)};
        plat::CallByName(p_Pantalla, "booPrimera", plat::CallType::Let, si);
      };
  });
  // Whatever the screen did, the grid shows the database afterwards.
  t.step([&] { clave = listas::strEditar(*servicios_.fabrica, *servicios_.modal, edicion, clave); });
  t.step([&] { vista_.ProcesarEventos(); });
  CargarGrid(p_Anexo.grid, clave);
  // The entities may have gone from none to one, or been reloaded, so the ticks are derived again.
  if (p_Anexo.booCasillas) MEM_PAN(Datos);
}

// Nothing is touched until a row is selected and the user has answered yes.
void PresentadorActFuera::Borrar(const Anexo& p_Anexo) {
  std::string clave;
  if (!RecogerDatosFilaSeleccionada(p_Anexo.grid, clave)) return;
  if (!listas::booConfirmarBorrado(p_Anexo.lngMensajeBorrar, strIdioma, p_Anexo.strTituloC, p_Anexo.strTituloE))
    return;
  plat::Trap t("cmdClick");
  ValoresObjeto registro = Collection::create();
  ValoresObjeto declaracion = Objeto("DECLARACION");
  ValoresObjeto declarante = Objeto("DECLARANTE");
  // The record is read by its key first, because booELIMINAR takes the loaded record and not the
  // key.
  t.step([&] { p_Anexo.registros.booBAS_MEM(registro, declaracion, declarante, clave); });
  t.step([&] { p_Anexo.registros.booELIMINAR(registro, declaracion, declarante, strIdioma); });
  // The old key is passed on purpose of simplicity: if the deletion failed, the row is still there
  // to be selected.
  CargarGrid(p_Anexo.grid, clave);
  if (p_Anexo.booCasillas) MEM_PAN(Datos);
}

void PresentadorActFuera::Aceptar() {
  // The screen is gathered into a separate collection, so Datos itself is not given new entries.
  DatosDeclaracion datos = Collection::create();
  // A copy that failed would save what the screen did not show.
  if (!PAN_MEM(datos)) return;
  // The modify buttons stand for the lists' contents. When the validator asks for this screen to
  // be filled in and both buttons are disabled, message 10 appears and the window stays open; one
  // enabled button is enough to go on.
  if (servicios_.validacion->booRellenarActFuera(datos) && !vista_.booBotonHabilitado(kModificarActividad) &&
      !vista_.booBotonHabilitado(kModificarEntidad)) {
    plat::MsgBox(servicios_.validacion->strMensaje("VAL", 10, strIdioma), plat::style::kInformation,
                 vista_.strTitulo());
    return;
  }
  // The entity has shown why; the list stays for another try.
  if (!servicios_.declaracion->booMEM_BAS(datos, false, strIdioma)) return;
  // Reached only after a successful save, so a failed one never closes the window.
  vista_.Descargar();
}

void PresentadorActFuera::Redimensionar() { listas::Redimensionar(vista_, "Form_Resize"); }
