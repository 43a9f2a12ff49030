#include "screens/clsControladorGrid.h"

#include "controlador.h"
#include "filas_lista.h"
#include "forms/form.h"
#include "forms/grid.h"
#include "helpers/FuncConversionYColecciones.h"
#include "objects/clsDefinicionObjeto.h"
#include "objects/clsgestorObjetos.h"
#include "platform/error.h"
#include "platform/text.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"

using plat::ColRef;
using plat::Collection;
using plat::Variant;

namespace {

ColRef registro(std::initializer_list<std::pair<const char*, Variant>> campos) {
  auto r = Collection::create();
  for (const auto& [clave, valor] : campos) r->Add(valor, std::string(clave));
  return r;
}

// The comparison the list screens rely on to reselect the record just saved:
// texts byte for byte, numbers by value, and a text never equal to a number.
bool booIguales(const Variant& a, const Variant& b) {
  if (a.type() == plat::VarType::String || b.type() == plat::VarType::String) return a == b;
  if (a.isNumber() && b.isNumber()) return plat::CDbl(a) == plat::CDbl(b);
  return a == b;
}

}  // namespace

clsControladorGrid::clsControladorGrid()
    : m_Datos(Collection::create()),
      colValoresSeleccion(Collection::create()),
      colCamposSeleccion(Collection::create()),
      colControlesDependientes(Collection::create()),
      colCondiciones(Collection::create()),
      colColumnas(Collection::create()) {}

clsControladorGrid::~clsControladorGrid() {
  for (auto& h : hechas_)
    if (auto f = h.lock()) f->Soltar();
}

plat::ColRef clsControladorGrid::Datos() const {
  if (datosPendientes_) {
    datosPendientes_ = false;
    plat::silently([&] {
      m_Datos->Reserve(filas_->count());
      for (long i = 1; i <= filas_->count(); ++i) m_Datos->Add(Variant(filas_->Instancia(i)));
    });
  }
  return m_Datos;
}

void clsControladorGrid::Datos(ColRef p) {
  m_Datos = std::move(p);
  datosPendientes_ = false;
}

plat::ColRef clsControladorGrid::DatosFila(long p_lngFila) const {
  if (datosPendientes_) return filas_->Instancia(p_lngFila);
  return m_Datos->ItemAs<Collection>(p_lngFila);
}

std::shared_ptr<FilasLista> clsControladorGrid::Filas(ColRef p_Filas, ColRef p_Datos, const std::string& p_strIdioma) {
  FilasLista::Contexto c{oGestorObjetos, oGestorConexionesSQL, oGestorPantallas, nullptr, strItem, strConexion,
                         p_strIdioma};
  plat::trapped("Cargar Grid", [&] {
    c.interfaz = requerido(oGestorPantallas).Interfaces()->ItemAs<clsInterfazPantalla>(strItem);
  });
  auto f = p_Filas ? FilasLista::DeFilas(std::move(p_Filas), std::move(c))
                   : FilasLista::DeInstancias(std::move(p_Datos), std::move(c));
  std::erase_if(hechas_, [](const std::weak_ptr<FilasLista>& h) { return h.expired(); });
  hechas_.push_back(f);
  return f;
}

void clsControladorGrid::ValoresSeleccion_ADD(const Variant& p_varValor) {
  plat::silently([&] { colValoresSeleccion->Add(p_varValor); });
}

void clsControladorGrid::ValoresSeleccion_RESET() {
  plat::silently([&] { colValoresSeleccion->Clear(); });
}

void clsControladorGrid::AddColumna(std::int32_t p_lngColumna, std::int32_t p_lngAncho,
                                    std::int32_t p_lngAlineacion) {
  plat::silently([&] {
    colColumnas->Add(Variant(registro({{"COLUMNA", Variant(p_lngColumna)},
                                       {"ANCHO", Variant(p_lngAncho)},
                                       {"ALINEACION", Variant(p_lngAlineacion)}})));
  });
}

void clsControladorGrid::AddCondicionConsulta(const std::string& p_strCampoItem,
                                              const std::string& p_strOperando,
                                              const Variant& p_varValor, std::string& p_strCampo) {
  plat::silently([&] {
    auto c = registro({{"PROPIEDAD", Variant(p_strCampoItem)},
                       {"OPERADOR", Variant(p_strOperando)},
                       {"VALOR", p_varValor}});
    if (!p_strCampo.empty()) c->Add(Variant(p_strCampo), std::string("CAMPO"));
    colCondiciones->Add(Variant(c));
  });
}

