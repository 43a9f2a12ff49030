// The messages of both programs: the main program's table read through its
// message manager, the print module's MENSAJES.TXT and PAR_ENTRADA.TXT read
// by their own line rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/testing.h"
#include "platform/text.h"

#ifdef ORVANE_HAVE_DRAVEL
#include "messages/clsGestorMensajes.h"
#endif
#ifdef ORVANE_HAVE_TORMUND
#include "database/clsInterfazAlmacDAO36.h"
#endif

namespace {

std::string programDir() {
  const char* p = std::getenv("ORVANE_PROGRAM_DIR");
  return p ? plat::fromUtf8(p) : std::string();
}

std::string prnFile(const std::string& name) { return plat::fs::join(programDir(), "ZIVEDI/_PRN/" + name); }

const char kNbsp = '\xA0';

// Every (owner, number) a part of the main program asks for.
struct Owned {
  const char* owner;
  int from, to;
};
const Owned kMessages[] = {{"PAN", 1, 2},  {"PAN", 6, 24}, {"PAN", 27, 49}, {"CLS", 2, 7},
                           {"VAL", 7, 16}, {"CON", 1, 8}};

#ifdef ORVANE_HAVE_DRAVEL

class MainMessages : public plat::testing::Test {
 protected:
  void SetUp() override {
    plat::testing::Test::SetUp();
    std::string db = plat::fs::join(programDir(), "Orvane_BDL.MDB");
    ASSERT_TRUE(plat::fs::isFile(db)) << plat::toUtf8(db);
    // As start-up does: "CON" global and local.
    ASSERT_TRUE(plat::CBool(gestor.booInicializar(db, "CON", "CON")));
    ASSERT_EQ(plat::testing::boxLines(), std::vector<std::string>{});
  }
  clsGestorMensajes gestor;
};

TEST_F(MainMessages, EveryMessageAskedForHasBothTexts) {
  for (const auto& m : kMessages)
    for (int n = m.from; n <= m.to; ++n)
      for (const char* lang : {"C", "E"})
        EXPECT_FALSE(gestor.strMensaje(m.owner, n, lang).empty()) << m.owner << " " << n << " " << lang;
  // Neither a missing in-memory message (its warning box) nor a failed read.
  EXPECT_EQ(plat::testing::boxLines(), std::vector<std::string>{});
}

TEST_F(MainMessages, ContactsArePlaceholdersNotInventedNumbers) {
  for (int n = 1; n <= 8; ++n)
    for (const char* lang : {"C", "E"}) {
      std::string t = gestor.strMensaje("CON", n, lang);
      EXPECT_EQ(t.find_first_of("0123456789@"), std::string::npos) << n << " " << lang << ": " << t;
    }
}

TEST_F(MainMessages, TextsFollowedByAValueKeepTheirSeparatorAfterTrimming) {
  // The summary screen appends the section's description straight after PAN 19;
  // the manager trims blanks, so the separator is a no-break space.
  for (const char* lang : {"C", "E"}) {
    std::string t = gestor.strMensaje("PAN", 19, lang);
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.back(), kNbsp) << lang;
  }
  // The import appends the counts straight after PAN 45 and 46.
  for (int n : {45, 46})
    for (const char* lang : {"C", "E"}) {
      std::string t = gestor.strMensaje("PAN", n, lang);
      ASSERT_FALSE(t.empty());
      EXPECT_EQ(t.back(), kNbsp) << n << " " << lang;
    }
  // PAN 2 warns that the declarant's declarations go with it.
  EXPECT_NE(gestor.strMensaje("PAN", 2, "C").find("declaraciones"), std::string::npos);
}

TEST_F(MainMessages, TheOutsideActivitiesMessageNamesTheTerritoryAsItsWindowDoes) {
  // VAL 10 is shown over the list titled "... fuera del QRN" / "QRNtik kanpo ...".
  for (const char* lang : {"C", "E"}) {
    const std::string t = gestor.strMensaje("VAL", 10, lang);
    EXPECT_NE(t.find("QRN"), std::string::npos) << lang << ": " << t;
    EXPECT_EQ(t.find("Arreka"), std::string::npos) << lang << ": " << t;
  }
}

TEST_F(MainMessages, LegalFormsFitTheirProperty) {
  // The other census data screen writes PAN 30-39 into PJTE_FJ / PJEX_FJ,
  // which hold 40 characters: a longer text would be stored cut.
  for (int n = 30; n <= 39; ++n)
    for (const char* lang : {"C", "E"})
      EXPECT_LE(gestor.strMensaje("PAN", n, lang).size(), 40u) << n << " " << lang;
}

#endif  // ORVANE_HAVE_DRAVEL

#ifdef ORVANE_HAVE_TORMUND
// The import's own error text, as the "ERRORES" list start-up loads holds
// it: it appends a blank and the NIF, so the text ends without punctuation.
TEST(ErrorList, TheImportsErrorHasBothTextsWithoutFinalPunctuation) {
  plat::useBoxRecorder();
  plat::boxRecorder().clear();
  clsInterfazAlmacDAO36 db;
  ASSERT_TRUE(db.booConectar(plat::fs::join(programDir(), "Orvane_BDL.MDB"), false, true));
  auto listas = plat::Collection::create();
  ASSERT_TRUE(plat::CBool(db.booAgregarLista("ERRORES", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO",
                                             "LISTA_ERRORES", listas)));
  auto error = listas->ItemAs<plat::Collection>("ERRORES")->ItemAs<plat::Collection>("K_90");
  for (const char* item : {"DES_CAS", "DES_EUS"}) {
    std::string t = plat::CStr(error->Item(item));
    ASSERT_FALSE(t.empty()) << item;
    EXPECT_EQ(std::string(".:;, \xA0").find(t.back()), std::string::npos) << item;
  }
  db.CerrarBD();
  EXPECT_EQ(plat::testing::boxLines(), std::vector<std::string>{});
}
#endif

