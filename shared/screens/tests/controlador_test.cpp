// The list grid controller on the declarant and declaration lists: the query
// through the mapping library and the user database, one grid line per
// record under the header, the reselected row and the row buttons.
#include <QAbstractItemModel>
#include <QTableView>
#include <string>
#include <vector>

#include "lista_fixture.h"
#include "platform/qt.h"

using plat::Variant;
using Lineas = std::vector<std::string>;
using Estados = std::vector<bool>;
using Seleccion = std::vector<std::int32_t>;

namespace {

class Controlador : public ListaPrueba {
 protected:
  void tresDeclarantes() {
    declarante("11111111H", "Ábalos Ruiz, Ana");
    declarante("22222222J", "Bengoetxea, Iker");
    declarante("33333333P", "Cano Gil, Luis");
  }
};

const Estados kHabilitados = {true, true, true, true, true};
const Estados kDeshabilitados = {true, false, false, false, true};

}  // namespace

TEST_F(Controlador, NoRecordsShowTheHeaderAndOneBlankRow) {
  clsControladorGrid g;
  listaDeclarantes(g);
  cargar(g, {Variant("11111111H")});
  EXPECT_EQ(lineas(), (Lineas{"NIF|NIF|Apellidos y nombre o razón social", "||"}));
  EXPECT_EQ(seleccion(), (Seleccion{1, 1, 0, 2}));
  EXPECT_EQ(habilitados(), kDeshabilitados);
  EXPECT_EQ(g.lngFilas(), 0);
  EXPECT_EQ(g.Datos()->Count(), 0);
  EXPECT_EQ(plat::testing::boxLines(), Lineas{});
}

TEST_F(Controlador, RecordsFillTheGridAndTheSavedKeySelectsItsRow) {
  tresDeclarantes();
  clsControladorGrid g;
  listaDeclarantes(g);
  cargar(g, {Variant("22222222J")});
  EXPECT_EQ(lineas(), (Lineas{"NIF|NIF|Apellidos y nombre o razón social",
                              "11111111H|11111111H|Ábalos Ruiz, Ana",
                              "22222222J|22222222J|Bengoetxea, Iker",
                              "33333333P|33333333P|Cano Gil, Luis"}));
  EXPECT_EQ(seleccion(), (Seleccion{2, 2, 0, 2}));
  EXPECT_EQ(habilitados(), kHabilitados);
  EXPECT_EQ(g.lngFilas(), 3);
  EXPECT_EQ(g.lngFilaSeleccionada(), 2);
  EXPECT_EQ(valor(g, 2, "NIF"), "22222222J");
  EXPECT_EQ(valor(g, 2, "NOMBRE"), "Bengoetxea, Iker");
  // The hidden first column keeps the key the screens read back.
  EXPECT_EQ(rejilla->colWidth(0), 0);
  EXPECT_EQ(rejilla->colWidth(1), 1400);
  EXPECT_EQ(rejilla->colAlignment(1), 3);
  EXPECT_EQ(rejilla->colWidth(2), 5750);
  EXPECT_EQ(plat::testing::boxLines(), Lineas{});
}

TEST_F(Controlador, AKeyThatSelectsNothingLeavesTheFirstRow) {
  struct Caso {
    const char* nombre;
    std::vector<Variant> clave;
    std::vector<std::int16_t> posiciones;
    std::int32_t fila;
  };
  const std::vector<Caso> casos = {
      {"exact key", {Variant("33333333P")}, {1}, 3},
      {"no key", {}, {1}, 1},
      {"key matching no row", {Variant("99999999R")}, {1}, 1},
      {"letter case differs", {Variant("33333333p")}, {1}, 1},
      {"blanks around the key", {Variant(" 33333333P")}, {1}, 1},
      {"a number never equals a text", {Variant(std::int32_t{33333333})}, {1}, 1},
      {"more values than positions", {Variant("33333333P"), Variant("33333333P")}, {1}, 1},
      {"no positions", {Variant("33333333P")}, {}, 1},
      {"two positions", {Variant("33333333P"), Variant("Cano Gil, Luis")}, {1, 3}, 3},
      {"second position differs", {Variant("33333333P"), Variant("CANO GIL, LUIS")}, {1, 3}, 1},
  };
  tresDeclarantes();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    clsControladorGrid g;
    for (auto p : c.posiciones) g.AddCampoSeleccion(p);
    for (std::int16_t i : {1, 2, 3}) g.AddControlDependiente("Cmd", i);
    rejilla->setCols(3);
    g.Inicializar(pantallas, conexiones, *usuario, objetos, *form, "LISTA_DECLARANTES", "LST01_ITEM", "C",
                  *rejilla);
    cargar(g, c.clave);
    EXPECT_EQ(g.lngFilaSeleccionada(), c.fila);
    EXPECT_EQ(seleccion(), (Seleccion{c.fila, c.fila, 0, 2}));
    EXPECT_EQ(habilitados(), kHabilitados);
  }
}