void clsControladorGrid::RemoveCondicionConsulta(const std::string& p_strCampoItem) {
  plat::silently([&] {
    for (long i = 1; i <= colCondiciones->Count(); ++i) {
      if (plat::CStr(plat::asCollection(colCondiciones->Item(i))->Item("PROPIEDAD")) == p_strCampoItem) {
        colCondiciones->Remove(i);
        return;
      }
    }
  });
}

void clsControladorGrid::AddControlDependiente(const std::string& p_strNombre, std::int16_t p_intIndex) {
  plat::silently([&] {
    colControlesDependientes->Add(
        Variant(registro({{"NOMBRE", Variant(p_strNombre)}, {"INDEX", Variant(p_intIndex)}})));
  });
}

void clsControladorGrid::AddCampoSeleccion(std::int16_t p_intNumero) {
  plat::silently([&] { colCamposSeleccion->Add(Variant(p_intNumero)); });
}

void clsControladorGrid::Inicializar(clsGestorPantallas& p_GestorPantallas,
                                     InterfazConexionSQL& p_GestorConexionesSQL,
                                     InterfazAlmacenamiento& p_GestorAlmacenamiento,
                                     clsgestorObjetos& p_GestorObjetos, plat::forms::Form& p_Form,
                                     const std::string& p_strConexion, const std::string& p_strItem,
                                     const std::string& /*p_strIdioma*/, plat::forms::FlexGrid& p_Grid) {
  oGestorPantallas = &p_GestorPantallas;
  oGestorConexionesSQL = &p_GestorConexionesSQL;
  oGestorAlmacenamiento = &p_GestorAlmacenamiento;
  oGestorObjetos = &p_GestorObjetos;
  oForm = &p_Form;
  oGrid = &p_Grid;
  strConexion = p_strConexion;
  strItem = p_strItem;
  plat::Trap t("Inicialización del Grid ...");
  for (long i = 1; i <= colCondiciones->Count(); ++i) {
    t.step([&] {
      auto c = plat::asCollection(colCondiciones->Item(i));
      const std::string campo =
          oGestorConexionesSQL->strNombreCampoBas(strConexion, strItem, plat::CStr(c->Item("PROPIEDAD")));
      // A condition given its field by the caller keeps it: this addition fails.
      c->Add(Variant(campo), std::string("CAMPO"));
    });
  }
  AplicarColumnas();
}

void clsControladorGrid::AplicarColumnas() {
  plat::Trap t("Columnas del grid");
  for (long i = 1; i <= colColumnas->Count(); ++i) {
    ColRef c;
    if (!t.step([&] { c = plat::asCollection(colColumnas->Item(i)); })) continue;
    const std::int32_t columna = plat::CLng(c->Item("COLUMNA")) - 1;
    t.step([&] { grid(oGrid).setColWidth(columna, plat::CLng(c->Item("ANCHO"))); });
    t.step([&] { grid(oGrid).setColAlignment(columna, plat::CInt(c->Item("ALINEACION"))); });
  }
}

std::int32_t clsControladorGrid::lngFilas() const {
  std::int32_t n = 0;
  plat::silently([&] { n = datosPendientes_ ? filas_->count() : static_cast<std::int32_t>(m_Datos->Count()); });
  return n;
}

std::int32_t clsControladorGrid::lngFilaSeleccionada() const {
  std::int32_t n = 0;
  plat::silently([&] { n = grid(oGrid).rowSel(); });
  return n;
}