std::vector<std::string> lines(const std::string& path) {
  auto bytes = plat::fs::readFile(path);
  EXPECT_TRUE(bytes.has_value()) << plat::toUtf8(path);
  if (!bytes) return {};
  EXPECT_GE(bytes->size(), 2u);
  if (bytes->size() >= 2) {
    EXPECT_NE(bytes->substr(bytes->size() - 2), "\r\n") << "trailing line end";
  }
  return plat::Split(*bytes, "\r\n");
}

// Print-module codes and the type each is asked for under.
const std::vector<std::pair<const char*, const char*>> kPrintCodes = {
    {"229", "MEN"}, {"094", "MEN"}, {"050", "GRV"}, {"149", "MEN"}, {"114", "MEN"}, {"051", "GRV"},
    {"124", "GRV"}, {"150", "MEN"}, {"116", "MEN"}, {"117", "MEN"}, {"118", "MEN"}, {"119", "MEN"},
    {"121", "MEN"}, {"111", "MEN"}, {"098", "MEN"}, {"099", "MEN"}, {"095", "GRV"}, {"136", "GRV"},
    {"010", "GRV"}, {"028", "GRV"}, {"132", "GRV"}, {"004", "GRV"}, {"159", "GRV"}, {"183", "GRV"},
    {"184", "GRV"}, {"185", "GRV"}, {"160", "MEN"}, {"380", "MEN"}, {"381", "MEN"}};

TEST(PrintMessages, EveryLineHasFourFieldsAndEveryCodeBothTexts) {
  std::map<std::string, std::vector<std::string>> table;  // "K_" code "_" type -> fields
  for (const auto& line : lines(prnFile("MENSAJES.TXT"))) {
    // Split at every "|", nothing trimmed: a blank line or a fifth field stops the load.
    auto f = plat::Split(line, "|");
    ASSERT_EQ(f.size(), 4u) << plat::toUtf8(line);
    std::string key = "K_" + plat::UCase(plat::Trim(f[0])) + "_" + plat::UCase(plat::Trim(f[1]));
    EXPECT_TRUE(table.emplace(key, f).second) << key;
  }
  auto need = kPrintCodes;
  for (int m = 137; m <= 148; ++m) need.emplace_back(nullptr, "MEN");
  int month = 137;
  for (const auto& [c, type] : need) {
    std::string code = c ? c : std::to_string(month++);
    auto it = table.find("K_" + code + "_" + type);
    ASSERT_NE(it, table.end()) << code << " " << type;
    EXPECT_FALSE(plat::Trim(it->second[2]).empty()) << code;
    EXPECT_FALSE(plat::Trim(it->second[3]).empty()) << code;
  }
  // Entries that glue a detail straight after the text keep a visible separator.
  for (const char* code : {"050", "095", "136", "010", "028", "149", "159", "184"})
    EXPECT_EQ(table.at(std::string("K_") + code + (std::string(code) == "149" ? "_MEN" : "_GRV"))[2].back(),
              kNbsp)
        << code;
}

TEST(PrintParameters, DefinitionsBindWhatTheMainProgramWrites) {
  struct Want {
    const char* name;
    const char* key;
  };
  const Want want[] = {{"F_DATOS", "FICHERODATOS"},         {"F_ERRORES", "FICHEROERRORES"},
                       {"COP_INT", "COPIASINTERESADO"},     {"COP_ADM", "COPIASADMINISTRACION"},
                       {"IMPRESORA", "IMPRESORA"},          {"IDIOMA", "IDIOMA"},
                       {"TIPO_CARACTERES", nullptr}};
  std::map<std::string, std::vector<std::string>> defs;
  std::set<std::string> orders;
  for (const auto& line : lines(prnFile("PAR_ENTRADA.TXT"))) {
    if (plat::Trim(line).empty()) continue;
    auto f = plat::Split(line, "|");
    ASSERT_EQ(f.size(), 9u) << plat::toUtf8(line);
    for (auto& x : f) x = plat::Trim(x);
    EXPECT_TRUE(defs.emplace(plat::UCase(f[4]), f).second) << f[4];
    EXPECT_TRUE(orders.insert(f[5]).second) << f[5];
  }
  for (const auto& w : want) {
    auto it = defs.find(w.name);
    ASSERT_NE(it, defs.end()) << w.name;
    const auto& f = it->second;
    if (w.key) {
      EXPECT_EQ(f[2], "Parametros") << w.name;
      EXPECT_EQ(f[3], w.key) << w.name;
    }
    // One copy count may be 0, so a count is never both numeric and required.
    if (plat::UCase(f[1]) == "NUM") {
      EXPECT_NE(f[0], "S") << w.name;
    }
  }
  EXPECT_EQ(plat::UCase(defs.at("IMPRESORA")[7]), "$(PRINTER)");
  EXPECT_EQ(defs.at("IDIOMA")[7], "C");
  // The main program writes ANSI text; "ASCII" would convert every data line from OEM.
  EXPECT_NE(plat::UCase(defs.at("TIPO_CARACTERES")[7]), "ASCII");
  EXPECT_EQ(defs.at("F_DATOS")[0], "S");
  EXPECT_EQ(defs.at("F_ERRORES")[0], "S");
}

}  // namespace