TEST_F(Controlador, HeadersFollowTheLanguageOfTheLoad) {
  declarante("11111111H", "Ana");
  clsControladorGrid g;
  listaDeclarantes(g, "E");  // the language given here is not the load's
  const std::vector<std::pair<const char*, const char*>> casos = {
      {"E", "IFZ|IFZ|Abizenak eta izena edo izen soziala"},
      {"C", "NIF|NIF|Apellidos y nombre o razón social"},
      {"", "NIF|NIF|Apellidos y nombre o razón social"},
  };
  for (const auto& [idioma, cabecera] : casos) {
    SCOPED_TRACE(std::string("'") + idioma + "'");
    cargar(g, {}, idioma);
    EXPECT_EQ(lineas().at(0), cabecera);
  }
}

TEST_F(Controlador, ASecondLoadKeepsNoLineOfTheFirst) {
  tresDeclarantes();
  clsControladorGrid g;
  listaDeclarantes(g);
  cargar(g, {Variant("33333333P")});
  ejecutar("DELETE FROM DECLARANTES WHERE NIF = '22222222J'");
  cargar(g, {Variant("33333333P")});
  EXPECT_EQ(lineas(), (Lineas{"NIF|NIF|Apellidos y nombre o razón social",
                              "11111111H|11111111H|Ábalos Ruiz, Ana",
                              "33333333P|33333333P|Cano Gil, Luis"}));
  EXPECT_EQ(g.lngFilaSeleccionada(), 2);
  EXPECT_EQ(valor(g, 2, "NIF"), "33333333P");
  ejecutar("DELETE FROM DECLARANTES");
  cargar(g);
  EXPECT_EQ(lineas(), (Lineas{"NIF|NIF|Apellidos y nombre o razón social", "||"}));
  EXPECT_EQ(habilitados(), kDeshabilitados);
  EXPECT_EQ(g.lngFilas(), 0);
}

TEST_F(Controlador, TheDeclarationListShowsOneDeclarantsDeclarations) {
  declarante("11111111H", "Ana");
  declarante("22222222J", "Iker");
  declaracion("11111111H", "Alta 2003", "01-02-2003", "10:00:00");
  declaracion("11111111H", "baja", "03-04-2003", "11:30:00");
  declaracion("22222222J", "Otra", "05-06-2003", "12:00:00");
  clsControladorGrid g;
  listaDeclaraciones(g, "11111111H");
  // The screen's key is the name trimmed and upper-cased, as the hidden
  // fifth column holds it.
  cargar(g, {Variant("BAJA")});
  EXPECT_EQ(lineas(), (Lineas{"NIF|Nombre de la declaración|Fecha|Hora|Nombre",
                              "11111111H|Alta 2003|01-02-2003|10:00:00|ALTA 2003",
                              "11111111H|baja|03-04-2003|11:30:00|BAJA"}));
  EXPECT_EQ(g.lngFilaSeleccionada(), 2);
  EXPECT_EQ(habilitados(), (Estados{true, true, true, true, true}));
  EXPECT_EQ(rejilla->colWidth(4), 0);
  EXPECT_EQ(plat::testing::boxLines(), Lineas{});
}

