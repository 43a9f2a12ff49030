// File, screen/print and box-table views of an instance.
#include "modelo.h"

using Lineas = std::vector<std::string>;
using plat::Currency;
using plat::Variant;

namespace {

// Amounts are given as text with a point for the decimals, so a case such as -2.005 needs no
// floating-point literal.
Currency cur(const char* s) { return plat::parseCurrency(s); }

// One property per data type, each with a counter and a box number.
std::vector<FilaObjeto> modeloVistas() {
  struct P {
    const char* campo;
    const char* tipo;
    const char* dato;
    // Width to which the screen view fills a code with zeros: with "3", 7 shows as 007 and -7 as
    // -007, while the longer 12345 is not cut.
    const char* num;
    // Empty means no decimals for a REAL, so RE0 turns 2.5 into 3; IMP leaves it empty too and
    // still shows two decimals.
    const char* decimales;
  };
  // The order matters: a row's position gives its counter and box number, which the tests below
  // spell out as K_1 or K_101. A row put in the middle shifts all that follow. The type "codigo "
  // is in small letters with a trailing blank and must still act as CODIGO.
  const std::vector<P> ps = {
      {"IMP", "CUR", "IMPORTE", "0", ""},   {"REA", "CUR", "REAL", "0", "2"},
      {"POR", "CUR", "PORCENTAJE", "0", "2"}, {"FEC", "STR", "FECHA", "0", ""},
      {"TXT", "STR", "TEXTO", "0", ""},     {"EPI", "STR", "EPIGRAFE", "0", ""},
      {"MAR", "STR", "MARCA", "0", ""},     {"LOG", "BOO", "LOGICO", "0", ""},
      {"COD", "LNG", "CODIGO", "3", ""},    {"ENT", "LNG", "ENTERO", "0", ""},
      {"CDT", "STR", "codigo ", "2", ""},   {"RAR", "STR", "OTRO", "0", ""},
      {"RE0", "CUR", "REAL", "0", ""},
  };
  std::vector<FilaObjeto> filas;
  int i = 0;
  for (const auto& p : ps) {
    // Raised before use, so the numbers begin at 1: IMP gets counter 1 and box 101, RE0 counter 13
    // and box 113.
    ++i;
    auto f = propiedad("VISTA", i, p.campo, p.tipo, p.dato);
    f.num = p.num;
    f.decimales = p.decimales;
    f.contador = std::to_string(i);
    f.partida = std::to_string(100 + i);
    filas.push_back(f);
  }
  // SIN gets an alternative counter but no ordinary counter or box number here, so it must stay
  // out of the ordinary collections and the box table. Its default value is the text the
  // alternative collection is expected to hold.
  auto sin = propiedad("VISTA", 99, "SIN", "STR", "TEXTO");
  sin.contador_alternativo = "50";
  sin.val_def = "alternativa";
  filas.push_back(sin);
  return filas;
}

class VistasTest : public GestorTest {
 protected:
  void SetUp() override {
    GestorTest::SetUp();
    // A failed load is fatal here, and GoogleTest then skips the test body, so no test runs on a
    // missing definition.
    ASSERT_TRUE(cargar(modeloVistas()));
    // The definition can be fetched only after the load. The tests use it to ask for one
    // property's view, and g to gather a whole object.
    def = g.Objetos()->ItemAs<clsDefinicionObjeto>("VISTA");
    v = crear("VISTA");
  }
  std::shared_ptr<clsDefinicionObjeto> def;
  ValoresObjeto v;
};

}  // namespace