plat::Variant clsControladorGrid::CargarGrid(ColRef& p_CamposOrden) {
  plat::Trap t("Cargar Grid");
  t.step([&] {
    m_Datos = Collection::create();
    datosPendientes_ = false;
    if (filas_) filas_->Soltar();
    filas_.reset();
  });
  // Whatever the load read is shown, failed or not.
  ColRef filas = Collection::create();
  t.step([&] {
    booCargarLista(requerido(oGestorObjetos), requerido(oGestorConexionesSQL), requerido(oGestorAlmacenamiento), strItem,
                   strConexion, filas, colCondiciones, p_CamposOrden);
  });
  t.step([&] {
    filas_ = Filas(filas, nullptr, m_strIdioma);
    datosPendientes_ = true;
  });
  t.step([&] { LlenarRejilla(grid(oGrid), filas_, requerido(oGestorObjetos), strItem, m_strIdioma); });
  bool habilitar = false;
  t.step([&] {
    if (lngFilas() == 0) return;
    habilitar = true;
    const std::int32_t fila = lngBuscarFilaSeleccion(colValoresSeleccion);
    if (fila > 0) SeleccionarFilaGrid(grid(oGrid), fila);
  });
  t.step([&] { HabilitarControlesDependientes(habilitar); });
  return {};
}

bool clsControladorGrid::booCondicionVacia(clsgestorObjetos& p_GestorObjetos, const std::string& p_strItem,
                                           const ColRef& p_colCondiciones, const ColRef& p_Instancia) const {
  bool vacia = false;
  plat::silently([&] {
    for (long i = 1; i <= p_colCondiciones->Count() && !vacia; ++i) {
      const std::string propiedad = plat::CStr(plat::asCollection(p_colCondiciones->Item(i))->Item("PROPIEDAD"));
      // A property the item lacks is the mapping library's to report.
      if (!p_Instancia->Exists(propiedad)) continue;
      const Variant& v = p_Instancia->Item(propiedad);
      switch (v.type()) {
        case plat::VarType::String:
        case plat::VarType::Long:
        case plat::VarType::Currency:
        case plat::VarType::Boolean:
          // The database text the mapping library writes its term from: ""
          // becomes NULL and the term is left out.
          vacia = strMEM_BAS(v, p_GestorObjetos.lngNumero(p_strItem, propiedad)).empty();
          break;
        default: break;
      }
    }
  });
  return vacia;
}

bool clsControladorGrid::booCargarLista(clsgestorObjetos& p_GestorObjetos,
                                        InterfazConexionSQL& p_GestorConexionesSQL,
                                        InterfazAlmacenamiento& p_GestorAlmacenamiento,
                                        const std::string& p_strItem, const std::string& p_strConexion,
                                        ColRef& p_colFilas, ColRef& p_colCondiciones, ColRef& p_CamposOrden) {
  plat::Trap t("Carga de una lista");
  bool fallo = false;
  t.step([&] { p_colFilas = Collection::create(); });

  ValoresObjeto condicion = Collection::create();
  DatosDeclaracion contenedor;
  t.step([&] { p_GestorObjetos.booCrearObjeto(p_strItem, condicion); });
  for (long i = 1; i <= p_colCondiciones->Count(); ++i) {
    t.step([&] {
      auto c = plat::asCollection(p_colCondiciones->Item(i));
      p_GestorObjetos.AsignarValor(p_strItem, plat::CStr(c->Item("PROPIEDAD")), c->Item("VALOR"), condicion);
    });
  }
  t.then([&] {
    contenedor = Collection::create();
    contenedor->Add(Variant(condicion), p_strItem);
  });
  // An empty parent key would list every parent's records, so the screen
  // could act on another declaration's rows: such a list stays empty.
  if (t.ok() && booCondicionVacia(p_GestorObjetos, p_strItem, p_colCondiciones, condicion)) return true;

  std::string sql;
  t.then([&] {
    if (!p_GestorConexionesSQL.booGenerarCONSULTA(p_strConexion, contenedor, p_CamposOrden,
                                                  p_colCondiciones, p_GestorObjetos, sql))
      fallo = true;
  });
  ColRef filas = Collection::create();
  if (!fallo) t.then([&] { fallo = !p_GestorAlmacenamiento.booRecuperarDatosSQL(sql, filas); });
  if (fallo || t.failed()) return false;
  // Each row becomes its instance when first needed (FilasLista).
  p_colFilas = filas;
  return true;
}

plat::Variant clsControladorGrid::CargarFlexGrid(plat::forms::FlexGrid& p_Grid, const ColRef& p_Datos,
                                                 clsgestorObjetos& p_GestorObjetos,
                                                 const std::string& p_strObjeto,
                                                 const std::string& p_strIdioma) {
  LlenarRejilla(p_Grid, Filas(nullptr, p_Datos, p_strIdioma), p_GestorObjetos, p_strObjeto, p_strIdioma);
  return {};
}

