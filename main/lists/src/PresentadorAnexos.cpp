/*
 * Runs one list screen that serves two kinds of record, socios and partícipes, with everything
 * that differs between them held in a ConstantesAnexo. Cargar labels the form, binds the grid to
 * the current declaration and fills it; after that Comando turns button indexes into edit, delete
 * or close. Editing and a confirmed deletion both end in CargarGrid, so the grid is read again
 * after a change. Datos must already hold DECLARANTE, DECLARACION and the object named by the
 * constants when Cargar runs.
 */
#include "lists/PresentadorAnexos.h"

#include "platform/error.h"
#include "platform/text.h"
#include "shell/Pantallas.h"

using plat::ColRef;
using plat::Collection;

// The closing lambda makes a new clsSocio for each presenter; through it the shared code works on
// the right kind of record without testing which list it is.
const ConstantesAnexo kSocios{"F_SOCIOS_LISTA", "SOCIO", "F_SOCIO", "LISTA_SOCIOS", "LST06_ITEM", "grdSocios", 13,
                              "Borrar socio", "Bazkide ezabatu", "Lista de socios", "Lista de socios_", 9105, 5610,
                              [] { return std::unique_ptr<clsParteAnexo>(new clsSocio); }};
const ConstantesAnexo kParticipes{"F_PARTICIPES_LISTA", "PARTICIPE", "F_PARTICIPE", "LISTA_PARTICIPES", "LST05_ITEM",
                                  "grdParticipes", 14, "Borrar partícipe", "Partaidea ezabatu",
                                  "Lista de partícipes", "Lista de partícipes_", 9120, 5655,
                                  [] { return std::unique_ptr<clsParteAnexo>(new clsParticipe); }};

namespace {

// Just the connection and item names vary between the two lists. The Cmd entries 1 and 2 are the
// indexes Comando treats as modify and delete, the two commands that need a selected row.
listas::DefinicionGrid Definicion(const ConstantesAnexo& c) {
  return listas::DefinicionGrid{c.conexion,
                                c.item,
                                {1},
                                {{"Cmd", 1}, {"Cmd", 2}},
                                {{1, 1400, 3}, {2, 5400, 0}, {3, 0, 0}, {4, 0, 0}},
                                "NIF"};
}

}  // namespace

// grid_ is built from servicios_ and not from p_Servicios, which has been moved from by then. This
// relies on servicios_ being declared before grid_ in the class, because members are initialised
// in declaration order.
PresentadorAnexos::PresentadorAnexos(const ConstantesAnexo& p_Constantes, listas::VistaLista& p_Vista,
                                     listas::Servicios p_Servicios)
    : c_(p_Constantes),
      vista_(p_Vista),
      servicios_(std::move(p_Servicios)),
      grid_(Definicion(p_Constantes), servicios_.gestores),
      entidad_(p_Constantes.entidad()) {}

ColRef PresentadorAnexos::Objeto(const char* p_strObjeto) const { return Datos->ItemAs<Collection>(p_strObjeto); }

void PresentadorAnexos::Cargar() {
  plat::Trap t("Carga Formulario");
  t.step([&] { listas::RotularPantalla(servicios_.gestores, vista_.Formulario(), c_.formulario, strIdioma); });
  t.step([&] {
    // Read once: the list stays bound to this declaration while it is open.
    std::vector<listas::Condicion> condiciones{
        {"NIF_DEC", Objeto("DECLARANTE")->Item("NIF")},
        {"NOMBRE_DEC", Objeto("DECLARACION")->Item("NOMBRE_DECLARACION")}};
    grid_.Preparar(vista_.Formulario(), vista_.Grid(c_.grid), condiciones, strIdioma);
  });
  t.step([&] { vista_.Rotulo("lblDat", 0, strTitCabecera); });
  t.step([&] { CargarGrid(plat::CStr(Objeto(c_.objeto)->Item("NIF"))); });
}

void PresentadorAnexos::CargarGrid(const std::string& p_strClave) {
  plat::Trap t("CargarGrid");
  t.step([&] { grid_.Cargar(p_strClave, strIdioma); });
  t.step([&] { vista_.ProcesarEventos(); });
}

// Index 3 has no action in this list and falls to default; closing stays on 4.
void PresentadorAnexos::Comando(std::int32_t p_intIndice) {
  switch (p_intIndice) {
    case 0: Editar(true); break;
    case 1: Editar(false); break;
    case 2: Borrar(); break;
    case 4: plat::trapped(c_.tituloBotones, [&] { vista_.Descargar(); }); break;
    default: break;
  }
}

// For a new record the selection test is skipped and clave starts empty. For a modification the
// selected key is needed, and without a selected row nothing happens.
void PresentadorAnexos::Editar(bool p_booNuevo) {
  std::string clave;
  if (!p_booNuevo && !grid_.booClaveSeleccionada(clave)) return;
  plat::Trap t(c_.tituloBotones);
  ColRef registro = Collection::create();
  t.step([&] {
    ColRef declaracion = Objeto("DECLARACION"), declarante = Objeto("DECLARANTE");
    entidad_->booBAS_MEM(registro, declaracion, declarante, clave);
  });
  t.step([&] {
    listas::Edicion e{c_.pantalla, strIdioma,
                      {{"DECLARANTE", Objeto("DECLARANTE")}, {"DECLARACION", Objeto("DECLARACION")}},
                      c_.objeto, "NIF", nullptr};
    // A new record goes without this entry, so the dialog then receives just the declarant and the
    // declaration.
    if (!p_booNuevo) e.datos.emplace_back(c_.objeto, registro);
    // clave goes in as the key being edited and comes back as the key for the reload below, so a
    // record saved under another NIF is looked up by that one.
    clave = listas::strEditar(*servicios_.fabrica, *servicios_.modal, e, clave);
  });
  t.step([&] { vista_.ProcesarEventos(); });
  CargarGrid(clave);
}

void PresentadorAnexos::Borrar() {
  std::string clave;
  if (!grid_.booClaveSeleccionada(clave)) return;
  plat::Trap t(c_.tituloBotones);
  bool borrar = false;
  // borrar turns true only through a positive answer, so a question that fails deletes nothing.
  t.step([&] { borrar = listas::booConfirmarBorrado(c_.mensajeBorrar, strIdioma, c_.tituloBorrarC, c_.tituloBorrarE); });
  if (!borrar) return;
  t.step([&] {
    ColRef registro = Collection::create();
    ColRef declaracion = Objeto("DECLARACION"), declarante = Objeto("DECLARANTE");
    // booELIMINAR takes the record as a collection, not as a key, so it is loaded into registro
    // first.
    entidad_->booBAS_MEM(registro, declaracion, declarante, clave);
    entidad_->booELIMINAR(registro, declaracion, declarante, strIdioma);
  });
  CargarGrid(clave);
}