TEST_F(VistasTest, EachDataTypeInEachView) {
  struct Caso {
    const char* propiedad;
    Variant valor;
    // File text: a point for decimals, no thousands mark, dates as year, month, day. Halves round
    // away from zero, so -2.005 gives -2.01, and a zero amount is a bare 0.
    const char* fic;
    // Screen text: IMP groups thousands, REA does not. A zero amount is blank, but REA 0.004 is
    // not zero before rounding and shows as 0,00.
    const char* pan;
    // An empty string expects an empty text without a box; nullptr expects an empty text and a
    // box. Amounts lose their decimal mark: 0.05 becomes 005.
    const char* tabla;  // with the text boxes asked for
  };
  // clang-format off
  const std::vector<Caso> casos = {
    {"IMP", cur("1234.5"), "1234.50", "1.234,50", "123450"},
    {"IMP", Currency{}, "0", "", ""},
    {"IMP", cur("-2.005"), "-2.01", "-2,01", "-201"},
    {"IMP", cur("0.05"), "0.05", "0,05", "005"},
    {"IMP", cur("-1234567.894"), "-1234567.89", "-1.234.567,89", "-123456789"},
    {"REA", cur("12.345"), "12.35", "12,35", "1235"},
    {"REA", cur("0.004"), "0.00", "0,00", "0"},
    {"REA", cur("1234.5"), "1234.50", "1234,50", "123450"},
    {"RE0", cur("2.5"), "3", "3", "3"},
    {"POR", cur("16"), "16.00", "16,00", "1600"},
    {"POR", Currency{}, "0", "", ""},
    {"FEC", std::string("05-02-2003"), "20030205", "05-02-2003", ""},
    {"FEC", std::string("05022003"), "20030205", "05-02-2003", "20030205"},
    {"FEC", std::string("5/2/03"), "20030205", "05-02-2003", ""},
    {"FEC", std::string("31-02-2003"), "", "", ""},
    {"FEC", std::string(""), "", "", ""},
    {"TXT", std::string(" abc "), "abc", "abc", "abc"},
    {"EPI", std::string(" 1234 "), "1234", "1234", "1234"},
    {"MAR", std::string("X "), "X", "X", "X"},
    {"LOG", true, "X", "X", "1"},
    {"LOG", false, "", "", ""},
    {"COD", std::int32_t{7}, "7", "007", "7"},
    {"COD", std::int32_t{0}, "0", "000", ""},
    {"COD", std::int32_t{12345}, "12345", "12345", "12345"},
    {"COD", std::int32_t{-7}, "-7", "-007", "-7"},
    {"CDT", std::string("0"), "0", "00", ""},
    {"CDT", std::string("07"), "07", "07", "07"},
    {"CDT", std::string(" 5 "), "5", "05", "5"},
    {"CDT", std::string(""), "0", "", ""},
    {"CDT", std::string("A1"), "A1", "A1", nullptr},
    {"CDT", std::string("00"), "00", "00", ""},
    {"CDT", std::string("922337203685478123"), "922337203685478123", "922337203685478123", "922337203685478123"},
    {"ENT", std::int32_t{0}, "0", "", ""},
    {"ENT", std::int32_t{-42}, "-42", "-42", "-42"},
  };
  // clang-format on
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.propiedad) + " = " + plat::CStr(c.valor));
    // The recorder keeps boxes from one case to the next, so it is emptied before the exact checks
    // below.
    boxes().clear();
    ASSERT_TRUE(g.AsignarValor("VISTA", c.propiedad, c.valor, v));
    EXPECT_EQ(def->strValorFIC(c.propiedad, v), c.fic);
    EXPECT_EQ(def->strValorPAN(c.propiedad, v), c.pan);
    bool renta = true;
    if (c.tabla) {
      EXPECT_EQ(def->strValorTablaPartidas(c.propiedad, v, renta), c.tabla);
      // Nothing was cleared since the head of the loop, so this also proves that the assignment
      // and the other two views showed no box.
      EXPECT_TRUE(boxes().boxes().empty());
    } else {
      // A code that is no number where the box table needs one.
      EXPECT_EQ(def->strValorTablaPartidas(c.propiedad, v, renta), "");
      EXPECT_EQ(cajas(), Lineas{"Valor Tabla Partidas | " + desc(13)});
    }
    renta = false;
    // Without the text boxes a date gives nothing, even 05022003, which gave 20030205 just above.
    if (std::string(c.propiedad) == "FEC") {
      EXPECT_EQ(def->strValorTablaPartidas(c.propiedad, v, renta), "");
    }
  }
}

