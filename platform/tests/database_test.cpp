#include "platform/database.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "platform/text.h"

namespace {

using plat::db::Database;

class Db : public plat::testing::Test {
 protected:
  // A new empty database file (an empty file is an empty SQLite database).
  std::string newDb(const std::string& name = "Orvane_BDE.MDB") { return tmp.write(name, ""); }

  std::unique_ptr<Database> openRw(const std::string& path) { return Database::open(path, false, false); }

  long errorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const plat::Error& e) {
      lastText = e.description();
      return e.number();
    }
    return 0;
  }
  std::string lastText;
};

std::vector<std::string> column(plat::db::Recordset r, long c = 0) {
  std::vector<std::string> out;
  for (; !r.eof(); r.moveNext()) out.push_back(r.text(c));
  return out;
}

TEST_F(Db, OpeningNeverCreatesAndRefusesForeignFiles) {
  std::string missing = tmp.file("NADA.MDB");
  EXPECT_EQ(errorOf([&] { Database::open(missing, false, false); }), plat::db::err::kFileNotFound);
  EXPECT_FALSE(plat::fs::exists(missing));

  std::string jet("\x00\x01\x00\x00Standard Jet DB\x00\x01\x00\x00\x00", 24);
  std::string ace("\x00\x01\x00\x00Standard ACE DB\x00\x02\x00\x00\x00", 24);
  for (const auto& head : {jet, ace}) {
    std::string f = tmp.write("OLD.MDB", head + std::string(2000, '\x55'));
    EXPECT_EQ(errorOf([&] { Database::open(f, false, true); }), plat::db::err::kUnrecognisedFormat);
    EXPECT_EQ(lastText, "Formato de base de datos Access/Jet no admitido");
  }
  std::string garbage = tmp.write("BASURA.MDB", std::string(4096, 'x'));
  EXPECT_EQ(errorOf([&] { Database::open(garbage, false, false); }), plat::db::err::kUnrecognisedFormat);
  EXPECT_EQ(errorOf([&] { Database::open(garbage, false, true); }), plat::db::err::kUnrecognisedFormat);
}

TEST_F(Db, NamesAreFoundWithoutRegardToCase) {
  newDb("Orvane_BDL.MDB");
  auto d = openRw(tmp.file("ORVANE_bdl.mdb"));
  d->execute("CREATE TABLE Lista_Meses (CODIGO TEXT COLLATE JET NOT NULL PRIMARY KEY, TXT_CAS TEXT COLLATE JET)");
  d->execute("CREATE VIEW VMeses AS SELECT CODIGO, TXT_CAS AS Texto FROM Lista_Meses");
  EXPECT_TRUE(d->hasTable("LISTA_MESES"));
  EXPECT_FALSE(d->hasTable("VMESES"));
  EXPECT_TRUE(d->hasView("vmeses"));
  EXPECT_FALSE(d->hasView("LISTA_MESES"));
  EXPECT_EQ(d->columnsOf("lista_meses"), (std::vector<std::string>{"CODIGO", "TXT_CAS"}));
  EXPECT_EQ(d->columnsOf("VMESES"), (std::vector<std::string>{"CODIGO", "Texto"}));
  EXPECT_FALSE(d->columnsOf("OTRA").has_value());
  auto r = d->query("SELECT * FROM vmeses");
  EXPECT_EQ(r.columnIndex("TEXTO"), 1);
  EXPECT_EQ(r.columnIndex("NADA"), -1);
}

struct OpenCase {
  bool firstExclusive, firstReadOnly, secondExclusive, secondReadOnly, secondOpens;
};

class DbOpenModes : public Db, public ::testing::WithParamInterface<OpenCase> {};

