#include <gtest/gtest.h>
#include <sqlite3.h>

#include "clsSGBD.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "platform/box.h"
#include "platform/database.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "platform/text.h"

namespace {

using plat::ColRef;
using plat::Collection;

ColRef texts(std::initializer_list<const char*> l) {
  ColRef c = Collection::create();
  for (const char* s : l) c->Add(s);
  return c;
}

ColRef opcion(const char* campo, const char* tipo, const char* valor) {
  ColRef c = Collection::create();
  c->Add(campo, "CAMPO");
  c->Add(tipo, "TIPO");
  c->Add(valor, "VALOR");
  return c;
}

// Rows as "a|b|c" lines.
std::vector<std::string> lines(const ColRef& rows) {
  std::vector<std::string> out;
  for (const auto& r : *rows) {
    std::string l;
    for (const auto& v : *plat::asCollection(r.item)) l += (l.empty() ? "" : "|") + v.item.str();
    out.push_back(l);
  }
  return out;
}

class Tormund : public plat::testing::Test {
 protected:
  void SetUp() override {
    plat::testing::Test::SetUp();
    bdl = tmp.write("Orvane_BDL.MDB", "");
    auto d = plat::db::Database::open(bdl, false, false);
    for (const char* sql : {
             "CREATE TABLE OBJETOS (OBJETO TEXT COLLATE JET NOT NULL, ORDEN INTEGER NOT NULL, CAMPO TEXT COLLATE JET, "
             "PRIMARY KEY (OBJETO, ORDEN))",
             "INSERT INTO OBJETOS VALUES ('PAN', 1, '  nif  '), ('PAN', 2, NULL), ('CLS', 1, 'x'), ('pan', 3, 'O''NEILL')",
             "CREATE TABLE LISTA_PROVINCIAS (CODIGO TEXT COLLATE JET NOT NULL PRIMARY KEY, TXT_CAS TEXT COLLATE JET, "
             "TXT_EUS TEXT COLLATE JET)",
             "INSERT INTO LISTA_PROVINCIAS VALUES ('007', 'Álava', 'Araba'), ('20', 'Guipúzcoa', 'Gipuzkoa'), "
             "(' 48 ', 'Vizcaya', 'Bizkaia')",
             "CREATE TABLE LISTA_PAISES (CODIGO TEXT COLLATE JET NOT NULL PRIMARY KEY, TXT_CAS TEXT COLLATE JET, "
             "TXT_EUS TEXT COLLATE JET)",
             "INSERT INTO LISTA_PAISES VALUES ('2', 'Zambia', 'Zambia'), ('1', 'Austria', 'Austria'), "
             "('3', 'Ñu', 'Ñu'), ('4', 'Nepal', 'Nepal')",
             "CREATE TABLE LISTA_MALA (CODIGO TEXT COLLATE JET NOT NULL PRIMARY KEY, TXT_CAS TEXT COLLATE JET, "
             "TXT_EUS TEXT COLLATE JET)",
             "INSERT INTO LISTA_MALA VALUES ('01', 'a', 'a'), ('1', 'b', 'b')",
             "CREATE TABLE DECLARANTES (NIF TEXT COLLATE JET NOT NULL PRIMARY KEY, NOMBRE TEXT COLLATE JET, "
             "NUM INTEGER)",
             "INSERT INTO DECLARANTES VALUES ('1A', ' Ana ', 1), ('2B', NULL, 2), ('3C', 'Eva', 3)",
             "CREATE VIEW CONSULTA_NOMBRES AS SELECT NIF, NOMBRE FROM DECLARANTES",
         })
      d->execute(sql);
  }

  std::shared_ptr<clsInterfazAlmacDAO36> connected(bool readOnly = true) {
    auto o = std::make_shared<clsInterfazAlmacDAO36>();
    EXPECT_TRUE(o->booConectar(bdl, false, readOnly));
    return o;
  }