TEST_F(VistasTest, UnknownTypesMissingValuesAndBadValuesGiveEmptyTexts) {
  bool renta = true;
  const std::string desconocido = "La propiedad 'RAR' del objeto 'VISTA' tiene un tipo desconocido 'OTRO'";
  EXPECT_EQ(def->strValorFIC("RAR", v), "");
  EXPECT_EQ(def->strValorPAN("RAR", v), "");
  EXPECT_EQ(def->strValorTablaPartidas("RAR", v, renta), "");
  // The boxes are compared in call order, and each title tells which view failed.
  EXPECT_EQ(cajas(), (Lineas{"Valor FIC | " + desconocido, "Valor PAN | " + desconocido,
                             "Valor Tabla Partidas | " + desconocido}));

  boxes().clear();
  // Changing the instance directly goes round AsignarValor, which is how these tests reach states
  // that an assignment might not produce.
  v->Remove("IMP");
  EXPECT_EQ(def->strValorFIC("IMP", v), "");
  EXPECT_EQ(def->strValorPAN("IMP", v), "");
  EXPECT_EQ(def->strValorTablaPartidas("IMP", v, renta), "");
  EXPECT_EQ(cajas(), (Lineas{"Valor FIC | " + desc(5), "Valor PAN | " + desc(5), "Valor Tabla Partidas | " + desc(5)}));

  // A value of the wrong kind that slipped into the instance.
  boxes().clear();
  // Add takes the value first and the key second. IMP was removed above, so its key is free again;
  // LOG is still present and is replaced with Set.
  v->Add("abc", std::string("IMP"));
  v->Set("LOG", Variant("quizá"));
  EXPECT_EQ(def->strValorFIC("IMP", v), "");
  EXPECT_EQ(def->strValorPAN("LOG", v), "");
  EXPECT_EQ(cajas(), (Lineas{"Valor FIC | " + desc(13), "Valor PAN | " + desc(13)}));

  // A text amount beyond the currency range.
  boxes().clear();
  // The largest amount a 64-bit count of ten-thousandths can hold is 922337203685477.5807, so this
  // whole number is just past it and must give the overflow text, not the type one.
  v->Set("IMP", Variant("922337203685478"));
  EXPECT_EQ(def->strValorFIC("IMP", v), "");
  EXPECT_EQ(def->strValorPAN("IMP", v), "");
  EXPECT_EQ(def->strValorTablaPartidas("IMP", v, renta), "");
  EXPECT_EQ(cajas(), (Lineas{"Valor FIC | " + desc(6), "Valor PAN | " + desc(6), "Valor Tabla Partidas | " + desc(6)}));
}

