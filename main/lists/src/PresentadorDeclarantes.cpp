/*
 * Runs the list of declarants, the step before a declarant's list of declarations. Cargar prepares
 * and fills the grid, and Comando sends each button to edit, delete, move on or close. Actions on
 * an existing declarant start from the selected key and load the full record with booBAS_MEM, so
 * they do not depend on what the grid's columns hold.
 */
#include "lists/PresentadorDeclarantes.h"

#include "platform/error.h"
#include "platform/text.h"
#include "shell/Pantallas.h"

using plat::ColRef;
using plat::Collection;

namespace {

// There are three Cmd entries, since modify, delete and the move to the declarations (index 3) all
// need a selected row.
listas::DefinicionGrid Definicion() {
  return listas::DefinicionGrid{"LISTA_DECLARANTES",
                                "LST01_ITEM",
                                {1},
                                {{"Cmd", 1}, {"Cmd", 2}, {"Cmd", 3}},
                                {{1, 0, 0}, {2, 1400, 3}, {3, 5750, 0}},
                                "NIF"};
}

}  // namespace

PresentadorDeclarantes::PresentadorDeclarantes(listas::VistaLista& p_Vista, listas::Servicios p_Servicios)
    : vista_(p_Vista), servicios_(std::move(p_Servicios)), grid_(Definicion(), servicios_.gestores) {}

void PresentadorDeclarantes::Cargar() {
  plat::Trap t("Carga Formulario");
  t.step([&] { listas::RotularPantalla(servicios_.gestores, vista_.Formulario(), kPantalla, strIdioma); });
  // The conditions are empty: this list is not narrowed to a declarant as the others are.
  t.step([&] { grid_.Preparar(vista_.Formulario(), vista_.Grid(kGrid), {}, strIdioma); });
  t.step([&] { CargarGrid(plat::CStr(Datos->ItemAs<Collection>("DECLARANTE")->Item("NIF"))); });
}

void PresentadorDeclarantes::CargarGrid(const std::string& p_strClave) {
  plat::Trap t("CargarGrid");
  t.step([&] { grid_.Cargar(p_strClave, strIdioma); });
  t.step([&] { vista_.ProcesarEventos(); });
}

void PresentadorDeclarantes::Comando(std::int32_t p_intIndice) {
  switch (p_intIndice) {
    case 0: Editar(true); break;
    case 1: Editar(false); break;
    case 2: Borrar(); break;
    case 3: Declaraciones(); break;
    case 4: plat::trapped("cmd_Click", [&] { vista_.Descargar(); }); break;
    default: break;
  }
}

void PresentadorDeclarantes::Editar(bool p_booNuevo) {
  std::string clave;
  if (!p_booNuevo && !grid_.booClaveSeleccionada(clave)) return;
  plat::Trap t("cmd_Click");
  // Stays null for a new declarant. The test on it further down decides whether the dialog gets a
  // record to edit or starts without one.
  ColRef declarante;
  if (!p_booNuevo)
    t.step([&] {
      declarante = Collection::create();
      declarante_.booBAS_MEM(declarante, clave);
    });
  t.step([&] {
    listas::Edicion e{"F_DECLARANTE", strIdioma, {}, "DECLARANTE", "NIF", nullptr};
    if (declarante) e.datos.emplace_back("DECLARANTE", declarante);
    // The returned key feeds the reload, so the grid is read with the key that came out of the
    // dialog, not the one selected before.
    clave = listas::strEditar(*servicios_.fabrica, *servicios_.modal, e, clave);
  });
  t.step([&] { vista_.ProcesarEventos(); });
  CargarGrid(clave);
}

void PresentadorDeclarantes::Borrar() {
  std::string clave;
  if (!grid_.booClaveSeleccionada(clave)) return;
  plat::Trap t("cmd_Click");
  bool borrar = false;
  t.step([&] { borrar = listas::booConfirmarBorrado(2, strIdioma, "Borrar declarante", "Aitortzaile ezabatu"); });
  // A refusal, or a question that failed, leaves here without deleting or reloading.
  if (!borrar) return;
  t.step([&] {
    ColRef declarante = Collection::create();
    declarante_.booBAS_MEM(declarante, clave);
    declarante_.booELIMINAR(declarante, strIdioma);
  });
  CargarGrid(clave);
}

// Loads the selected declarant, pairs it with a blank declaration and passes both to the main
// window, which shows the next list. This form is unloaded last.
void PresentadorDeclarantes::Declaraciones() {
  std::string clave;
  if (!grid_.booClaveSeleccionada(clave)) return;
  plat::Trap t("cmd_Click");
  ColRef declarante = Collection::create();
  ColRef cabecera = Collection::create();
  t.step([&] { declarante_.booBAS_MEM(declarante, clave); });
  // booNUEVA fills a whole container, of which just the DECLARACION part is passed on. That list
  // reads a declaration name from it for its first load, so the object must exist even though no
  // declaration has been chosen.
  t.step([&] { declaracion_.booNUEVA(cabecera); });
  t.step([&] { servicios_.principal->ListaDeclaraciones(declarante, cabecera->ItemAs<Collection>("DECLARACION")); });
  t.step([&] { vista_.Descargar(); });
}