  std::string bdl;
};

TEST(TormundSelect, StatementTexts) {
  clsSGBD w;
  EXPECT_EQ(w.strConstruirSELECT(texts({"OBJETO"}), texts({"OBJETOS"}), "", texts({"OBJETO"})),
            "SELECT DISTINCT [OBJETO] FROM [OBJETOS]  ORDER BY [OBJETO]");
  EXPECT_EQ(w.strConstruirSELECT(texts({"A", "B"}), texts({"T"}), "[A]='X'", texts({"A"})),
            "SELECT DISTINCT [A],[B] FROM [T] WHERE [A]='X' ORDER BY [A]");
  EXPECT_EQ(w.strConstruirSELECT(texts({"A"}), texts({"T", "U"}), "  ", Collection::create()),
            "SELECT DISTINCT [A] FROM [T],[U]");
  bool ok = true;
  EXPECT_EQ(w.strListaCampos(Collection::create(), ok), "");
}

TEST_F(Tormund, ReadsDistinctTrimmedRowsAndEmptiesTheTargetFirst) {
  auto o = connected();
  ColRef campos = texts({"OBJETO", "CAMPO"}), tablas = texts({"OBJETOS"}), opciones = Collection::create(),
         orden = texts({"OBJETO", "CAMPO"});
  ColRef datos = texts({"old"});
  ASSERT_TRUE(o->booRecuperarDatos(campos, tablas, opciones, orden, datos));
  // CLS first; PAN's rows ordered by CAMPO with Null ("") first, pan in the same group.
  EXPECT_EQ(lines(datos), (std::vector<std::string>{"CLS|x", "PAN|", "PAN|nif", "pan|O'NEILL"}));
  EXPECT_EQ(campos->Count(), 2);  // left as it was

  ColRef uno = texts({"OBJETO"});
  ASSERT_TRUE(o->booRecuperarDatos(uno, tablas, opciones, uno, datos));
  ASSERT_EQ(datos->Count(), 2);  // PAN and pan are one under the collation
  EXPECT_EQ(lines(datos)[0], "CLS");
  EXPECT_TRUE(plat::equalsNoCase(lines(datos)[1], "PAN"));

  ColRef ops = Collection::create();
  ops->Add(opcion("OBJETO", "X", "NADIE"));
  ASSERT_TRUE(o->booRecuperarDatos(campos, tablas, ops, orden, datos));
  EXPECT_EQ(datos->Count(), 0);
  EXPECT_EQ(boxes().count(), 0u);
}

TEST_F(Tormund, ConditionsQuoteTextsAndRefuseUnsafeNumbers) {
  auto o = connected();
  struct Case {
    const char* campo;
    const char* tipo;
    const char* valor;
    bool ok;
    std::vector<std::string> rows;
    std::vector<std::string> boxes;
  } cases[] = {
      {"CAMPO", "TXT", "O'NEILL", true, {"pan|O'NEILL"}, {}},
      {"ORDEN", "NUMERICO", "2", true, {"PAN|"}, {}},
      {"ORDEN", "NUMERICO", "-1.5", true, {}, {}},
      {"ORDEN", "NUMERICO", "1 OR 1=1", false, {}, {"Construir Where | No coinciden los tipos"}},
      {"ORDEN", "numerico", "1 OR 1=1", true, {}, {}},  // a text, quoted
      {"ORDEN", "NUMERICO", "", false, {}, {"Construir Where | No coinciden los tipos"}},
      {"CAMPO]=1 OR [CAMPO", "TXT", "x", false, {},
       {"Construir Where | Nombre no admitido en una instrucción SQL: CAMPO]=1 OR [CAMPO"}},
  };
  for (const auto& c : cases) {
    boxes().clear();
    ColRef campos = texts({"OBJETO", "CAMPO"}), tablas = texts({"OBJETOS"}), orden = texts({"OBJETO"});
    ColRef ops = Collection::create();
    ops->Add(opcion(c.campo, c.tipo, c.valor));
    ColRef datos = texts({"old"});
    EXPECT_EQ(o->booRecuperarDatos(campos, tablas, ops, orden, datos), c.ok) << c.valor;
    EXPECT_EQ(lines(datos), c.rows) << c.valor;
    EXPECT_EQ(plat::testing::boxLines(), c.boxes) << c.valor;
  }
  // An item lacking a key.
  boxes().clear();
  ColRef ops = Collection::create();
  ColRef sinValor = Collection::create();
  sinValor->Add("CAMPO", "CAMPO");
  sinValor->Add("TXT", "TIPO");
  ops->Add(sinValor);
  ColRef campos = texts({"OBJETO"}), tablas = texts({"OBJETOS"}), orden = Collection::create(), datos;
  EXPECT_FALSE(o->booRecuperarDatos(campos, tablas, ops, orden, datos));
  EXPECT_EQ(plat::testing::boxLines(),
            (std::vector<std::string>{"Construir Where | Argumento o llamada a procedimiento no válida"}));
}

TEST_F(Tormund, ReadFailuresShowTheirBoxes) {
  auto o = connected();
  ColRef tablas = texts({"OBJETOS"}), ops = Collection::create(), orden = Collection::create();
  ColRef datos = texts({"old"});
  ColRef malo = texts({"OBJETO", "NADA"});
  EXPECT_FALSE(o->booRecuperarDatos(malo, tablas, ops, orden, datos));
  EXPECT_EQ(datos->Count(), 0);
  EXPECT_EQ(plat::testing::boxLines(),
            (std::vector<std::string>{"Consulta SQL | Nombre de campo desconocido en la instrucción SQL. (no such column: NADA)"}));

  boxes().clear();
  ColRef corchete = texts({"OBJETO", "A]"});
  EXPECT_FALSE(o->booRecuperarDatos(corchete, tablas, ops, orden, datos));
  EXPECT_EQ(plat::testing::boxLines(),
            (std::vector<std::string>{"Lista Campos | Nombre no admitido en una instrucción SQL: A]"}));

  boxes().clear();
  clsInterfazAlmacDAO36 cerrado;
  ColRef campos = texts({"OBJETO"});
  EXPECT_FALSE(cerrado.booRecuperarDatos(campos, tablas, ops, orden, datos));
  EXPECT_EQ(plat::testing::boxLines(), (std::vector<std::string>{"Consulta SQL | " + plat::errorDescription(91)}));
}

TEST_F(Tormund, ReadySqlRowsByPositionOrByColumnName) {
  auto o = connected();
  ColRef datos = texts({"old"});
  ASSERT_TRUE(o->booRecuperarDatosSQL("SELECT NIF, NOMBRE FROM DECLARANTES ORDER BY NIF", datos));
  EXPECT_EQ(lines(datos), (std::vector<std::string>{"1A|Ana", "2B|", "3C|Eva"}));
  EXPECT_FALSE(plat::asCollection(datos->Item(1))->Exists("NIF"));

  ASSERT_TRUE(o->booRecuperarDatosSQL("SELECT NIF, NOMBRE FROM DECLARANTES WHERE NIF='1a'", datos, true));
  ASSERT_EQ(datos->Count(), 1);
  EXPECT_EQ(plat::asCollection(datos->Item(1))->Item("nombre").str(), "Ana");

  ASSERT_TRUE(o->booRecuperarDatosSQL("SELECT NIF FROM DECLARANTES WHERE NIF='ZZ'", datos));
  EXPECT_EQ(datos->Count(), 0);
  EXPECT_EQ(boxes().count(), 0u);

  // Two result columns of one name: each value is read, the keyed row fails.
  EXPECT_FALSE(o->booRecuperarDatosSQL("SELECT NIF, NOMBRE AS nif FROM DECLARANTES", datos, true));
  EXPECT_EQ(datos->Count(), 0);
  EXPECT_EQ(plat::testing::boxLines(),
            (std::vector<std::string>{"booObtenerValores 'nif' | " + plat::errorDescription(457)}));
}

// A read never writes: a statement that could is refused with the read's box,
// on a connection that could write, and the database stays as it was.
TEST_F(Tormund, ReadySqlThatWritesIsRefused) {
  auto o = connected(false);
  const std::string refused = "Consulta SQL | " + plat::db::standardText(plat::db::err::kReadOnly) +
                              " (la instrucción modificaría la base de datos)";
  for (const char* sql : {"DELETE FROM DECLARANTES", "UPDATE DECLARANTES SET NOMBRE='X' RETURNING NIF",
                          "INSERT INTO DECLARANTES VALUES ('4D', 'Luis', 4) RETURNING NIF",
                          "DROP TABLE DECLARANTES"}) {
    SCOPED_TRACE(sql);
    boxes().clear();
    ColRef datos = texts({"old"});
    EXPECT_FALSE(o->booRecuperarDatosSQL(sql, datos));
    EXPECT_EQ(datos->Count(), 0);
    EXPECT_EQ(plat::testing::boxLines(), std::vector<std::string>{refused});
    ASSERT_TRUE(o->booRecuperarDatosSQL("SELECT NIF, NOMBRE FROM DECLARANTES ORDER BY NIF", datos));
    EXPECT_EQ(lines(datos), (std::vector<std::string>{"1A|Ana", "2B|", "3C|Eva"}));
  }
}

// Opens the file the test names once the first box is shown, then retries.
class RetryAfterFix : public plat::BoxProvider {
 public:
  explicit RetryAfterFix(std::function<void()> fix) : fix_(std::move(fix)) {}
  plat::BoxAnswer show(plat::Box& box) override {
    shown.push_back(box);
    if (shown.size() == 1) {
      fix_();
      return plat::BoxAnswer::Retry;
    }
    return plat::BoxAnswer::Cancel;
  }
  std::vector<plat::Box> shown;