TEST_F(VistasTest, FileAndPrintCollectionsAreKeyedByCounter) {
  ASSERT_TRUE(g.AsignarValor("VISTA", "IMP", cur("1234.5"), v));
  ASSERT_TRUE(g.AsignarValor("VISTA", "COD", std::int32_t{7}, v));
  ASSERT_TRUE(g.AsignarValor("VISTA", "FEC", std::string("05-02-2003"), v));
  ASSERT_TRUE(g.AsignarValor("VISTA", "LOG", true, v));

  plat::ColRef fic = plat::Collection::create();
  // An entry put in beforehand shows that gathering adds to the caller's collection and does not
  // empty it.
  fic->Add("de antes", std::string("K_0"));
  EXPECT_TRUE(g.booObtenerMAC_FIC(v, "VISTA", fic));
  plat::ColRef imp = plat::Collection::create();
  // The object name is given in small letters on purpose: it must be found regardless of case.
  EXPECT_TRUE(g.booObtenerMAC_IMP(v, "vista", imp));
  // The unknown data type gets its box and an empty text under its counter.
  EXPECT_EQ(cajas(), (Lineas{"Valor FIC | La propiedad 'RAR' del objeto 'VISTA' tiene un tipo desconocido 'OTRO'",
                             "Valor PAN | La propiedad 'RAR' del objeto 'VISTA' tiene un tipo desconocido 'OTRO'"}));
  EXPECT_EQ(claves(fic), (Lineas{"K_0", "K_1", "K_2", "K_3", "K_4", "K_5", "K_6", "K_7", "K_8", "K_9", "K_10",
                                 "K_11", "K_12", "K_13"}));
  // Properties never assigned appear with their starting values, so the position in the list still
  // equals the counter: REA at 2 is 0 and TXT at 5 is empty.
  EXPECT_EQ(textos(fic), (Lineas{"de antes", "1234.50", "0", "0", "20030205", "", "", "", "X", "7", "0", "0", "",
                                 "0"}));
  EXPECT_EQ(claves(imp), (Lineas{"K_1", "K_2", "K_3", "K_4", "K_5", "K_6", "K_7", "K_8", "K_9", "K_10", "K_11",
                                 "K_12", "K_13"}));
  EXPECT_EQ(textos(imp), (Lineas{"1.234,50", "", "", "05-02-2003", "", "", "", "X", "007", "", "", "", ""}));

  // A mark prints ticked for "S" or "X" and blank for anything else; the
  // file and screen views keep the value as it is.
  const std::pair<const char*, const char*> marcas[] = {{"S", "X"}, {" s ", "X"}, {"X", "X"},
                                                         {"N", ""},  {"_", ""},   {"", ""}};
  for (const auto& [valor, impreso] : marcas) {
    SCOPED_TRACE(valor);
    ASSERT_TRUE(g.AsignarValor("VISTA", "MAR", std::string(valor), v));
    // A new collection for each mark, because the same counters gathered again into one collection
    // would collide.
    plat::ColRef texto = plat::Collection::create();
    EXPECT_TRUE(g.booObtenerMAC_IMP(v, "VISTA", texto));
    // The list starts at K_1, so index 6 is counter 7, the property MAR.
    EXPECT_EQ(textos(texto)[6], impreso);
    EXPECT_EQ(def->strValorPAN("MAR", v), plat::Trim(valor));
  }

  // The alternative counter decides instead: only SIN has one.
  boxes().clear();
  plat::ColRef alt = plat::Collection::create();
  EXPECT_TRUE(g.booObtenerMAC_FIC(v, "VISTA", alt, true));
  EXPECT_EQ(claves(alt), Lineas{"K_50"});
  EXPECT_EQ(textos(alt), Lineas{"alternativa"});
  // alt already holds K_50 from the file view, so gathering SIN again under the same key must fail
  // with one box.
  EXPECT_TRUE(g.booObtenerMAC_IMP(v, "VISTA", alt, true) == false);
  EXPECT_EQ(cajas(), Lineas{"Obtener MAC | " + desc(457)});
}

TEST_F(VistasTest, GatheringTheSameObjectTwiceCollides) {
  plat::ColRef fic = plat::Collection::create();
  ASSERT_TRUE(plat::silently([&] { g.booObtenerMAC_FIC(v, "VISTA", fic); }));
  const auto primeras = textos(fic);
  boxes().clear();
  // A collision does not end the gathering: the remaining counters are still tried, and the false
  // result comes with one box per collision.
  EXPECT_FALSE(g.booObtenerMAC_FIC(v, "VISTA", fic));
  // The entries of the first gathering stay as they were; a colliding key does not replace its
  // text.
  EXPECT_EQ(textos(fic), primeras);
  const auto lineas = cajas();
  // Thirteen collisions, with the unknown type's own box among them.
  EXPECT_EQ(std::count(lineas.begin(), lineas.end(), "Obtener MAC FIC | " + desc(457)), 13);
  EXPECT_EQ(lineas.size(), 14u);
}

