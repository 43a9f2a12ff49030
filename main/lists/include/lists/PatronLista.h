#pragma once
// The way every list window drives its grids: the grid controller set up
// before Inicializar, the reload with reselection of a key, the selected-row
// rule, the delete question, the party screen opened modally and the frame
// placed on resize. A list's presenter holds one GridLista per grid and talks
// to its window through VistaLista; nothing here includes a widget.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "objects/ValoresObjeto.h"
#include "platform/collection.h"
#include "platform/variant.h"

class clsControladorGrid;
class clsGestorPantallas;
class clsgestorObjetos;
class InterfazConexionSQL;
class InterfazAlmacenamiento;
class clsGestorValidar036;
class FabricaPantallas;
class EjecutorModal;
namespace plat::forms {
class Form;
class FlexGrid;
}  // namespace plat::forms

namespace listas {

// The managers a list hands its grid controllers: the run's globals unless a
// caller gives others.
struct Gestores {
  std::shared_ptr<clsGestorPantallas> pantallas;
  std::shared_ptr<InterfazConexionSQL> conexiones;
  std::shared_ptr<InterfazAlmacenamiento> almacen;  // the user database
  std::shared_ptr<clsgestorObjetos> objetos;
  std::shared_ptr<clsGestorValidar036> validar;
  static Gestores Globales();
};

// The screen's captions in the language (its rows of the screen
// definitions), the form not centred. A screen without rows raises.
void RotularPantalla(const Gestores& p_Gestores, plat::forms::Form& p_Form, const std::string& p_strPantalla,
                     const std::string& p_strIdioma);

// Grid columns as the controller takes them: column from 1, width in twips
// (0 hides it), the grid's alignment code (0 left-top, 3 centre-top).
struct Columna {
  std::int32_t lngColumna;
  std::int32_t lngAncho;
  std::int32_t lngAlineacion;
};

// A query condition fixed at load: the item's property equals the value.
struct Condicion {
  std::string strPropiedad;
  plat::Variant varValor;
};

// What makes one list's grid: the list connection and item, the value
// positions that reselect a row, the buttons that need a row, the columns,
// and the property read (by name) as the selected row's key.
struct DefinicionGrid {
  std::string strConexion;
  std::string strItem;
  std::vector<std::int16_t> camposSeleccion;
  std::vector<std::pair<std::string, std::int16_t>> dependientes;
  std::vector<Columna> columnas;
  std::string strPropiedadClave;
};

// One grid of a list window and its controller.
class GridLista {
 public:
  explicit GridLista(DefinicionGrid p_Definicion, Gestores p_Gestores = Gestores::Globales());
  ~GridLista();
  GridLista(const GridLista&) = delete;
  GridLista& operator=(const GridLista&) = delete;

  const DefinicionGrid& Definicion() const { return definicion_; }

  // Selection positions, dependent controls, conditions and columns, then
  // Inicializar with the managers, the form and its grid. The controller
  // reports its own failures; the form and the grid must outlive this.
  void Preparar(plat::forms::Form& p_Form, plat::forms::FlexGrid& p_Grid,
                const std::vector<Condicion>& p_Condiciones, const std::string& p_strIdioma);

  // The reload every command ends with: the key trimmed and upper-cased over
  // the whole Windows-1252 letter set, the selection values reset and, for a
  // key that is not blank, set to it; the language; a load with no ordering
  // of its own. The row whose value at the selection position equals the
  // key is selected, else the first.
  void Cargar(const std::string& p_strClave, const std::string& p_strIdioma);

  // The selected-row rule: the instance of the selected row, or null while
  // the grid holds no rows or the selection is outside them.
  ValoresObjeto FilaSeleccionada() const;
  // The selected row's key property as text; false (p_strClave untouched)
  // when there is no valid row.
  bool booClaveSeleccionada(std::string& p_strClave) const;
  // The selected row's value at a position (from 1), as text; "" without a row.
  std::string strValorSeleccionado(std::int32_t p_lngPosicion) const;

  std::int32_t lngFilas() const;
  std::int32_t lngFilaSeleccionada() const;
  clsControladorGrid& Controlador() { return *controlador_; }

 private:
  DefinicionGrid definicion_;
  Gestores gestores_;
  std::shared_ptr<clsControladorGrid> controlador_;
};

// The delete question: question icon, Yes and No, message ("PAN",
// p_lngMensaje) in the list's language under the title of that language
// (p_strTituloE for "E", else p_strTituloC). True only for Yes.
bool booConfirmarBorrado(std::int32_t p_lngMensaje, const std::string& p_strIdioma, const std::string& p_strTituloC,
                         const std::string& p_strTituloE);

// The party screen a list opens for Nuevo/Modificar, and what it reads back.
struct Edicion {
  std::string strPantalla;                                 // form name, "F_SOCIO"
  std::string strIdioma;
  std::vector<std::pair<std::string, plat::ColRef>> datos;  // put into its Datos, in order
  std::string strObjeto;                                   // the saved object in DatosGrabados
  std::string strPropiedadClave;                           // its key property
  // Runs on the screen once its Datos are given, before it is shown
  // (F_ACT_ECON's booPrimera).
  std::function<void(const plat::ObjectRef&)> preparar;
};

// Creates the screen through the factory, sets its language and Datos, shows
// it modally and answers the key of the saved record when its DatosGrabados
// is set, else p_strClave. A screen that cannot be made raises, inside the
// caller's trap. The caller lets pending events run afterwards.
std::string strEditar(FabricaPantallas& p_Fabrica, EjecutorModal& p_Modal, const Edicion& p_Edicion,
                      const std::string& p_strClave);

// The frame's place on resize, all in twips: centred across, one button
// height above the middle, computed in single precision, and never above or
// left of the window's edge, so its title and header always show.
struct Posicion {
  double left;
  double top;
};
Posicion PosicionMarco(double p_dblAnchoForm, double p_dblAltoForm, double p_dblAnchoMarco, double p_dblAltoMarco,
                       double p_dblAltoBoton);

// What a list presenter asks of its window.
class VistaLista {
 public:
  virtual ~VistaLista() = default;
  virtual plat::forms::Form& Formulario() = 0;
  virtual plat::forms::FlexGrid& Grid(const std::string& p_strNombre) = 0;
  // A label's caption, lblDat(0) for the header.
  virtual void Rotulo(const std::string& p_strControl, std::int32_t p_intIndice, const std::string& p_strTexto) = 0;
  // Repaints the frame and lets pending window events run once.
  virtual void ProcesarEventos() = 0;
  // The sizes the resize rule reads (twips): the form's client area,
  // Fra(0)'s and cmd(0)'s; and where Fra(0) goes.
  struct Medidas {
    double anchoForm, altoForm, anchoMarco, altoMarco, altoBoton;
  };
  virtual Medidas Medir() = 0;
  virtual void ColocarMarco(const Posicion& p_Posicion) = 0;
  // The window unloads itself.
  virtual void Descargar() = 0;
};

// The resize rule on a view, under the list's title for resize failures.
void Redimensionar(VistaLista& p_Vista, const std::string& p_strTitulo);

}  // namespace listas