// Within one process, and from another process, the same rules hold, and
// they hold for every way to the file: a link to it, a linked folder.
TEST_P(DbOpenModes, ExclusiveReallyExcludes) {
  const OpenCase c = GetParam();
  std::string f = newDb();
  std::filesystem::create_symlink(plat::fs::native(f), plat::fs::native(tmp.file("ENLACE.MDB")));
  std::filesystem::create_directory_symlink(plat::fs::native(tmp.path()), plat::fs::native(tmp.file("carpeta")));
  auto first = Database::open(f, c.firstExclusive, c.firstReadOnly);
  for (const std::string& second : {f, tmp.file("ENLACE.MDB"), tmp.file("carpeta/Orvane_BDE.MDB")}) {
    SCOPED_TRACE(second);
    EXPECT_EQ(errorOf([&] { Database::open(second, c.secondExclusive, c.secondReadOnly); }) == 0, c.secondOpens);
    if (!c.secondOpens) {
      EXPECT_EQ(errorOf([&] { Database::open(second, c.secondExclusive, c.secondReadOnly); }),
                plat::db::err::kFileInUse);
    }

    pid_t pid = fork();
    if (pid == 0) {
      bool opened = true;
      try {
        Database::open(second, c.secondExclusive, c.secondReadOnly);
      } catch (...) {
        opened = false;
      }
      _exit(opened ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status) == 0, c.secondOpens);
  }

  first.reset();
  EXPECT_NO_THROW(Database::open(f, true, false));  // free again once closed
  struct stat st {};
  ASSERT_EQ(::stat(plat::fs::native(f + "-lock").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // a private folder's: the owner's alone
}

INSTANTIATE_TEST_SUITE_P(Modes, DbOpenModes,
                         ::testing::Values(OpenCase{false, false, false, false, true},
                                           OpenCase{false, true, false, false, true},
                                           OpenCase{false, false, false, true, true},
                                           OpenCase{false, false, true, false, false},
                                           OpenCase{false, true, true, false, false},
                                           OpenCase{true, false, false, false, false},
                                           OpenCase{true, false, false, true, false},
                                           OpenCase{true, false, true, false, false}));

TEST_F(Db, ReadOnlyOpenInReadOnlyFolderGoesOnWithoutLock) {
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  std::string f = newDb();
  openRw(f)->execute("CREATE TABLE T (A TEXT COLLATE JET)");
  plat::fs::removeFile(f + "-lock");
  ASSERT_EQ(::chmod(plat::fs::native(tmp.path()).c_str(), 0555), 0);
  long e = errorOf([&] { Database::open(f, false, true)->query("SELECT * FROM T"); });
  ::chmod(plat::fs::native(tmp.path()).c_str(), 0755);
  EXPECT_EQ(e, 0) << lastText;
}

// A program folder the user may not write: the open names the permission,
// in the user's language, not the missing lock file the system answered last.
// Root may write anywhere, so there the open runs in a child as "nobody".
std::string OpenInAFolderNotWritable(const std::string& folder, const std::string& file) {
  ::chmod(plat::fs::native(folder).c_str(), 0555);
  int out[2];
  if (::pipe(out) != 0) return "no pipe";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(out[0]);
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    std::string text = "opened";
    try {
      Database::open(file, false, false);
    } catch (const plat::Error& e) {
      text = std::to_string(e.number()) + " " + e.description();
    }
    (void)!::write(out[1], text.data(), text.size());
    ::_exit(0);
  }
  ::close(out[1]);
  std::string text;
  char buf[512];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::chmod(plat::fs::native(folder).c_str(), 0755);
  return text;
}

TEST_F(Db, AReadOnlyFolderIsNamedAsSuch) {
  plat::testing::TempDir carpeta;
  ::chmod(plat::fs::native(carpeta.path()).c_str(), 0755);
  const std::string f = carpeta.write("Orvane_BDE.MDB", "");
  ::chmod(plat::fs::native(f).c_str(), 0666);
  const std::string prefijo = "70 No se puede crear el archivo de bloqueo de '" + f + "': ";
  EXPECT_EQ(OpenInAFolderNotWritable(carpeta.path(), f), prefijo + "Permiso denegado.");
  plat::setBoxLanguage("E");
  EXPECT_EQ(OpenInAFolderNotWritable(carpeta.path(), f), prefijo + "Baimena ukatu da.");
}

// The engine's own entry points, found in the engine the layer loaded (the
// tests link only the layer).
template <class F>
F engine(const char* name) {
  void* f = ::dlsym(RTLD_DEFAULT, name);
  if (!f) throw std::runtime_error(std::string("no ") + name);
  return reinterpret_cast<F>(f);
}
#define ENGINE(name) engine<decltype(&::name)>(#name)

// Engine extensions run on every new connection while installed: each one
// spoils one of the open's own set-up steps, which must then fail the open.
sqlite3_stmt* g_active = nullptr;
int denyForeignKeys(void*, int action, const char* a, const char*, const char*, const char*) {
  return action == SQLITE_PRAGMA && a && std::string(a) == "foreign_keys" ? SQLITE_DENY : SQLITE_OK;
}
int anyOrder(void*, int, const void*, int, const void*) { return 0; }
void spoilForeignKeys(sqlite3* db) { ENGINE(sqlite3_set_authorizer)(db, denyForeignKeys, nullptr); }
// A collation of that name in use by a running statement cannot be replaced.
void spoilCollation(sqlite3* db) {
  ENGINE(sqlite3_create_collation_v2)(db, plat::db::kCollation, SQLITE_UTF8, nullptr, anyOrder, nullptr);
  ENGINE(sqlite3_prepare_v2)(db, "SELECT 1 UNION ALL SELECT 2", -1, &g_active, nullptr);
  ENGINE(sqlite3_step)(g_active);
  // The row it stands on is no error of the connection's: the open goes on.
  ENGINE(sqlite3_exec)(db, "SELECT 0", nullptr, nullptr, nullptr);
}

template <void (*Spoil)(sqlite3*)>
int spoilOnOpen(sqlite3* db, char**, const void*) {
  Spoil(db);
  return SQLITE_OK;
}

TEST_F(Db, OpenFailsWhenItsSetUpFails) {
  struct Case {
    const char* what;
    int (*extension)(sqlite3*, char**, const void*);
    const char* because;  // the engine's words for the step that failed
  } cases[] = {
      {"foreign keys", spoilOnOpen<spoilForeignKeys>, "not authorized"},
      {"collation", spoilOnOpen<spoilCollation>, "collation sequence"},
  };
  std::string f = newDb();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto entry = reinterpret_cast<void (*)()>(c.extension);
    ASSERT_EQ(ENGINE(sqlite3_auto_extension)(entry), SQLITE_OK);
    long e = errorOf([&] { Database::open(f, false, false); });
    ENGINE(sqlite3_cancel_auto_extension)(entry);
    if (g_active) ENGINE(sqlite3_finalize)(g_active);
    g_active = nullptr;
    EXPECT_NE(e, 0);
    EXPECT_NE(lastText.find(c.because), std::string::npos) << lastText;
    EXPECT_NO_THROW(Database::open(f, true, false)) << "nothing of the failed open is left";
  }
}

