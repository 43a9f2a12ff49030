#include <gtest/gtest.h>

#include "helpers/FuncConversionYColecciones.h"
#include "platform/collection.h"
#include "platform/files.h"
#include "platform/testing.h"

namespace {

using plat::ColRef;

std::string Relacionados(const ColRef& t, const std::string& nombre) {
  std::string s;
  auto l = t->ItemAs<plat::Collection>(nombre);
  for (long i = 1; i <= l->Count(); ++i) s += (i > 1 ? "," : "") + l->Item(i).str();
  return s;
}

struct Caso {
  const char* nombre;
  const char* cuerpo;
  bool correcto;
  const char* titulo;   // the one box expected, "" none
  const char* mensaje;  // the end of its text
  // "A:B,C;B:" the related names of each name after the load
  const char* relaciones;
};

// Rows are named by their name alone (CTest names the tests with it).
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

const char* const kCab = "CARGA|NORMAL\r\nPARTIDAS|3\r\nLISTA|A,B,C\r\n";
const char* const kSim = "CARGA|SIMETRICA\r\nPARTIDAS|3\r\nLISTA|A,B,C\r\n";

class Tabla : public plat::testing::Test, public ::testing::WithParamInterface<Caso> {
 protected:
  plat::testing::TempDir dir;
};

TEST_P(Tabla, Loads) {
  const Caso& c = GetParam();
  const std::string f = dir.write("T.TAB", c.cuerpo);
  auto t = plat::Collection::create();
  EXPECT_EQ(booCargarTablaRelaciones(f, t), c.correcto);
  if (*c.titulo) {
    // A pair given from both sides fails both ways, each with its box.
    const auto mostradas = boxes().boxes();
    ASSERT_GE(mostradas.size(), 1u);
    const auto& b = mostradas[0];
    EXPECT_EQ(b.title, c.titulo);
    if (std::string(c.titulo) == "Compilación") {
      EXPECT_EQ(b.text.rfind("Error en la carga del fichero '" + f + "'\r\n\r\n", 0), 0u) << b.text;
    }
    const std::string m = c.mensaje;
    EXPECT_EQ(b.text.substr(b.text.size() - std::min(b.text.size(), m.size())), m) << b.text;
  } else {
    for (const auto& b : boxes().boxes()) ADD_FAILURE() << b.title.value_or("") << ": " << b.text;
  }
  std::string rel = c.relaciones;
  size_t p = 0;
  while (p < rel.size()) {
    size_t fin = rel.find(';', p);
    if (fin == std::string::npos) fin = rel.size();
    const std::string item = rel.substr(p, fin - p);
    const auto dos = item.find(':');
    SCOPED_TRACE(item);
    EXPECT_EQ(Relacionados(t, item.substr(0, dos)), item.substr(dos + 1));
    p = fin + 1;
  }
}

const std::string cab = kCab, sim = kSim;
const std::string c1 = cab + "a|1|b\r\n  ; comentario\r\n   \r\n|||\r\nA|1|C\r\nC|0\r\n";
const std::string c2 = "carga|normal\r\nPARTIDAS|2\r\nLISTA|A,,B\r\nA|1|B\r\n";
const std::string c3 = sim + "A|1|B\r\nB|0\r\n";
const std::string c4 = sim + "A|1|B\r\nB|1|A\r\n";
const std::string c5 = cab + "A|1|B\r\nB|1|A\r\nA|1|A\r\n";
const std::string c6 = sim + "A|1|A\r\n";
const std::string c7 = cab + "A|3|B|X|C\r\nB|1|C\r\n";
const std::string c8 = cab + "A|1\r\n";
const std::string c9 = cab + "A|1|B|C\r\n";
const std::string c10 = cab + "X|0\r\n";
const std::string c11 = cab + "A\r\n";
const std::string c12 = cab + "CARGA|NORMAL\r\n";
const std::string c13 = "LISTA|A,B\r\nPARTIDAS|2\r\n";
const std::string c14 = "PARTIDAS|1\r\n";
const std::string c15 = "CARGA|OTRA\r\n";
const std::string c16 = "MODELO|036|X\r\n";
const std::string c17 = "OTRA|1\r\n";
const std::string c18 = "MODELO|036\r\nTITULO|t\r\n";
const std::string c19 = "PARTIDAS|2\r\nLISTA|A,A\r\n";
const std::string c20 = "PARTIDAS|2\r\nLISTA|RELACION,B\r\n";
const std::string c21 = cab + "A|99999|B\r\n";
const std::string c22 = "PARTIDAS|2\r\nLISTA|A\tUNO,B\r\nA UNO|1|B\r\n";

INSTANTIATE_TEST_SUITE_P(
    Casos, Tabla,
    ::testing::Values(
        Caso{"normal", c1.c_str(), true, "", "", "A:B,C;B:;C:"},
        Caso{"two_commas", c2.c_str(), true, "", "", "A:B;B:"},
        Caso{"symmetric", c3.c_str(), true, "", "", "A:B;B:A"},
        Caso{"symmetric_both_sides", c4.c_str(), false, "Carga Tabla Relaciones", "", "A:B;B:A"},
        Caso{"normal_both_sides_and_self", c5.c_str(), true, "", "", "A:B,A;B:A"},
        Caso{"symmetric_self", c6.c_str(), false, "Carga Tabla Relaciones", "", ""},
        Caso{"undeclared_related", c7.c_str(), false, "Compilación",
             "No existe la partida 'X' en la lista de partidas declaradas.", "A:B,C;B:"},
        Caso{"count_without_field", c8.c_str(), false, "Compilación",
             "El número de partidas declarado en la linea de la tabla no coincide con el declarado.", "A:"},
        Caso{"count_with_two_fields", c9.c_str(), false, "Compilación",
             "El número de partidas declarado en la linea de la tabla no coincide con el declarado.", "A:"},
        Caso{"undeclared_row", c10.c_str(), false, "Compilación",
             "No existe la partida 'X' en la lista de partidas declaradas.", ""},
        Caso{"one_field_row", c11.c_str(), false, "Compilación", "Número de secciones incorrecto en la sección [TABLA]", ""},
        Caso{"carga_after_lista", c12.c_str(), false, "Compilación",
             "No existe la partida 'CARGA' en la lista de partidas declaradas.", ""},
        Caso{"lista_before_partidas", c13.c_str(), false, "Compilación",
             "No coincide el número de partidas declarado en la variable PARTIDAS, con el número de partidas "
             "declaradas en la lista.", ""},
        Caso{"partidas_1", c14.c_str(), false, "Compilación",
             "Valor incorrecto para la variable PARTIDAS, debe un valor mayor que 1", ""},
        Caso{"carga_wrong", c15.c_str(), false, "Compilación",
             "Valor incorrecto para la variable CARGA, debe NORMAL ó SIMETRICA", ""},
        Caso{"three_fields", c16.c_str(), false, "Compilación", "Número de secciones incorrecto en la sección [VARIABLES]", ""},
        Caso{"unknown_variable", c17.c_str(), false, "Compilación",
             "Variable no tratable en la sección VARIABLES: 'OTRA'.", ""},
        Caso{"no_lista", c18.c_str(), true, "", "", ""},
        Caso{"repeated_name", c19.c_str(), false, "Agregar Parte", "", ""},
        Caso{"relacion_declared", c20.c_str(), false, "Carga Tabla Relaciones", "", ""},
        Caso{"count_beyond_16_bits", c21.c_str(), false, "Carga Tabla Relaciones", "", ""},
        Caso{"tab_is_blank", c22.c_str(), true, "", "", "A UNO:B"}),
    [](const auto& info) { return std::string(info.param.nombre); });

class Tablas : public plat::testing::Test {
 protected:
  plat::testing::TempDir dir;
};

TEST_F(Tablas, TheDeliveredFilesLoadWithoutABox) {
  auto tablas = plat::Collection::create();
  const std::pair<const char*, const char*> ficheros[] = {
      {"INC_036", "KTI_036"}, {"OBL_036", "KTO_036"}, {"PAN_036", "KTP_036"}};
  for (const auto& [fichero, clave] : ficheros) {
    SCOPED_TRACE(fichero);
    EXPECT_TRUE(booAgregarTablaRelaciones(std::string(ORVANE_TEST_SOURCE_DIR) + "/data/tab/" + fichero + ".TAB",
                                          clave, tablas));
  }
  EXPECT_TRUE(boxes().boxes().empty());
  ASSERT_EQ(tablas->Count(), 3);
  EXPECT_GT(tablas->ItemAs<plat::Collection>("kti_036")->ItemAs<plat::Collection>("RELACION")->Count(), 10);
  EXPECT_FALSE(booAgregarTablaRelaciones(std::string(ORVANE_TEST_SOURCE_DIR) + "/data/tab/PAN_036.TAB", "KTI_036",
                                         tablas));
  ASSERT_EQ(boxes().boxes().size(), 1u);
  EXPECT_EQ(boxes().boxes()[0].title, "Agregar Tabla Relaciones");
  boxes().clear();
  EXPECT_FALSE(booAgregarTablaRelaciones(dir.file("NO.TAB"), "X", tablas));
  EXPECT_EQ(tablas->Count(), 3);
  ASSERT_EQ(boxes().boxes().size(), 1u);
  EXPECT_EQ(boxes().boxes()[0].title, "Carga Tabla Relaciones");
}

TEST_F(Tablas, DamagedFilesNeverCrash) {
  const std::string real =
      plat::fs::readFile(std::string(ORVANE_TEST_SOURCE_DIR) + "/data/tab/INC_036.TAB").value_or("");
  ASSERT_FALSE(real.empty());
  for (size_t cut : {real.size() / 7, real.size() / 3, real.size() / 2, real.size() - 6}) {
    SCOPED_TRACE(cut);
    std::string d = real.substr(0, cut) + "|" + real.substr(cut + 5);
    auto t = plat::Collection::create();
    booCargarTablaRelaciones(dir.write("D.TAB", d), t);
  }
}

TEST_F(Tablas, SplitterAndKeyTest) {
  auto c = plat::Collection::create();
  EXPECT_TRUE(booDescomponerCadena(" a |  | b\tc |", c, "|", true, false));
  ASSERT_EQ(c->Count(), 4);
  EXPECT_EQ(c->Item(2).str(), "");
  EXPECT_EQ(c->Item(3).str(), "b c");
  EXPECT_TRUE(booDescomponerCadena("x,,y", c, ",", true, true));
  EXPECT_EQ(c->Count(), 2);
  // A part refused does not run on into the next.
  EXPECT_FALSE(booDescomponerCadena("x,x,y", c, ",", false, true));
  ASSERT_EQ(c->Count(), 2);
  EXPECT_EQ(c->Item(2).str(), "y");
  const long antes = c->Count();
  EXPECT_TRUE(booExisteClave(c, "X"));
  EXPECT_FALSE(booExisteClave(c, "Z"));
  EXPECT_EQ(c->Count(), antes);
}

}  // namespace
