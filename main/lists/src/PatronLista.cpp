/*
 * Holds the behaviour list presenters share: labelling a screen, filling a grid and reading its
 * selected row, confirming a deletion, running an edit screen and centring the frame. GridLista
 * wraps a grid controller, and Preparar must run before Cargar because it gives the controller its
 * columns, conditions and managers. strEditar drives an edit screen by member name and returns the
 * key that a presenter can then pass to Cargar to select the row again.
 */
#include "lists/PatronLista.h"

#include <algorithm>

#include "database/clsInterfazAlmacDAO36.h"
#include "mapping/clsGestorConexSQL.h"
#include "objects/clsgestorObjetos.h"
#include "platform/box.h"
#include "platform/error.h"
#include "platform/text.h"
#include "screens/clsControladorGrid.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"
#include "shell/Orvane_MAIN.h"
#include "shell/Pantallas.h"
#include "shell/VarGlobal.h"
#include "validation/clsGestorValidar036.h"

using plat::ColRef;
using plat::Collection;
using plat::Variant;

namespace listas {

// Null managers are not rejected here; RotularPantalla and Preparar raise kObjectNotSet when one
// they need is missing.
Gestores Gestores::Globales() {
  return Gestores{goGestorPantallas, goGestorConexSQL, goInterfazEscritura, goGestorObjetos, goGestorValidar};
}

void RotularPantalla(const Gestores& p_Gestores, plat::forms::Form& p_Form, const std::string& p_strPantalla,
                     const std::string& p_strIdioma) {
  if (!p_Gestores.pantallas) plat::raise(plat::err::kObjectNotSet);
  p_Gestores.pantallas->Definiciones()->ItemAs<clsDefinicionPantalla>(p_strPantalla)->booInicializarPantalla(
      p_Form, p_strIdioma, false);
}

GridLista::GridLista(DefinicionGrid p_Definicion, Gestores p_Gestores)
    : definicion_(std::move(p_Definicion)),
      gestores_(std::move(p_Gestores)),
      controlador_(std::make_shared<clsControladorGrid>()) {}

GridLista::~GridLista() = default;

// Fields, dependent buttons, conditions and columns are registered before Inicializar ties the
// controller to the form and grid. Call it once per GridLista, since a second call would repeat
// every Add on the same controller.
void GridLista::Preparar(plat::forms::Form& p_Form, plat::forms::FlexGrid& p_Grid,
                         const std::vector<Condicion>& p_Condiciones, const std::string& p_strIdioma) {
  for (auto n : definicion_.camposSeleccion) controlador_->AddCampoSeleccion(n);
  for (const auto& [nombre, indice] : definicion_.dependientes) controlador_->AddControlDependiente(nombre, indice);
  for (const auto& c : p_Condiciones) {
    // AddCondicionConsulta needs a string variable as its last argument. The result is not used,
    // and a new one on each pass carries nothing over.
    std::string campo;
    controlador_->AddCondicionConsulta(c.strPropiedad, "=", c.varValor, campo);
  }
  for (const auto& c : definicion_.columnas) controlador_->AddColumna(c.lngColumna, c.lngAncho, c.lngAlineacion);
  if (!gestores_.pantallas || !gestores_.conexiones || !gestores_.almacen || !gestores_.objetos)
    plat::raise(plat::err::kObjectNotSet);
  controlador_->Inicializar(*gestores_.pantallas, *gestores_.conexiones, *gestores_.almacen, *gestores_.objetos,
                            p_Form, definicion_.strConexion, definicion_.strItem, p_strIdioma, p_Grid);
}

// The key is trimmed and upper-cased, so " a12 " selects as "A12". The reset comes first so that
// the previous key does not linger, and a blank key adds no selection value at all.
void GridLista::Cargar(const std::string& p_strClave, const std::string& p_strIdioma) {
  const std::string clave = plat::UCase(plat::Trim(p_strClave));
  controlador_->ValoresSeleccion_RESET();
  controlador_->strIdioma(p_strIdioma);
  if (!clave.empty()) controlador_->ValoresSeleccion_ADD(Variant(clave));
  ColRef orden = Collection::create();
  controlador_->CargarGrid(orden);
}

std::int32_t GridLista::lngFilas() const { return controlador_->lngFilas(); }
std::int32_t GridLista::lngFilaSeleccionada() const { return controlador_->lngFilaSeleccionada(); }

// Data rows count from 1. With three rows, a selection of 0 or 4 gives null, as does an empty
// list, so callers must test the result.
ValoresObjeto GridLista::FilaSeleccionada() const {
  const std::int32_t filas = lngFilas();
  if (filas < 1) return nullptr;
  const std::int32_t fila = lngFilaSeleccionada();
  if (fila < 1 || fila > filas) return nullptr;
  return controlador_->DatosFila(fila);
}

// On false p_strClave keeps the value it had.
bool GridLista::booClaveSeleccionada(std::string& p_strClave) const {
  ValoresObjeto fila = FilaSeleccionada();
  if (!fila) return false;
  p_strClave = plat::CStr(fila->Item(definicion_.strPropiedadClave));
  return true;
}

// Positions count from 1, and one out of range gives an empty text instead of an error. The cast
// asks for the item by position, not by name.
std::string GridLista::strValorSeleccionado(std::int32_t p_lngPosicion) const {
  ValoresObjeto fila = FilaSeleccionada();
  if (!fila || p_lngPosicion < 1 || p_lngPosicion > fila->Count()) return "";
  return plat::CStr(fila->Item(static_cast<long>(p_lngPosicion)));
}

bool booConfirmarBorrado(std::int32_t p_lngMensaje, const std::string& p_strIdioma, const std::string& p_strTituloC,
                         const std::string& p_strTituloE) {
  // Only "E" picks the second title; any other language gets the first.
  const std::string& titulo = p_strIdioma == "E" ? p_strTituloE : p_strTituloC;
  return plat::MsgBox(ObtenerMensaje("PAN", p_lngMensaje, p_strIdioma), plat::style::kQuestion | plat::style::kYesNo,
                      titulo) == plat::BoxAnswer::Yes;
}

// Returns the saved record's key, or p_strClave unchanged when nothing was saved. The language,
// records and optional preparar step must come before Mostrar, because the screen runs modally and
// is finished when that call returns.
std::string strEditar(FabricaPantallas& p_Fabrica, EjecutorModal& p_Modal, const Edicion& p_Edicion,
                      const std::string& p_strClave) {
  std::string clave = p_strClave;
  auto pantalla = p_Fabrica.Crear(p_Edicion.strPantalla);
  plat::ObjectRef objeto = pantalla;
  std::vector<Variant> idioma{Variant(p_Edicion.strIdioma)};
  plat::CallByName(objeto, "strIdioma", plat::CallType::Let, idioma);
  ColRef datos = plat::CallByName(objeto, "Datos").as<Collection>();
  for (const auto& [nombre, instancia] : p_Edicion.datos) datos->Add(Variant(instancia), nombre);
  if (p_Edicion.preparar) p_Edicion.preparar(objeto);
  p_Modal.Mostrar(*pantalla);
  const Variant grabados = plat::CallByName(objeto, "DatosGrabados");
  // Unsaved is Empty or Nothing, as the screen answers it.
  ColRef g;
  if (grabados.isObject()) {
    try {
      g = grabados.as<Collection>();
    } catch (const plat::Error& e) {
      // Nothing counts as an object but cannot become a collection, which raises kObjectNotSet.
      // That one error means unsaved; any other is passed on.
      if (e.number() != plat::err::kObjectNotSet) throw;
    }
  }
  // A new record enters with an empty key and leaves with the one saved. A result without
  // strObjeto keeps the old key.
  if (g && g->Exists(p_Edicion.strObjeto))
    clave = plat::CStr(g->ItemAs<Collection>(p_Edicion.strObjeto)->Item(p_Edicion.strPropiedadClave));
  return clave;
}

// Centres the frame, then lifts it by one button height. A 12000 by 9000 form with a 9075 by 6885
// frame and 405 buttons gives left 1462.5 and top 1057.5 - 405 = 652.5. At 6945 high the top would
// be 30 - 405 = -375, so it becomes 0.
Posicion PosicionMarco(double p_dblAnchoForm, double p_dblAltoForm, double p_dblAnchoMarco, double p_dblAltoMarco,
                       double p_dblAltoBoton) {
  const float left = (static_cast<float>(p_dblAnchoForm) - static_cast<float>(p_dblAnchoMarco)) / 2.0f;
  const float top = (static_cast<float>(p_dblAltoForm) - static_cast<float>(p_dblAltoMarco)) / 2.0f -
                    static_cast<float>(p_dblAltoBoton);
  // The annex lists open at their design size, where the rule alone lifts
  // the frame's top, title and header, out of sight.
  return Posicion{std::max(left, 0.0f), std::max(top, 0.0f)};
}

void Redimensionar(VistaLista& p_Vista, const std::string& p_strTitulo) {
  plat::trapped(p_strTitulo, [&] {
    const auto m = p_Vista.Medir();
    p_Vista.ColocarMarco(PosicionMarco(m.anchoForm, m.altoForm, m.anchoMarco, m.altoMarco, m.altoBoton));
  });
}

}  // namespace listas