TEST_F(Db, ExecutionFailsWholeAndReportsDuplicates) {
  auto d = openRw(newDb());
  d->execute("CREATE TABLE P (NIF TEXT COLLATE JET NOT NULL PRIMARY KEY, NOMBRE TEXT COLLATE JET)");
  d->execute("CREATE TABLE Q (NIF TEXT COLLATE JET NOT NULL, NUM INTEGER, UNIQUE (NUM))");
  EXPECT_EQ(d->execute("INSERT INTO [P] ([NIF], [NOMBRE]) VALUES ('1A', 'ANA')"), 1);
  d->execute("INSERT INTO Q VALUES ('x', 1)");

  struct Case {
    const char* sql;
    long number;
  } cases[] = {
      {"INSERT INTO P VALUES ('1a', 'OTRA')", plat::db::err::kDuplicateKey},  // case-folded equal
      {"INSERT INTO Q VALUES ('y', 1)", plat::db::err::kDuplicateKey},        // unique index
      {"INSERT INTO P VALUES (NULL, 'X')", plat::db::err::kNullValue},
      {"INSERT INTO NADA VALUES (1)", plat::db::err::kNoSuchTable},
      {"UPDATE P SET NADA=1", plat::db::err::kNoSuchColumn},
      {"INSERT INTO P VALUES ('2B', 'B'); DELETE FROM P", plat::db::err::kSyntax},
      {"INSERTAR", plat::db::err::kSyntax},
      // The first row would fit; the second repeats it: nothing is applied.
      {"INSERT INTO P SELECT '3C', 'C' UNION ALL SELECT '3c', 'C'", plat::db::err::kDuplicateKey},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(errorOf([&] { d->execute(c.sql); }), c.number) << c.sql << " " << lastText;
  }
  EXPECT_EQ(errorOf([&] { d->execute("INSERT INTO P VALUES ('1a', 'OTRA')"); }), plat::db::err::kDuplicateKey);
  EXPECT_EQ(lastText, plat::errorDescription(plat::err::kDuplicateDbKey));
  EXPECT_EQ(column(d->query("SELECT NIF FROM P")), (std::vector<std::string>{"1A"}));

  EXPECT_EQ(d->execute("UPDATE P SET NOMBRE='EVA' WHERE NIF='1a'"), 1);
  EXPECT_EQ(d->execute("UPDATE P SET NOMBRE='EVA' WHERE NIF='ZZ'"), 0);
  EXPECT_EQ(d->execute("DELETE FROM P WHERE NIF='1A'"), 1);
  EXPECT_EQ(d->execute("SELECT * FROM Q"), 0);
  EXPECT_EQ(d->execute("INSERT INTO Q VALUES ('m', 10), ('n', 11)"), 2);
  EXPECT_EQ(d->execute("CREATE TABLE R (A TEXT COLLATE JET)"), 0);  // not the last INSERT's count
  EXPECT_EQ(d->execute("BEGIN"), 0);
  EXPECT_EQ(d->execute("COMMIT"), 0);
  // Relations hold without asking; a cascade's rows are not the statement's own.
  d->execute("CREATE TABLE H (NIF TEXT COLLATE JET NOT NULL REFERENCES Q (NIF) ON DELETE CASCADE)");
  d->execute("CREATE UNIQUE INDEX QNIF ON Q (NIF)");
  d->execute("INSERT INTO H VALUES ('m'), ('m'), ('m')");
  EXPECT_EQ(d->execute("DELETE FROM Q WHERE NIF='m'"), 1);
  EXPECT_EQ(column(d->query("SELECT count(*) FROM H")), (std::vector<std::string>{"0"}));
}

