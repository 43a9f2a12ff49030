// The barcode payload: records, their order and conditions, the box tables
// and their filters, the operations table, the derived values, the OEM bytes,
// the progress, and a record that would not be whole.
#include <gtest/gtest.h>

#include <set>

#include "core/FuncGenerales.h"
#include "objects/clsgestorObjetos.h"
#include "output/clsFicheroPDF.h"
#include "platform/files.h"
#include "platform/text.h"
#include "progress/clsGestorProgreso.h"
#include "records/procesador.h"
#include "salida.h"

namespace salida_test {
namespace {

// Runs the payload builder against data that the tests change step by step. A test puts values and
// members in with poner and miembro, calls construir, then reads the lines through tipos and
// campo. The data, the entries and the progress belong to the fixture and carry over from one
// construir to the next in the same test, so cases in a loop must overwrite or clear what the case
// before left.
class Carga : public Salida {
 protected:
  // The payload's lines; the build's answer in `ok`.
  std::vector<std::string> construir() {
    // A new builder object each time, so a second build in one test starts from the fixture's data
    // and not from the first object's own state.
    clsFicheroPDF f;
    preparar(f);
    auto mac = plat::Collection::create();
    auto lineas = plat::Collection::create();
    // The lines are returned whatever the answer is, so a test of a failure can still see which
    // records were built.
    ok = f.booObtenerColRegsPDF_036(mac, lineas);
    std::vector<std::string> out;
    for (const auto& e : *lineas) out.push_back(plat::CStr(e.item));
    return out;
  }
  // The kind is the first four characters of a line. Comparing the whole list checks presence,
  // number and order of the records at once.
  static std::vector<std::string> tipos(const std::vector<std::string>& l) {
    std::vector<std::string> out;
    for (const auto& x : l) out.push_back(x.substr(0, 4));
    return out;
  }
  // A field of the first line of a record.
  std::string campo(const std::vector<std::string>& l, const std::string& registro, const std::string& nombre,
                    size_t cual = 0) {
    // The count goes down only on lines of the wanted kind, because && stops before it on the
    // others. With cual 1 the first R005 takes it to 0 and the second R005 is the one read.
    for (const auto& x : l)
      if (x.compare(0, 4, registro) == 0 && cual-- == 0)
        return pdf036->strFTO_ExtraerCampo(x, nombre, "", 0, registro);
    // This marks the test as failed but does not stop it; the caller goes on with an empty field.
    ADD_FAILURE() << "no " << registro;
    return {};
  }
  // The payload formats with one text replaced.
  void formatos(const std::string& de, const std::string& a) {
    // Each call starts from the installed file, so replacements of two calls do not add up. A file
    // that cannot be read gives an empty text, which the next check reports.
    std::string f = plat::fs::readFile(plat::fs::join(instalado(), "_PRN/F_PDF_036.TXT")).value_or("");
    // The ASSERT leaves this helper and not the test that called it, so the caller's later checks
    // still run on the old formats.
    ASSERT_NE(f.find(de), std::string::npos) << de;
    // The search goes on after the inserted text, so a replacement that contains the searched text
    // is not replaced again.
    for (size_t i = f.find(de); i != std::string::npos; i = f.find(de, i + a.size())) f.replace(i, de.size(), a);
    // The changed formats go to a temporary copy; the installed file stays as it is for the other
    // tests.
    const std::string ruta = tmp.file("F_PDF_036.TXT");
    plat::fs::writeFile(ruta, f);
    ASSERT_TRUE(pdf036->booFormatos_Cargar(ruta));
  }
  // Holds the answer of the latest construir; a test that builds twice must check it before the
  // second build.
  bool ok = false;
};

TEST_F(Carga, RecordsInOrderWithAndWithoutEachGroup) {
  auto base = construir();
  EXPECT_TRUE(ok);
  EXPECT_EQ(tipos(base), (std::vector<std::string>{"R000"}));

  // The members are added in another order than their records come out: partners first here, yet
  // R003 of the participant stands before the two R004 of the partners. The order belongs to the
  // builder and not to the data.
  miembro("COLECCION_SOCIOS", "SOCIO");
  miembro("COLECCION_SOCIOS", "SOCIO");
  miembro("COLECCION_ACTIVIDADES", "ACTIVIDAD");
  miembro("COLECCION_ENTIDADES", "ENTIDAD");
  miembro("COLECCION_PARTICIPES", "PARTICIPE");
  poner("DECLARACION", "EXP_EJ_ANT", plat::Variant(plat::Currency::fromUnits(1500)));
  poner("DECLARACION", "G_PAIS_01", plat::Variant("S"));
  poner("DECLARACION", "MOD_SOL_ALT_BAJ", plat::Variant("X"));
  poner("DECLARACION", "NUMCTA", plat::Variant("1234567890"));
  poner("OTROS", "PER_DAT_CENS", plat::Variant("R07"));
  poner("DECLARACION", "PFTE_VIA", plat::Variant("NUEVA"));
  const auto l = construir();
  EXPECT_TRUE(ok);
  EXPECT_EQ(tipos(l), (std::vector<std::string>{"R000", "R001", "R002", "R003", "R004", "R004", "R005", "R006",
                                                "R007", "R008", "R009"}));
  // Each kind of member is put under its singular key while its records are built; the keys must
  // be gone afterwards, or a later step would find a leftover member.
  for (const char* clave : {"PARTICIPE", "SOCIO", "ACTIVIDAD", "ENTIDAD"}) EXPECT_FALSE(datos->Exists(clave)) << clave;
  // Raw values carry four decimals, so 200000 is 20 points: ten record builders, R000 to R009, in
  // each of the two builds. The builders without data in the first build count too.
  EXPECT_EQ(progreso->curProgreso().raw, 200000) << "one point a builder, twice";
  EXPECT_TRUE(boxes().boxes().empty());
}

TEST_F(Carga, BoxTablesKeepTheirKindsAndDropBoxesAbove9000) {
  poner("DECLARACION", "EXP_EJ_ANT", plat::Variant(plat::Currency::fromRaw(123456)));  // 12,3456
  poner("DECLARACION", "G_PAIS_01", plat::Variant("S"));
  poner("DECLARACION", "INI_FECHA", plat::Variant("01/02/2004"));
  poner("DECLARACION", "MOD_SOL_ALT_BAJ", plat::Variant("X"));
  const auto l = construir();
  ASSERT_TRUE(ok);
  ASSERT_EQ(tipos(l), (std::vector<std::string>{"R000", "R001", "R002", "R007"}));
  // Every box of the text table is a text box of at most 9000, one row each.
  const std::string r001 = l[1];
  // The number of rows comes from the loaded format, so the loop follows a format whose table
  // grows or shrinks.
  const std::int32_t filas = pdf036->lngNumFilasTabla("R001", "TABLA_PARTIDAS_STR");
  std::set<std::string> vistas;
  for (std::int16_t i = 1; i <= filas; ++i) {
    const std::string p = plat::Trim(pdf036->strFTO_ExtraerCampo(r001, "PARTIDA", "TABLA_PARTIDAS_STR", i, "R001"));
    // Rows without a box are skipped and do not end the loop, so a box after a gap is still
    // checked.
    if (p.empty() || plat::Val(p) == 0) continue;
    std::string o, prop;
    // The box number is taken back to its object and property, and the kind is asked of the object
    // manager, so the check does not lean on the filter being tested.
    ASSERT_TRUE(objetos->booObtenerObjetoyPropiedadPorPartida(plat::CLng(plat::Variant(p)), o, prop)) << p;
    EXPECT_EQ(objetos->strTipoMemoria(o, prop), "STR") << prop;
    EXPECT_LE(plat::Val(p), 9000);
    vistas.insert(p);
  }
  // Without this the loop would also pass on a table whose rows are all blank.
  EXPECT_FALSE(vistas.empty());
  ASSERT_EQ(tipos(l)[2], "R002");
  // The amount in cents, two decimals rounded.
  EXPECT_EQ(pdf036->strFTO_ExtraerCampo(l[2], "PARTIDA", "TABLA_PARTIDAS_NUM", 1, "R002"), "0075");
  // The raw 123456 is 12,3456, rounded to 12,35 and written as 1235 cents: a sign and fifteen
  // digits, filled with zeros on the left.
  EXPECT_EQ(pdf036->strFTO_ExtraerCampo(l[2], "VALOR", "TABLA_PARTIDAS_NUM", 1, "R002"), "+000000000001235");
}

// Calls the table builder directly, without the record around it, to see the flag that tells
// whether there is any operation and the rows themselves.
TEST_F(Carga, OperationsTable) {
  clsFicheroPDF f;
  preparar(f);
  const struct {
    const char* nombre;
    const char *slim, *des, *rev;
    bool con;
    // The three columns joined, a blank for an empty one. The first holds the letter as given, the
    // second D and the third V when their mark is set, so N, X, X gives NDV.
    const char* fila;
  } casos[] = {{"None", "", "", "", false, "   "}, {"Yes", "S", "", "", true, "S  "},
               {"DestinationOnly", "", "X", "", true, " D "}, {"RevocationOnly", "", "", "X", true, "  V"},
               {"All", "N", "X", "X", true, "NDV"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    // All three values are written in every case, blanks included, because the data keeps what the
    // case before put there.
    poner("DECLARACION", "G_PAIS_03", plat::Variant(c.slim));
    poner("DECLARACION", "G_PAIS_03_DES", plat::Variant(c.des));
    poner("DECLARACION", "G_PAIS_03_REV", plat::Variant(c.rev));
    auto t = plat::Collection::create();
    bool con = false;
    ASSERT_TRUE(f.booObtenerTablaPartidasOPE(plat::asCollection(datos->Item("DECLARACION")), t, con));
    EXPECT_EQ(con, c.con);
    // The table has its 14 rows even when no operation is set; the flag, not the count, tells that
    // it is empty.
    ASSERT_EQ(t->Count(), 14);
    auto fila = plat::asCollection(t->Item("K_10003"));
    EXPECT_EQ(plat::CStr(fila->Item("OPE_SLIM")) + plat::CStr(fila->Item("OPE_DESTINO")) +
                  plat::CStr(fila->Item("OPE_REVOCACION")),
              c.fila);
    // The first row by position is another one than the row found by key. Its blank shows that the
    // value went to its own row and did not spread over the table.
    EXPECT_EQ(plat::CStr(plat::asCollection(t->Item(1L))->Item("OPE_SLIM")), " ");
  }
}

TEST_F(Carga, ConditionsOfR007ToR009) {
  const struct {
    const char* nombre;
    // Properties of DECLARACION and the values they take; the rest of the data stays empty, so the
    // kinds expected besides R000 come from these alone.
    std::vector<std::pair<std::string, std::string>> valores;
    std::vector<std::string> tipos;
  } casos[] = {
      {"OptionWithoutOperations", {{"RG_IVA_OPC_SUJ", "S"}}, {"R000", "R001"}},
      {"AccountOfZeros", {{"NUMCTA", "0000000000"}}, {"R000"}},
      {"Account", {{"NUMCTA", "0000000001"}}, {"R000", "R008"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    for (const auto& [p, v] : c.valores) poner("DECLARACION", p, plat::Variant(v));
    EXPECT_EQ(tipos(construir()), c.tipos);
    // The values are blanked, not removed, so the next case also relies on a blank giving no
    // record.
    for (const auto& [p, v] : c.valores) poner("DECLARACION", p, plat::Variant(""));
  }
  const struct {
    // Only S is written, as O; N, X and an empty option all leave the field blank.
    const char *nombre, *opcion, *escrito;
  } opciones[] = {{"S", "S", "O"}, {"N", "N", ""}, {"X", "X", ""}, {"Empty", "", ""}};
  // An operation makes R007 come out whatever the option is, so the field can be read in all four
  // cases. The option alone gives no R007, as the first table shows.
  poner("DECLARACION", "G_PAIS_01", plat::Variant("N"));
  for (const auto& o : opciones) {
    SCOPED_TRACE(o.nombre);
    poner("DECLARACION", "RG_IVA_OPC_SUJ", plat::Variant(o.opcion));
    const auto l = construir();
    EXPECT_EQ(plat::Trim(campo(l, "R007", "RG_IVA_OPC_SUJ")), o.escrito);
  }
}

TEST_F(Carga, OtherCensusDataByRecordKind) {
  const struct {
    const char *nombre, *tipo;
    // Whether R009 is expected as the last line; without a kind of person there is no such record.
    bool linea;
    const char *persona, *via, *pais;
  } casos[] = {{"Natural", "R07", true, "F", "PF VIA", ""}, {"Legal", "R08", true, "J", "PJ VIA", ""},
               {"NonResident", "R09", true, "N", "EX DOMI", "FRANCIA"}, {"None", "", false, "", "", ""}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    // OTROS is made anew for each case, since the build writes its derived values there. Otherwise
    // the case without a kind could still find the person, street and country of the non-resident
    // before it.
    datos->Remove("OTROS");
    FuncGenerales::booAgregarObjeto(*objetos, "OTROS", datos);
    poner("OTROS", "PER_DAT_CENS", plat::Variant(c.tipo));
    // The addresses of all three kinds are filled in every case, so the street expected shows
    // which one the kind selected, and not merely which one had a value.
    poner("DECLARACION", "PFTE_VIA", plat::Variant("PF VIA"));
    poner("DECLARACION", "PFTE_CPO", plat::Variant("01001"));
    poner("DECLARACION", "PJTE_VIA", plat::Variant("PJ VIA"));
    poner("DECLARACION", "PJTE_FECHA_CIERRE", plat::Variant("31/12/2004"));
    poner("DECLARACION", "PJEX_DOMI", plat::Variant("EX DOMI"));
    poner("DECLARACION", "PJEX_PAIS", plat::Variant("FRANCIA"));
    const auto l = construir();
    EXPECT_TRUE(ok);
    EXPECT_EQ(tipos(l).back() == "R009", c.linea);
    EXPECT_EQ(texto("OTROS", "TIPO_PER"), c.persona);
    EXPECT_EQ(texto("OTROS", "VIA"), c.via);
    EXPECT_EQ(texto("OTROS", "PAIS"), c.pais);
    if (std::string(c.tipo) == "R07") {
      // The postcode is carried as text: its leading zero must survive.
      EXPECT_EQ(plat::Trim(campo(l, "R009", "OTR_CPO")), "01001");
    }
    if (std::string(c.tipo) == "R08") {
      EXPECT_EQ(texto("OTROS", "FECHA_CIERRE"), "31122004");
    }
  }
}

TEST_F(Carga, DerivedValuesOfTheDeclaration) {
  const struct {
    const char* nombre;
    std::int64_t porcentaje;  // raw
    const char* epi;
    // Hundredths, with a half going to the even neighbour: raw 123450 is 12,3450 or 1234,5
    // hundredths and gives 1234, while raw 123550 is 1235,5 and gives 1236.
    std::int32_t porc;
    // The first character of the code and what follows it: 165600 splits into 1 and 65600, and a
    // code of one character leaves no rest.
    const char *seccion, *resto;
  } casos[] = {{"HalfDown", 123450, "165600", 1234, "1", "65600"}, {"HalfUp", 123550, "2", 1236, "2", ""},
               {"BlankCodeKeepsTheRest", 0, "", 0, "", ""}};
  // The data is not reset between cases, so their order counts: the blank code comes after the
  // code 2, which has already left an empty rest.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    poner("DECLARACION", "IVA_PORC_PROV_DED", plat::Variant(plat::Currency::fromRaw(c.porcentaje)));
    poner("DECLARACION", "EPI_COD", plat::Variant(c.epi));
    poner("DECLARACION", "INI_FECHA", plat::Variant("15/03/2004"));
    // The returned lines are not needed here; the build is run for the derived values it leaves in
    // OTROS.
    construir();
    EXPECT_EQ(valor("OTROS", "PDF_PORC_PROV").lng(), c.porc);
    EXPECT_EQ(texto("OTROS", "PDF_EPI_SECCION"), c.seccion);
    EXPECT_EQ(texto("OTROS", "PDF_EPI_RESTO"), c.resto);
    EXPECT_EQ(texto("OTROS", "PDF_FECHA_INI_ACT"), "15032004");
  }
  EXPECT_EQ(salida_pdf::strFechaPDF(" 15/03/2004 "), "15032004");
  EXPECT_EQ(salida_pdf::strFechaPDF(""), "");
  // The results fit a cut by position and not a split at the slashes: characters 1 and 2, 4 and 5,
  // and from 7 on. Here that is "1/", then "/3", then nothing. A date must therefore come with
  // two-digit day and month.
  EXPECT_EQ(salida_pdf::strFechaPDF("1/2/3"), "1//3");
  EXPECT_EQ(salida_pdf::strFechaPDF("1/2"), "1/");
}

TEST_F(Carga, DerivedValuesOfTheMembers) {
  auto p = miembro("COLECCION_PARTICIPES", "PARTICIPE");
  // Two kinds of entity are marked at once, and a single letter, B, is expected in the
  // participant's record.
  poner("DECLARACION", "ENT_COM_BIE", plat::Variant("X"));
  poner("DECLARACION", "ENT_OTRAS", plat::Variant("X"));
  poner(p, "PARTICIPE", "EDS_OPC", plat::Variant("X"));
  // Option and revocation are both marked for the same scheme; the field has room for one answer,
  // and the option's O is expected.
  poner(p, "PARTICIPE", "EDS_REV", plat::Variant("X"));
  poner(p, "PARTICIPE", "EO_REV", plat::Variant("X"));
  poner(p, "PARTICIPE", "RS_REN", plat::Variant("X"));
  poner(p, "PARTICIPE", "CUOTA_PAR", plat::Variant(plat::Currency::fromRaw(333300)));
  auto s = miembro("COLECCION_SOCIOS", "SOCIO");
  // The same raw 123450 that gives 1234 in IVA_PORC_PROV_DED must give 1235 here: 1234,5 goes up
  // for a partner's share. The two derivations round differently, so one rounding helper cannot
  // serve both.
  poner(s, "SOCIO", "CUOTA_PAR", plat::Variant(plat::Currency::fromRaw(123450)));
  auto a = miembro("COLECCION_ACTIVIDADES", "ACTIVIDAD");
  poner(a, "ACTIVIDAD", "AE_EPI", plat::Variant("165600"));
  poner(a, "ACTIVIDAD", "AE_NUM", plat::Variant("12"));
  poner(a, "ACTIVIDAD", "AE_INIACT_FECHA", plat::Variant("01/12/2003"));
  auto l = construir();
  ASSERT_TRUE(ok);
  EXPECT_EQ(plat::Trim(campo(l, "R003", "OTR_PDF_DATOS_PARTICIPE")), "B");
  EXPECT_EQ(plat::Trim(campo(l, "R003", "OTR_PDF_ESTIMACION_DIRECTA")), "O");
  EXPECT_EQ(plat::Trim(campo(l, "R003", "OTR_PDF_ESTIMACION_MODULOS")), "V");
  EXPECT_EQ(plat::Trim(campo(l, "R003", "OTR_PDF_ESTIMACION_SIMPLIFICADO")), "R");
  EXPECT_EQ(plat::Trim(campo(l, "R003", "OTR_PDF_ESTIMACION_AGRICULTURA")), "");
  EXPECT_EQ(plat::Trim(campo(l, "R003", "OTR_PDF_PARTICIPE_CUOTA_PART")), "3333");
  EXPECT_EQ(plat::Trim(campo(l, "R004", "OTR_PDF_SOCIO_CUOTA_PART")), "1235");
  // A numeric street number is filled with zeros to five digits. One with letters is left as it
  // was written, as the second build below shows with "C/ 3".
  EXPECT_EQ(campo(l, "R005", "OTR_PDF_AE_NUM"), "00012");
  EXPECT_EQ(campo(l, "R005", "OTR_PDF_FECHA_INI_ACT_ECO"), "01122003");
  EXPECT_EQ(campo(l, "R005", "OTR_PDF_AE_EPI_SECCION"), "1");
  EXPECT_EQ(campo(l, "R005", "OTR_PDF_AE_EPI_RESTO"), "65600");
  // A share of zero prints as a blank field and not as a 0.
  poner(s, "SOCIO", "CUOTA_PAR", plat::Variant(plat::Currency{}));
  poner(a, "ACTIVIDAD", "AE_NUM", plat::Variant("C/ 3"));
  l = construir();
  EXPECT_EQ(plat::Trim(campo(l, "R004", "OTR_PDF_SOCIO_CUOTA_PART")), "");
  EXPECT_EQ(plat::Trim(campo(l, "R005", "OTR_PDF_AE_NUM")), "C/ 3");
}

// Sound behaviour: a blank activity code prints no rest of the one before.
TEST_F(Carga, ABlankCodeTakesNoRestFromTheMemberBefore) {
  auto a1 = miembro("COLECCION_ACTIVIDADES", "ACTIVIDAD");
  // This member's code stays blank, so whatever stood in its rest could only come from the member
  // before it. The second entity below is there for the same reason.
  auto a2 = miembro("COLECCION_ACTIVIDADES", "ACTIVIDAD");
  poner(a1, "ACTIVIDAD", "AE_EPI", plat::Variant("165600"));
  auto e1 = miembro("COLECCION_ENTIDADES", "ENTIDAD");
  auto e2 = miembro("COLECCION_ENTIDADES", "ENTIDAD");
  poner(e1, "ENTIDAD", "ENT_EPIGRAFE", plat::Variant("286300"));
  const auto l = construir();
  ASSERT_TRUE(ok);
  EXPECT_EQ(campo(l, "R005", "OTR_PDF_AE_EPI_RESTO", 0), "65600");
  EXPECT_EQ(plat::Trim(campo(l, "R005", "OTR_PDF_AE_EPI_RESTO", 1)), "");
  EXPECT_EQ(campo(l, "R006", "OTR_PDF_ENT_EPI_RESTO", 0), "86300");
  EXPECT_EQ(plat::Trim(campo(l, "R006", "OTR_PDF_ENT_EPI_RESTO", 1)), "");
  EXPECT_TRUE(entradas->Count() == 0);
}

TEST_F(Carga, LinesAreInTheOemCodePage) {
  poner("DECLARANTE", "NOM", plat::Variant("IBAÑEZ MUÑOZ"));
  const auto l = construir();
  ASSERT_TRUE(ok);
  // The literal is cut after the first escape because the E that follows is a hexadecimal digit
  // and would be read as part of it. The O after the second one is not, so no cut is needed there.
  EXPECT_NE(l[0].find("IBA\xA5" "EZ MU\xA5OZ"), std::string::npos);
  // D1 is the same letter in the Windows code page; finding it would mean that a text had not been
  // converted.
  EXPECT_EQ(l[0].find('\xD1'), std::string::npos);
}

// Sound behaviour: a record that would not be whole fails with its entry.
TEST_F(Carga, ARecordThatWouldNotBeWholeFailsWithItsEntry) {
  miembro("COLECCION_SOCIOS", "SOCIO");
  auto a = miembro("COLECCION_ACTIVIDADES", "ACTIVIDAD");
  miembro("COLECCION_ACTIVIDADES", "ACTIVIDAD");
  // A value too wide for its field.
  poner("DECLARACION", "IVA_PORC_PROV_DED", plat::Variant(plat::Currency::fromUnits(1000)));
  // A numeric street number longer than its property: the derivation fails.
  poner(a, "ACTIVIDAD", "AE_NUM", plat::Variant("123456"));
  auto l = construir();
  EXPECT_FALSE(ok);
  // R000 is missing for the value too wide and R005 for the street number. The second activity has
  // nothing wrong, yet it gets no record either: the first failing member ends the builder of its
  // kind.
  EXPECT_EQ(tipos(l), (std::vector<std::string>{"R002", "R004"})) << "later builders still run";
  ASSERT_EQ(codigos(), (std::vector<std::string>{"171", "171"}));
  EXPECT_NE(descripciones()[0].find("R000"), std::string::npos) << descripciones()[0];
  // The entry names the record, the member's key and its position, counted from 1.
  EXPECT_NE(descripciones()[1].find("R005 ACTIVIDAD 1"), std::string::npos) << descripciones()[1];
  // Eight points of the ten: the two builders that failed add nothing.
  EXPECT_EQ(progreso->curProgreso().raw, 80000);
  // The member's key must be taken out on the way of failure as well.
  for (const char* clave : {"SOCIO", "ACTIVIDAD"}) EXPECT_FALSE(datos->Exists(clave)) << clave;
}

TEST_F(Carga, AFormatMissingOrATableTooLongFailsItsRecord) {
  const struct {
    // The text replaced in the formats, its replacement, and the record that must then be missing.
    // The first case leaves R008 without a format; the second cuts the amounts table from 13 rows
    // to 1.
    const char *nombre, *de, *a, *registro;
  } casos[] = {{"MissingFormat", "R008|", "X008|", "R008"},
               {"TableTooLong", "TABLA_PARTIDAS_NUM|13|", "TABLA_PARTIDAS_NUM|1|", "R002"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    entradas->Clear();
    formatos(c.de, c.a);
    // Both cases get an account and two amounts, so R008 and R002 are both called for and only the
    // damaged one may fail. Two amounts are the fewest that overflow a table of one row.
    poner("DECLARACION", "NUMCTA", plat::Variant("1234567890"));
    poner("DECLARACION", "EXP_EJ_ANT", plat::Variant(plat::Currency::fromUnits(1)));
    poner("DECLARACION", "EXP_EJ_ACT", plat::Variant(plat::Currency::fromUnits(2)));
    const auto l = construir();
    EXPECT_FALSE(ok);
    // The record must be absent altogether; a table with the rows that fit and the rest dropped
    // would not do.
    for (const auto& t : tipos(l)) EXPECT_NE(t, c.registro);
    ASSERT_EQ(codigos(), std::vector<std::string>{"171"});
    EXPECT_EQ(descripciones()[0].find(c.registro) != std::string::npos, true) << descripciones()[0];
  }
}

}  // namespace
}  // namespace salida_test
