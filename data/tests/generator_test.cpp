// The generator refuses what would give a wrong data tree and names the
// place, so the build stops there.
#include "datagen.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/testing.h"

namespace {

// Real UTF-8 bytes, as the source tables hold them.
std::string u(const char8_t* s) { return reinterpret_cast<const char*>(s); }

class GeneratorTest : public plat::testing::Test {
 protected:
  // The description of the failure, or "" when the call succeeded.
  template <class F>
  static std::string failure(F&& f) {
    try {
      f();
    } catch (const plat::Error& e) {
      return e.description();
    }
    return "";
  }
};

TEST_F(GeneratorTest, TablesAreReadAsWindows1252) {
  std::string path = tmp.write("T.tsv", u(u8"A\tB\n€ñ\tÿ‰\n"));
  auto t = datagen::readTable(path);
  ASSERT_EQ(t.rows.size(), 1u);
  EXPECT_EQ(t.rows[0][0], "\x80\xF1");
  EXPECT_EQ(t.rows[0][1], "\xFF\x89");
}

TEST_F(GeneratorTest, RefusesTablesThatWouldBeMisread) {
  struct Case {
    std::string content;
    const char* where;  // the place the message must name
    const char* what;
  } cases[] = {
      {u(u8"A\tB\nx\tĀ\n"), "T.tsv:2", "U+0100"},           // outside the code page
      {u(u8"A\tB\nx\ty\nz\n"), "T.tsv:3", "1 columnas"},     // a short row
      {u(u8"A\tB\nx\ty\tw\n"), "T.tsv:2", "3 columnas"},     // a long row
      {u(u8"A\tB\nx\ty\rz\n"), "T.tsv:2", "retorno"},        // a CR inside a line
      {"A\tB\nx\t\xC3\n", "T.tsv:2", "UTF-8"},             // broken UTF-8
      {"", "T.tsv", "cabecera"},
  };
  for (const auto& c : cases) {
    std::string path = tmp.write("T.tsv", c.content);
    std::string msg = failure([&] { datagen::readTable(path); });
    EXPECT_NE(msg.find(c.where), std::string::npos) << msg;
    EXPECT_NE(msg.find(c.what), std::string::npos) << msg;
  }
}

TEST_F(GeneratorTest, PrintFilesAreJoinedWithoutATrailingLineAndRefuseTheSeparator) {
  datagen::Table t;
  t.file = "X.tsv";
  t.header = {"A", "B"};
  t.rows = {{"1", "uno"}, {"2", ""}};
  t.lines = {2, 3};
  EXPECT_EQ(datagen::printFileText(t), "1|uno\r\n2|");
  t.rows[1][1] = "a|b";
  EXPECT_NE(failure([&] { datagen::printFileText(t); }).find("X.tsv:3"), std::string::npos);
}

// A model with a row per case; each must be refused with its line.
TEST_F(GeneratorTest, RefusesModelsTheObjectManagerWouldNotLoad) {
  const std::string header =
      "OBJETO\tCAMPO\tDES_CAS\tDES_EUS\tTIPO\tOBLIGATORIO\tVAL_DEF\tNUM\tTAG\tCONTADOR\tPARTIDA\tSUBPARTIDA\t"
      "TIPO_DATO\tDECIMALES\tTIPO_EXT\tLON_EXT\tTIPO_SAL\tLON_SAL\tADMITE_NEG\tCONTADOR_ALTERNATIVO\tMODALIDAD\t"
      "AMBITO\tIMP_TIPO\tIMP_OBLIGATORIO\tIMP_VAL_DEF\tIMP_TAG\tIMP_TIPO_DATO\n";
  auto line = [](const std::string& campo, const std::string& tipo, const std::string& num,
                 const std::string& box, const std::string& ambito = "PI") {
    return "D\t" + campo + "\tc\te\t" + tipo + "\tN\t\t" + num + "\t\t1\t" + box +
           "\t\tTEXTO\t\t\t0\t\t0\tN\t0\t\t" + ambito + "\t\t\t\t\t\n";
  };
  struct Case {
    std::string rows;
    const char* what;
  } cases[] = {
      {line("A", "STR", "1", "7") + line("B", "STR", "1", "7"), "partida 7 repetida"},
      {line("A", "TXT", "1", ""), "tipo de memoria"},
      {line("A", "STR", "", ""), "NUM"},
      {line("A", "STR", "1", "x"), "PARTIDA"},
      {line("A", "STR", "1", "", "X"), "AMBITO"},
      {line("A", "STR", "1", "") + line("A", "STR", "1", ""), "repetida"},
  };
  for (const auto& c : cases) {
    std::string path = tmp.write("OBJETOS.tsv", header + c.rows);
    std::string msg = failure([&] {
      datagen::Model main, print;
      datagen::readModel(path, main, print);
      datagen::checkModel(main, path);
      datagen::checkModel(print, path);
    });
    EXPECT_NE(msg.find(c.what), std::string::npos) << msg;
    EXPECT_NE(msg.find("OBJETOS.tsv:"), std::string::npos) << msg;
  }
}

TEST_F(GeneratorTest, OverridesApplyToThePrintModelOnly) {
  std::string path = tmp.write(
      "OBJETOS.tsv",
      "OBJETO\tCAMPO\tDES_CAS\tDES_EUS\tTIPO\tOBLIGATORIO\tVAL_DEF\tNUM\tTAG\tCONTADOR\tPARTIDA\tSUBPARTIDA\t"
      "TIPO_DATO\tDECIMALES\tTIPO_EXT\tLON_EXT\tTIPO_SAL\tLON_SAL\tADMITE_NEG\tCONTADOR_ALTERNATIVO\tMODALIDAD\t"
      "AMBITO\tIMP_TIPO\tIMP_OBLIGATORIO\tIMP_VAL_DEF\tIMP_TAG\tIMP_TIPO_DATO\n"
      "D\tA\tc\te\tSTR\tS\tN\t5\tX\t1\t\t\tTEXTO\t\t\t0\t\t0\tN\t0\t\tPI\tLNG\tN\t~\tSI_NO\tENTERO\n"
      "D\tB\tc\te\tSTR\tN\t\t5\t\t2\t\t\tTEXTO\t\t\t0\t\t0\tN\t0\t\tI\t\t\t\t\t\n"
      "D\tC\tc\te\tSTR\tN\t\t5\t\t0\t\t\tTEXTO\t\t\t0\t\t0\tN\t0\t\tP\t\t\t\t\t\n");
  datagen::Model main, print;
  datagen::readModel(path, main, print);
  ASSERT_EQ(main.props["D"].size(), 2u);
  ASSERT_EQ(print.props["D"].size(), 2u);
  const auto* m = main.find("D", "A");
  const auto* p = print.find("D", "A");
  EXPECT_EQ((*m)["TIPO"], "STR");
  EXPECT_EQ((*m)["VAL_DEF"], "N");
  EXPECT_EQ((*p)["TIPO"], "LNG");
  EXPECT_EQ((*p)["OBLIGATORIO"], "N");
  EXPECT_EQ((*p)["VAL_DEF"], "");
  EXPECT_EQ((*p)["TAG"], "SI_NO");
  EXPECT_EQ((*p)["TIPO_DATO"], "ENTERO");
  EXPECT_EQ((*main.find("D", "C"))["ORDEN"], "2");
  EXPECT_EQ((*print.find("D", "B"))["ORDEN"], "2");
  EXPECT_EQ(main.find("D", "B"), nullptr);
}

TEST_F(GeneratorTest, FormatCountersComeFromTheModel) {
  datagen::Model print;
  datagen::Property a;
  a.cells = {{"CAMPO", "NIF"}, {"CONTADOR", "42"}};
  datagen::Property b;
  b.cells = {{"CAMPO", "SIN"}, {"CONTADOR", "0"}};
  print.objects = {"DECLARANTE"};
  print.props["DECLARANTE"] = {a, b};
  datagen::Table t;
  t.file = "F.tsv";
  t.header = {"FOR_NOM", "CPO_CON", "CPO_NOM", "CPO_OBJ", "CPO_PRO"};
  t.rows = {{"R05", "-", "TIPO_REG", "", ""}, {"R05", "", "NIF", "DECLARANTE", "NIF"}};
  t.lines = {2, 3};
  datagen::resolveCounters(t, print);
  EXPECT_EQ(t.rows[0][1], "-");
  EXPECT_EQ(t.rows[1][1], "42");
  for (const char* prop : {"SIN", "NADA"}) {
    t.rows[1] = {"R05", "", "X", "DECLARANTE", prop};
    EXPECT_NE(failure([&] { datagen::resolveCounters(t, print); }).find("F.tsv:3"), std::string::npos) << prop;
  }
}

}  // namespace