// Several workstations write one database: a writer waits for another's
// transaction instead of failing at once.
TEST_F(Db, WritersWaitForEachOther) {
  std::string f = newDb();
  auto a = openRw(f);
  auto b = openRw(f);
  a->execute("CREATE TABLE T (A TEXT COLLATE JET)");
  a->execute("BEGIN IMMEDIATE");
  a->execute("INSERT INTO T VALUES ('a')");
  std::thread commit([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    a->execute("COMMIT");
  });
  long e = errorOf([&] { b->execute("INSERT INTO T VALUES ('b')"); });
  commit.join();
  EXPECT_EQ(e, 0) << lastText;
  EXPECT_EQ(column(b->query("SELECT A FROM T ORDER BY A")), (std::vector<std::string>{"a", "b"}));
}

TEST_F(Db, ReadOnlyOpenRefusesWrites) {
  std::string f = newDb();
  openRw(f)->execute("CREATE TABLE T (A TEXT COLLATE JET)");
  auto d = Database::open(f, false, true);
  EXPECT_EQ(errorOf([&] { d->execute("INSERT INTO T VALUES ('a')"); }), plat::db::err::kReadOnly);
}

// SQLite reads a statement only up to a NUL; the rest must not be dropped
// unseen. A value holding NUL cannot be written either.
TEST_F(Db, StatementsHoldingNulAreRefusedBeforeTheyRun) {
  auto d = openRw(newDb());
  d->execute("CREATE TABLE T (A TEXT COLLATE JET)");
  d->execute("INSERT INTO T VALUES ('a')");
  const std::string nul(1, '\0');
  struct Case {
    std::string sql;
    bool isQuery;
  } cases[] = {
      {"INSERT INTO T VALUES ('b')" + nul + "; DELETE FROM T", false},
      {"DELETE FROM T" + nul + " WHERE A='zz'", false},
      {"INSERT INTO T VALUES ('x" + nul + "y')", false},
      {"SELECT A FROM T" + nul + " WHERE A='zz'", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(plat::Replace(c.sql, nul, "<NUL>"));
    long e = errorOf([&] { c.isQuery ? (void)d->query(c.sql) : (void)d->execute(c.sql); });
    EXPECT_EQ(e, plat::db::err::kSyntax);
    EXPECT_NE(lastText.find("nulo"), std::string::npos) << lastText;
    EXPECT_EQ(column(d->query("SELECT A FROM T")), (std::vector<std::string>{"a"}));
  }
}

// A read that asks for it refuses any statement that could write, before it runs.
TEST_F(Db, AQueryCanRefuseStatementsThatWrite) {
  auto d = openRw(newDb());
  d->execute("CREATE TABLE T (A TEXT COLLATE JET)");
  d->execute("INSERT INTO T VALUES ('a')");
  struct Case {
    const char* sql;
    bool refused;
  } cases[] = {
      {"SELECT A FROM T", false},
      {"SELECT DISTINCT A FROM T", false},
      {"WITH X AS (SELECT A FROM T) SELECT * FROM X", false},
      {"DELETE FROM T", true},
      {"INSERT INTO T VALUES ('b') RETURNING A", true},
      {"UPDATE T SET A='z' RETURNING A", true},
      {"CREATE TABLE U (B TEXT COLLATE JET)", true},
      {"DROP TABLE T", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    long e = errorOf([&] { d->query(c.sql, true); });
    EXPECT_EQ(e, c.refused ? plat::db::err::kReadOnly : 0) << lastText;
    EXPECT_EQ(column(d->query("SELECT A FROM T")), (std::vector<std::string>{"a"}));
    EXPECT_FALSE(d->hasTable("U"));
  }
  // Without asking, a statement that returns rows may still write.
  EXPECT_EQ(column(d->query("INSERT INTO T VALUES ('b') RETURNING A")), (std::vector<std::string>{"b"}));
}

// Numbers come from the engine as numbers, never through their text.
TEST_F(Db, NumbersReadBackExactly) {
  auto d = openRw(newDb());
  d->execute("CREATE TABLE T (N INTEGER, R REAL)");
  d->execute("INSERT INTO T VALUES (NULL, 12.75), (-2147483648, -0.1), (2147483647, 1e300)");
  auto r = d->query("SELECT N, R FROM T ORDER BY rowid");
  struct Case {
    plat::Variant n;
    double r;
  } cases[] = {{plat::Null, 12.75}, {plat::Variant(INT32_MIN), -0.1}, {plat::Variant(INT32_MAX), 1e300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.r);
    ASSERT_FALSE(r.eof());
    EXPECT_EQ(r.value(0), c.n);
    EXPECT_EQ(r.value(1), plat::Variant(c.r));  // a Double, the very value
    r.moveNext();
  }
}

TEST_F(Db, ResultsAreSnapshots) {
  auto d = openRw(newDb());
  d->execute("CREATE TABLE T (A TEXT COLLATE JET, N INTEGER, R REAL)");
  d->execute("INSERT INTO T VALUES ('uno', 1, 1.5)");
  d->execute("INSERT INTO T VALUES (NULL, 5000000000, NULL)");
  auto r = d->query("SELECT A, N, R FROM T ORDER BY N");
  d->execute("DELETE FROM T");
  ASSERT_EQ(r.rowCount(), 2);
  EXPECT_EQ(r.text(0), "uno");
  EXPECT_EQ(r.value(1), plat::Variant(1));
  EXPECT_EQ(r.text(2), "1.5");
  EXPECT_EQ(r.value(2), plat::Variant(1.5));
  r.moveNext();
  EXPECT_TRUE(r.isNull(0));
  EXPECT_EQ(r.text(0), "");
  EXPECT_TRUE(r.value(0).isNull());
  EXPECT_EQ(r.value(1), plat::Variant(5000000000.0));
  r.moveNext();
  EXPECT_TRUE(r.eof());
  EXPECT_EQ(errorOf([&] { r.text(0); }), plat::db::err::kNoCurrentRecord);
}

TEST_F(Db, TextsAreStoredAsUtf8AndReturnAsWindows1252) {
  auto d = openRw(newDb());
  d->execute("CREATE TABLE T (A TEXT COLLATE JET)");
  d->execute("INSERT INTO T VALUES ('Ñandú €')");
  auto r = d->query("SELECT A, hex(A) FROM T");
  EXPECT_EQ(r.text(0), "Ñandú €");
  EXPECT_EQ(r.text(1), "C391616E64C3BA20E282AC");
}

TEST(DbCollation, OrdersLikeJet) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"ana", "ANA", 0},     {"Ana", "ANB", -1},     {"ÁLAVA", "ALAVA", 1},  {"ÁLAVA", "ALAVB", -1},
      {"Çapa", "CAPB", -1},  {"NZ", "ÑA", -1},       {"ÑA", "OA", -1},       {"ñandú", "ÑANDÚ", 0},
      {"", "A", -1},         {"AB", "A", 1},         {"ÉL", "el", 1},        {"1", "A", -1},
  };
  for (const auto& c : cases) {
    int got = plat::db::compareText(c.a, c.b);
    EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " / " << c.b;
    int back = plat::db::compareText(c.b, c.a);
    EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.b << " / " << c.a;
  }
}