TEST_F(Controlador, TwoRecordsWithTheSameKeySelectTheFirst) {
  declarante("11111111H", "Ana");
  declaracion("11111111H", "Uno", "", "");
  declaracion("11111111H", "Dos", "", "");
  clsControladorGrid g;
  g.AddCampoSeleccion(1);
  std::string campo;
  g.AddCondicionConsulta("NIF", "=", Variant("11111111H"), campo);
  g.Inicializar(pantallas, conexiones, *usuario, objetos, *form, "LISTA_DECLARACIONES", "LST02_ITEM", "C",
                *rejilla);
  cargar(g, {Variant("11111111H")});
  ASSERT_EQ(g.lngFilas(), 2);
  EXPECT_EQ(seleccion(), (Seleccion{1, 1, 0, 4}));
}

// An empty parent key used to list every declarant's declarations, and the
// screen acted on them: no query runs, the list stays empty.
TEST_F(Controlador, AnEmptyFixedConditionListsNothing) {
  declarante("11111111H", "Ana");
  declaracion("11111111H", "Alta", "", "");
  for (const char* nif : {"", "   "}) {
    SCOPED_TRACE(std::string("'") + nif + "'");
    clsControladorGrid g;
    listaDeclaraciones(g, nif);
    cargar(g);
    EXPECT_EQ(lineas(), (Lineas{"NIF|Nombre de la declaración|Fecha|Hora|Nombre", "||||"}));
    EXPECT_EQ(g.lngFilas(), 0);
    EXPECT_EQ(habilitados(), (Estados{true, false, false, true, true}));
    EXPECT_EQ(plat::testing::boxLines(), Lineas{});
  }
}

TEST_F(Controlador, AConditionAddedAfterInitialisingHasNoFieldAndListsNothing) {
  declarante("11111111H", "Ana");
  declaracion("11111111H", "Alta", "", "");
  clsControladorGrid g;
  listaDeclaraciones(g, "11111111H");
  std::string campo;
  g.AddCondicionConsulta("NOMBRE", "=", Variant("Alta"), campo);
  cargar(g);
  EXPECT_EQ(g.lngFilas(), 0);
  EXPECT_EQ(lineas().at(1), "||||");
  ASSERT_FALSE(boxes().boxes().empty());
  EXPECT_EQ(boxes().boxes()[0].title, "Generar CONSULTA");

  // Taken off again, the list loads.
  boxes().clear();
  g.RemoveCondicionConsulta("nombre");  // exact names only
  cargar(g);
  EXPECT_EQ(g.lngFilas(), 0);
  g.RemoveCondicionConsulta("NOMBRE");
  cargar(g);
  EXPECT_EQ(g.lngFilas(), 1);
}

TEST_F(Controlador, AQuoteInTheConditionIsAValueNotSql) {
  declarante("O'NEILL", "Ana");
  declarante("X", "Iker");
  declaracion("O'NEILL", "Alta", "", "");
  declaracion("X", "Otra", "", "");
  clsControladorGrid g;
  listaDeclaraciones(g, "O'NEILL");
  cargar(g);
  EXPECT_EQ(lineas().at(1), "O'NEILL|Alta|||ALTA");
  EXPECT_EQ(g.lngFilas(), 1);
}

TEST_F(Controlador, DependentControlsAreFoundByNameInAnyCase) {
  declarante("11111111H", "Ana");
  clsControladorGrid g;
  g.AddControlDependiente("CMD", 0);
  g.AddControlDependiente("cmd", 4);
  g.AddControlDependiente("cmdNoExiste", 1);  // skipped silently
  g.AddControlDependiente("cmd", 9);
  g.Inicializar(pantallas, conexiones, *usuario, objetos, *form, "LISTA_DECLARANTES", "LST01_ITEM", "C",
                *rejilla);
  ejecutar("DELETE FROM DECLARANTES");
  cargar(g);
  EXPECT_EQ(habilitados(), (Estados{false, true, true, true, false}));
  ejecutar("INSERT INTO DECLARANTES (NIF) VALUES ('11111111H')");
  cargar(g);
  EXPECT_EQ(habilitados(), kHabilitados);
  EXPECT_EQ(plat::testing::boxLines(), Lineas{});
}

