// The Jet reader on a real Jet 3 file: every table, system tables included,
// value by value against what mdbtools' own export lists, under the C locale
// and under a Spanish one; damaged copies give a clear error.
#include "mdb/jet.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <functional>
#include <set>

#include "jet_fixture.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "platform/text.h"

namespace {

using plat::jet::Kind;

}  // namespace

namespace plat::jet {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in Kind's own namespace.
// The names are indexed by the enumerator's value and must keep the enum's order.
void PrintTo(Kind k, std::ostream* os) {
  static const char* const kNombres[] = {"Text",    "Memo",     "Integer", "Floating", "Currency",
                                         "Decimal", "DateTime", "Boolean", "Binary"};
  *os << kNombres[static_cast<int>(k)];
}
}  // namespace plat::jet

namespace {

// Upper case, because the result is compared as text with mdb-export's. The loop takes unsigned
// char so that a byte such as 0xff indexes 15 and 15, not a negative place.
std::string Hex(const std::string& bytes) {
  static const char* d = "0123456789ABCDEF";
  std::string h;
  for (unsigned char c : bytes) {
    h += d[c >> 4];
    h += d[c & 15];
  }
  return h;
}

// from_chars ignores the locale, and the whole text must be used up: "1,5" stops at the comma and
// fails instead of passing as 1.
double Numero(const std::string& s) {
  double v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  EXPECT_TRUE(r.ec == std::errc() && r.ptr == s.data() + s.size()) << "not a number with '.': " << s;
  return v;
}

// Our value against mdb-export's field of the same place: numbers as
// numbers, dates with the time mdb-export always writes, yes/no by truth,
// binary as the hexadecimal it writes; NULL and "" both as nothing.
void Comparar(Kind kind, const plat::jet::Value& ours, const std::optional<std::string>& theirs) {
  if (!ours || ours->empty()) {
    EXPECT_FALSE(theirs) << "ours is " << (ours ? "empty" : "NULL") << ", mdb-export lists " << theirs.value_or("");
    return;
  }
  // Leaves only this function when it fails; the caller goes on with the row's next column.
  ASSERT_TRUE(theirs) << "mdb-export lists nothing where we read " << *ours;
  switch (kind) {
    case Kind::Integer:
    case Kind::Floating:
    case Kind::Currency:
    case Kind::Decimal:
      // Compared as doubles because the two sides may write one number differently, such as 1.5
      // and 1.50.
      EXPECT_EQ(Numero(*ours), Numero(*theirs)) << *ours << " / " << *theirs;
      break;
    case Kind::Boolean:
      EXPECT_EQ(*ours == "-1", *theirs == "1") << *ours << " / " << *theirs;
      break;
    case Kind::DateTime:
      // dateText leaves out a midnight time, so a ten-character date gets it back: 1997-05-01
      // becomes 1997-05-01 00:00:00.
      EXPECT_EQ(ours->size() == 10 ? *ours + " 00:00:00" : *ours, *theirs);
      break;
    case Kind::Binary:
      EXPECT_EQ(Hex(*ours), *theirs);
      break;
    case Kind::Text:
    case Kind::Memo:
      EXPECT_EQ(*ours, *theirs);
      break;
  }
}

class JetLectura : public plat::testing::Test, public ::testing::WithParamInterface<const char*> {};

// Reads each table through columns() and rows() and walks mdb-export's list of it in step, so
// names, row order and values must all agree. The parameter is the process locale; an empty one
// leaves the locale as it is.
TEST_P(JetLectura, EveryTableHoldsWhatMdbtoolsExports) {
  jet_test::LocaleDelProceso locale(GetParam());
  ASSERT_TRUE(locale.ok()) << "the locale " << GetParam() << " is not installed (tools/install-deps makes it)";
  // Without a decimal comma the Spanish run would prove nothing about numbers that follow the
  // locale.
  if (*GetParam()) {
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  }
  JET_TOOLS_OR_SKIP();
  JET_FIXTURE_OR_SKIP(mdb, tmp, "testodbc.mdb");
  // Taken before the file is opened, to show at the end that reading changed no byte.
  const std::string antes = plat::fs::readFile(mdb).value_or("");

  auto f = plat::jet::File::open(mdb);
  EXPECT_EQ(f->tables(), jet_test::TablasSegunMdbtools(mdb, false));
  ASSERT_FALSE(f->tables().empty());
  // The system tables hold kinds the user table lacks: dates, 16-bit
  // numbers, yes/no, binary and OLE values (their memo values are empty).
  std::set<Kind> vistos;
  // The names come from mdb-tables because File::tables() lists user tables only, while columns()
  // and rows() accept system ones too.
  for (const std::string& tabla : jet_test::TablasSegunMdbtools(mdb, true)) {
    SCOPED_TRACE(tabla);
    const auto cols = f->columns(tabla);
    const auto exportada = jet_test::ExportarSegunMdbtools(mdb, tabla);
    std::vector<std::string> nombres;
    for (const auto& c : cols) nombres.push_back(c.name);
    EXPECT_EQ(nombres, exportada.columnas);
    size_t n = 0;
    // A failed ASSERT in here leaves only the callback: rows() goes on calling it, and n stays
    // where it was.
    f->rows(tabla, [&](const plat::jet::Row& fila) {
      SCOPED_TRACE("row " + std::to_string(n + 1));
      ASSERT_LT(n, exportada.filas.size());
      ASSERT_EQ(fila.size(), cols.size());
      ASSERT_EQ(exportada.filas[n].size(), cols.size());
      for (size_t c = 0; c < cols.size(); ++c) {
        SCOPED_TRACE(cols[c].name);
        Comparar(cols[c].kind, fila[c], exportada.filas[n][c]);
        // Counts a kind only once a value of it has been read, so a column that is NULL throughout
        // does not pass for coverage.
        if (fila[c]) vistos.insert(cols[c].kind);
      }
      ++n;
    });
    EXPECT_EQ(n, exportada.filas.size());
  }
  EXPECT_EQ(vistos, (std::set<Kind>{Kind::Text, Kind::Integer, Kind::DateTime, Kind::Boolean, Kind::Binary}));
  // The user table's kinds, as mdb-schema names them.
  std::vector<std::pair<std::string, Kind>> kinds;
  // The catalogue spells this table FPdev; the lookup ignores case.
  for (const auto& c : f->columns("fpdev")) kinds.emplace_back(c.name, c.kind);
  EXPECT_EQ(kinds, (std::vector<std::pair<std::string, Kind>>{
                       {"id", Kind::Integer}, {"UserName", Kind::Text}, {"InstEmail", Kind::Text}}));
  // Closes the database first, so the comparison also covers anything done on closing. The
  // fallbacks differ, "" before and "?" now, so a file unreadable both times still fails.
  f.reset();
  EXPECT_EQ(plat::fs::readFile(mdb).value_or("?"), antes);
}

INSTANTIATE_TEST_SUITE_P(Locales, JetLectura, ::testing::Values("", "es_ES.UTF-8"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           // Test names cannot hold the '.' and '-' of es_ES.UTF-8.
                           return *i.param ? std::string("es_ES") : std::string("C");
                         });

// ---------------------------------------------------------------- damaged

struct Danado {
  // Becomes part of the test's name, so letters, digits and underscores only.
  const char* caso;
  // Makes the damaged file from the good file's bytes (empty: no file).
  std::function<std::optional<std::string>(const std::string&)> hacer;
  // The text between the path and the final period of the message, matched exactly.
  const char* motivo;
};

// Names the row in CTest, not its bytes.
void PrintTo(const Danado& d, std::ostream* os) { *os << d.caso; }

// Overwrites one 2048-byte page, counted from 0: page 18 is bytes 36864 to 38911. A page past the
// end changes nothing.
std::string Pagina(std::string b, size_t pagina, char relleno) {
  for (size_t i = pagina * 2048; i < (pagina + 1) * 2048 && i < b.size(); ++i) b[i] = relleno;
  return b;
}

class JetDanado : public plat::testing::Test, public ::testing::WithParamInterface<Danado> {};

// Damage may show on opening, in a table's definition or only in its rows, so the test goes
// through all three. Whichever step fails first must give the expected message and number.
TEST_P(JetDanado, GivesAClearErrorAndNoCrash) {
  JET_FIXTURE_OR_SKIP(bueno, tmp, "bueno.mdb");
  const std::string ruta = tmp.file("danado.mdb");
  // With nullopt no file is written, which is the Missing case.
  if (auto bytes = GetParam().hacer(plat::fs::readFile(bueno).value_or(""))) {
    ASSERT_TRUE(plat::fs::writeFile(ruta, *bytes));
  }
  const long numero = plat::testing::errorOf([&] {
    try {
      auto f = plat::jet::File::open(ruta);
      for (const auto& t : f->tables()) {
        f->columns(t);
        f->rows(t, [](const plat::jet::Row&) {});
      }
    } catch (const plat::Error& e) {
      EXPECT_EQ(e.description(),
                "No se puede leer la base de datos Access/Jet '" + ruta + "': " + GetParam().motivo + ".");
      // Thrown again so that errorOf sees the error; the catch is there only to check its text. If
      // nothing is thrown that check never runs, and the number below has to tell.
      throw;
    }
  });
  EXPECT_EQ(numero, plat::jet::err::kUnreadable);
}

// The cuts move forward so that each gets past an earlier failure: 30000 loses catalogue page 18,
// 50000 keeps it but loses the long value on page 36, and 79872 is 39 * 2048, just before the rows
// of FPdev. In the circular chain the 526-byte row gives 522 bytes after its link, short of 2000,
// so the same page is asked for again. A length of 0x3fffffff, the largest that fits its 30 bits,
// is refused before the chain is followed.
INSTANTIATE_TEST_SUITE_P(
    Casos, JetDanado,
    ::testing::Values(
        Danado{"Missing", [](const std::string&) { return std::nullopt; }, "el archivo no existe"},
        Danado{"NotJet", [](const std::string&) { return std::string(4096, 'x'); }, "no es un archivo Access/Jet"},
        Danado{"HeaderOnly", [](const std::string& b) { return b.substr(0, 2048); }, "su catálogo no se puede leer"},
        Danado{"CutInTheCatalogue", [](const std::string& b) { return b.substr(0, 30000); },
               "su catálogo no se puede leer"},
        Danado{"CutInALongValue", [](const std::string& b) { return b.substr(0, 50000); },
               "un valor largo de la tabla 'MSysObjects' está incompleto"},
        Danado{"CutInATableDefinition", [](const std::string& b) { return b.substr(0, 75000); },
               "la definición de la tabla 'FPdev' no se puede leer"},
        Danado{"CutInTheRows", [](const std::string& b) { return b.substr(0, 79872); },
               "la tabla 'FPdev' cuenta 8 filas y solo se han podido leer 0"},
        Danado{"GarbledCatalogue", [](const std::string& b) { return Pagina(b, 18, '\x5a'); },
               "su catálogo no se puede leer"},
        Danado{"LongValueChainPointsBack", [](const std::string& b) { return jet_test::CadenaCircular(b, 2000); },
               "un valor largo de la tabla 'MSysObjects' vuelve a una página ya leída"},
        Danado{"LongValueLongerThanTheFile", [](const std::string& b) { return jet_test::CadenaCircular(b, 0x3fffffff); },
               "un valor largo de la tabla 'MSysObjects' es más largo que el archivo"},
        Danado{"GarbledRows", [](const std::string& b) { return Pagina(b, 39, '\xff'); },
               "la tabla 'FPdev' cuenta 8 filas y solo se han podido leer 0"}),
    [](const ::testing::TestParamInfo<Danado>& i) { return std::string(i.param.caso); });

}  // namespace