// The engine's side of the collation: UTF-8 texts, whose shared start is
// skipped as bytes, so a difference can fall inside a character. The texts
// are Windows-1252 made UTF-8, or raw bytes where said.
TEST(DbCollation, OrdersUtf8LikeWindowsTexts) {
  struct Case {
    const char* name;
    std::string a, b;
    int sign;
    bool raw = false;
  } cases[] = {
      {"equal", "PAÍS NÚMERO 12", "PAÍS NÚMERO 12", 0},
      {"case only", "ñandú ñandú", "ÑANDÚ ÑANDÚ", 0},
      {"digits after a long shared start", "PAÍS NÚMERO 10", "PAÍS NÚMERO 9", -1},
      {"inside a character after 8 bytes", "abcdefgÑ", "abcdefgÓ", -1},
      {"inside a character at the start", "Ñ", "Ó", -1},
      {"same letter, other accent", "CASA GRANDE Á", "CASA GRANDE À", 1},
      {"accent weighs after the letters", "Álava Z", "Alava A", 1},
      {"ñ right after n", "abcdefghijkÑu", "abcdefghijkNz", 1},
      {"shorter first", "abcdefghijklmnop", "abcdefghijklmnopq", -1},
      {"shorter first after an accent", "canción", "CANCIÓNES", -1},
      {"euro sign (three bytes) after the letters", "€", "Z", 1},
      {"not Windows-1252 weighs as ?", "\xF0\x9F\x98\x80", "?", 0, true},
      {"a byte that is not UTF-8 weighs as ?", "a\xFF", "a?", 0, true},
      {"a cut character weighs as ?", "abcdefgh\xC3", "ABCDEFGH?", 0, true},
  };
  auto sign = [](int v) { return (v > 0) - (v < 0); };
  auto at = [](const std::string& x, const std::string& y) {
    return plat::db::collateUtf8(nullptr, static_cast<int>(x.size()), x.data(), static_cast<int>(y.size()), y.data());
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string a = c.raw ? c.a : plat::toUtf8(c.a), b = c.raw ? c.b : plat::toUtf8(c.b);
    EXPECT_EQ(sign(at(a, b)), c.sign);
    EXPECT_EQ(sign(at(b, a)), -c.sign);
    if (!c.raw) { EXPECT_EQ(sign(plat::db::compareText(c.a, c.b)), c.sign); }  // one order on both sides
  }
}