#if defined(ORVANE_DATA_SOURCE_DIR)
// A sheet with one element each: refused with its line, so no DEF_IMP.TXT
// places a value where it would be cut, hidden or printed wrong.
TEST_F(GeneratorTest, RefusesSheetElementsThatWouldPrintWrong) {
  datagen::Model main, print;
  datagen::readModel(plat::fs::join(plat::fromUtf8(ORVANE_DATA_SOURCE_DIR), "model/OBJETOS.tsv"), main, print);
  const std::string cols =
      "ELEMENTO\tX\tY\tANCHO\tALTO\tOBJETO\tPROPIEDAD\tLONGITUD\tROTULO\tANCHO_ROTULO\tDES_CAS\tDES_EUS\n";
  std::string folder = tmp.path();
  tmp.write("HOJAS.tsv", "PAGINA\tVITAL\tCAMPOS\tDES_CAS\tDES_EUS\n3601\tS\tFIJO\tHoja\tOrria\n");
  tmp.write("CABECERA.tsv", cols);
  struct Case {
    const char* row;
    const char* what;
  } cases[] = {
      {"CASILLA\t400\t2000\t300\t270\tDECLARACION\tMARCA_QRN\t\tA\t\t\t", "_SI y _NO"},     // a tick
      {"CASILLA\t400\t2000\t2400\t270\tDECLARACION\tEXP_EJ_ANT\t10\tA\t\t\t", "necesita 23"},  // an amount cut
      {"CASILLA\t400\t2000\t500\t270\tDECLARANTE\tNIF\t\tA\t\t\t", "no alcanza"},             // a frame too narrow
      {"CASILLA\t400\t2000\t1100\t150\tDECLARANTE\tNIF\t\tA\t\t\t", "no alcanza"},            // and too low
      {"CASILLA\t100\t2000\t1100\t270\tDECLARANTE\tNIF\t\tA\t\t\t", "margen"},                // within 6 mm
      {"CASILLA\t400\t16500\t1100\t270\tDECLARANTE\tNIF\t\tA\t\t\t", "margen"},
      {"MIEMBRO\t400\t2000\t1100\t270\tSOCIO\tNIF\t\tA\t\t\t", "no va en esta hoja"},        // a member off its annex
      {"CASILLA\t400\t2000\t1100\t270\tOTROS\tPDF_BMP_01\t\tA\t\t\t", "BARRAS"},              // a picture as text
      {"CASILLA\t400\t2000\t1100\t270\tDECLARANTE\tNADA\t\tA\t\t\t", "no existe"},
      {"CUADRO\t400\t2000\t1100\t270\t\t\t\t\t\t\t", "desconocido"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    tmp.write("3601.tsv", cols + c.row + "\n");
    std::string msg = failure([&] { datagen::readSheets(folder, print); });
    EXPECT_NE(msg.find("3601.tsv:2"), std::string::npos) << msg;
    EXPECT_NE(msg.find(c.what), std::string::npos) << msg;
  }
  // The same frame, wide enough, is taken.
  tmp.write("3601.tsv", cols + "CASILLA\t400\t2000\t1100\t270\tDECLARANTE\tNIF\t\tA\t\t\t\n");
  EXPECT_EQ(failure([&] { datagen::readSheets(folder, print); }), "");
}
#endif