TEST_F(VistasTest, AnUndefinedObjectLeavesTheCollectionsUntouched) {
  plat::ColRef c = plat::Collection::create();
  // An entry without a key, used to see that a failed lookup of the object neither empties nor
  // fills the collection.
  c->Add("x");
  EXPECT_FALSE(g.booObtenerMAC_FIC(v, "NINGUNO", c));
  EXPECT_FALSE(g.booObtenerMAC_IMP(v, "NINGUNO", c));
  EXPECT_FALSE(g.booObtenerTablaPartidas(v, "NINGUNO", c, true));
  EXPECT_EQ(c->Count(), 1);
  EXPECT_EQ(cajas(), (Lineas{"Obtener MAC_FIC | " + desc(5), "Obtener MAC_IMP | " + desc(5),
                             "Obtener Tabla de Partidas | " + desc(5)}));
}

TEST_F(VistasTest, BoxTable) {
  ASSERT_TRUE(g.AsignarValor("VISTA", "IMP", cur("1234.5"), v));
  ASSERT_TRUE(g.AsignarValor("VISTA", "POR", cur("16"), v));
  // Written without dashes, because the box table gives an empty text for a date with dashes.
  ASSERT_TRUE(g.AsignarValor("VISTA", "FEC", std::string("05022003"), v));
  ASSERT_TRUE(g.AsignarValor("VISTA", "TXT", std::string("abc"), v));
  ASSERT_TRUE(g.AsignarValor("VISTA", "LOG", true, v));
  ASSERT_TRUE(g.AsignarValor("VISTA", "COD", std::int32_t{7}, v));
  ASSERT_TRUE(g.AsignarValor("VISTA", "CDT", std::string("5"), v));
  v->Remove("RAR");  // an unknown type and a text: kept out of the number boxes either way

  // Flattens a table into rows of key, box number and text. Each entry is itself a collection, and
  // its two keys are checked in order on the way.
  auto entradas = [&](const plat::ColRef& t) {
    std::vector<Lineas> r;
    for (const auto& e : *t) {
      auto f = plat::asCollection(e.item);
      EXPECT_EQ(claves(f), (Lineas{"PARTIDA", "VALOR"}));
      r.push_back({e.key.value_or(""), plat::CStr(f->Item("PARTIDA")), plat::CStr(f->Item("VALOR"))});
    }
    return r;
  };

  // Numbers and Booleans only.
  plat::ColRef numeros = plat::Collection::create();
  EXPECT_TRUE(g.booObtenerTablaPartidas(v, "VISTA", numeros));
  EXPECT_TRUE(boxes().boxes().empty());
  // REA, ENT and RE0 hold zero and leave no entry. CDT stays out although its code 5 is a number,
  // because the property is declared as STR.
  EXPECT_EQ(entradas(numeros), (std::vector<Lineas>{{"K_101", "101", "123450"},
                                                    {"K_103", "103", "1600"},
                                                    {"K_108", "108", "1"},
                                                    {"K_109", "109", "7"}}));

  // Every box with a text.
  plat::ColRef todas = plat::Collection::create();
  // The missing value is the view's own failure: its box, and the box is left out.
  EXPECT_TRUE(g.booObtenerTablaPartidas(v, "VISTA", todas, true));
  EXPECT_EQ(cajas(), Lineas{"Valor Tabla Partidas | " + desc(5)});
  // FEC, TXT and CDT now join in. EPI and MAR are empty and stay out, and SIN has a text but no
  // box number.
  EXPECT_EQ(entradas(todas), (std::vector<Lineas>{{"K_101", "101", "123450"},
                                                  {"K_103", "103", "1600"},
                                                  {"K_104", "104", "20030205"},
                                                  {"K_105", "105", "abc"},
                                                  {"K_108", "108", "1"},
                                                  {"K_109", "109", "7"},
                                                  {"K_111", "111", "5"}}));
}