// Texts come back as the UTF-8 of the file converted to Windows-1252, every
// kind of sequence alike.
TEST_F(Db, TextsReadBackAsWindowsTexts) {
  auto d = openRw(newDb());
  d->execute("CREATE TABLE T (N INTEGER, A TEXT COLLATE JET)");
  const char* hex[] = {"414243",      "C391616E64C3BA",   "C280C29FC2A0C3BF", "E282AC41",
                       "F09F98804142", "C3", "C341", "FF41", "80", "41C2", "E282", "2020C3912020"};
  for (size_t i = 0; i < std::size(hex); ++i)
    d->execute("INSERT INTO T VALUES (" + std::to_string(i) + ", CAST(X'" + hex[i] + "' AS TEXT))");
  auto r = d->query("SELECT A, hex(A) FROM T ORDER BY N");
  for (size_t i = 0; i < std::size(hex); ++i, r.moveNext()) {
    SCOPED_TRACE(hex[i]);
    ASSERT_FALSE(r.eof());
    std::string bytes;
    auto nibble = [](char h) { return h <= '9' ? h - '0' : h - 'A' + 10; };
    for (size_t k = 0; hex[i][k]; k += 2) bytes += static_cast<char>(nibble(hex[i][k]) << 4 | nibble(hex[i][k + 1]));
    EXPECT_EQ(r.text(1), hex[i]);
    EXPECT_EQ(r.text(0), plat::fromUtf8(bytes));
  }
  EXPECT_TRUE(r.eof());
}