void clsControladorGrid::LlenarRejilla(plat::forms::FlexGrid& p_Grid, const std::shared_ptr<FilasLista>& p_Filas,
                                       clsgestorObjetos& p_GestorObjetos, const std::string& p_strObjeto,
                                       const std::string& p_strIdioma) {
  plat::Trap t("Cargar Grid");
  // Down to the one data row the grid cannot lose; cutting the rows at once
  // leaves what removing row 1 time after time would, in one step.
  t.step([&] {
    if (p_Grid.rows() > p_Grid.fixedRows() + 1) p_Grid.setRows(p_Grid.fixedRows() + 1);
  });
  ColRef propiedades = Collection::create();
  t.step([&] { p_GestorObjetos.ObtenerListaPropiedades(p_strObjeto, propiedades); });

  // Instance i is grid row i; the remaining row goes below them.
  const std::int32_t n = p_Filas->count();
  t.step([&] { p_Grid.addLines(p_Filas, 1); });

  t.step([&] { p_Grid.setRow(0); });
  std::shared_ptr<clsDefinicionObjeto> definicion;
  t.step([&] { definicion = p_GestorObjetos.Objetos()->ItemAs<clsDefinicionObjeto>(p_strObjeto); });
  for (long c = 1; c <= propiedades->Count(); ++c) {
    t.step([&] {
      p_Grid.setCol(static_cast<std::int32_t>(c - 1));
      p_Grid.setText(requerido(definicion.get()).strDescripcion(plat::CStr(propiedades->Item(c)), p_strIdioma));
    });
  }

  t.step([&] {
    if (p_Grid.rows() > p_Grid.fixedRows() + 1) p_Grid.removeItem(p_Grid.rows() - 1);
  });
  if (n == 0) {
    for (std::int32_t c = 0; c < p_Grid.cols(); ++c) {
      t.step([&] {
        p_Grid.setCol(c);
        p_Grid.setRow(1);
        p_Grid.setText("");
      });
    }
  }
  SeleccionarFilaGrid(p_Grid, 1);
}

void clsControladorGrid::SeleccionarFilaGrid(plat::forms::FlexGrid& p_Grid, const std::int32_t& p_lngNum) {
  std::int32_t fila = 0;
  plat::silently([&] { fila = p_lngNum + p_Grid.fixedRows() - 1; });
  plat::silently([&] { p_Grid.setCol(0); });
  plat::silently([&] { p_Grid.setRow(fila); });
  plat::silently([&] { p_Grid.setColSel(p_Grid.cols() - 1); });
  plat::silently([&] { p_Grid.setRowSel(fila); });
}

void clsControladorGrid::HabilitarControlesDependientes(bool p_booHabilitar) {
  for (long i = 1; i <= colControlesDependientes->Count(); ++i) {
    plat::silently([&] {
      auto c = plat::asCollection(colControlesDependientes->Item(i));
      requerido(oForm).control(plat::CStr(c->Item("NOMBRE")), plat::CInt(c->Item("INDEX")))->setEnabled(p_booHabilitar);
    });
  }
}

std::int32_t clsControladorGrid::lngBuscarFilaSeleccion(const ColRef& p_colValores) const {
  std::int32_t encontrada = -1;
  plat::silently([&] {
    const long posiciones = colCamposSeleccion->Count();
    if (posiciones == 0 || p_colValores->Count() != posiciones) return;
    // A position names the item's property of that number: the mapping
    // library writes the values in that order, but an instance is read by key.
    ColRef propiedades = Collection::create();
    requerido(oGestorObjetos).ObtenerListaPropiedades(strItem, propiedades);
    std::vector<std::string> claves;
    for (long j = 1; j <= posiciones; ++j)
      claves.push_back(plat::CStr(propiedades->Item(static_cast<long>(plat::CLng(colCamposSeleccion->Item(j))))));
    const long filas = lngFilas();
    for (long i = 1; i <= filas; ++i) {
      ColRef instancia = DatosFila(i);
      bool iguales = true;
      for (long j = 1; j <= posiciones && iguales; ++j)
        iguales = booIguales(p_colValores->Item(j), instancia->Item(claves[static_cast<size_t>(j - 1)]));
      if (iguales) {
        encontrada = static_cast<std::int32_t>(i);
        return;
      }
    }
  });
  return encontrada;
}