 private:
  std::function<void()> fix_;
};

TEST_F(Tormund, ConnectionRetriesOrCancels) {
  std::string bde = tmp.file("Orvane_BDE.MDB");
  clsInterfazAlmacDAO36 o;
  EXPECT_FALSE(o.booConectar(bde, false, false));
  ASSERT_EQ(boxes().count(), 1u);
  plat::Box b = boxes().last();
  EXPECT_EQ(b.title, "Base de Datos");
  EXPECT_EQ(b.text, "No se encontró el archivo '" + bde + "'.");
  EXPECT_EQ(b.icon, plat::BoxIcon::Warning);
  EXPECT_EQ(b.buttons, plat::BoxButtons::RetryCancel);
  EXPECT_FALSE(o.booEjecutarSQL("CREATE TABLE T (A TEXT)", false, false));

  auto provider = std::make_shared<RetryAfterFix>([&] { tmp.write("Orvane_BDE.MDB", ""); });
  plat::setBoxProvider(provider);
  bool ok = o.booConectar(bde, false, false);
  plat::useBoxRecorder();
  EXPECT_TRUE(ok);
  EXPECT_EQ(provider->shown.size(), 1u);
  EXPECT_TRUE(o.booEjecutarSQL("CREATE TABLE T (A TEXT COLLATE JET)", true, true));

  boxes().clear();
  std::string jet = tmp.write("QX02.MDB", std::string("\x00\x01\x00\x00Standard Jet DB\x00", 20) + std::string(500, 'x'));
  EXPECT_FALSE(o.booConectar(jet, false, true));
  EXPECT_EQ(plat::testing::boxLines(),
            (std::vector<std::string>{"Base de Datos | Formato de base de datos Access/Jet no admitido"}));
}

TEST_F(Tormund, ExclusiveConnectionFailsSilentlyAndReconnectingClosesTheFirst) {
  std::string red = tmp.write("QX03RED.MDB", "");
  clsInterfazAlmacDAO36 a, b;
  ASSERT_TRUE(a.booConectar(red, false, false));
  EXPECT_FALSE(b.booConectar(red, true, false));
  EXPECT_EQ(boxes().count(), 0u);
  EXPECT_FALSE(b.booEjecutarSQL("CREATE TABLE T (A TEXT)", false, false));

  ASSERT_TRUE(a.booConectar(bdl, false, true));  // red is closed now
  EXPECT_TRUE(b.booConectar(red, true, false));
  a.CerrarBD();
  ColRef datos;
  EXPECT_FALSE(a.booRecuperarDatosSQL("SELECT * FROM OBJETOS", datos));
}

TEST_F(Tormund, ExecutionReportsDuplicatesAndChangedRows) {
  auto o = connected(false);
  const std::string dup = "INSERT INTO DECLARANTES (NIF, NOMBRE) VALUES ('1a', 'X')";
  const std::string dupText = plat::errorDescription(plat::err::kDuplicateDbKey);
  struct Case {
    std::string sql;
    bool mensaje, siDuplicado, ok, duplicada;
    std::vector<std::string> boxes;
  } cases[] = {
      {dup, true, false, false, true, {}},
      {"UPDATE DECLARANTES SET NUM=9 WHERE NIF='2B'", true, false, true, false, {}},
      {dup, true, true, false, true, {"Error de grabación en Base de Datos  | " + dupText + "\r\n\r\n" + dup}},
      {dup, false, true, false, true, {}},
      {"INSERT INTO DECLARANTES (NIF) VALUES (NULL)", false, false, false, false, {}},
      {"DELETE FROM NADA", true, false, false, false,
       {"Error de grabación en Base de Datos  | " + plat::db::standardText(plat::db::err::kNoSuchTable) +
        "\r\n\r\nDELETE FROM NADA"}},
  };
  for (const auto& c : cases) {
    boxes().clear();
    EXPECT_EQ(o->booEjecutarSQL(c.sql, c.mensaje, c.siDuplicado), c.ok) << c.sql;
    EXPECT_EQ(o->booClaveDuplicada(), c.duplicada) << c.sql;
    EXPECT_EQ(plat::testing::boxLines(), c.boxes) << c.sql;
  }
  std::int32_t filas = -1;
  EXPECT_TRUE(o->booEjecutarSQL("UPDATE DECLARANTES SET NUM=0 WHERE NUM<>3", true, true, filas));
  EXPECT_EQ(filas, 2);
  EXPECT_TRUE(o->booEjecutarSQL("DELETE FROM DECLARANTES WHERE NIF='ZZ'", true, true, filas));
  EXPECT_EQ(filas, 0);
  EXPECT_FALSE(o->booEjecutarSQL(dup, false, false, filas));
  EXPECT_EQ(filas, 0);
  EXPECT_EQ(o->lngFilasAfectadas(), 0);
}

TEST_F(Tormund, CodeLists) {
  auto o = connected();
  ColRef listas = Collection::create();
  ASSERT_EQ(o->booAgregarLista(" provincias ", "CODIGO", true, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_PROVINCIAS",
                               listas),
            plat::Variant(true));
  ColRef prov = plat::asCollection(listas->Item("PROVINCIAS"));
  ASSERT_EQ(prov->Count(), 3);
  EXPECT_EQ(prov->KeyAt(1), "K_48");  // " 48 " first in text order, then "007"
  EXPECT_EQ(prov->KeyAt(2), "K_7");
  ColRef alava = plat::asCollection(prov->Item("K_7"));
  EXPECT_EQ(alava->Item("CODIGO").str(), "7");
  EXPECT_EQ(alava->Item("DES_CAS").str(), "Álava");
  EXPECT_EQ(alava->Item("DES_EUS").str(), "Araba");
  EXPECT_TRUE(prov->Exists("K_48"));

  ASSERT_EQ(o->booAgregarLista("PAISES", "CODIGO", true, "TXT_CAS", "TXT_EUS", "TXT_CAS", "LISTA_PAISES", listas),
            plat::Variant(true));
  std::vector<std::string> orden;
  for (const auto& e : *plat::asCollection(listas->Item("PAISES")))
    orden.push_back(plat::asCollection(e.item)->Item("DES_CAS").str());
  EXPECT_EQ(orden, (std::vector<std::string>{"Austria", "Nepal", "Ñu", "Zambia"}));
  EXPECT_EQ(boxes().count(), 0u);

  EXPECT_EQ(o->booAgregarLista("paises", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_PAISES", listas),
            plat::Variant(false));
  EXPECT_EQ(plat::testing::boxLines(), (std::vector<std::string>{"Agregar Lista | " + plat::errorDescription(457)}));

  boxes().clear();
  EXPECT_EQ(o->booAgregarLista("MALA", "CODIGO", true, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_MALA", listas),
            plat::Variant(false));
  EXPECT_EQ(plat::testing::boxLines(), (std::vector<std::string>{"Crear Lista | " + plat::errorDescription(457)}));
  EXPECT_FALSE(listas->Exists("MALA"));
  // Not numeric, 01 and 1 are two codes.
  EXPECT_EQ(o->booAgregarLista("MALA", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_MALA", listas),
            plat::Variant(true));

  boxes().clear();
  EXPECT_EQ(o->booAgregarLista("NADA", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_NADA", listas),
            plat::Variant(false));
  EXPECT_EQ(plat::testing::boxLines(),
            (std::vector<std::string>{"Consulta SQL | " + plat::db::standardText(plat::db::err::kNoSuchTable) +
                                      " (no such table: LISTA_NADA)"}));
}

TEST_F(Tormund, StoredQueriesAreViewsWithoutParameters) {
  auto o = connected();
  ColRef resultado = texts({"old"}), params = Collection::create();
  ASSERT_TRUE(o->booObtenerDatosQuery("consulta_nombres", params, resultado));
  ASSERT_EQ(resultado->Count(), 3);
  ColRef fila = plat::asCollection(resultado->Item(1));
  EXPECT_EQ(fila->Item("NOMBRE").str(), " Ana ");  // not trimmed
  EXPECT_EQ(plat::asCollection(resultado->Item(2))->Item("nombre").str(), "");

  ColRef p = Collection::create();
  p->Add("PNIF", "PARAMETRO");
  p->Add("1A", "VALOR");
  params->Add(p);
  EXPECT_FALSE(o->booObtenerDatosQuery("CONSULTA_NOMBRES", params, resultado));
  EXPECT_EQ(plat::testing::boxLines(),
            (std::vector<std::string>{"booObtenerDatosQuery | Elemento no encontrado en esta colección. ('PNIF')"}));
  boxes().clear();
  EXPECT_FALSE(o->booObtenerDatosQuery("DECLARANTES", params, resultado));  // a table, not a query
  EXPECT_EQ(plat::testing::boxLines(),
            (std::vector<std::string>{"booObtenerDatosQuery | Elemento no encontrado en esta colección. ('DECLARANTES')"}));
}

ColRef disenoItem(const char* tabla, std::initializer_list<const char*> campos) {
  ColRef item = Collection::create();
  item->Add(tabla, "TABLA");
  item->Add(texts(campos), "CAMPOS");
  return item;
}

TEST_F(Tormund, DesignCheck) {
  auto o = connected();
  const std::string titulo = "Comprobación del diseño de la Base de Datos | ";
  struct Case {
    std::vector<ColRef> items;
    bool ok;
    long left;
    std::vector<std::string> boxes;
  } cases[] = {
      {{disenoItem("[DECLARANTES]", {"[NIF]", "[nombre]"}), disenoItem("[consulta_nombres]", {"[NOMBRE]"})}, true, 0, {}},
      {{disenoItem("[DECLARANTES]", {"[NIF]"}), disenoItem("[NADA]", {"[NIF]"}), disenoItem("[OBJETOS]", {})},
       false,
       1,
       {titulo + "No existe la tabla ni la consulta '[NADA]' en la base de datos."}},
      {{disenoItem("[CONSULTA_NOMBRES]", {"[NIF]", "[NUM]", "[OTRO]"})},
       false,
       0,
       {titulo + "No existe el campo '[NUM]' en la consulta '[CONSULTA_NOMBRES]' de la base de datos."}},
      {{disenoItem("[DECLARANTES]", {"[EDAD]"})},
       false,
       0,
       {titulo + "No existe el campo '[EDAD]' en la Tabla '[DECLARANTES]' de la base de datos."}},
  };
  for (const auto& c : cases) {
    boxes().clear();
    ColRef lista = Collection::create();
    for (const auto& i : c.items) lista->Add(i);
    EXPECT_EQ(o->booValidarDisenoBaseDatos(lista), plat::Variant(c.ok));
    EXPECT_EQ(lista->Count(), c.left);
    EXPECT_EQ(plat::testing::boxLines(), c.boxes);
  }
  boxes().clear();
  ColRef lista = Collection::create();
  ColRef sinCampos = Collection::create();
  sinCampos->Add("[DECLARANTES]", "TABLA");
  lista->Add(sinCampos);
  EXPECT_EQ(o->booValidarDisenoBaseDatos(lista), plat::Variant(false));
  EXPECT_EQ(plat::testing::boxLines(),
            (std::vector<std::string>{"Validación del diseño de la base de datos | " + plat::errorDescription(5)}));
}

// Every row of a read holds what the first does: its fields, in the fields'
// order, trimmed, under the fields' names when the rows are keyed.
TEST_F(Tormund, EveryRowReadsLikeTheFirst) {
  auto o = connected();
  struct Case {
    const char* name;
    std::vector<const char*> campos;
    const char* sql;
    bool indexar;
    std::vector<std::string> rows;
  } cases[] = {
      {"fields of the statement", {}, "SELECT NIF, NOMBRE, NUM FROM DECLARANTES ORDER BY NIF", true,
       {"1A|Ana|1", "2B||2", "3C|Eva|3"}},
      {"fields in another order", {"num", "NIF"}, "SELECT NIF, NOMBRE, NUM FROM DECLARANTES ORDER BY NIF", true,
       {"1|1A", "2|2B", "3|3C"}},
      {"by position", {"NUM", "NOMBRE", "NIF"}, "SELECT NIF, NOMBRE, NUM FROM DECLARANTES ORDER BY NIF DESC", false,
       {"3|Eva|3C", "2||2B", "1|Ana|1A"}},
  };
  clsSGBD w;
  auto d = plat::db::Database::open(bdl, false, true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ColRef campos = Collection::create();
    for (const char* f : c.campos) campos->Add(std::string(f));
    ColRef tablas = Collection::create(), orden = Collection::create(), datos = texts({"old"});
    ASSERT_TRUE(w.booRecuperarDatos_Extendida(d.get(), campos, tablas, "", orden, datos, c.sql, c.indexar));
    EXPECT_EQ(lines(datos), c.rows);
    for (const auto& r : *datos) {
      ColRef fila = plat::asCollection(r.item);
      for (long i = 1; i <= campos->Count(); ++i)
        EXPECT_EQ(fila->KeyAt(i), c.indexar ? std::optional<std::string>(campos->Item(i).str()) : std::nullopt);
    }
  }
  EXPECT_EQ(boxes().count(), 0u);
}

TEST_F(Tormund, CollectionLoad) {
  auto o = connected();
  ColRef col = texts({"old"});
  ASSERT_TRUE(o->booCargarColeccion(col, "SELECT NIF, NOMBRE AS ' nombre ' FROM DECLARANTES ORDER BY NIF", 1));
  ASSERT_EQ(col->Count(), 1);
  EXPECT_EQ(plat::asCollection(col->Item(1))->Item("NOMBRE").str(), " Ana ");
  EXPECT_EQ(plat::asCollection(col->Item(1))->KeyAt(2), "NOMBRE");
  ASSERT_TRUE(o->booCargarColeccion(col, "SELECT NIF, NOMBRE FROM DECLARANTES", 0));
  EXPECT_EQ(col->Count(), 3);
  EXPECT_EQ(plat::asCollection(col->Item(2))->Item("NOMBRE").str(), "");

  EXPECT_FALSE(o->booCargarColeccion(col, "SELECT NIF, NOMBRE AS nif, NUM FROM DECLARANTES", 0));
  EXPECT_EQ(col->Count(), 3);
  EXPECT_EQ(plat::asCollection(col->Item(1))->Count(), 2);
  const std::string dup = "booBAS_CargarColeccion | " + plat::errorDescription(457);
  EXPECT_EQ(plat::testing::boxLines(), (std::vector<std::string>{dup, dup, dup}));

  boxes().clear();
  EXPECT_FALSE(o->booCargarColeccion(col, "SELECT * FROM NADA", 0));
  EXPECT_EQ(col->Count(), 0);
  EXPECT_EQ(plat::testing::boxLines(),
            (std::vector<std::string>{"booBAS_CargarColeccion | " +
                                      plat::db::standardText(plat::db::err::kNoSuchTable) + " (no such table: NADA)"}));
}

}  // namespace

namespace {

// At each box, whether another connection could take the write lock then.
class LockProbe : public plat::BoxProvider {
 public:
  explicit LockProbe(std::string path) : path_(std::move(path)) {}
  plat::BoxAnswer show(plat::Box& box) override {
    auto other = plat::db::Database::open(path_, false, false);
    bool free = true;
    try {
      other->execute("BEGIN IMMEDIATE");
      other->execute("ROLLBACK");
    } catch (...) {
      free = false;
    }
    shown.push_back(box.text + (free ? " [free]" : " [locked]"));
    return plat::BoxAnswer::OK;
  }
  std::vector<std::string> shown;

 private:
  std::string path_;
};

std::vector<std::string> nifs(const std::string& path) {
  auto d = plat::db::Database::open(path, false, true);
  auto r = d->query("SELECT NIF FROM DECLARANTES ORDER BY NIF");
  std::vector<std::string> v;
  for (; !r.eof(); r.moveNext()) v.push_back(r.text(0));
  return v;
}

}  // namespace

TEST_F(Tormund, TransactionsNestAndRollBackWhole) {
  auto o = connected(false);
  struct Case {
    const char* name;
    bool innerCommits, outerCommits;
    std::vector<std::string> rows;
  } cases[] = {
      {"both commit", true, true, {"1A", "2B", "3C", "4D", "5E"}},
      {"inner rolls back", false, true, {"1A", "2B", "3C", "4D"}},
      {"outer rolls back", true, false, {"1A", "2B", "3C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(o->booIniciarTransaccion());
    EXPECT_TRUE(o->booEjecutarSQL("INSERT INTO DECLARANTES (NIF) VALUES ('4D')", true, true));
    ASSERT_TRUE(o->booIniciarTransaccion());
    EXPECT_EQ(o->intNivelTransaccion(), 2);
    EXPECT_TRUE(o->booEjecutarSQL("INSERT INTO DECLARANTES (NIF) VALUES ('5E')", true, true));
    EXPECT_TRUE(c.innerCommits ? o->booConfirmarTransaccion() : o->booDeshacerTransaccion());
    EXPECT_EQ(o->intNivelTransaccion(), 1);
    EXPECT_TRUE(c.outerCommits ? o->booConfirmarTransaccion() : o->booDeshacerTransaccion());
    EXPECT_EQ(o->intNivelTransaccion(), 0);
    EXPECT_EQ(nifs(bdl), c.rows);
    o->booEjecutarSQL("DELETE FROM DECLARANTES WHERE NIF IN ('4D', '5E')", true, true);
  }
  // Nothing open: nothing to end.
  EXPECT_FALSE(o->booConfirmarTransaccion());
  EXPECT_FALSE(o->booDeshacerTransaccion());
  EXPECT_TRUE(boxes().boxes().empty());
}

TEST_F(Tormund, BoxesInsideATransactionWaitUntilTheLockIsGone) {
  auto o = connected(false);
  auto probe = std::make_shared<LockProbe>(bdl);
  plat::setBoxProvider(probe);
  const std::string dup = "INSERT INTO DECLARANTES (NIF) VALUES ('1A')";
  ASSERT_TRUE(o->booIniciarTransaccion());
  ASSERT_TRUE(o->booIniciarTransaccion());
  EXPECT_FALSE(o->booEjecutarSQL(dup, true, true));
  EXPECT_TRUE(o->booClaveDuplicada());
  EXPECT_FALSE(o->booEjecutarSQL(dup, true, false));  // a silent duplicate stays silent
  o->MostrarCaja("propia", plat::style::kInformation, "T");
  ColRef filas = Collection::create();
  filas->Add(plat::Variant(std::string("previa")));
  EXPECT_FALSE(o->booRecuperarDatosSQL("SELECT NIF FROM NADA", filas));  // a failed read waits too
  EXPECT_EQ(filas->Count(), 0);
  EXPECT_TRUE(o->booDeshacerTransaccion());
  EXPECT_TRUE(probe->shown.empty());  // the outer one still holds the lock
  EXPECT_TRUE(o->booDeshacerTransaccion());
  o->MostrarCaja("fuera", plat::style::kInformation, "T");
  plat::useBoxRecorder();
  const std::string dupText = plat::errorDescription(plat::err::kDuplicateDbKey);
  EXPECT_EQ(probe->shown,
            (std::vector<std::string>{dupText + "\r\n\r\n" + dup + " [free]", "propia [free]",
                                      plat::db::standardText(plat::db::err::kNoSuchTable) + " (no such table: NADA) [free]",
                                      "fuera [free]"}));
}

TEST_F(Tormund, BusyBeginAndCommitFailWithTheirBox) {
  auto o = connected(false);
  auto other = plat::db::Database::open(bdl, false, false);
  other->execute("BEGIN IMMEDIATE");
  EXPECT_FALSE(o->booIniciarTransaccion());
  EXPECT_EQ(o->intNivelTransaccion(), 0);
  ASSERT_EQ(boxes().count(), 1u);
  EXPECT_EQ(boxes().last().title, "Error de grabación en Base de Datos ");
  EXPECT_NE(boxes().last().text.find("\r\n\r\nBEGIN IMMEDIATE"), std::string::npos);
  other->execute("ROLLBACK");

  // A reader that keeps its shared lock makes the COMMIT wait past the timeout.
  boxes().clear();
  ASSERT_TRUE(o->booIniciarTransaccion());
  EXPECT_TRUE(o->booEjecutarSQL("INSERT INTO DECLARANTES (NIF) VALUES ('4D')", true, true));
  other->execute("BEGIN");
  other->query("SELECT COUNT(*) FROM DECLARANTES");
  EXPECT_FALSE(o->booConfirmarTransaccion());
  EXPECT_EQ(o->intNivelTransaccion(), 0);
  ASSERT_EQ(boxes().count(), 1u);
  EXPECT_NE(boxes().last().text.find("\r\n\r\nCOMMIT"), std::string::npos);
  other->execute("ROLLBACK");
  EXPECT_EQ(nifs(bdl), (std::vector<std::string>{"1A", "2B", "3C"}));
}

// ---------------------------------------------------------------- a full disk

namespace {

// The engine's own files under a layer that refuses every write as a full
// disk does (SQLite's answer to ENOSPC is SQLITE_FULL), while installed as
// the default.
class DiscoLleno {
 public:
  DiscoLleno() {
    base() = sqlite3_vfs_find(nullptr);
    vfs_ = *base();
    vfs_.zName = "disco-lleno";
    vfs_.szOsFile = static_cast<int>(sizeof(Fichero)) + base()->szOsFile;
    vfs_.xOpen = &abrir;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~DiscoLleno() { sqlite3_vfs_unregister(&vfs_); }
  DiscoLleno(const DiscoLleno&) = delete;
  DiscoLleno& operator=(const DiscoLleno&) = delete;

 private:
  // Ours first, the engine's own file right after it.
  struct Fichero {
    sqlite3_file cabecera;
    sqlite3_file* real;
  };
  static sqlite3_vfs*& base() {
    static sqlite3_vfs* b = nullptr;
    return b;
  }
  static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<Fichero*>(f)->real; }
  static const sqlite3_io_methods* metodos() {
    static const sqlite3_io_methods m = [] {
      sqlite3_io_methods x{};
      x.iVersion = 1;
      x.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
      x.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); };
      x.xWrite = [](sqlite3_file*, const void*, int, sqlite3_int64) { return SQLITE_FULL; };
      x.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) { return real(f)->pMethods->xTruncate(real(f), n); };
      x.xSync = [](sqlite3_file* f, int fl) { return real(f)->pMethods->xSync(real(f), fl); };
      x.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) { return real(f)->pMethods->xFileSize(real(f), n); };
      x.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
      x.xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
      x.xCheckReservedLock = [](sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); };
      x.xFileControl = [](sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); };
      x.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
      x.xDeviceCharacteristics = [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); };
      return x;
    }();
    return &m;
  }
  static int abrir(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* out) {
    auto* mio = reinterpret_cast<Fichero*>(f);
    mio->real = reinterpret_cast<sqlite3_file*>(mio + 1);
    const int rc = base()->xOpen(base(), name, mio->real, flags, out);
    f->pMethods = rc == SQLITE_OK && mio->real->pMethods ? metodos() : nullptr;
    return rc;
  }

  sqlite3_vfs vfs_{};
};

TEST_F(Tormund, ASaveOnAFullDiskSaysSoInTheUsersLanguage) {
  const std::string sql = "INSERT INTO DECLARANTES VALUES ('4D', 'Leire', 4)";
  for (const auto& [idioma, causa] : {std::pair<std::string, std::string>{"C", "Disco lleno"},
                                      std::pair<std::string, std::string>{"E", "Diskoa beteta dago"}}) {
    SCOPED_TRACE(idioma);
    plat::setBoxLanguage(idioma);
    boxes().clear();
    {
      DiscoLleno lleno;
      auto o = connected(false);
      EXPECT_FALSE(o->booEjecutarSQL(sql, true, true));
    }
    EXPECT_EQ(plat::testing::boxLines(),
              std::vector<std::string>{"Error de grabación en Base de Datos  | " + causa + "\r\n\r\n" + sql});
  }
}

}  // namespace