TEST_F(Db, CollationRulesEqualityDistinctAndOrder) {
  auto d = openRw(newDb());
  d->execute("CREATE TABLE T (A TEXT COLLATE JET)");
  for (const char* v : {"ñu", "Oso", "nube", "Álamo", "alamo", "ALAMO", "Zorro", "árbol"})
    d->execute(std::string("INSERT INTO T VALUES ('") + v + "')");
  EXPECT_EQ(column(d->query("SELECT A FROM T WHERE A='ÑU'")), (std::vector<std::string>{"ñu"}));
  EXPECT_EQ(column(d->query("SELECT A FROM T ORDER BY A")),
            (std::vector<std::string>{"alamo", "ALAMO", "Álamo", "árbol", "nube", "ñu", "Oso", "Zorro"}));
  // No ORDER BY: DISTINCT rows still come back ordered by their columns.
  auto distinct = column(d->query("SELECT DISTINCT A FROM T"));
  ASSERT_EQ(distinct.size(), 7u);  // alamo and ALAMO are one
  EXPECT_TRUE(plat::equalsNoCase(distinct[0], "ALAMO"));
  EXPECT_EQ(std::vector<std::string>(distinct.begin() + 1, distinct.end()),
            (std::vector<std::string>{"Álamo", "árbol", "nube", "ñu", "Oso", "Zorro"}));
}

TEST_F(Db, DistinctOrderingKeepsColumnNames) {
  auto d = openRw(newDb());
  d->execute("CREATE TABLE T (A TEXT COLLATE JET, B TEXT COLLATE JET)");
  d->execute("INSERT INTO T VALUES ('b', '2'), ('a', '9'), ('b', '1'), ('a', '9')");
  auto r = d->query("SELECT DISTINCT [A], [B] AS Segunda, A FROM [T];");
  EXPECT_EQ(r.columnName(0), "A");
  EXPECT_EQ(r.columnName(1), "Segunda");
  EXPECT_EQ(r.columnName(2), "A");
  EXPECT_EQ(column(r, 1), (std::vector<std::string>{"9", "1", "2"}));
}

TEST(DbDistinct, OrderingIsAddedOnlyWhereMissing) {
  struct Case {
    const char* sql;
    bool adds;
  } cases[] = {
      {"SELECT DISTINCT [A] FROM [T]", true},
      {"  select  distinct A FROM T WHERE B='ORDER BY'", true},
      {"SELECT DISTINCT [A] FROM [T]  ORDER BY [A]", false},
      {"SELECT DISTINCT A FROM T order\nby A", false},
      {"SELECT DISTINCT A FROM (SELECT A FROM T ORDER BY A)", true},
      {"SELECT DISTINCT [ORDER BY] FROM T", true},
      {"SELECT A FROM T", false},
      {"SELECT DISTINCT A FROM T LIMIT 3", false},
      {"DELETE FROM T", false},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::db::needsDistinctOrder(c.sql), c.adds) << c.sql;
  EXPECT_EQ(plat::db::orderedDistinct("SELECT DISTINCT [A],[B] FROM [T]; ", 2),
            "SELECT * FROM (SELECT DISTINCT [A],[B] FROM [T]) ORDER BY 1 COLLATE JET, 2 COLLATE JET");
}

TEST_F(Db, ClosingLeavesNoJournal) {
  std::string f = newDb();
  {
    auto d = openRw(f);
    d->execute("CREATE TABLE T (A TEXT COLLATE JET)");
    EXPECT_EQ(column(d->query("PRAGMA journal_mode")), (std::vector<std::string>{"delete"}));
    d->execute("BEGIN");
    d->execute("INSERT INTO T VALUES ('x')");
    EXPECT_TRUE(plat::fs::exists(f + "-journal"));
    d->execute("COMMIT");
    d->close();
    EXPECT_FALSE(d->isOpen());
    EXPECT_THROW(d->query("SELECT * FROM T"), plat::Error);
  }
  EXPECT_FALSE(plat::fs::exists(f + "-journal"));
  EXPECT_FALSE(plat::fs::exists(f + "-wal"));
}

}  // namespace