TEST_F(Controlador, ConfigurationFailuresAreReportedUnderTheirTitles) {
  clsControladorGrid g;
  std::string campo = "C1_NIF";
  g.AddCondicionConsulta("NIF", "=", Variant("11111111H"), campo);
  g.AddColumna(6, 100, 0);   // beyond the grid's five columns
  g.AddColumna(1, 100, 12);  // no such alignment
  g.Inicializar(pantallas, conexiones, *usuario, objetos, *form, "LISTA_DECLARACIONES", "LST02_ITEM", "C",
                *rejilla);
  const auto b = boxes().boxes();
  ASSERT_EQ(b.size(), 4u);
  EXPECT_EQ(b[0].title, "Inicialización del Grid ...");
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ(b[i].title, "Columnas del grid");
  // The field the caller gave stays.
  boxes().clear();
  declarante("11111111H", "Ana");
  declaracion("11111111H", "Alta", "", "");
  cargar(g);
  EXPECT_EQ(g.lngFilas(), 1);
}

TEST_F(Controlador, BeforeInitialisingALoadOnlyReports) {
  clsControladorGrid g;
  cargar(g);
  EXPECT_EQ(g.lngFilas(), 0);
  EXPECT_EQ(g.lngFilaSeleccionada(), 0);
  ASSERT_FALSE(boxes().boxes().empty());
  for (const auto& b : boxes().boxes()) EXPECT_EQ(b.title, "Cargar Grid");
}

namespace {

// 50,000 declarants whose names run the other way from their NIFs: NIF
// "1nnnnnnnX" is named "Nombre" followed by 50000 - nnnnnnn.
class ListaLarga : public Controlador {
 protected:
  static constexpr int kFilas = 50000;
  static std::string Nif(int i) { return std::to_string(100000000 + i).substr(1) + "X"; }
  void SetUp() override {
    Controlador::SetUp();
    for (const char* tabla : {"DECLARANTES (NIF) SELECT", "PERSONAS (NIF, NOMBRE) SELECT"}) {
      const bool persona = std::string(tabla).starts_with("PERSONAS");
      ejecutar(std::string("INSERT INTO ") + tabla + " printf('%08dX', i)" +
               (persona ? ", printf('Nombre %05d', " + std::to_string(kFilas) + " - i)" : std::string()) +
               " FROM (WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
               std::to_string(kFilas - 1) + ") SELECT i FROM n)");
    }
  }
  void cargarPorNombre(clsControladorGrid& g, const std::string& clave) {
    g.ValoresSeleccion_RESET();
    g.ValoresSeleccion_ADD(Variant(clave));
    plat::ColRef orden = plat::Collection::create();
    orden->Add(Variant(std::string("C3_NOMBRE")));
    g.CargarGrid(orden);
  }
};

}  // namespace

// Ordered by name the rows come in reverse NIF order; the key's row is
// selected, and what the screen acts on is that row's declarant, wherever
// the row is.
TEST_F(ListaLarga, TheSelectedRowsInstanceIsThatRowsDeclarantInTheQuerysOrder) {
  clsControladorGrid g;
  listaDeclarantes(g);
  cargarPorNombre(g, Nif(kFilas - 3));
  ASSERT_EQ(g.lngFilas(), kFilas);
  EXPECT_EQ(g.lngFilaSeleccionada(), 3);
  EXPECT_EQ(seleccion(), (Seleccion{3, 3, 0, 2}));
  EXPECT_EQ(plat::CStr(g.DatosFila(3)->Item("NIF")), Nif(kFilas - 3));
  EXPECT_EQ(rejilla->textMatrix(1, 1), Nif(kFilas - 1));
  EXPECT_EQ(habilitados(), kHabilitados);
  struct Caso {
    std::int32_t fila;
    int declarante;
  };
  for (const Caso& c : {Caso{49877, 123}, Caso{kFilas - 7, 7}, Caso{kFilas, 0}}) {
    SCOPED_TRACE(c.fila);
    rejilla->setRowSel(c.fila);
    ASSERT_EQ(g.lngFilaSeleccionada(), c.fila);
    EXPECT_EQ(plat::CStr(g.DatosFila(g.lngFilaSeleccionada())->Item("NIF")), Nif(c.declarante));
    EXPECT_EQ(rejilla->textMatrix(c.fila, 1), Nif(c.declarante));
    EXPECT_EQ(rejilla->textMatrix(c.fila, 2), "Nombre " + std::to_string(c.fila));
  }
  EXPECT_EQ(plat::testing::errorOf([&] { g.DatosFila(kFilas + 1); }), plat::err::kSubscript);
  EXPECT_EQ(plat::testing::boxLines(), Lineas{});
}

