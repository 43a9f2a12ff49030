// Loading a declaration into objects, with the installed object model and
// record formats, and the common procedures.
#include <gtest/gtest.h>

#include "comun.h"
#include "core/FuncGenerales.h"
#include "core/clsQuelmod.h"
#include "helpers/FuncConversionYColecciones.h"
#include "objects/clsgestorObjetos.h"
#include "parameters/ClsGestorErrores.h"
#include "parameters/clsGestorMensajes.h"
#include "parameters/clsGestorParametros.h"
#include "parameters/clsInterfazAlmac.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/variant.h"
#include "records/procesador.h"

namespace quelvar_test {
namespace {

// Fixture whose q holds plain pointers to the sibling members, so those are declared before it and
// outlive it. A fatal assertion in SetUp, or in the AjustarModelo it calls, makes gtest skip the
// test body, so each test can take the model, the formats and the messages as loaded.
class Carga : public Quelvar {
 protected:
  void SetUp() override {
    Quelvar::SetUp();
    // Has to come after Quelvar::SetUp, which makes the copy, and before booCargarGestorObjetos,
    // which reads it; an override that edits the files later would change nothing in objetos.
    AjustarModelo();
    auto almacen = std::make_shared<clsInterfazAlmac>();
    almacen->strFicheroObjetos(plat::fs::join(arbol->carpeta(), "_OBJ/OBJ_OBJ.TXT"));
    almacen->strFicheroPropiedades(plat::fs::join(arbol->carpeta(), "_OBJ/OBJ_PRO.TXT"));
    ASSERT_TRUE(objetos.booCargarGestorObjetos(almacen));
    ASSERT_TRUE(procesador.booFormatos_Cargar(arbol->prn("F_ENT.TXT")));
    mensajes.strFicheroMensajes(arbol->prn("MENSAJES.TXT"));
    ASSERT_TRUE(mensajes.booCargarTabla());
    ASSERT_TRUE(errores_.booInicializar(arbol->prn("F_LOG.TXT")));
    parametros.strParametro("IDIOMA", "C");
    q.clsGestorObjetos = &objetos;
    q.clsProcesadorFicheros = &procesador;
    q.clsGestorMensajes = &mensajes;
    q.clsGestorErrores = &errores_;
    q.clsGestorParametros = &parametros;
    q.intNumeroDeclaracionProceso(1);
    datos = plat::Collection::create();
    ASSERT_TRUE(FuncGenerales::booNuevaDeclaracion(objetos, datos));
    // Forgets what was recorded while setting up, so that the box lines printed by a failed test
    // belong to the loading.
    boxes().clear();
  }
  // The installed model copy, before it is loaded.
  virtual void AjustarModelo() {}
  // Takes the lines by value because booCargarDeclaracion removes those it reads; a test that must
  // see what remains calls q directly.
  bool cargar(Lineas lineas) { return q.booCargarDeclaracion(lineas, datos, "REF", entradas); }
  plat::Variant valor(const std::string& objeto, const std::string& propiedad) const {
    return asCollection(datos->Item(objeto))->Item(propiedad);
  }
  std::vector<std::string> codigosDe() const {
    std::vector<std::string> out;
    for (const auto& e : *entradas) out.push_back(plat::CStr(asCollection(e.item)->Item("CODIGO")));
    return out;
  }
  // The first box property of DECLARACION of a data type and tag.
  std::pair<std::int32_t, std::string> casilla(const std::string& tipoDato, const std::string& tag) const {
    // The upper limit leaves out the operation boxes, which are numbered from 10000 up (10003 for
    // country 03). The type must match exactly, the tag after trimming. With no match the result
    // is {0, ""}, which callers must rule out with ASSERT_GT before building a record from it.
    auto lista = plat::Collection::create();
    objetos.ObtenerListaPropiedades("DECLARACION", lista);
    for (const auto& e : *lista) {
      const std::string p = plat::CStr(e.item);
      const std::int32_t n = objetos.lngPartida("DECLARACION", p);
      if (n > 0 && n < 10000 && objetos.strTipoDato("DECLARACION", p) == tipoDato &&
          plat::Trim(objetos.strTag("DECLARACION", p)) == tag)
        return {n, p};
    }
    return {0, ""};
  }
  // Pads a box number to the five digits of PARTIDA: 75 gives 00075. The number must be from 0 to
  // 99999, as the padding length is 5 less the digits it has.
  static std::string cinco(std::int32_t n) {
    std::string s = std::to_string(n);
    return std::string(5 - s.size(), '0') + s;
  }

