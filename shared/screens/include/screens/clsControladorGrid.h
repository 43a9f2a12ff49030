#pragma once
// The controller of one list grid: the list screen configures it once, then
// each load runs the list's query through the mapping library and the
// storage, keeps one item instance per row in Datos, shows one grid line per
// instance under the header of property descriptions, reselects the row the
// screen names and enables the screen's row buttons only while rows exist.
// It also prints the list. Every member traps its own failures.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "helpers/almacenamiento.h"
#include "helpers/conexionsql.h"
#include "platform/collection.h"
#include "platform/variant.h"

class clsGestorPantallas;
class clsgestorObjetos;
class FilasLista;
namespace plat::forms {
class Form;
class FlexGrid;
}  // namespace plat::forms

class clsControladorGrid : public plat::Object {
 public:
  clsControladorGrid();
  ~clsControladorGrid() override;

  // The instances of the last load in grid order: Datos()(i) is grid row i.
  // A load keeps the rows as the query gave them; the first call makes
  // every instance, so a screen acting on one row asks DatosFila instead.
  plat::ColRef Datos() const;
  void Datos(plat::ColRef p);
  // Datos()(p_lngFila) without making the other rows' instances; raises 9
  // outside the rows.
  plat::ColRef DatosFila(long p_lngFila) const;
  // Language of headers and lines; "C" after creation.
  const std::string& strIdioma() const { return m_strIdioma; }
  void strIdioma(const std::string& p) { m_strIdioma = p; }

  void ValoresSeleccion_ADD(const plat::Variant& p_varValor);
  void ValoresSeleccion_RESET();
  // Applied by Inicializar: ColWidth and ColAlignment of grid column
  // p_lngColumna - 1.
  void AddColumna(std::int32_t p_lngColumna, std::int32_t p_lngAncho, std::int32_t p_lngAlineacion);

  // Keeps the managers, the screen and its grid (the caller keeps them alive
  // while the controller lives), maps each condition's property to its
  // field and applies the columns. p_strIdioma is not used: a load takes
  // strIdioma().
  void Inicializar(clsGestorPantallas& p_GestorPantallas, InterfazConexionSQL& p_GestorConexionesSQL,
                   InterfazAlmacenamiento& p_GestorAlmacenamiento, clsgestorObjetos& p_GestorObjetos,
                   plat::forms::Form& p_Form, const std::string& p_strConexion,
                   const std::string& p_strItem, const std::string& p_strIdioma,
                   plat::forms::FlexGrid& p_Grid);

  std::int32_t lngFilas() const;
  // The grid's RowSel: with the one header row, the index into Datos.
  std::int32_t lngFilaSeleccionada() const;

  // p_strCampo empty: Inicializar finds the field.
  void AddCondicionConsulta(const std::string& p_strCampoItem, const std::string& p_strOperando,
                            const plat::Variant& p_varValor, std::string& p_strCampo);
  void RemoveCondicionConsulta(const std::string& p_strCampoItem);
  void AddControlDependiente(const std::string& p_strNombre, std::int16_t p_intIndex);
  // A value position (from 1) of an instance compared with the saved
  // selection values, in the order added.
  void AddCampoSeleccion(std::int16_t p_intNumero);

  // Loads the list ordered by the fields of p_CamposOrden; always Empty.
  plat::Variant CargarGrid(plat::ColRef& p_CamposOrden);
  // Fills a grid with one line per instance under the header; the lines come
  // from the controller's own binding set, so Inicializar must have run.
  plat::Variant CargarFlexGrid(plat::forms::FlexGrid& p_Grid, const plat::ColRef& p_Datos,
                               clsgestorObjetos& p_GestorObjetos, const std::string& p_strObjeto,
                               const std::string& p_strIdioma);
  // Prints the instances as a plain listing of the columns the grid shows,
  // with titles and the totals of the properties named in p_colTotales, on
  // the process's line printer; always Empty.
  plat::Variant ImprimirFlexGrid(const std::string& p_strTitulo, const std::string& p_strTitulo2,
                                 plat::forms::FlexGrid& p_Grid, const plat::ColRef& p_Datos,
                                 clsgestorObjetos& p_GestorObjetos, const std::string& p_strObjeto,
                                 const std::string& p_strIdioma, const plat::ColRef& p_colTotales,
                                 bool p_booHorizontal, std::int32_t& p_lngTama);
  // Makes data row p_lngNum current and highlights it whole.
  void SeleccionarFilaGrid(plat::forms::FlexGrid& p_Grid, const std::int32_t& p_lngNum);

 private:
  void AplicarColumnas();
  void HabilitarControlesDependientes(bool p_booHabilitar);
  std::int32_t lngBuscarFilaSeleccion(const plat::ColRef& p_colValores) const;
  // The rows of the list's query, as the storage gives them, into p_colFilas.
  bool booCargarLista(clsgestorObjetos& p_GestorObjetos, InterfazConexionSQL& p_GestorConexionesSQL,
                      InterfazAlmacenamiento& p_GestorAlmacenamiento, const std::string& p_strItem,
                      const std::string& p_strConexion, plat::ColRef& p_colFilas,
                      plat::ColRef& p_colCondiciones, plat::ColRef& p_CamposOrden);
  // CargarFlexGrid over lines still to be made.
  void LlenarRejilla(plat::forms::FlexGrid& p_Grid, const std::shared_ptr<FilasLista>& p_Filas,
                     clsgestorObjetos& p_GestorObjetos, const std::string& p_strObjeto,
                     const std::string& p_strIdioma);
  std::shared_ptr<FilasLista> Filas(plat::ColRef p_Filas, plat::ColRef p_Datos, const std::string& p_strIdioma);
  // True when some fixed condition's value writes no term into the query.
  bool booCondicionVacia(clsgestorObjetos& p_GestorObjetos, const std::string& p_strItem,
                         const plat::ColRef& p_colCondiciones, const plat::ColRef& p_Instancia) const;

  // Datos, filled from filas_ on the first call while datosPendientes_.
  mutable plat::ColRef m_Datos;
  mutable bool datosPendientes_ = false;
  std::shared_ptr<FilasLista> filas_;
  // Every set of lines handed to a grid, let go at the end so a grid that
  // outlives the controller never reaches the managers.
  std::vector<std::weak_ptr<FilasLista>> hechas_;
  std::string m_strIdioma = "C";
  plat::ColRef colValoresSeleccion, colCamposSeleccion, colControlesDependientes, colCondiciones,
      colColumnas;
  clsGestorPantallas* oGestorPantallas = nullptr;
  InterfazConexionSQL* oGestorConexionesSQL = nullptr;
  InterfazAlmacenamiento* oGestorAlmacenamiento = nullptr;
  clsgestorObjetos* oGestorObjetos = nullptr;
  plat::forms::Form* oForm = nullptr;
  plat::forms::FlexGrid* oGrid = nullptr;
  std::string strConexion, strItem;
};
