// Printing pages on the page recorder.
#include <gtest/gtest.h>

#include "comun.h"
#include "pages/B_Impresion.h"
#include "platform/files.h"

namespace paglio_test {
namespace {

std::string texto(long x, long y, const std::string& t) {
  return "text " + std::to_string(x) + " " + std::to_string(y) + " " + t;
}
std::string dibujo(long x, long y, const std::string& f) {
  return "picture " + std::to_string(x) + " " + std::to_string(y) + " " + f;
}
std::string valorCampo(const std::string& descripcion, int contador) {
  return "Valor Campo | " + descripcion + " Contador '" + std::to_string(contador) + "'";
}
std::string noPagina(const std::string& codigo) { return " | No se encuentra la página cuyo código es '" + codigo + "'"; }

// --- Alignment --------------------------------------------------------------

struct Alineacion {
  const char* nombre;
  std::string codigo, valor;
  std::int32_t longitud;
  std::string esperado;
};

class Alinear : public ::testing::TestWithParam<Alineacion> {};

TEST_P(Alinear, FitsTheValueToItsLength) {
  const auto& a = GetParam();
  EXPECT_EQ(B_Impresion::strAlinear(a.codigo, a.valor, a.longitud), a.esperado);
}

INSTANTIATE_TEST_SUITE_P(Paglio, Alinear,
                         ::testing::Values(Alineacion{"RightPads", "D", "AB", 5, "   AB"},
                                           Alineacion{"LeftPads", "I", "AB", 5, "AB   "},
                                           Alineacion{"CentreOddBlankLeft", "C", "AB", 4, " AB "},
                                           Alineacion{"CentreThree", "C", "AB", 5, " AB  "},
                                           Alineacion{"CentreFour", "C", "AB", 6, "  AB  "},
                                           Alineacion{"CentreFive", "C", "AB", 7, "   AB  "},
                                           Alineacion{"CentreOne", "C", "ABC", 4, " ABC"},
                                           Alineacion{"RightCutKeepsTheEnd", "D", "123456", 4, "3456"},
                                           Alineacion{"LeftCutKeepsTheStart", "I", "123456", 4, "1234"},
                                           Alineacion{"CentreCutKeepsTheStart", "C", "123456", 4, "1234"},
                                           Alineacion{"RightZero", "D", "AB", 0, ""},
                                           Alineacion{"CentreZero", "C", "AB", 0, ""},
                                           Alineacion{"LeftZero", "I", "AB", 0, ""},
                                           Alineacion{"CodeTrimmedAnyCase", " d ", "AB", 3, " AB"},
                                           Alineacion{"OtherCodeLeavesTheValue", "X", "AB", 5, "AB"},
                                           Alineacion{"NegativeLengthLeavesTheValue", "D", "AB", -1, "AB"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST(PaglioRedondeo, HalvesGoToTheEvenNumber) {
  for (auto [v, r] : std::vector<std::pair<double, double>>{{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2},
                                                              {-19, -19}, {0.49, 0}, {0.51, 1}}) {
    SCOPED_TRACE(v);
    EXPECT_EQ(B_Impresion::dblRedondearPar(v), r);
  }
}

// --- The vital rule ---------------------------------------------------------

struct Vital {
  const char* nombre;
  std::string paginaVital;
  std::vector<std::pair<std::string, int>> campos;  // vital mark and counter, at Y 1000, 2000…
  std::vector<std::pair<int, std::string>> datos;
  bool imprime;
  Lineas dibujos;  // without the background, which every printed page has first
  Lineas cajas;
};

class ReglaVital : public Paglio, public ::testing::WithParamInterface<Vital> {};

TEST_P(ReglaVital, DecidesWhetherThePagePrints) {
  const auto& v = GetParam();
  Lineas def{P("3601", "FONDO.BMP", v.paginaVital)};
  int y = 1000;
  for (const auto& [marca, contador] : v.campos) {
    def.push_back(C({"3601", std::to_string(y), "500", std::to_string(contador), "T", "I", marca, "3",
                     "F" + std::to_string(contador)}));
    y += 1000;
  }
  cargar(def);
  auto datos = plat::Collection::create();
  for (const auto& [k, t] : v.datos) datos->Add(plat::Variant(t), "K_" + std::to_string(k));
  EXPECT_TRUE(imp.ImprimirPagina(datos, "3601", "Hoja"));
  EXPECT_EQ(imp.strUltimoError(), "");
  Lineas esperado;
  if (v.imprime) {
    esperado.push_back(dibujo(0, 0, fondo));
    esperado.insert(esperado.end(), v.dibujos.begin(), v.dibujos.end());
    esperado.push_back("newpage");
  }
  EXPECT_EQ(dibujos(), esperado);
  EXPECT_EQ(cajas(), v.cajas);
  EXPECT_EQ(rec().documents().size(), v.imprime ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Paglio, ReglaVital,
    ::testing::Values(
        Vital{"VitalPage", "S", {{"N", 1}}, {{1, "A"}}, true, {texto(500, 1020, "A  ")}, {}},
        Vital{"VitalPageValuesMissing", "S", {{"N", 1}, {"S", 2}}, {}, true, {},
              {valorCampo("F1", 1), valorCampo("F2", 2)}},
        Vital{"NoVitalField", "N", {{"N", 1}}, {{1, "A"}}, false, {}, {}},
        Vital{"VitalFieldBlank", "N", {{"S", 1}}, {{1, "   "}}, false, {}, {}},
        Vital{"VitalFieldMissing", "N", {{"S", 1}}, {}, false, {}, {valorCampo("F1", 1)}},
        Vital{"VitalFieldWithValue", "N", {{"N", 1}, {"S", 2}}, {{1, "A"}, {2, "B"}}, true,
              {texto(500, 1020, "A  "), texto(500, 2020, "B  ")}, {}},
        Vital{"LaterVitalFieldDecides", "N", {{"S", 1}, {"S", 2}}, {{1, ""}, {2, "B"}}, true,
              {texto(500, 2020, "B  ")}, {}},
        Vital{"LowerCaseVitalMark", " s ", {{"N", 1}}, {}, true, {}, {valorCampo("F1", 1)}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// --- Where and in what font a value is drawn --------------------------------

struct Altura {
  const char* nombre;
  double alto;
  long y;
};

class AlturaTexto : public Paglio, public ::testing::WithParamInterface<Altura> {};

TEST_P(AlturaTexto, MovesTheTextByTheHeightOfABracket) {
  cargar({P("3601", "FONDO.BMP", "S"), C({"3601", "1000", "700", "1", "T", "I", "N", "1"})});
  rec().setTextHeight(GetParam().alto);
  EXPECT_TRUE(imp.MAC_ImprimirPagina(valores({{1, "A"}}), "3601"));
  EXPECT_EQ(dibujos()[1], texto(700, GetParam().y, "A"));
}

INSTANTIATE_TEST_SUITE_P(Paglio, AlturaTexto,
                         ::testing::Values(Altura{"Tall", 180, 991}, Altura{"HalfDown", 160.5, 1010},
                                           Altura{"HalfUp", 159.5, 1012}, Altura{"Exact", 161, 1010}),
                         [](const auto& info) { return std::string(info.param.nombre); });

struct Fuente {
  const char* nombre;
  std::string pedida, tomada;
  Lineas llamadas;
  std::string usada;
};

class FuenteTexto : public Paglio, public ::testing::WithParamInterface<Fuente> {};

TEST_P(FuenteTexto, FallsBackToCourierWhenThePrinterTookAnother) {
  const auto& f = GetParam();
  cargar({P("3601", "FONDO.BMP", "S"), C({"3601", "1000", "700", "1", "T", "I", "N", "1"})});
  if (!f.pedida.empty()) imp.TipoLetra(f.pedida);
  imp.TamanoLetra("10,5");
  if (!f.tomada.empty()) rec().setFontTaken(imp.strTipoLetra(), f.tomada);
  EXPECT_TRUE(imp.MAC_ImprimirPagina(valores({{1, "A"}}), "3601"));
  Lineas fuentes;
  for (const auto& c : rec().calls())
    if (c.rfind("font ", 0) == 0) fuentes.push_back(c);
  EXPECT_EQ(fuentes, f.llamadas);
  auto docs = rec().documents();
  ASSERT_EQ(docs.size(), 1u);
  EXPECT_EQ(docs[0].pages[0].items[1].font, f.usada);
  EXPECT_EQ(docs[0].pages[0].items[1].size, 10.5);
}

INSTANTIATE_TEST_SUITE_P(
    Paglio, FuenteTexto,
    ::testing::Values(Fuente{"Taken", "", "", {"font COURIER NEW 10.5 -> COURIER NEW"}, "COURIER NEW"},
                      Fuente{"TakenLongerName", " courier new ", "Courier New PS",
                             {"font courier new 10.5 -> Courier New PS"}, "Courier New PS"},
                      Fuente{"AnotherFont", "", "Arial",
                             {"font COURIER NEW 10.5 -> Arial", "font COURIER 10.5 -> COURIER"}, "COURIER"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Paglio, FontSettings) {
  EXPECT_EQ(imp.strTipoLetra(), "COURIER NEW");
  EXPECT_EQ(imp.dblTamanoLetra(), 8);
  imp.TipoLetra("   ");
  EXPECT_EQ(imp.strTipoLetra(), "COURIER");
  imp.TamanoLetra("");
  EXPECT_EQ(imp.dblTamanoLetra(), 0);
  imp.TamanoLetra("9,5");
  EXPECT_EQ(imp.dblTamanoLetra(), 9.5);
  imp.strRutaArchivo("  /a/b  ");
  EXPECT_EQ(imp.strRutaArchivo(), "/a/b");
  imp.strImpresora("  HP  ");
  EXPECT_EQ(imp.strImpresora(), "HP");
  EXPECT_EQ(imp.lngOrientacion(), 1);
}

TEST_F(Paglio, EmptyAlignmentPrintsTheWholeValue) {
  cargar({P("3601", "FONDO.BMP", "S"), C({"3601", "1000", "700", "1", "T", "", "N", "0"}),
          C({"3601", "2000", "700", "1", "T", "D", "N", "0"})});
  EXPECT_TRUE(imp.MAC_ImprimirPagina(valores({{1, "VALOR LARGO"}}), "3601"));
  EXPECT_EQ(dibujos(), (Lineas{dibujo(0, 0, fondo), texto(700, 1020, "VALOR LARGO"), "newpage"}));
}

TEST_F(Paglio, PictureFieldDrawsTheFileItNames) {
  std::string barras = tmp.write("KRO1A2B.TMP", bmp(20, 10, 0));
  cargar({P("3601", "FONDO.BMP", "S"), C({"3601", "5000", "600", "7", "B", "D", "N", "2"}),
          C({"3601", "6000", "600", "8", "B", "D", "N", "2"})});
  EXPECT_TRUE(imp.MAC_ImprimirPagina(valores({{7, "  " + barras + " "}, {8, "  "}}), "3601"));
  EXPECT_EQ(dibujos(), (Lineas{dibujo(0, 0, fondo), dibujo(600, 5020, barras), "newpage"}));
  EXPECT_EQ(imp.strUltimoError(), "");
}

// --- List pages -------------------------------------------------------------

struct Listado {
  const char* nombre;
  int filas, porPagina;
  std::vector<int> filasPorPagina;
};

class Listados : public Paglio, public ::testing::WithParamInterface<Listado> {};

TEST_P(Listados, PutsRowsOnPages) {
  const auto& l = GetParam();
  cargar({P("3605", "FONDO.BMP", "S"), C({"3605", "500", "100", "1", "T", "I", "N", "4", "CAB"}),
          C({"3605", "3000", "100", "2", "T", "I", "N", "4", "COL", "S"})});
  std::vector<plat::ColRef> filas;
  for (int i = 1; i <= l.filas; ++i) filas.push_back(valores({{2, "R" + std::to_string(i)}}));
  auto lista = paglio_test::lista(filas);
  EXPECT_TRUE(imp.MAC_ImprimirListado(valores({{1, "CAB"}}), lista, "3605", l.porPagina, "Listado"));
  EXPECT_EQ(lista->Count(), 0);
  auto docs = rec().documents();
  std::vector<int> vistas;
  int fila = 0;
  if (!docs.empty()) {
    for (const auto& pagina : docs[0].pages) {
      SCOPED_TRACE(vistas.size());
      ASSERT_GE(pagina.items.size(), 2u);
      EXPECT_TRUE(pagina.items[0].picture);
      EXPECT_EQ(pagina.items[1].text, "CAB ");
      for (size_t i = 2; i < pagina.items.size(); ++i) {
        ++fila;
        EXPECT_EQ(pagina.items[i].text, "R" + std::to_string(fila) + (fila < 10 ? "  " : " "));
        EXPECT_EQ(pagina.items[i].y, 3020 + static_cast<long>(i - 2) * 200);
      }
      vistas.push_back(static_cast<int>(pagina.items.size()) - 2);
    }
    EXPECT_EQ(docs[0].name, "Listado");
  }
  EXPECT_EQ(vistas, l.filasPorPagina);
  EXPECT_EQ(plat::applicationTitle(), "Quelvar");
}

INSTANTIATE_TEST_SUITE_P(Paglio, Listados,
                         ::testing::Values(Listado{"TwelveByFive", 12, 5, {5, 5, 2}},
                                           Listado{"TenByFive", 10, 5, {5, 5}},
                                           Listado{"OneByOne", 1, 1, {1}}, Listado{"NoRows", 0, 5, {}}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Paglio, ListWithFewerThanOneRowAPagePrintsNothing) {
  cargar({P("3605", "FONDO.BMP", "S"), C({"3605", "3000", "100", "2", "T", "I", "N", "4", "COL", "S"})});
  for (std::int32_t max : {0, -3}) {
    SCOPED_TRACE(max);
    auto lista = paglio_test::lista({valores({{2, "R1"}})});
    EXPECT_FALSE(imp.MAC_ImprimirListado(valores({}), lista, "3605", max, "Listado"));
    EXPECT_NE(imp.strUltimoError(), "");
    EXPECT_EQ(lista->Count(), 1);
    EXPECT_TRUE(rec().calls().empty());
    EXPECT_EQ(plat::applicationTitle(), "Quelvar");
  }
  EXPECT_TRUE(cajas().empty());
}

// --- Annex sheets -----------------------------------------------------------

TEST_F(Paglio, AnnexItemsPrintAndLeaveTheList) {
  cargar({P("3608", "FONDO.BMP", "N"), C({"3608", "1000", "500", "1", "T", "I", "S", "4"})});
  auto items = lista({dato("AB", 100, 2000, "D", 5), dato("CD", 200, 3000, "c", 4), dato("EF", 300, 4000, "?", 4)});
  EXPECT_TRUE(imp.COL_ImprimirAnexo(items, "3608"));
  EXPECT_EQ(items->Count(), 0);
  EXPECT_EQ(dibujos(), (Lineas{dibujo(0, 0, fondo), texto(100, 2020, "   AB"), texto(200, 3020, " CD "),
                               texto(300, 4020, "EF"), "newpage"}));
  EXPECT_TRUE(cajas().empty());

  rec().clear();
  rec().setTextHeight(151);
  EXPECT_TRUE(imp.COL_ImprimirAnexo(lista({}), "3608"));
  EXPECT_EQ(dibujos(), (Lineas{dibujo(0, 0, fondo), "newpage"}));
}

TEST_F(Paglio, AnnexItemWithAMissingKeyDrawsWhatWasRead) {
  cargar({P("3608")});
  auto item = dato("AB", 100, 2000, "I", 3);
  item->Remove("K_PX");
  auto sinValor = dato("", 100, 2000, "I", 3);
  sinValor->Remove("K_VALOR");
  auto items = lista({item, sinValor});
  EXPECT_TRUE(imp.COL_ImprimirAnexo(items, "3608"));
  EXPECT_EQ(dibujos(), (Lineas{dibujo(0, 0, fondo), texto(0, 2020, "AB "), "newpage"}));
  EXPECT_EQ(cajas(), (Lineas{caja("Imprimir Anexo", plat::err::kInvalidCall),
                             caja("Imprimir Anexo", plat::err::kInvalidCall)}));
  EXPECT_EQ(items->Count(), 0);
}

TEST_F(Paglio, AnnexOfAnUnknownPageKeepsItsItems) {
  cargar({P("3608")});
  auto items = lista({dato("AB", 100, 2000, "D", 5)});
  EXPECT_FALSE(imp.COL_ImprimirAnexo(items, "3699"));
  EXPECT_EQ(items->Count(), 1);
  EXPECT_TRUE(rec().calls().empty());
  EXPECT_EQ(cajas(), (Lineas{caja("Imprimir Documento", plat::err::kInvalidCall), noPagina("3699")}));
}

// --- Test print -------------------------------------------------------------

TEST_F(Paglio, TestPrintShowsEachFieldsCounter) {
  rec().setPrinters({"HP"}, "HP");
  cargar({P("3601"), C({"3601", "1000", "100", "123", "T", "D", "N", "3"}),
          C({"3601", "2000", "100", "123", "T", "D", "N", "2"}), C({"3601", "3000", "100", "123", "T", "D", "N", "6"})});
  imp.ImprimirDePrueba("3601");
  EXPECT_EQ(dibujos(), (Lineas{"orientation 1", dibujo(0, 0, fondo), texto(100, 1020, "123"), texto(100, 2020, "XX"),
                               texto(100, 3020, "123XXX"), "enddoc"}));
  EXPECT_TRUE(cajas().empty());

  boxes().clear();
  imp.ImprimirDePrueba("3699");
  EXPECT_EQ(cajas(), (Lineas{caja("Impresion de prueba", plat::err::kInvalidCall), noPagina("3699")}));
}

// --- Pages, documents and the title -----------------------------------------

TEST_F(Paglio, DocumentsTakeTheTitleOfTheirFirstPage) {
  cargar({P("3601", "FONDO.BMP", "S"), P("3602", "FONDO.BMP", "N"),
          C({"3602", "1000", "100", "1", "T", "I", "S", "3"})});
  EXPECT_TRUE(imp.ImprimirPagina(valores({}), "3601", "Declaración A"));
  EXPECT_EQ(plat::applicationTitle(), "Quelvar");
  EXPECT_TRUE(imp.ImprimirPagina(valores({}), "3602", "Declaración B"));  // left out by the vital rule
  EXPECT_TRUE(imp.ImprimirPagina(valores({{1, "X"}}), "3602", "Declaración B"));
  imp.FinalizarDocumento();
  imp.FinalizarDocumento();
  EXPECT_TRUE(imp.MAC_ImprimirPagina(valores({}), "3601"));
  EXPECT_FALSE(imp.ImprimirPagina(valores({}), "3699", "Otro"));
  EXPECT_EQ(plat::applicationTitle(), "Quelvar");
  imp.FinalizarDocumento();

  auto docs = rec().documents();
  ASSERT_EQ(docs.size(), 2u);
  EXPECT_EQ(docs[0].name, "Declaración A");
  EXPECT_EQ(docs[0].pages.size(), 2u) << "no blank page after the last new page";
  EXPECT_TRUE(docs[0].ended);
  EXPECT_EQ(docs[1].name, "Quelvar");
  EXPECT_EQ(docs[1].pages.size(), 1u);
}

// --- What the page printer cannot print --------------------------------------

struct Fallo {
  const char* nombre;
  Lineas definiciones;
  std::vector<std::pair<int, std::string>> datos;
  bool falla;           // the printer fails
  bool resultado;
  std::string error;    // the start of strUltimoError
  Lineas cajas;
  size_t textos;        // texts drawn
};

class Fallos : public Paglio, public ::testing::WithParamInterface<Fallo> {};

TEST_P(Fallos, AnswerWhatCouldNotBePrinted) {
  const auto& f = GetParam();
  tmp.write("MALO.BMP", "no es una imagen");
  Lineas def;
  for (auto l : f.definiciones) {
    for (size_t i; (i = l.find("{tmp}")) != std::string::npos;) l.replace(i, 5, tmp.path());
    def.push_back(l);
  }
  cargar(def);
  auto datos = plat::Collection::create();
  for (auto [k, t] : f.datos) {
    for (size_t i; (i = t.find("{tmp}")) != std::string::npos;) t.replace(i, 5, tmp.path());
    datos->Add(plat::Variant(t), "K_" + std::to_string(k));
  }
  rec().setFailing(f.falla);
  EXPECT_EQ(imp.ImprimirPagina(datos, "3601", "Hoja"), f.resultado);
  EXPECT_EQ(imp.strUltimoError().substr(0, f.error.size()), f.error);
  if (f.resultado) { EXPECT_EQ(imp.strUltimoError(), ""); }
  EXPECT_EQ(cajas(), f.cajas);
  size_t textos = 0;
  for (const auto& c : rec().calls()) textos += c.rfind("text ", 0) == 0;
  EXPECT_EQ(textos, f.textos);
  EXPECT_EQ(plat::applicationTitle(), "Quelvar");

  // The next call that prints whole answers true again.
  rec().setFailing(false);
  cargar({P("3601", "FONDO.BMP", "S")});
  EXPECT_TRUE(imp.ImprimirPagina(valores({}), "3601", "Hoja"));
  EXPECT_EQ(imp.strUltimoError(), "");
}

const std::string kCampo = C({"3601", "1000", "100", "1", "T", "I", "N", "3", "NIF"});

INSTANTIATE_TEST_SUITE_P(
    Paglio, Fallos,
    ::testing::Values(
        Fallo{"UnknownPage", {P("3602", "FONDO.BMP", "S")}, {}, false, false, "No se encuentra la página",
              {caja("Imprimir Documento", plat::err::kInvalidCall), noPagina("3601")}, 0},
        Fallo{"MissingBackground", {P("3601", "NO_ESTA.BMP", "S"), kCampo}, {{1, "A"}}, false, false,
              "No se puede imprimir el fondo", {caja("Imprimir Preimpreso", plat::err::kFileNotFound)}, 1},
        Fallo{"NoBackgroundName", {P("3601", "", "S"), kCampo}, {{1, "A"}}, false, false,
              "No se puede imprimir el fondo", {caja("Imprimir Preimpreso", plat::err::kFileNotFound)}, 1},
        Fallo{"UnreadableBackground", {P("3601", "MALO.BMP", "S"), kCampo}, {{1, "A"}}, false, false,
              "No se puede imprimir el fondo", {"Imprimir Preimpreso | Imagen no válida"}, 1},
        Fallo{"PictureThatCannotBeLoaded",
              {P("3601", "FONDO.BMP", "S"), C({"3601", "1000", "100", "1", "B", "I", "N", "3", "BARRAS"})},
              {{1, "{tmp}/MALO.BMP"}}, false, false, "No se puede cargar la imagen", {}, 0},
        Fallo{"PictureMissing",
              {P("3601", "FONDO.BMP", "S"), C({"3601", "1000", "100", "1", "B", "I", "N", "3", "BARRAS"})},
              {{1, "{tmp}/KRO0001.TMP"}}, false, false, "No se puede cargar la imagen", {}, 0},
        Fallo{"PrinterFails", {P("3601", "FONDO.BMP", "S"), kCampo}, {{1, "A"}}, true, false,
              "No se puede imprimir el fondo", {"Imprimir Preimpreso | Error de impresora"}, 1},
        Fallo{"MissingValuePrintsTheRest", {P("3601", "FONDO.BMP", "S"), kCampo}, {}, false, true, "",
              {valorCampo("NIF", 1)}, 0}),
    [](const auto& info) { return std::string(info.param.nombre); });

// --- Choosing the printer ----------------------------------------------------

struct Eleccion {
  const char* nombre;
  Lineas impresoras;
  std::string impresora;
  std::int32_t orientacion;
  bool resultado;
  Lineas llamadas;  // the recorder's calls
  Lineas cajas;
  std::string error;
};

class Elegir : public Paglio, public ::testing::WithParamInterface<Eleccion> {};

TEST_P(Elegir, ChoosesOnlyThePrinterAskedFor) {
  auto e = GetParam();
  auto cambiar = [&](std::string s) {
    for (size_t i; (i = s.find("{tmp}")) != std::string::npos;) s.replace(i, 5, tmp.path());
    return s;
  };
  rec().setPrinters(e.impresoras, e.impresoras.empty() ? "" : e.impresoras[0]);
  imp.strImpresora(cambiar(e.impresora));
  imp.lngOrientacion(e.orientacion);
  EXPECT_EQ(imp.booInicializarImpresora(), e.resultado);
  Lineas llamadas;
  for (const auto& l : e.llamadas) llamadas.push_back(cambiar(l));
  EXPECT_EQ(rec().calls(), llamadas);
  Lineas cajasEsperadas;
  for (const auto& l : e.cajas) cajasEsperadas.push_back(cambiar(l));
  EXPECT_EQ(cajas(), cajasEsperadas);
  EXPECT_EQ(imp.strUltimoError(), cambiar(e.error));
}

INSTANTIATE_TEST_SUITE_P(
    Paglio, Elegir,
    ::testing::Values(
        Eleccion{"NoPrinterInTheSystem", {}, "", 1, false, {}, {}, "No hay ninguna impresora instalada"},
        Eleccion{"NoNameKeepsTheCurrentPrinter", {"Oficina"}, "", 1, true, {"orientation 1"}, {}, ""},
        Eleccion{"NameInAnyCase", {"Oficina", "HP Laser"}, "  hp LASER ", 2, true,
                 {"target HP Laser", "orientation 2"}, {}, ""},
        Eleccion{"PrinterNotInstalled", {"Oficina"}, "Canon", 1, false, {}, {},
                 "No está instalada la impresora 'Canon'"},
        Eleccion{"PdfWithoutPrinters", {}, " pdf: {tmp}/salida.pdf", 1, true,
                 {"target pdf: {tmp}/salida.pdf", "orientation 1"}, {}, ""},
        Eleccion{"PdfFolderMissing", {}, "PDF:{tmp}/no/salida.pdf", 1, false, {"target PDF:{tmp}/no/salida.pdf"},
                 {"Error Impresora | No se encuentra la carpeta '{tmp}/no'"},
                 "No se encuentra la carpeta '{tmp}/no'"},
        Eleccion{"OrientationRefused", {"Oficina"}, "", 3, true, {"orientation 3"},
                 {"Inicializar Impresora | El valor de la propiedad no es válido"}, ""}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace paglio_test