  clsgestorObjetos objetos;
  clsProcesadorFicheros procesador;
  castrel::clsGestorMensajes mensajes;
  ClsGestorErrores errores_;
  clsGestorParametros parametros;
  clsQuelmod q;
  DatosDeclaracion datos;
  // The fixture never empties this between calls of cargar, so a test that loads twice has to
  // account for the codes of both loadings.
  plat::ColRef entradas = plat::Collection::create();
};

TEST_F(Carga, GroupMembersKeyedByPositionAndNoEmptyGroups) {
  Lineas l = arbol->declaracion("A");
  for (const char* nif : {"00000000T", "00000001R", "00000002W"})
    l.push_back(arbol->registro("R12", {{"NIF", nif}, {"NOM", "SOCIO"}}));
  l.push_back(arbol->registro("R14", {{"AE_EPI", "165600"}}));
  // Written by hand instead of through registro: the record type followed at once by the text,
  // without filling the field to its width.
  l.push_back("R19Primera");
  l.push_back("R19Segunda");
  ASSERT_TRUE(cargar(l)) << ::testing::PrintToString(plat::testing::boxLines());
  auto socios = asCollection(datos->Item("COLECCION_SOCIOS"));
  ASSERT_EQ(socios->Count(), 3);
  // Keys count from 1 in the order of the records, so SOCIO_2 has to be the second R12, with NIF
  // 00000001R.
  for (long i = 1; i <= 3; ++i) EXPECT_EQ(socios->KeyAt(i).value_or(""), "SOCIO_" + std::to_string(i));
  EXPECT_EQ(plat::CStr(asCollection(socios->Item("SOCIO_2"))->Item("NIF")), "00000001R");
  EXPECT_TRUE(FuncGenerales::booExisteColeccion(datos, "COLECCION_ACTIVIDADES"));
  // With no R13 or R15 in the data the key itself is missing; code that reads these groups must
  // ask whether they exist first.
  EXPECT_FALSE(datos->Exists("COLECCION_PARTICIPES"));
  EXPECT_FALSE(datos->Exists("COLECCION_ENTIDADES"));
  auto obs = asCollection(datos->Item("COLECCION_OBSERVACIONES"));
  ASSERT_EQ(obs->Count(), 2);
  EXPECT_EQ(plat::Trim(plat::CStr(obs->Item(1L))), "Primera");
  EXPECT_EQ(plat::Trim(plat::CStr(obs->Item(2L))), "Segunda");
  EXPECT_TRUE(codigosDe().empty());
}

TEST_F(Carga, CensusDataRecordSetsItsTypeTheLastOneWins) {
  // R07 leaves its type in PER_DAT_CENS and R09, read later, replaces it; if the first one won,
  // the value would be R07.
  ASSERT_TRUE(cargar({arbol->registro("R07", {{"PFTE_VIA", "MAYOR"}}), arbol->registro("R09")}));
  EXPECT_EQ(valor("OTROS", "PER_DAT_CENS"), plat::Variant("R09"));
}

TEST_F(Carga, BoxRecordsByType) {
  // The box numbers are looked up in the installed model and not written here, so the test holds
  // when boxes are renumbered. X and SI_NO are both marks, told apart only by their tag.
  const auto [mr, pmr] = casilla("MARCA", "X");
  const auto [im, pim] = casilla("IMPORTE", "");
  const auto [tick, ptick] = casilla("MARCA", "SI_NO");
  const auto [pc, ppc] = casilla("PORCENTAJE", "");
  ASSERT_GT(pc, 0);
  ASSERT_GT(mr, 0);
  ASSERT_GT(im, 0);
  ASSERT_GT(tick, 0);
  ASSERT_TRUE(cargar({arbol->registro("P00MR", {{"PARTIDA", cinco(mr)}, {"VALOR", "X"}}),
                      arbol->registro("P00IM", {{"PARTIDA", cinco(im)}, {"SIGNO", "+"}, {"IMPORTE", "150"}}),
                      arbol->registro("P00MR", {{"PARTIDA", cinco(tick)}, {"VALOR", "n"}}),
                      arbol->registro("P00P2", {{"PARTIDA", cinco(pc)}, {"ENTERO", "12"}, {"PUNTO", "."},
                                                {"DECIMALES", "50"}})}))
      << ::testing::PrintToString(plat::testing::boxLines());
  EXPECT_EQ(valor("DECLARACION", pmr), plat::Variant("X"));
  // Currency counts ten-thousandths, so 15000 is 1.50: the last two digits of 150 are its
  // decimals. The percentage brings its own point, and 12.50 becomes 125000.
  EXPECT_EQ(valor("DECLARACION", pim), plat::Variant(plat::Currency{15000}));
  EXPECT_EQ(valor("DECLARACION", ptick), plat::Variant("n"));
  EXPECT_EQ(valor("DECLARACION", ppc), plat::Variant(plat::Currency{125000}));
  // The answer n, accepted in lower case and kept as written, marks the _NO companion and leaves
  // _SI at the model's default.
  EXPECT_EQ(valor("DECLARACION", ptick + "_NO"), plat::Variant("X"));
  EXPECT_EQ(valor("DECLARACION", ptick + "_SI"), objetos.varValorDefecto("DECLARACION", ptick + "_SI"));
}

// A model copy with a text box and a three-decimal percentage box, which
// the installed model has none of.
class CargaCasillasNuevas : public Carga {
 protected:
  void AjustarModelo() override {
    const std::string ruta = plat::fs::join(arbol->carpeta(), "_OBJ/OBJ_PRO.TXT");
    auto lineas = plat::fs::readLines(ruta);
    ASSERT_TRUE(lineas.has_value());
    std::string texto;
    int cambiadas = 0;
    for (std::string l : *lineas) {
      // Fields are counted from 0 here, so the size must exceed 14 before f[14] can be touched;
      // shorter lines are written back as they came.
      auto f = plat::Split(l, "|");
      // Fields 3, 12 and 15: the property, its box, its decimals.
      if (f.size() > 14 && plat::Trim(f[0]) == "DECLARACION" && plat::Trim(f[2]) == "CESE_CAUSA") {
        f[11] = "9001";
        ++cambiadas;
      }
      if (f.size() > 14 && plat::Trim(f[0]) == "DECLARACION" && plat::Trim(f[2]) == "IVA_PORC_PROV_DED") {
        f[14] = "3";
        ++cambiadas;
      }
      std::string unida;
      for (size_t i = 0; i < f.size(); ++i) unida += (i ? "|" : "") + f[i];
      texto += unida + "\r\n";
    }
    // Each property must be found exactly once. A model that renamed one would otherwise leave the
    // tests running on unchanged boxes.
    ASSERT_EQ(cambiadas, 2);
    ASSERT_TRUE(plat::fs::writeFile(ruta, texto));
  }
};

TEST_F(CargaCasillasNuevas, TextAndThreeDecimalBoxesLoadAsTheOtherBoxes) {
  const std::int32_t porcentaje = objetos.lngPartida("DECLARACION", "IVA_PORC_PROV_DED");
  ASSERT_GT(porcentaje, 0);
  ASSERT_EQ(objetos.lngPartida("DECLARACION", "CESE_CAUSA"), 9001);
  ASSERT_TRUE(cargar({arbol->registro("P00TX", {{"PARTIDA", cinco(9001)}, {"VALOR", "JUBILACION"}}),
                      arbol->registro("P00P3", {{"PARTIDA", cinco(porcentaje)}, {"ENTERO", "12"}, {"PUNTO", "."},
                                                {"DECIMALES", "345"}})}))
      << ::testing::PrintToString(plat::testing::boxLines());
  EXPECT_EQ(valor("DECLARACION", "CESE_CAUSA"), plat::Variant("JUBILACION"));
  // All three decimals must survive: 12 and 345 give 12.345, where a two-decimal box would hold
  // 12.34 or 12.35.
  EXPECT_EQ(valor("DECLARACION", "IVA_PORC_PROV_DED"), plat::Variant(plat::parseCurrency("12.345")));
  EXPECT_TRUE(codigosDe().empty());
  // A box the model lacks is refused as any other box is.
  EXPECT_FALSE(cargar({arbol->registro("P00TX", {{"PARTIDA", cinco(9002)}, {"VALOR", "X"}})}));
  EXPECT_EQ(codigosDe(), std::vector<std::string>{"159"});
}

TEST_F(Carga, YesNoBoxWithAnotherAnswerFailsItsMark) {
  const auto [tick, ptick] = casilla("MARCA", "SI_NO");
  ASSERT_GT(tick, 0);
  EXPECT_FALSE(cargar({arbol->registro("P00MR", {{"PARTIDA", cinco(tick)}, {"VALOR", "X"}})}));
  // The same X that fills a plain mark is refused with 183 when the tag is SI_NO.
  EXPECT_EQ(codigosDe(), std::vector<std::string>{"183"});
}

TEST_F(Carga, OperationRecordsAndTheirCompanions) {
  struct Caso {
    std::string nombre, si, no;
    std::string p, pSi, pNo;
  };
  std::string objeto, p;
  // An R18 finds its box by adding the country to 10000, so PAIS 03 fills box 10003 and its
  // companions.
  ASSERT_TRUE(objetos.booObtenerObjetoyPropiedadPorPartida(10003, objeto, p));
  // The main property is S when SUP_LIM_SI is S, N when only SUP_LIM_NO is S, and blank when
  // neither is; with both, S wins. The companions _SI and _NO follow their own field alone.
  for (const auto& c : {Caso{"LimitNotPassed", "N", "S", "N", "", "X"}, Caso{"Both", "S", "S", "S", "X", "X"},
                        Caso{"Neither", "N", "N", "", "", ""}}) {
    SCOPED_TRACE(c.nombre);
    // The cases load into the same datos, so the blanks expected of Neither also show that a new
    // record overwrites the S and the two X left by Both.
    ASSERT_TRUE(cargar({arbol->registro("R18", {{"PAIS", "03"}, {"SUP_LIM_SI", c.si}, {"SUP_LIM_NO", c.no},
                                                 {"DESTINO", "S"}, {"REVOCACION", "N"}})}));
    EXPECT_EQ(valor(objeto, p), plat::Variant(c.p));
    EXPECT_EQ(valor(objeto, p + "_SI"), plat::Variant(c.pSi));
    EXPECT_EQ(valor(objeto, p + "_NO"), plat::Variant(c.pNo));
    EXPECT_EQ(valor(objeto, p + "_DES"), plat::Variant("X"));
    EXPECT_EQ(valor(objeto, p + "_REV"), plat::Variant(""));
  }
}

TEST_F(Carga, FailedRecordStopsTheLoadingAndAddsNoGroup) {
  Lineas l{arbol->registro("R12", {{"NIF", "00000000T"}}),
           arbol->registro("P00MR", {{"PARTIDA", "09999"}, {"VALOR", "X"}}), arbol->registro("R13")};
  // Called without cargar, whose copy would hide that two of the three lines were taken. The R12
  // had been read correctly, yet its group is not added once the next line fails.
  EXPECT_FALSE(q.booCargarDeclaracion(l, datos, "REF", entradas));
  EXPECT_EQ(codigosDe(), std::vector<std::string>{"159"});
  EXPECT_EQ(l.size(), 1u) << "the lines after the failed one stay";
  EXPECT_FALSE(datos->Exists("COLECCION_SOCIOS"));
}

TEST(FuncGenerales, FileValueConversions) {
  struct Caso {
    std::string tipo, valor, esperado;
  };
  // The type is compared without case or outer blanks. For P00IM a point goes before the last two
  // digits, so 12 becomes .12 with no zero in front, and other types pass unchanged.
  for (const auto& c : {Caso{"p00im ", "0012345", "00123.45"}, Caso{"P00IM", "12", ".12"},
                        Caso{"P00MR", "0012345", "0012345"}}) {
    SCOPED_TRACE(c.tipo + c.valor);
    EXPECT_EQ(FuncGenerales::strConvertirValorFIC(c.tipo, c.valor), c.esperado);
  }
  EXPECT_TRUE(booFic_VAL(" x "));
  EXPECT_TRUE(booFic_VAL("S"));
  for (const char* v : {"N", "SI", ""}) EXPECT_FALSE(booFic_VAL(v)) << v;
  // Halves go to the even number: 12.5 gives 12 while 13.5 gives 14.
  EXPECT_EQ(lngFic_VAL("12.5"), 12);
  EXPECT_EQ(lngFic_VAL("13.5"), 14);
  EXPECT_EQ(strFic_VAL("  A B  "), "A B");
}

TEST(FuncGenerales, ActivityCodeDigits) {
  struct Caso {
    std::string codigo;
    bool ok;
    std::string resultado;
  };
  // Blanks and points are dropped and five digits must remain: 0123.4 gives 01234. A refused code
  // comes back exactly as it was, outer blanks included.
  for (const auto& c : {Caso{"01234", true, "01234"}, Caso{" 0123.4 ", true, "01234"}, Caso{"12 345", true, "12345"},
                        Caso{"A1B2C3D4", false, "A1B2C3D4"}, Caso{" 1234 ", false, " 1234 "},
                        Caso{"1234", false, "1234"}}) {
    SCOPED_TRACE(c.codigo);
    std::string v = c.codigo;
    EXPECT_EQ(FuncGenerales::booEpigrafeNumerico(v), c.ok);
    EXPECT_EQ(v, c.resultado);
  }
}

}  // namespace
}  // namespace quelvar_test