// Each reload starts again: nothing of the long list stays, in the grid or
// in what the screen reads, down to the empty list.
TEST_F(ListaLarga, AReloadReplacesTheWholeLongList) {
  clsControladorGrid g;
  listaDeclarantes(g);
  cargarPorNombre(g, Nif(kFilas - 1));
  ASSERT_EQ(g.lngFilas(), kFilas);
  ejecutar("DELETE FROM DECLARANTES WHERE NIF > '" + Nif(2) + "'");
  cargarPorNombre(g, Nif(1));
  EXPECT_EQ(lineas(), (Lineas{"NIF|NIF|Apellidos y nombre o razón social", Nif(2) + "|" + Nif(2) + "|Nombre 49998",
                              Nif(1) + "|" + Nif(1) + "|Nombre 49999", Nif(0) + "|" + Nif(0) + "|Nombre 50000"}));
  EXPECT_EQ(g.lngFilaSeleccionada(), 2);
  EXPECT_EQ(plat::CStr(g.DatosFila(2)->Item("NIF")), Nif(1));
  // The whole collection, asked for, holds the very instances in grid order.
  const plat::ColRef datos = g.Datos();
  ASSERT_EQ(datos->Count(), 3);
  EXPECT_EQ(datos->ItemAs<plat::Collection>(2), g.DatosFila(2));
  EXPECT_EQ(plat::CStr(datos->ItemAs<plat::Collection>(3)->Item("NIF")), Nif(0));
  EXPECT_EQ(g.Datos(), datos);
  ejecutar("DELETE FROM DECLARANTES");
  cargarPorNombre(g, Nif(1));
  EXPECT_EQ(lineas(), (Lineas{"NIF|NIF|Apellidos y nombre o razón social", "||"}));
  EXPECT_EQ(g.lngFilas(), 0);
  EXPECT_EQ(g.Datos()->Count(), 0);
  EXPECT_EQ(habilitados(), kDeshabilitados);
  EXPECT_EQ(plat::testing::boxLines(), Lineas{});
}

// The lines are made when the grid shows them, in the language of the load
// that read them: the view shows what the grid's cells hold.
TEST_F(Controlador, TheLinesShownAreThoseOfTheLoadsLanguage) {
  declarante("11111111H", "Ana");
  declaracion("11111111H", "Alta 2003", "01-02-2003", "10:00:00");
  declaracion("11111111H", "baja", "03-04-2003", "11:30:00");
  struct Caso {
    const char* idioma;
    Lineas lineas;
  };
  const std::vector<Caso> casos = {
      {"C", {"NIF|Nombre de la declaración|Fecha|Hora|Nombre", "11111111H|Alta 2003|01-02-2003|10:00:00|ALTA 2003",
             "11111111H|baja|03-04-2003|11:30:00|BAJA"}},
      {"E", {"IFZ|Aitorpenaren izena|Data|Ordua|Izena", "11111111H|Alta 2003|01-02-2003|10:00:00|ALTA 2003",
             "11111111H|baja|03-04-2003|11:30:00|BAJA"}},
  };
  clsControladorGrid g;
  listaDeclaraciones(g, "11111111H");
  form->show();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.idioma);
    cargar(g, {}, c.idioma);
    (void)form->window()->grab();
    auto* vista = rejilla->tableView()->model();
    for (std::int32_t r = 1; r < rejilla->rows(); ++r)
      for (std::int32_t col = 0; col < rejilla->cols(); ++col)
        EXPECT_EQ(plat::fromQ(vista->index(r - 1, col).data().toString()), rejilla->textMatrix(r, col))
            << r << "," << col;
    EXPECT_EQ(lineas(), c.lineas);
  }
}
