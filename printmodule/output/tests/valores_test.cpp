// The derived print values: each rule, and the cases where nothing is written.
#include <gtest/gtest.h>

#include "objects/clsgestorObjetos.h"
#include "output/clsImprimir.h"
#include "platform/text.h"
#include "salida.h"

namespace salida_test {
namespace {

class Valores : public Salida {
 protected:
  // The clsImprimir goes away on return; what it derived stays in datos, where the tests read it.
  // The result is false when a step failed.
  bool derivar() {
    clsImprimir i;
    preparar(i);
    return i.booObtenerValoresImpresion();
  }
};

struct Firma {
  const char* nombre;
  const char *dia, *mes, *ano, *lugar;
  const char* esperada;
};

// All cases work on one declaration, so those expecting an empty line also prove that the line of
// the case before is cleared. Day, month and year must each be present, and a zero day or year
// counts as missing; a month of 00 is printed as it stands, and a missing place still leaves its
// blank in front.
TEST_F(Valores, SignatureLineTakesTheMonthsMessage) {
  const Firma casos[] = {
      {"Whole", "05", "03", "2004", "BILBAO", "BILBAO 05 marzo 2004"},
      {"NoMonth", "05", "", "2004", "BILBAO", ""},
      {"MonthZeroIsItsOwnText", "05", "00", "2004", "BILBAO", "BILBAO 05 00 2004"},
      {"DayBlank", "", "03", "2004", "BILBAO", ""},
      {"DayZero", "0", "03", "2004", "BILBAO", ""},
      {"YearZero", "05", "03", "0", "BILBAO", ""},
      {"NoPlaceKeepsTheBlank", "05", "12", "2004", "", " 05 diciembre 2004"},
      {"LeadingBlanksOfTheMonth", "05", " 3", "2004", "X", "X 05 marzo 2004"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    poner("DECLARACION", "FIRMA_DIA", plat::Variant(c.dia));
    poner("DECLARACION", "FIRMA_MES", plat::Variant(c.mes));
    poner("DECLARACION", "FIRMA_ANO", plat::Variant(c.ano));
    poner("DECLARACION", "FIRMA_LOC", plat::Variant(c.lugar));
    EXPECT_TRUE(derivar());
    EXPECT_EQ(texto("DECLARACION", "FIRMA_FEC"), c.esperada);
  }
}

// Month 99 is filled in but has no message, and the earlier text must be blanked, not kept.
TEST_F(Valores, AMonthWithoutMessageGivesNoSignatureLine) {
  poner("DECLARACION", "FIRMA_DIA", plat::Variant("05"));
  poner("DECLARACION", "FIRMA_MES", plat::Variant("99"));
  poner("DECLARACION", "FIRMA_ANO", plat::Variant("2004"));
  poner("DECLARACION", "FIRMA_FEC", plat::Variant("antes"));
  derivar();
  EXPECT_EQ(texto("DECLARACION", "FIRMA_FEC"), "");
}

TEST_F(Valores, BasqueMonthNames) {
  // SetUp has already stored a language under this key, so it is taken out before the new one goes
  // in.
  parametros->colValoresParametro()->Remove("IDIOMA");
  parametros->colValoresParametro()->Add(plat::Variant("E"), "IDIOMA");
  poner("DECLARACION", "FIRMA_DIA", plat::Variant("05"));
  poner("DECLARACION", "FIRMA_MES", plat::Variant("1"));
  poner("DECLARACION", "FIRMA_ANO", plat::Variant("2004"));
  poner("DECLARACION", "FIRMA_LOC", plat::Variant("BILBO"));
  derivar();
  // The expected month is looked up in the same message table, where 137 serves month 1, so the
  // test does not depend on its wording.
  EXPECT_EQ(texto("DECLARACION", "FIRMA_FEC"), "BILBO 05 " + mensajes->strMensaje("137", "MEN", "E") + " 2004");
}

struct Caso {
  const char* nombre;
  const char* antes;
  const char* despues;
};

TEST_F(Valores, AddressTelephoneAndNif) {
  // The text before the bar goes to SIG and the rest to VIA: CL|MAYOR splits at position 2 into CL
  // and MAYOR. The slash is written even when both parts are empty.
  const Caso domicilios[] = {{"Both", "CL|MAYOR", "CL/MAYOR"}, {"Empty", "|", "/"}};
  for (const auto& c : domicilios) {
    SCOPED_TRACE(c.nombre);
    const std::string a = c.antes;
    poner("DECLARANTE", "SIG", plat::Variant(a.substr(0, a.find('|'))));
    poner("DECLARANTE", "VIA", plat::Variant(a.substr(a.find('|') + 1)));
    derivar();
    EXPECT_EQ(texto("DECLARANTE", "DOMI"), c.despues);
  }
  // TEL is rewritten in place: a number made up of zeros is blanked, and other text stays as
  // typed.
  const Caso telefonos[] = {{"Zeros", "000", ""}, {"Empty", "", ""}, {"Number", "944 12", "944 12"}};
  for (const auto& c : telefonos) {
    SCOPED_TRACE(c.nombre);
    poner("DECLARANTE", "TEL", plat::Variant(c.antes));
    derivar();
    EXPECT_EQ(texto("DECLARANTE", "TEL"), c.despues);
  }
  // Copied from the NIF that SetUp gave the declarant.
  EXPECT_EQ(texto("DECLARANTE", "NIF_ENT"), "12345678Z");
}

// The derivation overwrites the date it reads, so each property is set anew and checked after one
// pass; the others, already converted in earlier rounds, are not looked at. A bare year keeps both
// slashes, as 2004 becomes //2004, and a blank date stays as it was.
TEST_F(Valores, DatesTakeTheirPrintedForm) {
  const Caso casos[] = {{"Full", "20040315", "15/03/2004"}, {"Blank", "  ", "  "}, {"YearOnly", "2004", "//2004"}};
  for (const auto& c : casos)
    for (const char* p : {"INI_FECHA", "CESE_FECHA", "MOD_FECHA", "IVA_FECHA_INI_ES", "LIM_A30_FECHA",
                          "PJTE_FECHA_CIERRE"}) {
      SCOPED_TRACE(std::string(c.nombre) + " " + p);
      poner("DECLARACION", p, plat::Variant(c.antes));
      derivar();
      EXPECT_EQ(texto("DECLARACION", p), c.despues);
    }
  auto a1 = miembro("COLECCION_ACTIVIDADES", "ACTIVIDAD");
  // The second activity has no date and must stay empty while its neighbour is converted.
  auto a2 = miembro("COLECCION_ACTIVIDADES", "ACTIVIDAD");
  poner(a1, "ACTIVIDAD", "AE_INIACT_FECHA", plat::Variant("20031201"));
  derivar();
  EXPECT_EQ(texto(a1, "ACTIVIDAD", "AE_INIACT_FECHA"), "01/12/2003");
  EXPECT_EQ(texto(a2, "ACTIVIDAD", "AE_INIACT_FECHA"), "");
}

// The letter's case does not matter but a leading blank does: c marks ENT_COM_BIE, while a blank
// followed by C marks nothing.
TEST_F(Valores, EntityTypeMarksOneBox) {
  const struct {
    const char *nombre, *tipo, *marcada;
  } casos[] = {{"Lower", "c", "ENT_COM_BIE"}, {"S", "S", "ENT_SOC_CIV"}, {"O", "O", "ENT_OTRAS"},
               {"LeadingBlank", " C", ""}, {"Other", "X", ""}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Emptied first, so a mark left by the case before cannot pass for a new one.
    for (const char* p : {"ENT_COM_BIE", "ENT_SOC_CIV", "ENT_OTRAS"}) poner("DECLARACION", p, plat::Variant(""));
    poner("DECLARANTE", "TIPO_ENTIDAD", plat::Variant(c.tipo));
    derivar();
    // An empty marcada equals none of the names, so all three boxes are then expected blank.
    for (const char* p : {"ENT_COM_BIE", "ENT_SOC_CIV", "ENT_OTRAS"})
      EXPECT_EQ(texto("DECLARACION", p), std::string(p) == c.marcada ? "X" : "") << p;
  }
}

// Shares are divided by 100 in raw units of a ten-thousandth: 12345 becomes 123.45, that is, raw
// 123450000 becomes 1234500. Raw 5 and 15 come to 0.05 and 0.15 of a unit and drop to 0.
TEST_F(Valores, SharesAreScaledExactly) {
  const struct {
    const char* nombre;
    std::int64_t antes, despues;  // raw currency
  } casos[] = {{"Zero", 0, 0}, {"TwoDecimals", 12345 * 10000LL, 12345 * 100LL}, {"Fifty", 5000 * 10000LL, 50 * 10000LL},
               {"HalfToEven", 5, 0}, {"HalfToEvenUp", 15, 0}, {"Negative", -12345 * 10000LL, -12345 * 100LL}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The groups are rebuilt for each case, because the derivation scales the stored share in
    // place and would scale older members again.
    if (datos->Exists("COLECCION_SOCIOS")) datos->Remove("COLECCION_SOCIOS");
    if (datos->Exists("COLECCION_PARTICIPES")) datos->Remove("COLECCION_PARTICIPES");
    auto s = miembro("COLECCION_SOCIOS", "SOCIO");
    auto p = miembro("COLECCION_PARTICIPES", "PARTICIPE");
    poner(s, "SOCIO", "CUOTA_PAR", plat::Variant(plat::Currency::fromRaw(c.antes)));
    poner(p, "PARTICIPE", "CUOTA_PAR", plat::Variant(plat::Currency::fromRaw(c.antes)));
    EXPECT_TRUE(derivar());
    // Raw values are compared, so no rounding or formatting of text can hide a difference.
    EXPECT_EQ(s->Item("CUOTA_PAR").cur().raw, c.despues);
    EXPECT_EQ(p->Item("CUOTA_PAR").cur().raw, c.despues);
  }
}

// The answer is trimmed and its case ignored, so an s between blanks counts as yes. A yes or a no
// writes its own mark and leaves the opposite one untouched, hence the expected antes; an answer
// that is neither clears both.
TEST_F(Valores, ParticipantsAnswersBecomeMarks) {
  const struct {
    const char *nombre, *respuesta, *si, *no;
  } casos[] = {{"Yes", " s ", "X", "antes"}, {"No", "N", "antes", "X"}, {"Other", "X", "", ""}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    if (datos->Exists("COLECCION_PARTICIPES")) datos->Remove("COLECCION_PARTICIPES");
    auto p = miembro("COLECCION_PARTICIPES", "PARTICIPE");
    for (const char* base : {"EJER_EFEC", "PFC_IRPF"}) {
      const std::string b = base;
      poner(p, "PARTICIPE", b, plat::Variant(c.respuesta));
      poner(p, "PARTICIPE", b + "_SI", plat::Variant("antes"));
      poner(p, "PARTICIPE", b + "_NO", plat::Variant("antes"));
    }
    derivar();
    for (const char* base : {"EJER_EFEC", "PFC_IRPF"}) {
      const std::string b = base;
      EXPECT_EQ(texto(p, "PARTICIPE", b + "_SI"), c.si) << b;
      EXPECT_EQ(texto(p, "PARTICIPE", b + "_NO"), c.no) << b;
    }
  }
}

// Steps that need the declarant fail and make the result false, yet the date of another object is
// still converted.
TEST_F(Valores, AMissingObjectFailsItsStepAndTheRestStillRun) {
  datos->Remove("DECLARANTE");
  poner("DECLARACION", "INI_FECHA", plat::Variant("20040101"));
  EXPECT_FALSE(derivar());
  EXPECT_EQ(texto("DECLARACION", "INI_FECHA"), "01/01/2004");
  // Fatal, because the first box is read next; its title names the method that reported the
  // failure.
  ASSERT_FALSE(boxes().boxes().empty());
  EXPECT_EQ(boxes().boxes()[0].title, "booObtenerValoresImpresion");
}

}  // namespace
}  // namespace salida_test
