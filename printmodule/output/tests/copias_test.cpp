// The copies: documents, their order and titles, the copy values, sheet 6,
// the progress, failure propagation, the copy counts and the sheet check.
#include <gtest/gtest.h>

#include "output/clsImprimir.h"
#include "platform/files.h"
#include "platform/pageprinter.h"
#include "platform/text.h"
#include "salida.h"

namespace salida_test {
namespace {

using Doc = plat::RecordingPagePrinter::Document;

// Prints whole declarations into the page recorder and looks at what was recorded. The helper
// imprimir sets the two copy counts and runs a new clsImprimir; the others reduce the recorded
// documents to names, page counts and items. The recorder is shared and keeps adding, so a test
// that prints more than once clears it, and resets the entries or the progress when it checks
// those.
class Copias : public Salida {
 protected:
  bool imprimir(const std::string& adm = "1", const std::string& inte = "1") {
    // The first pair spells out its type because the loop takes the element type from it; braces
    // alone would not tell.
    for (const auto& [k, v] : {std::pair<std::string, std::string>{"COP_ADM", adm}, {"COP_INT", inte}}) {
      // Taken out before it is added, so a later call in the same test replaces the count of the
      // call before.
      parametros->colValoresParametro()->Remove(k);
      parametros->colValoresParametro()->Add(plat::Variant(v), k);
    }
    clsImprimir i;
    preparar(i);
    return i.booImprimirDeclaracion036();
  }
  static std::vector<std::string> nombres(const std::vector<Doc>& d) {
    std::vector<std::string> out;
    for (const auto& x : d) out.push_back(x.name);
    return out;
  }
  static std::vector<size_t> paginas(const std::vector<Doc>& d) {
    std::vector<size_t> out;
    for (const auto& x : d) out.push_back(x.pages.size());
    return out;
  }
  // For a picture the item's text is the path of its file, so the flag decides whether a text or a
  // path is being looked for.
  static bool tiene(const plat::RecordingPagePrinter::Page& p, const std::string& texto, bool imagen = false) {
    for (const auto& i : p.items)
      if (i.picture == imagen && plat::Trim(i.text) == texto) return true;
    return false;
  }
  // Counted from the raw calls and not from the documents, since a document ended without pages
  // leaves a call but no document in the list.
  static long enddocs() {
    long n = 0;
    for (const auto& c : plat::pageRecorder().calls()) n += c == "enddoc";
    return n;
  }
  std::string mensaje(const char* c) { return mensajes->strMensaje(c, "MEN", "C"); }
  // The names end in a blank, and they are compared whole, so the blank counts.
  const std::string adm = "Mod.036 - Administración ";
  const std::string inte = "Mod.036 - Interesado ";
};

TEST_F(Copias, DocumentsTitlesAndProgress) {
  const struct {
    const char *nombre, *adm, *inte;
    // Each administration copy is a document of its own, while all the copies of the interested
    // party share one. So 2 and 1 give three documents, and 0 and 3 give a single one.
    std::vector<std::string> documentos;
    long finales;
  } casos[] = {{"TwoAndOne", "2", "1", {adm, adm, inte}, 3},
               {"NoneAndThree", "0", "3", {inte}, 1},
               {"OneAndNone", "1", "0", {adm}, 2}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    plat::pageRecorder().clear();
    progreso->curProgreso(plat::Currency{});
    EXPECT_TRUE(imprimir(c.adm, c.inte));
    const auto d = plat::pageRecorder().documents();
    EXPECT_EQ(nombres(d), c.documentos);
    // Sheets 1, 2, 3 and 8 of each copy: no sheet 6, no annex.
    std::vector<size_t> esperadas;
    // Four pages for an administration copy; for the interested party four times its copies, so
    // three copies make one document of 12 pages.
    for (const auto& n : c.documentos)
      esperadas.push_back(n == adm ? 4 : 4 * static_cast<size_t>(plat::CLng(plat::Variant(c.inte))));
    EXPECT_EQ(paginas(d), esperadas);
    EXPECT_EQ(enddocs(), c.finales) << "the interested party's document is ended even when empty";
    // Printing is worth 30 points in all, whatever the number of copies.
    EXPECT_EQ(progreso->curProgreso().raw, 300000);
  }
  EXPECT_TRUE(codigos().empty());
}

TEST_F(Copias, CopyValuesSheet6AndTheAnnexes) {
  const std::string picture = tmp.file("CODIGO.BMP");
  plat::fs::writeFile(picture, hojaBMP(50, 20));
  poner("OTROS", "PDF_BMP_01", plat::Variant(picture));
  // This value brings in sheet 6 and the partner brings in sheet 4. With 1, 2, 3 and 8 that makes
  // the six pages expected.
  poner("DECLARACION", "MOD_SOL_ALT_BAJ", plat::Variant("X"));
  poner(miembro("COLECCION_SOCIOS", "SOCIO"), "SOCIO", "NIF", plat::Variant("S1"));
  ASSERT_TRUE(imprimir("1", "1"));
  const auto d = plat::pageRecorder().documents();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(paginas(d), (std::vector<size_t>{6, 6}));
  const auto& a = d[0].pages[0];
  EXPECT_TRUE(tiene(a, mensaje("380")));
  // The barcode belongs to the administration's copy and the notice to the interested party's;
  // each document is checked for its own and for the absence of the other's.
  EXPECT_TRUE(tiene(a, picture, true));
  EXPECT_FALSE(tiene(a, mensaje("160")));
  const auto& i = d[1].pages[0];
  EXPECT_TRUE(tiene(i, mensaje("381")));
  EXPECT_TRUE(tiene(i, mensaje("160")));
  EXPECT_FALSE(tiene(i, picture, true));
  // The names of the barcode pictures are blank in the data once the run is over, so a second run
  // cannot pick them up from here.
  EXPECT_EQ(texto("OTROS", "PDF_BMP_01"), "");
  EXPECT_EQ(texto("OTROS", "PDF_BMP_02"), "");
  // Sheet 4 after 3: the partner at the fourth page.
  EXPECT_TRUE(tiene(d[0].pages[3], "S1"));
}

TEST_F(Copias, ASheetOutOfRangePrintsNothing) {
  clsImprimir i;
  preparar(i);
  // The sheets go from 1 to 9. A number outside is answered with true and no document, and so is
  // not a failure.
  for (std::int16_t n : {0, 10, -1}) EXPECT_TRUE(i.booImprimirHojasModelo036(n, true)) << n;
  EXPECT_TRUE(plat::pageRecorder().documents().empty());
}

// Sound behaviour: a sheet that cannot print is reported, with the Part's
// rules for the rest of its copy and the other copies.
TEST_F(Copias, AFailedSheetEndsItsCopyAndIsReported) {
  const struct {
    const char* nombre;
    const char* contador;  // a picture field on sheet 2 naming this value
    std::vector<std::string> documentos;
    // The interested party's two copies lie in one document and each stops at sheet 2, which makes
    // 2 + 2 pages. Both copies are tried although the first one failed, hence two entries.
    std::vector<size_t> paginas;  // the failed sheet's page is begun
    size_t entradas;
    // A failure in the administration's copies keeps the interested party's from starting, and the
    // progress stays at 15 of the 30 points.
    long progreso;
  } casos[] = {
      // The copy label as a picture fails both administration copies at sheet 2.
      {"Administration", "500", {adm, adm}, {2, 2}, 2, 150000},
      // The notice is blank on the administration's copies.
      {"InterestedParty", "501", {adm, adm, inte}, {4, 4, 4}, 2, 300000},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    plat::pageRecorder().clear();
    entradas->Clear();
    progreso->curProgreso(plat::Currency{});
    std::string def = defImp();
    // Must match a line of the definitions to the letter, line end included; the new field is
    // inserted right after it, so a changed definition needs a changed mark here.
    const std::string marca = "C@3602@1000@1000@@349@@@T@I@N@DECLARANTE@NIF@9@NIF@N\r\n";
    def.insert(def.find(marca) + marca.size(),
               std::string("C@3602@3000@1000@@") + c.contador + "@@@B@I@N@OTROS@X@80@Imagen@N\r\n");
    definiciones(def);
    EXPECT_FALSE(imprimir("2", "2"));
    const auto d = plat::pageRecorder().documents();
    EXPECT_EQ(nombres(d), c.documentos);
    EXPECT_EQ(paginas(d), c.paginas);
    ASSERT_EQ(codigos(), std::vector<std::string>(c.entradas, "173"));
    EXPECT_NE(descripciones()[0].find(", hoja 02: "), std::string::npos) << descripciones()[0];
    EXPECT_EQ(progreso->curProgreso().raw, c.progreso);
  }
}

// Sound behaviour: counts that print nothing, or not what was asked, are reported.
TEST_F(Copias, CopyCountsThatPrintNothingAreReported) {
  const struct {
    // One zero is a valid count, as the document test shows with 0 and 3; two zeros print nothing
    // and are refused.
    const char *nombre, *adm, *inte;
  } casos[] = {{"Negative", "-1", "1"}, {"Fraction", "1", "1.5"}, {"NotANumber", "dos", "1"},
               {"Empty", "", "1"},      {"BothZero", "0", "0"},   {"TooLarge", "40000", "1"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    plat::pageRecorder().clear();
    entradas->Clear();
    EXPECT_FALSE(imprimir(c.adm, c.inte));
    EXPECT_TRUE(plat::pageRecorder().calls().empty());
    ASSERT_EQ(codigos(), std::vector<std::string>{"174"});
    // The entry quotes the administration's count as it was given, even when the other one is at
    // fault, as with 1.5.
    EXPECT_NE(descripciones()[0].find(std::string("COP_ADM '") + c.adm + "'"), std::string::npos);
  }
}

// Sound behaviour: sheets that cannot all print are found before the first.
TEST_F(Copias, TheNineSheetsAreCheckedBeforeTheFirstDocument) {
  // Cuts from the page line of sheet 5 up to that of sheet 6, so the page goes together with its
  // fields. The pages must stand in this order in the definitions.
  const std::string sinHoja5 = [] {
    std::string s = defImp();
    const size_t a = s.find("P@3605@"), b = s.find("P@3606@");
    return s.erase(a, b - a);
  }();
  const struct {
    const char* nombre;
    std::string definiciones;
    std::string fondo;
    const char* falta;
  } casos[] = {{"PageMissing", sinHoja5, hojaBMP(), "3605"}, {"BackgroundUnreadable", defImp(), "no es un BMP", "3601"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    plat::pageRecorder().clear();
    entradas->Clear();
    definiciones(c.definiciones);
    // Both the definitions and the background are written in each case, so neither case depends on
    // what the other left behind.
    plat::fs::writeFile(plat::fs::join(carpeta, "_WMF/HOJA.BMP"), c.fondo);
    EXPECT_FALSE(imprimir());
    // This declaration has no participant and would not print sheet 5, yet its absence stops the
    // whole run before a single printer call.
    EXPECT_TRUE(plat::pageRecorder().calls().empty());
    ASSERT_EQ(codigos(), std::vector<std::string>{"173"});
    EXPECT_NE(descripciones()[0].find(c.falta), std::string::npos) << descripciones()[0];
  }
}

}  // namespace
}  // namespace salida_test
