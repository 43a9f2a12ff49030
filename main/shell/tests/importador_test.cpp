// The first run's import from an old user database, of this system or the
// previous edition's Jet (Access) database, into a copy of the generated one: who is saved,
// who is not and why, the outcome's box and failure lines, the old file left
// as it was and no temporary copy of a Jet file left behind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

#include "arranque_fixture.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "forms/controls.h"
#include "forms/forms.h"
#include "helpers/ZEL_FIC.h"
#include "jet_fixture.h"
#include "mapping/clsGestorConexSQL.h"
#include "mdb/jet.h"
#include "platform/db_testing.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "screens/F_INICIO.h"
#include "shell/ClsImportador.h"
#include "shell/F_MOSTRAR.h"
#include "shell/Identificadores.h"
#include "shell/Orvane_MAIN.h"
#include "shell/VarGlobal.h"

// The declarant entity comes with the entities library; the cases that save
// persons run where the test program links it.
#if __has_include("entities/clsDeclarante.h")
#include "entities/clsDeclarante.h"
// Runs the program's start against a prepared program folder and an old user database, then
// compares the tables, boxes, failure lines and files that result. The fixture makes the old
// folder, the KRO.INI entry that leads to it and a private temporary folder; a test then fills or
// spoils the old file and either calls Arrancar, which imports by itself, or drives ClsImportador
// step by step. Those steps are booRecuperarDeclarantes to read, booCargadeTablas to save and
// MostrarResultado to tell the user, in that order. CON_ENTIDADES leaves out the cases that need
// the declarant entity.
#define CON_ENTIDADES 1
#else
#define CON_ENTIDADES 0
#endif

namespace {

using plat::Collection;
using plat::ColRef;
using plat::Variant;

// The old database starts as a copy of the generated one, so its design is right until a test
// changes it.
class Importacion : public shell_test::Arranque {
 protected:
  void SetUp() override {
    Arranque::SetUp();
    // Objects are created by identifier, so their classes have to be registered before a test
    // starts the program.
    RegistrarImportador();
#if CON_ENTIDADES
    RegistrarEntidades();
#endif
    // Temporary files go to a folder of the test's own, which must end empty.
    if (const char* t = std::getenv("TMPDIR")) tmpdirAntes = t;
    // The variable belongs to the whole process, so TearDown must put the earlier value back for
    // the tests that follow.
    setenv("TMPDIR", plat::toUtf8(temporal.path()).c_str(), 1);
    anterior = dir.file("anterior");
    ASSERT_TRUE(plat::fs::makeDirectories(anterior));
    // The extension is in capitals here while the importer asks for "Orvane_BDE.mdb"; the file
    // must be found all the same.
    viejo = strComponerRuta(anterior, "Orvane_BDE.MDB");
    ASSERT_TRUE(plat::fs::copyFile(Programa("Orvane_BDE.MDB"), viejo));
    // The entry names the old program, and the old database is looked for in that program's
    // folder. No QX02.EXE is made here: the folder is what counts.
    ASSERT_TRUE(plat::ini::write("PROGRAMAS DE AYUDA", "QX02", strComponerRuta(anterior, "QX02.EXE"), "KRO.INI"));
    // The outcome's viewer is modal: read it and close it.
    plat::forms::whenModalShown([this](plat::forms::Form& f) {
      // Cleared for whichever modal window takes the hook, before its kind is looked at, so that
      // TearDown knows whether the hook is still waiting.
      ganchoPendiente = false;
      auto* v = dynamic_cast<F_MOSTRAR*>(&f);
      if (!v) return;
      visorVisto = true;
      // The text shown and the lines behind it are both copied before the window is unloaded.
      textoVisor = v->controlAs<plat::forms::TextBox>("txtMensajes")->text();
      // Positions in a Collection start at 1.
      for (long i = 1; i <= v->colMensajes->Count(); ++i) lineasVisor.push_back(v->colMensajes->Item(i).str());
      f.unload();
    });
  }
  void TearDown() override {
    // A hook no modal window took would act in a later test: spend it here.
    if (ganchoPendiente) {
      // The empty form exists to use up the hook, and this handler closes it at once so that
      // showModal returns.
      plat::forms::whenModalShown([](plat::forms::Form& f) { f.unload(); });
      plat::forms::Form::make<plat::forms::Form>(plat::forms::FormSpec{"Vacio"})->showModal();
    }
    Arranque::TearDown();
    // The optional tells a variable that was not set from one set to an empty text: the first is
    // removed again, not left empty.
    if (tmpdirAntes)
      setenv("TMPDIR", tmpdirAntes->c_str(), 1);
    else
      unsetenv("TMPDIR");
  }
  // An importer over the test mapping's two connections, reading the
  // declarants the query lists.
  static void PorMapeoDePrueba(ClsImportador& imp, const std::string& p_strConsulta) {
    // What the importer needs to know: the entity that saves, the program code to look up in
    // KRO.INI, the old file's name, the language and the query that lists the NIFs.
    imp.objDeclarante = plat::CreateObject(ids::kDeclarante);
    imp.strCodigoPrograma = "QX02";
    imp.strNombreBaseDatosAnterior = "Orvane_BDE.mdb";
    imp.strIdioma = "C";
    imp.strConsultaRecuperacion = p_strConsulta;
    // These names match the first column of the INTERFACES_BAS rows the tests insert, so the test
    // has to load the mapping before the importer reads.
    imp.colConexionImportacion->Add(Variant(std::string("PRUEBA_PERSONAS")));
    imp.colConexionImportacion->Add(Variant(std::string("PRUEBA_DECLARANTES")));
  }
  // The connection lasts for this call, so none of the test's is left open on the file when the
  // program starts.
  static void Sql(const std::string& p_strBD, std::initializer_list<std::string> p_Sentencias) {
    auto db = plat::db::Database::open(p_strBD, false, false);
    for (const auto& s : p_Sentencias) db->execute(s);
  }
  // One text for each row, its columns joined by "|"; a null column leaves nothing between the
  // bars.
  static std::vector<std::string> Filas(const std::string& p_strBD, const std::string& p_strSQL) {
    return plat::testing::rowsOf(p_strBD, p_strSQL);
  }
  std::string Bde() const { return Programa("Orvane_BDE.MDB"); }
  // Every file of the old folder with its bytes.
  // Every file of the old folder with its bytes, the engine's lock file aside.
  std::vector<std::pair<std::string, std::string>> Anterior(const std::string& p_strCarpeta = {}) const {
    // The names are put in capitals, so a folder holding orvane_bde.MDB compares equal to one
    // holding Orvane_BDE.MDB. A file that cannot be read counts as "?" instead of dropping out of
    // the list.
    const std::string carpeta = p_strCarpeta.empty() ? anterior : p_strCarpeta;
    std::vector<std::pair<std::string, std::string>> v;
    for (const auto& n : plat::fs::listFolder(carpeta))
      if (plat::UCase(n) != "ORVANE_BDE.MDB-LOCK")
        v.emplace_back(plat::UCase(n), plat::fs::readFile(plat::fs::join(carpeta, n)).value_or("?"));
    return v;
  }

  // What the import left in the temporary folder.
  std::vector<std::string> Temporales() const {
    auto v = plat::fs::listFolder(temporal.path());
    // Sorted, because the expected list has a fixed order: the copy, then its "-lock" file.
    std::sort(v.begin(), v.end());
    return v;
  }
  // Points the import connections of a test mapping at the Jet test
  // database's table FPdev (id, UserName, InstEmail): id as the NIF (a NIF
  // has nine characters at most), UserName as the name and InstEmail as the
  // town.
  void MapeoFPdev() {
    // Both connections read the same table: PRUEBA_PERSONAS takes three of its columns and
    // PRUEBA_DECLARANTES the NIF alone. The rows take effect when the test calls
    // booCargarConexiones afterwards.
    Sql(Programa("Orvane_BDL.MDB"),
        {"INSERT INTO INTERFACES_BAS VALUES ('PRUEBA_PERSONAS', 'FPdev', 'id', 'S', 'DECLARANTE', 'NIF', 'TXT')",
         "INSERT INTO INTERFACES_BAS VALUES ('PRUEBA_PERSONAS', 'FPdev', 'UserName', 'N', 'DECLARANTE', 'NOM', 'TXT')",
         "INSERT INTO INTERFACES_BAS VALUES ('PRUEBA_PERSONAS', 'FPdev', 'InstEmail', 'N', 'DECLARANTE', 'MUN', 'TXT')",
         "INSERT INTO INTERFACES_BAS VALUES ('PRUEBA_DECLARANTES', 'FPdev', 'id', 'S', 'DECLARANTE', 'NIF', 'TXT')"});
  }

  // Goes with the fixture object, which GoogleTest destroys after TearDown, when TMPDIR no longer
  // points here.
  plat::testing::TempDir temporal;
  std::optional<std::string> tmpdirAntes;
  std::string anterior, viejo;
  bool ganchoPendiente = true;
  // Stays false when no failure lines are shown, which is what the tests of a clean import or an
  // unreadable file expect.
  bool visorVisto = false;
  std::string textoVisor;
  std::vector<std::string> lineasVisor;
};

// ---------------------------------------------------------------- unreadable

struct Ilegible {
  // Also the name of the test, so it must be unique and made of letters and digits.
  const char* caso;
  // Spoils the old file; answers why the row cannot run, or "".
  std::function<std::string(const std::string& p_strViejo, const plat::testing::TempDir& p_Dir)> preparar;
  const char* titulo;  // of the box before the outcome's
  // An empty text leaves the message unchecked and just the title is compared.
  const char* texto;   // "{anterior}" stands for the old edition's folder
};

void PrintTo(const Ilegible& c, std::ostream* os) { *os << c.caso; }

// The Jet test database cut short where its one user table's rows begin.
std::string JetCortado(const std::string& p_strViejo, const plat::testing::TempDir& p_Dir) {
  std::string porque;
  auto bueno = jet_test::CopiarFixture(p_Dir, "bueno.mdb", porque);
  // Without the Jet test file there is nothing to spoil; the reason goes back to the test, which
  // skips itself with it.
  if (!bueno) return porque;
  // 79872 bytes are 39 whole pages of 2048, so the cut falls between two pages and not inside one.
  // The catalogue before it can still be read, which is why the message can name the table.
  plat::fs::writeFile(p_strViejo, plat::fs::readFile(*bueno).value_or("").substr(0, 79872));
  return "";
}

// The Jet test database with bytes changed, as `cambiar` makes them from the
// good file's.
std::function<std::string(const std::string&, const plat::testing::TempDir&)> JetCambiado(
    std::function<std::string(std::string)> p_Cambiar) {
  // The change is captured by value: the rows are built when the test program registers its tests,
  // long before this function is called.
  return [p_Cambiar](const std::string& p_strViejo, const plat::testing::TempDir& p_Dir) {
    std::string porque;
    auto bueno = jet_test::CopiarFixture(p_Dir, "bueno.mdb", porque);
    if (!bueno) return porque;
    plat::fs::writeFile(p_strViejo, p_Cambiar(plat::fs::readFile(*bueno).value_or("")));
    return std::string();
  };
}

class ImportacionIlegible : public Importacion, public ::testing::WithParamInterface<Ilegible> {};

TEST_P(ImportacionIlegible, NothingIsImportedAndTheUserIsToldOnce) {
  const Ilegible& c = GetParam();
  // A complete person goes in first. For the rows that just alter the design, an empty result can
  // then not come from an empty old file.
  Sql(viejo, {"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'ANA')",
              "INSERT INTO DECLARANTES (NIF) VALUES ('11111111H')"});
  if (const std::string porque = c.preparar(viejo, dir); !porque.empty()) {
    GTEST_SKIP() << porque;
  }
  // Taken after the file has been spoilt and before the start, so that the comparison shows what
  // the import itself did to the folder.
  const auto antes = Anterior();
  ASSERT_EQ(Arrancar(), 0);
  const auto cajas = Cajas();
  // Two boxes exactly, the cause and then the outcome. The assertion is fatal because both are
  // indexed below.
  ASSERT_EQ(cajas.size(), 2u) << ::testing::PrintToString(cajas);
  // A box comes as title, "|" and text, and is split at the first bar.
  EXPECT_EQ(cajas[0].substr(0, cajas[0].find('|')), c.titulo);
  std::string texto = c.texto;
  // 10 is the length of "{anterior}". The folder is known only while the test runs, so the table
  // carries the mark instead.
  if (const size_t p = texto.find("{anterior}"); p != std::string::npos) texto.replace(p, 10, anterior);
  if (!texto.empty()) {
    EXPECT_EQ(cajas[0].substr(cajas[0].find('|') + 1), texto);
  }
  EXPECT_EQ(cajas[1],
            "Harreldun|No se ha importado ningún declarante: el fichero del ejercicio anterior no se ha podido "
            "abrir, leer o comprobar.");
  // Nobody was read, so there are no failure lines to show.
  EXPECT_FALSE(visorVisto);
  EXPECT_TRUE(Filas(Bde(), "SELECT NIF FROM DECLARANTES").empty());
  EXPECT_EQ(Anterior(), antes);
  EXPECT_EQ(Temporales(), std::vector<std::string>{});
  // The import is not tried again: the next start is an ordinary one.
  EXPECT_EQ(plat::ini::read("Instalacion", "PrimeraVez", "", Programa("orvane.INI")), "N");
  // The second start runs in the same process, so the first one's windows and global objects have
  // to go before it.
  for (auto& f : plat::forms::Forms()) f->unload();
  LiberarObjetosGlobales();
  boxes().clear();
  ASSERT_EQ(Arrancar(), 0);
  EXPECT_EQ(Cajas(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ImportacionIlegible,
    ::testing::Values(
        Ilegible{"MissingColumn",
                 [](const std::string& v, const plat::testing::TempDir&) {
                   auto db = plat::db::Database::open(v, false, false);
                   db->execute("ALTER TABLE PERSONAS DROP COLUMN TELEFONO");
                   return std::string();
                 },
                 "Comprobación del diseño de la Base de Datos",
                 "No existe el campo '[TELEFONO]' en la Tabla '[PERSONAS]' de la base de datos."},
        Ilegible{"MissingTable",
                 [](const std::string& v, const plat::testing::TempDir&) {
                   auto db = plat::db::Database::open(v, false, false);
                   // With foreign keys on, SQLite deletes a table's rows before dropping it, and
                   // rows elsewhere that refer to them could make the drop fail.
                   db->execute("PRAGMA foreign_keys = OFF");
                   db->execute("DROP TABLE DECLARANTES");
                   return std::string();
                 },
                 "Comprobación del diseño de la Base de Datos",
                 "No existe la tabla ni la consulta '[DECLARANTES]' en la base de datos."},
        Ilegible{"NotADatabase",
                 [](const std::string& v, const plat::testing::TempDir&) {
                   // Neither an SQLite header nor a Jet one. Just the title of the box is
                   // compared.
                   plat::fs::writeFile(v, std::string(4096, 'x'));
                   return std::string();
                 },
                 "Base de Datos", ""},
        // A Jet header and nothing a Jet file holds.
        Ilegible{"JetHeaderOnly",
                 [](const std::string& v, const plat::testing::TempDir&) {
                   std::string jet(4096, '\0');
                   // The length is given because the text holds zero bytes, at which a plain
                   // literal would end: four bytes and the 15 letters and blanks of "Standard Jet
                   // DB" make 19.
                   jet.replace(0, 19, std::string("\x00\x01\x00\x00Standard Jet DB", 19));
                   plat::fs::writeFile(v, jet);
                   return std::string();
                 },
                 "Recuperar Declarantes",
                 "No se puede leer la base de datos Access/Jet '{anterior}/Orvane_BDE.mdb': su catálogo no se puede "
                 "leer."},
        // Fails while its copy is being made: the copy goes too.
        Ilegible{"JetFileCutShort", JetCortado, "Recuperar Declarantes",
                 "No se puede leer la base de datos Access/Jet '{anterior}/Orvane_BDE.mdb': la tabla 'FPdev' cuenta 8 "
                 "filas y solo se han podido leer 0."},
        // One byte of the catalogue's definition: mdbtools dies reading it,
        // its reading process with it, not the program.
        Ilegible{"JetCatalogueByteChanged", JetCambiado([](std::string b) {
                   // Byte 35 of page 2, counting pages from 0, which is offset 4131. Signal 11 in
                   // the expected text is the segmentation fault that ends the reading process.
                   b[2 * 2048 + 35] = '\xff';
                   return b;
                 }),
                 "Recuperar Declarantes",
                 "No se puede leer la base de datos Access/Jet '{anterior}/Orvane_BDE.mdb': su lectura se ha "
                 "interrumpido con la señal 11."},
        Ilegible{"JetFileCutInTheCatalogue", JetCambiado([](std::string b) { return b.substr(0, 30000); }),
                 "Recuperar Declarantes",
                 "No se puede leer la base de datos Access/Jet '{anterior}/Orvane_BDE.mdb': su catálogo no se puede "
                 "leer."},
        Ilegible{"JetLongValueChainPointsBack",
                 JetCambiado([](std::string b) { return jet_test::CadenaCircular(std::move(b), 2000); }),
                 "Recuperar Declarantes",
                 "No se puede leer la base de datos Access/Jet '{anterior}/Orvane_BDE.mdb': un valor largo de la "
                 "tabla 'MSysObjects' vuelve a una página ya leída."},
        Ilegible{"JetLongValueLongerThanTheFile",
                 JetCambiado([](std::string b) { return jet_test::CadenaCircular(std::move(b), 0x3fffffff); }),
                 "Recuperar Declarantes",
                 "No se puede leer la base de datos Access/Jet '{anterior}/Orvane_BDE.mdb': un valor largo de la "
                 "tabla 'MSysObjects' es más largo que el archivo."},
        // Read and copied whole, but it is not the old edition's database:
        // the design check refuses the copy, which goes too.
        Ilegible{"JetFileOfAnotherDesign",
                 [](const std::string& v, const plat::testing::TempDir& d) {
                   // CopiarFixture fills this in when the Jet test file is not there. It stays
                   // empty after a good copy, and the test then runs.
                   std::string porque;
                   auto bueno = jet_test::CopiarFixture(d, "bueno.mdb", porque);
                   if (bueno) plat::fs::copyFile(*bueno, v);
                   return porque;
                 },
                 "Comprobación del diseño de la Base de Datos",
                 "No existe la tabla ni la consulta '[DECLARANTES]' en la base de datos."}),
    [](const ::testing::TestParamInfo<Ilegible>& i) { return std::string(i.param.caso); });

// ---------------------------------------------------------------- the Jet file's copy

double Numero(const std::string& s) {
  double v = 0;
  // from_chars takes "." as the decimal point whatever the locale is. A number written as "1,5" is
  // read up to the comma, so the end pointer stops short and the check below fails.
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  EXPECT_TRUE(r.ec == std::errc() && r.ptr == s.data() + s.size()) << "not a number with '.': " << s;
  return v;
}

// The process locale the row names ("" the test program's own).
class CopiaJet : public Importacion, public ::testing::WithParamInterface<const char*> {};

TEST_P(CopiaJet, HoldsEveryUserTableAsMdbtoolsExportsIt) {
  // In force before the file is copied, so that a number written with the locale's comma would
  // show in the comparison.
  jet_test::LocaleDelProceso locale(GetParam());
  ASSERT_TRUE(locale.ok()) << "the locale " << GetParam() << " is not installed (tools/install-deps makes it)";
  if (*GetParam()) {
    // Confirms that the locale does write decimals with a comma; without that, this row would
    // prove no more than the one with the program's own locale.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  }
  // Both macros can end the test as skipped, for want of the tools or of the Jet test database.
  // The second also declares jet, the path of its copy.
  JET_TOOLS_OR_SKIP();
  JET_FIXTURE_OR_SKIP(jet, dir, "testodbc.mdb");
  const auto antes = plat::fs::readFile(jet);

  const std::string copia = strCopiarBaseJet(jet);
  // The importer picks the copy's name, so its last part is taken from the path to know what to
  // expect in the temporary folder.
  const std::string nombre = copia.substr(copia.rfind('/') + 1);
  EXPECT_EQ(Temporales(), (std::vector<std::string>{nombre, nombre + "-lock"}));
  struct stat st {};
  ASSERT_EQ(::stat(plat::fs::native(copia).c_str(), &st), 0);
  // The mask keeps the permission bits alone; 0600 lets the owner read and write and nobody else.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  {
    // The query and the connection live in this inner block, so both are closed before the copy is
    // deleted below.
    auto db = plat::db::Database::open(copia, false, true);
    std::vector<std::string> tablas;
    for (auto r = db->query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"); !r.eof();
         r.moveNext())
      tablas.push_back(r.text(0));
    // Ordering sqlite_master by rowid gives the tables in the order they were made, so the order
    // must agree with mdbtools as well as the names.
    EXPECT_EQ(tablas, jet_test::TablasSegunMdbtools(jet, false));
    // Two empty lists would compare equal and leave the loop below with nothing to check.
    ASSERT_FALSE(tablas.empty());
    auto lector = plat::jet::File::open(jet);
    for (const auto& tabla : tablas) {
      SCOPED_TRACE(tabla);
      const auto exportada = jet_test::ExportarSegunMdbtools(jet, tabla);
      // The export is plain text, so the kind of each column comes from the program's own Jet
      // reader.
      const auto columnas = lector->columns(tabla);
      auto r = db->query("SELECT * FROM [" + tabla + "] ORDER BY rowid");
      // Fatal, because the column numbers of the copy index the exported columns from here on.
      ASSERT_EQ(r.columnCount(), static_cast<long>(exportada.columnas.size()));
      for (long c = 0; c < r.columnCount(); ++c) EXPECT_EQ(r.columnName(c), exportada.columnas[c]);
      size_t n = 0;
      for (; !r.eof(); r.moveNext(), ++n) {
        SCOPED_TRACE("row " + std::to_string(n + 1));
        // Stops before reading past the exported rows when the copy has more. The count after the
        // loop catches a copy with fewer.
        ASSERT_LT(n, exportada.filas.size());
        for (long c = 0; c < r.columnCount(); ++c) {
          SCOPED_TRACE(exportada.columnas[c]);
          const auto& suyo = exportada.filas[n][c];
          // A null and an empty text in the copy are treated alike: the export must have no value
          // there.
          if (r.isNull(c) || r.text(c).empty()) {
            EXPECT_FALSE(suyo) << *suyo;
            continue;
          }
          ASSERT_TRUE(suyo) << r.text(c);
          switch (columnas[c].kind) {
            case plat::jet::Kind::Integer:
              // The type is checked as well as the value, since a 5 stored as text would read the
              // same.
              EXPECT_EQ(r.value(c).type(), plat::VarType::Long);
              // Compared as numbers, so two spellings of one value, such as 5 and 5.0, are equal.
              EXPECT_EQ(Numero(r.text(c)), Numero(*suyo));
              break;
            case plat::jet::Kind::Text:
              EXPECT_EQ(r.value(c).type(), plat::VarType::String);
              EXPECT_EQ(r.text(c), *suyo);
              break;
            default:
              // A kind of column this switch does not compare fails the test rather than passing
              // unseen.
              ADD_FAILURE() << "the test database has no such column; compare it here when it has";
          }
        }
      }
      EXPECT_EQ(n, exportada.filas.size());
      // Texts compare as in the system's own databases: without regard to case.
      for (const auto& c : columnas) {
        if (c.kind != plat::jet::Kind::Text) continue;
        SCOPED_TRACE(c.name);
        // A text equals its capitals for every row only if the column compares without regard to
        // case. COUNT of a column leaves nulls out, and a null never meets the condition either:
        // with 8 rows and one null, both sides must give 7.
        EXPECT_EQ(Filas(copia, "SELECT COUNT(*) FROM [" + tabla + "] WHERE [" + c.name + "] = UPPER([" + c.name + "])"),
                  Filas(copia, "SELECT COUNT([" + c.name + "]) FROM [" + tabla + "]"));
      }
    }
  }
  BorrarCopiaBaseJet(copia);
  EXPECT_EQ(Temporales(), std::vector<std::string>{});
  EXPECT_EQ(plat::fs::readFile(jet), antes);
}

TEST_F(Importacion, TheWindowsKeepPaintingWhileTheJetFileIsRead) {
  JET_FIXTURE_OR_SKIP(jet, dir, "testodbc.mdb");
  int vueltas = 0;
  QTimer reloj;
  QObject::connect(&reloj, &QTimer::timeout, [&] { ++vueltas; });
  // An interval of 0 fires each time the event loop runs. This test never runs the loop itself, so
  // the count rises only if the copying lets window events through.
  reloj.start(0);
  BorrarCopiaBaseJet(strCopiarBaseJet(jet));
  EXPECT_GT(vueltas, 0);
}

INSTANTIATE_TEST_SUITE_P(Locales, CopiaJet, ::testing::Values("", "es_ES.UTF-8"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           // A test name can be neither empty nor hold "." or "-", so the locale's
                           // own text will not do.
                           return *i.param ? std::string("es_ES") : std::string("C");
                         });

// ---------------------------------------------------------------- the dialog

TEST_F(Importacion, AFileGoneBeforeTheImportAsksAndACancelImportsNothingSilently) {
  // A full start first, for the global objects the importer works with; the box of its own import
  // is cleared before the case begins.
  ASSERT_EQ(Arrancar(), 0);
  boxes().clear();
  // KRO.INI still leads to the folder, but the file is no longer in it, which is what opens the
  // dialog.
  plat::fs::removeFile(viejo);
  ClsImportador imp;
  imp.strCodigoPrograma = "QX02";
  imp.strNombreBaseDatosAnterior = "Orvane_BDE.mdb";
  imp.strIdioma = "C";
  // The path is answered even without the file: it is the old program's folder and the name as the
  // importer was given it, so its extension is in small letters.
  EXPECT_EQ(imp.strFicheroMdbAnterior(), strComponerRuta(anterior, "Orvane_BDE.mdb"));
  std::string instruccion, ruta;
  plat::forms::whenModalShown([&](plat::forms::Form& f) {
    // Both texts are copied before Cmd 2 cancels and closes the dialog.
    instruccion = f.controlAs<plat::forms::Label>("Lbl", 0)->caption();
    ruta = f.controlAs<plat::forms::TextBox>("Txt", 0)->text();
    f.controlAs<plat::forms::CommandButton>("Cmd", 2)->click();
  });
  ColRef datos = Collection::create(), errores = Collection::create();
  // A cancel is not a failure: the call answers true and leaves the collection empty.
  EXPECT_TRUE(imp.booRecuperarDeclarantes(datos));
  EXPECT_NE(instruccion.find(" Orvane_BDE.mdb "), std::string::npos);
  EXPECT_EQ(ruta, strComponerRuta(anterior, "Orvane_BDE.mdb"));
  EXPECT_EQ(datos->Count(), 0);
  // After a cancel nothing is said at all. An old file that was read and held no declarants does
  // get a box, with two zeros.
  imp.MostrarResultado(errores);
  EXPECT_TRUE(boxes().boxes().empty());
}

#if CON_ENTIDADES

// ---------------------------------------------------------------- who is saved

struct Idioma {
  const char* idioma;
  // Both labels end in the byte \xA0, the no-break space of the Windows code page, and the count
  // is joined straight to it.
  const char* importados;
  const char* noImportados;
  // Comes before the NIF in a failure line.
  const char* error90;
  // Text of the box shown for a NIF that is already a declarant.
  const char* cls3;
};

class ImportacionSqlite : public Importacion, public ::testing::WithParamInterface<Idioma> {};

// Follows six declarant rows to three ends. Two are saved. Two, with a blank NIF or a blank name,
// are passed over without being counted or listed. Two fail and are listed: the NIF already
// present and the one without a person row. The partner has no declarant row and must not be saved
// either.
TEST_P(ImportacionSqlite, DeclarantsWithNifAndNameAreSavedAndEveryOtherFailureIsListed) {
  const Idioma& l = GetParam();
  plat::ini::write("Opciones", "Idioma", std::string(l.idioma), Programa("orvane.INI"));
  Sql(viejo,
      {// Two declarants with their rows.
       "INSERT INTO PERSONAS VALUES ('11111111H', 'ANA LÓPEZ ETXEBERRIA', 'CL', 'NÚÑEZ DE BALBOA', '12', 'B', "
       "'2', '3', 'IZ', 'DONOSTIA', 'GIPUZKOA', '20001', '943000000')",
       "INSERT INTO DECLARANTES VALUES ('11111111H', 'N', 'S', 20, NULL, NULL, NULL, NULL)",
       "INSERT INTO PERSONAS (NIF, NOMBRE, MUNICIPIO) VALUES ('B95000001', 'TALLERES O''DONNELL SL', 'BILBAO')",
       "INSERT INTO DECLARANTES VALUES ('B95000001', 'S', 'N', 48, 'C', 'G', 'C', NULL)",
       // A partner of Ana's declaration, declarant of nothing.
       "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('22222222J', 'SOCIA SOLAMENTE')",
       "INSERT INTO DECLARACIONES (NIF_DEC, NOMBRE_DEC) VALUES ('11111111H', 'ALTA')",
       "INSERT INTO SOCIOS (NIF, NIF_DEC, NOMBRE_DEC) VALUES ('22222222J', '11111111H', 'ALTA')",
       // A blank NIF, a blank name.
       "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (' ', 'SIN NIF')", "INSERT INTO DECLARANTES (NIF) VALUES (' ')",
       "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('33333333P', '   ')",
       "INSERT INTO DECLARANTES (NIF) VALUES ('33333333P')",
       // Already a declarant of the new edition.
       "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('55555555K', 'NOMBRE VIEJO')",
       "INSERT INTO DECLARANTES (NIF) VALUES ('55555555K')",
       // No person row: it cannot be loaded.
       "INSERT INTO DECLARANTES (NIF) VALUES ('44444444A')"});
  // The name and REP_LEGAL differ from those of the old file, so an import that wrote over the
  // existing declarant would show.
  Sql(Bde(), {"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('55555555K', 'YA ESTABA')",
              "INSERT INTO DECLARANTES (NIF, REP_LEGAL) VALUES ('55555555K', 'S')"});
  const auto antes = Anterior();

  ASSERT_EQ(Arrancar(), 0);

  // The quote doubled in the SQL is a single one in the data, and must survive being read and then
  // written again through SQL.
  EXPECT_EQ(Filas(Bde(), "SELECT * FROM PERSONAS ORDER BY NIF"),
            (std::vector<std::string>{
                "11111111H|ANA LÓPEZ ETXEBERRIA|CL|NÚÑEZ DE BALBOA|12|B|2|3|IZ|DONOSTIA|GIPUZKOA|20001|943000000",
                "55555555K|YA ESTABA|||||||||||", "B95000001|TALLERES O'DONNELL SL||||||||BILBAO|||"}));
  EXPECT_EQ(Filas(Bde(), "SELECT * FROM DECLARANTES ORDER BY NIF"),
            (std::vector<std::string>{"11111111H|N|S|20||||", "55555555K|S||||||", "B95000001|S|N|48|C|G|C|"}));
  const auto cajas = Cajas();
  // The duplicate's message alone, no database box with its statement.
  ASSERT_EQ(cajas.size(), 2u) << ::testing::PrintToString(cajas);
  // The duplicate is reported while persons are being saved, so its box comes before the
  // outcome's.
  EXPECT_EQ(cajas[0], std::string("Harreldun|") + l.cls3);
  // Two saved and two failed. The rows with a blank NIF or name are in neither count, so the sum
  // is 4 and not 6.
  EXPECT_EQ(cajas[1], std::string("Harreldun|") + l.importados + "2\r\n" + l.noImportados + "2");
  // A number of six digits, a row of hyphens, "GRV", the text in the chosen language and the NIF.
  // The lines follow the order in which the rows went into the old file, so 55555555K comes before
  // 44444444A.
  const std::vector<std::string> lineas{std::string("000001----------  GRV   ") + l.error90 + " 55555555K",
                                        std::string("000002----------  GRV   ") + l.error90 + " 44444444A"};
  EXPECT_TRUE(visorVisto);
  EXPECT_EQ(lineasVisor, lineas);
  // Each line ends in CR LF in the text box, the last one too.
  EXPECT_EQ(textoVisor, lineas[0] + "\r\n" + lineas[1] + "\r\n");
  EXPECT_EQ(Anterior(), antes);
  EXPECT_EQ(plat::ini::read("Instalacion", "PrimeraVez", "", Programa("orvane.INI")), "N");
}

INSTANTIATE_TEST_SUITE_P(
    Idiomas, ImportacionSqlite,
    ::testing::Values(Idioma{"C", "Declarantes importados:\xA0", "Declarantes no importados:\xA0",
                             "No se ha podido importar el declarante", "Ya existe un declarante con ese NIF."},
                      Idioma{"E", "Inportatutako aitortzaileak:\xA0", "Inportatu ez diren aitortzaileak:\xA0",
                             "Ezin izan da aitortzailea inportatu", "Badago IFZ hori duen aitortzaile bat."},
                      // Any key but "E" is Spanish, the lines as much as the boxes.
                      Idioma{"c", "Declarantes importados:\xA0", "Declarantes no importados:\xA0",
                             "No se ha podido importar el declarante", "Ya existe un declarante con ese NIF."}),
    [](const ::testing::TestParamInfo<Idioma>& i) {
      // The "C" and "c" rows would have names differing only in case, so the second is spelt out.
      return std::string(i.param.idioma) == "c" ? std::string("lower_c") : std::string(i.param.idioma);
    });

TEST_F(Importacion, NoDeclarantsImportsNothingAndSaysSo) {
  ASSERT_EQ(Arrancar(), 0);
  // The text is cut in pieces after \xA0 because a hexadecimal escape takes every hexadecimal
  // digit that follows: written together, the 0 of the count would become part of the escape. The
  // compiler joins the pieces again.
  EXPECT_EQ(Cajas(), (std::vector<std::string>{"Harreldun|Declarantes importados:\xA0"
                                               "0\r\n"
                                               "Declarantes no importados:\xA0"
                                               "0"}));
  EXPECT_FALSE(visorVisto);
}

// Drives the importer by hand over a mapping made for the test, with a table and column names the
// program's own mapping does not use, and with the old file chosen in the dialog.
TEST_F(Importacion, ConnectionsOfAnotherMappingReadTheirOwnTable) {
  // No KRO.INI entry: start-up imports nothing, the importer is driven here.
  plat::ini::write("PROGRAMAS DE AYUDA", "QX02", std::nullopt, "KRO.INI");
  // The start is still needed: it makes the global objects used below, among them goGestorConexSQL
  // and goInterfazLectura.
  ASSERT_EQ(Arrancar(), 0);
  ASSERT_TRUE(Cajas().empty());
  Sql(viejo, {"CREATE TABLE [ANTIGUOS] ([DNI] TEXT COLLATE JET NOT NULL, [RAZON] TEXT COLLATE JET, "
              "[POBLACION] TEXT COLLATE JET, [PROV] INTEGER, PRIMARY KEY ([DNI]))",
              "INSERT INTO ANTIGUOS VALUES ('11111111H', 'ANA', 'TOLOSA', 20)",
              "INSERT INTO ANTIGUOS VALUES ('B95000001', 'TALLERES SL', 'GETXO', 48)",
              // Only what the import reads is checked.
              "DROP TABLE DATOS_GRABADOS"});
  // One old table feeds both connections: RAZON and POBLACION go to the person, PROV to the
  // declarant, and DNI is the NIF in both.
  Sql(Programa("Orvane_BDL.MDB"),
      {"INSERT INTO INTERFACES_BAS VALUES ('PRUEBA_PERSONAS', 'ANTIGUOS', 'DNI', 'S', 'DECLARANTE', 'NIF', 'TXT')",
       "INSERT INTO INTERFACES_BAS VALUES ('PRUEBA_PERSONAS', 'ANTIGUOS', 'RAZON', 'N', 'DECLARANTE', 'NOM', 'TXT')",
       "INSERT INTO INTERFACES_BAS VALUES ('PRUEBA_PERSONAS', 'ANTIGUOS', 'POBLACION', 'N', 'DECLARANTE', 'MUN', "
       "'TXT')",
       "INSERT INTO INTERFACES_BAS VALUES ('PRUEBA_DECLARANTES', 'ANTIGUOS', 'DNI', 'S', 'DECLARANTE', 'NIF', 'TXT')",
       "INSERT INTO INTERFACES_BAS VALUES ('PRUEBA_DECLARANTES', 'ANTIGUOS', 'PROV', 'N', 'DECLARANTE', 'COD_PRO', "
       "'NUM')"});
  // Loads the rows just inserted; the start ran before they were there.
  ASSERT_TRUE(goGestorConexSQL->booCargarConexiones(*goInterfazLectura));
  // Taken after the old file has its new table, so that what is compared at the end is the
  // import's own effect.
  const auto antes = Anterior();
  ClsImportador imp;
  PorMapeoDePrueba(imp, "SELECT DNI FROM ANTIGUOS");
  // Found through the dialog, in a folder of its own.
  const std::string otro = dir.file("otra/orvane_bde.MDB");
  ASSERT_TRUE(plat::fs::makeDirectories(dir.file("otra")));
  // With the file moved away, KRO.INI leads to a folder that no longer has it, and the dialog
  // opens. The new name differs in case from the one asked for and must be accepted.
  ASSERT_TRUE(plat::fs::renameFile(viejo, otro));
  plat::forms::whenModalShown([&](plat::forms::Form& f) {
    // Types the whole path of the file, not just its folder, before Cmd 1 accepts.
    f.controlAs<plat::forms::TextBox>("Txt", 0)->setText(otro);
    f.controlAs<plat::forms::CommandButton>("Cmd", 1)->click();
  });
  ColRef datos = Collection::create(), errores = Collection::create();
  ASSERT_TRUE(imp.booRecuperarDeclarantes(datos));
  // Reading is checked apart from saving: the two declarants are in the collection before anything
  // is written to the new database.
  EXPECT_EQ(datos->Count(), 2);
  EXPECT_TRUE(imp.booCargadeTablas(datos, errores));
  EXPECT_EQ(errores->Count(), 0);
  imp.MostrarResultado(errores);
  EXPECT_EQ(Filas(Bde(), "SELECT NIF, NOMBRE, MUNICIPIO FROM PERSONAS ORDER BY NIF"),
            (std::vector<std::string>{"11111111H|ANA|TOLOSA", "B95000001|TALLERES SL|GETXO"}));
  // REP_LEGAL is not in the mapping, so it is saved as "N"; PROV arrives as COD_PRO.
  EXPECT_EQ(Filas(Bde(), "SELECT NIF, REP_LEGAL, COD_PRO FROM DECLARANTES ORDER BY NIF"),
            (std::vector<std::string>{"11111111H|N|20", "B95000001|N|48"}));
  EXPECT_EQ(Cajas(), (std::vector<std::string>{"Harreldun|Declarantes importados:\xA0"
                                               "2\r\n"
                                               "Declarantes no importados:\xA0"
                                               "0"}));
  EXPECT_FALSE(visorVisto);
  // The file as it was, and nothing beside it but the engine's lock file.
  EXPECT_EQ(Anterior(dir.file("otra")), antes);
}

class ImportacionJet : public Importacion, public ::testing::WithParamInterface<const char*> {};

// The same steps over a real Jet file, once in each locale: the importer copies it, reads the copy
// and deletes it, and the old file is left byte for byte as it was.
TEST_P(ImportacionJet, TheWindowsProgramsFileImportsThroughACopyLeftNowhere) {
  jet_test::LocaleDelProceso locale(GetParam());
  ASSERT_TRUE(locale.ok()) << "the locale " << GetParam() << " is not installed (tools/install-deps makes it)";
  JET_FIXTURE_OR_SKIP(jet, dir, "testodbc.mdb");
  // No KRO.INI entry: start-up imports nothing, the importer is driven here.
  plat::ini::write("PROGRAMAS DE AYUDA", "QX02", std::nullopt, "KRO.INI");
  ASSERT_EQ(Arrancar(), 0);
  // Makes sure the start imported nothing, so that the rows and boxes found later come from the
  // importer driven here.
  ASSERT_TRUE(Cajas().empty());
  MapeoFPdev();
  // The start came before MapeoFPdev, so the mapping has to be loaded with the new rows.
  ASSERT_TRUE(goGestorConexSQL->booCargarConexiones(*goInterfazLectura));
  // The previous edition's Jet (Access) database where KRO.INI says it is.
  ASSERT_TRUE(plat::fs::copyFile(jet, viejo));
  // The entry comes back only now, after the start, so the importer finds the Jet file by itself
  // and no dialog opens.
  ASSERT_TRUE(plat::ini::write("PROGRAMAS DE AYUDA", "QX02", strComponerRuta(anterior, "QX02.EXE"), "KRO.INI"));
  // The picture is taken with the Jet file already in place of the SQLite one.
  const auto antes = Anterior();
  ClsImportador imp;
  PorMapeoDePrueba(imp, "SELECT id FROM FPdev");
  ColRef datos = Collection::create(), errores = Collection::create();
  ASSERT_TRUE(imp.booRecuperarDeclarantes(datos));
  // One declarant for each of the eight rows of FPdev.
  EXPECT_EQ(datos->Count(), 8);
  // The copy is gone once the old file has been read.
  EXPECT_EQ(Temporales(), std::vector<std::string>{});
  // Saving works from the collection in memory, since the copy has already been deleted by this
  // point.
  EXPECT_TRUE(imp.booCargadeTablas(datos, errores));
  EXPECT_EQ(errores->Count(), 0);
  imp.MostrarResultado(errores);
  EXPECT_EQ(Filas(Bde(), "SELECT NIF, NOMBRE, MUNICIPIO FROM PERSONAS ORDER BY NIF"),
            (std::vector<std::string>{"1|Michael Van Canneyt|Michael@tfdec1.fys.kuleuven.ac.be",
                                      "2|Florian Klaempfl|ba2395@fen.baynet.de",
                                      "3|Carl-Eric Codere|codc01@gel.usherb.ca",
                                      "4|Daniel Mantione|d.s.p.mantione@twi.tudelft.nl",
                                      "5|Pierre Muller|muller@europe.u-strasbg.fr", "6|Jonas Maebe|jmaebe@mail.dma.be",
                                      "7|Peter Vreman|pfv@worldonline.nl", "8|Gerry Dubois|gerry@webworks.ml.org"}));
  EXPECT_EQ(Filas(Bde(), "SELECT NIF, REP_LEGAL FROM DECLARANTES ORDER BY NIF"),
            (std::vector<std::string>{"1|N", "2|N", "3|N", "4|N", "5|N", "6|N", "7|N", "8|N"}));
  EXPECT_EQ(Cajas(), (std::vector<std::string>{"Harreldun|Declarantes importados:\xA0"
                                               "8\r\n"
                                               "Declarantes no importados:\xA0"
                                               "0"}));
  EXPECT_FALSE(visorVisto);
  EXPECT_EQ(Anterior(), antes);
  EXPECT_EQ(Temporales(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Locales, ImportacionJet, ::testing::Values("", "es_ES.UTF-8"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           return *i.param ? std::string("es_ES") : std::string("C");
                         });

// ---------------------------------------------------------------- one transaction

// Three declarants of the old edition, in their order.
const std::vector<std::string> kTres{"11111111H", "22222222J", "33333333P"};

// Fills both tables for each NIF, because a declarant without its person row cannot be loaded.
void TresDeclarantes(const std::string& p_strViejo) {
  auto db = plat::db::Database::open(p_strViejo, false, false);
  for (const auto& nif : kTres) {
    db->execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('" + nif + "', 'PERSONA " + nif + "')");
    db->execute("INSERT INTO DECLARANTES (NIF) VALUES ('" + nif + "')");
  }
}

// The failure lines expected for these NIFs, numbered from 1 in the order given. The fixed "00000"
// makes six digits for up to nine lines, which is enough for the three persons used here.
std::vector<std::string> Lineas(const std::vector<std::string>& p_Nifs) {
  std::vector<std::string> v;
  for (size_t i = 0; i < p_Nifs.size(); ++i)
    v.push_back("00000" + std::to_string(i + 1) + "----------  GRV   No se ha podido importar el declarante " +
                p_Nifs[i]);
  return v;
}

TEST_F(Importacion, APersonWhoseSaveFailsGoesAloneWithItsRowsAndTheOthersAreSaved) {
  TresDeclarantes(viejo);
  // The second person's row is written, then its declarant row refused.
  Sql(Bde(), {"CREATE TRIGGER RECHAZO BEFORE INSERT ON DECLARANTES WHEN NEW.NIF = '22222222J' "
              "BEGIN SELECT RAISE(ABORT, 'declarante rechazado'); END"});
  // ABORT in an SQLite trigger takes back the refused statement alone and leaves the transaction
  // open. The person row written just before it stays until the importer undoes it.
  ASSERT_EQ(Arrancar(), 0);
  // 22222222J is missing here too, so that person's save was undone as a whole, while the ones
  // before and after it were kept.
  EXPECT_EQ(Filas(Bde(), "SELECT NIF FROM PERSONAS ORDER BY NIF"),
            (std::vector<std::string>{"11111111H", "33333333P"}));
  EXPECT_EQ(Filas(Bde(), "SELECT NIF FROM DECLARANTES ORDER BY NIF"),
            (std::vector<std::string>{"11111111H", "33333333P"}));
  const auto cajas = Cajas();
  ASSERT_EQ(cajas.size(), 2u) << ::testing::PrintToString(cajas);
  EXPECT_EQ(cajas[0].substr(0, cajas[0].find('|')), "Error de grabación en Base de Datos ");
  // The box carries the statement that failed, with its table and the NIF, so the user can tell
  // whose save it was.
  EXPECT_NE(cajas[0].find("INSERT INTO [DECLARANTES]"), std::string::npos) << cajas[0];
  EXPECT_NE(cajas[0].find("'22222222J'"), std::string::npos) << cajas[0];
  // The third person is saved after the failure of the second, hence 2 and 1.
  EXPECT_EQ(cajas[1], "Harreldun|Declarantes importados:\xA0"
                      "2\r\n"
                      "Declarantes no importados:\xA0"
                      "1");
  EXPECT_EQ(lineasVisor, Lineas({"22222222J"}));
}

TEST_F(Importacion, AnEndOfTheImportThatFailsSavesNobodyAndListsEveryone) {
  TresDeclarantes(viejo);
  // A relation checked only when the transaction ends, broken by the second person.
  Sql(Bde(), {"CREATE TABLE PADRE (CLAVE TEXT COLLATE JET NOT NULL PRIMARY KEY)",
              "CREATE TABLE HIJO (CLAVE TEXT COLLATE JET NOT NULL REFERENCES PADRE (CLAVE) DEFERRABLE INITIALLY "
              "DEFERRED)",
              "CREATE TRIGGER HUERFANO AFTER INSERT ON DECLARANTES WHEN NEW.NIF = '22222222J' "
              "BEGIN INSERT INTO HIJO VALUES ('NADIE'); END"});
  // 'NADIE' has no row in PADRE, but a deferred foreign key is not checked until COMMIT. The three
  // persons are saved one by one without complaint and the end of the transaction fails. This
  // works only if the program's connection enforces foreign keys, which SQLite leaves off unless
  // asked or built otherwise.
  ASSERT_EQ(Arrancar(), 0);
  EXPECT_EQ(Filas(Bde(), "SELECT COUNT(*) FROM PERSONAS"), std::vector<std::string>{"0"});
  EXPECT_EQ(Filas(Bde(), "SELECT COUNT(*) FROM DECLARANTES"), std::vector<std::string>{"0"});
  // The trigger's own row belongs to the same transaction and must go with it.
  EXPECT_EQ(Filas(Bde(), "SELECT COUNT(*) FROM HIJO"), std::vector<std::string>{"0"});
  const auto cajas = Cajas();
  ASSERT_EQ(cajas.size(), 2u) << ::testing::PrintToString(cajas);
  EXPECT_EQ(cajas[0].substr(0, cajas[0].find('|')), "Error de grabación en Base de Datos ");
  // The last six letters of the box are the statement that failed.
  EXPECT_EQ(cajas[0].substr(cajas[0].size() - 6), "COMMIT") << cajas[0];
  // The persons had been saved without error before the end, so the counts must be turned round: 0
  // imported and 3 not, each with its failure line.
  EXPECT_EQ(cajas[1], "Harreldun|Declarantes importados:\xA0"
                      "0\r\n"
                      "Declarantes no importados:\xA0"
                      "3");
  EXPECT_EQ(lineasVisor, Lineas(kTres));
}

TEST_F(Importacion, ATransactionTheEngineEndsHalfWaySavesNobodyAndTriesNobodyAfter) {
  TresDeclarantes(viejo);
  // The engine takes back the whole transaction at the second person, as it
  // may on a full disk.
  Sql(Bde(), {"CREATE TRIGGER DESHACER BEFORE INSERT ON DECLARANTES WHEN NEW.NIF = '22222222J' "
              "BEGIN SELECT RAISE(ROLLBACK, 'todo deshecho'); END"});
  // ROLLBACK in a trigger ends the transaction there and then, so the first person's rows go as
  // well. A statement run after that would be outside the transaction and would stay, so a third
  // person tried then would be found in the tables.
  ASSERT_EQ(Arrancar(), 0);
  EXPECT_EQ(Filas(Bde(), "SELECT COUNT(*) FROM PERSONAS"), std::vector<std::string>{"0"});
  EXPECT_EQ(Filas(Bde(), "SELECT COUNT(*) FROM DECLARANTES"), std::vector<std::string>{"0"});
  const auto cajas = Cajas();
  // The number of boxes is left open here; the outcome's is the last one.
  ASSERT_FALSE(cajas.empty());
  EXPECT_EQ(cajas.back(), "Harreldun|Declarantes importados:\xA0"
                          "0\r\n"
                          "Declarantes no importados:\xA0"
                          "3");
  // All three are listed: the first, taken back by the engine, the second, refused, and the third,
  // never tried.
  EXPECT_EQ(lineasVisor, Lineas(kTres));
}

// The real declarant, whose process dies by a signal once it has saved
// `tras` persons: a start killed half-way through the import.
class DeclaranteMortal : public clsDeclarante {
 public:
  explicit DeclaranteMortal(int p_intTras) : tras_(p_intTras) {}
  bool booMEM_BAS(DatosDeclaracion& p_Datos, bool p_booAlta, bool p_booAltaPersona,
                  const std::string& p_strIdioma) override {
    // The real save runs first, so the process dies with rows truly written inside an open
    // transaction.
    const bool ok = clsDeclarante::booMEM_BAS(p_Datos, p_booAlta, p_booAltaPersona, p_strIdioma);
    // SIGKILL cannot be caught, so no destructor and no rollback runs. Just the saves that succeed
    // are counted: with 2, the process ends right after the second person.
    if (ok && ++grabados_ == tras_) std::raise(SIGKILL);
    return ok;
  }

 private:
  int tras_;
  int grabados_ = 0;
};

TEST_F(Importacion, AStartKilledWhileSavingLeavesNoDeclarantAndTheNextStartImportsEveryone) {
  TresDeclarantes(viejo);
  // The start runs in a new run of this test program (a forked one cannot
  // paint), which goes through this test from its beginning in folders of
  // its own: it is pointed at these, which the first setting names.
  ::setenv("ORVANE_MATAR_PROGRAMA", plat::toUtf8(programa).c_str(), 0);
  ::setenv("ORVANE_MATAR_CONFIG", std::getenv("XDG_CONFIG_HOME"), 0);
  // The new run inherits the environment, and the final 0 in the two setenv calls keeps a value
  // already there; in it they still name this run's folders. The threadsafe style is what makes
  // GoogleTest start the program anew. It is a global flag, so the old value is kept and put back.
  const std::string estilo = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The statement runs in the new process alone: it moves to the folders of this test, registers
  // the declarant that dies after two saves, and starts. The registration is never seen by this
  // process. The empty pattern accepts whatever the process wrote to its error output.
  EXPECT_EXIT(
      {
        ::setenv("XDG_CONFIG_HOME", std::getenv("ORVANE_MATAR_CONFIG"), 1);
        plat::fs::setProgramFolder(plat::fromUtf8(std::getenv("ORVANE_MATAR_PROGRAMA")));
        plat::registerClass(ids::kDeclarante, [] { return std::make_shared<DeclaranteMortal>(2); });
        Arrancar();
      },
      ::testing::KilledBySignal(SIGKILL), "");
  GTEST_FLAG_SET(death_test_style, estilo);
  ::unsetenv("ORVANE_MATAR_PROGRAMA");
  ::unsetenv("ORVANE_MATAR_CONFIG");
  // What the killed start had written waits in the engine's journal, which
  // the next connection plays back.
  EXPECT_TRUE(plat::fs::isFile(Bde() + "-journal"));
  // Opening the database for this count is what makes the engine undo the unfinished transaction
  // from its journal, so the check for the journal file has to come first.
  EXPECT_EQ(Filas(Bde(), "SELECT COUNT(*) FROM PERSONAS"), std::vector<std::string>{"0"});
  EXPECT_EQ(Filas(Bde(), "SELECT COUNT(*) FROM DECLARANTES"), std::vector<std::string>{"0"});
  // The mark was not written before the kill, so the next start still counts as the first and
  // imports again.
  EXPECT_NE(plat::ini::read("Instalacion", "PrimeraVez", "", Programa("orvane.INI")), "N");

  // Has the real declarant class registered for the second start.
  RegistrarEntidades();
  ASSERT_EQ(Arrancar(), 0);
  // All three arrive, the two saved before the kill among them, and none is refused as a
  // duplicate.
  EXPECT_EQ(Filas(Bde(), "SELECT NIF FROM DECLARANTES ORDER BY NIF"), kTres);
  EXPECT_EQ(Cajas(), (std::vector<std::string>{"Harreldun|Declarantes importados:\xA0"
                                               "3\r\n"
                                               "Declarantes no importados:\xA0"
                                               "0"}));
  EXPECT_EQ(plat::ini::read("Instalacion", "PrimeraVez", "", Programa("orvane.INI")), "N");
}

// ---------------------------------------------------------------- the splash

struct Avance {
  const char* idioma;
  const char* leidos;    // the line once the three are read
  const char* grabados;  // once they are saved
  // The beginnings of the two kinds of line; they tell the reading phase from the saving phase in
  // what the splash showed.
  const char* prefijoLeer;
  const char* prefijoGrabar;
};

void PrintTo(const Avance& a, std::ostream* os) { *os << a.idioma; }

class ImportacionAvance : public Importacion, public ::testing::WithParamInterface<Avance> {};

TEST_P(ImportacionAvance, TheSplashCountsThePersonsReadAndSavedWhileItKeepsPainting) {
  const Avance& a = GetParam();
  plat::ini::write("Opciones", "Idioma", std::string(a.idioma), Programa("orvane.INI"));
  TresDeclarantes(viejo);
  // Read back from the splash's line whenever the window events run.
  std::vector<std::string> vistos;
  bool retratada = false;
  QTimer reloj;
  // The timer fires when the program runs the window events during its start, since the test does
  // not run them itself. A count that never reaches the splash, or an import that never lets
  // events through, leaves the list without it.
  QObject::connect(&reloj, &QTimer::timeout, [&] {
    for (const auto& f : plat::forms::Forms()) {
      // The splash is made inside Arrancar, so it is looked for among the open windows at each
      // turn.
      auto* inicio = dynamic_cast<F_INICIO*>(f.get());
      if (!inicio) continue;
      const std::string texto = inicio->controlAs<plat::forms::Label>("lblMensaje")->caption();
      // The timer fires far more often than the text changes; a repeated text is recorded once.
      if (!vistos.empty() && vistos.back() == texto) continue;
      vistos.push_back(texto);
      // The picture is taken when the last count appears. The result of the save is kept, so a
      // picture that could not be written fails the test further down.
      if (texto == a.grabados && !retratada) {
        const auto carpeta = std::filesystem::path(ORVANE_TEST_PROGRAM_DIR).parent_path() / "test" / "artefacts";
        std::filesystem::create_directories(carpeta);
        const auto fichero = carpeta / (std::string("inicio_importacion_") + a.idioma + ".png");
        retratada = inicio->window()->grab().save(QString::fromStdString(fichero.string()), "PNG");
      }
    }
  });
  reloj.start(0);
  ASSERT_EQ(Arrancar(), 0);
  // Stopped before the texts are examined, so nothing more is added to them.
  reloj.stop();
  // The splash shows other texts as well; the lines with one of the two beginnings are kept, in
  // the order seen.
  std::vector<std::string> avance;
  for (const auto& t : vistos)
    if (t.rfind(a.prefijoLeer, 0) == 0 || t.rfind(a.prefijoGrabar, 0) == 0) avance.push_back(t);
  ASSERT_FALSE(avance.empty()) << ::testing::PrintToString(vistos);
  // From none to all, reading first, each count at least the one before.
  EXPECT_EQ(avance.front(), std::string(a.prefijoLeer) + "0" + (a.idioma[0] == 'E' ? " / " : " de ") + "3 ...");
  EXPECT_EQ(avance.back(), a.grabados);
  // The line with the three read lies somewhere in the middle, so it is searched for instead of
  // being taken from an end.
  EXPECT_NE(std::find(avance.begin(), avance.end(), std::string(a.leidos)), avance.end())
      << ::testing::PrintToString(avance);
  // The first saving line parts the list in two: everything before it must be about reading and
  // everything from it on about saving, so the two phases never mix. Without such a line this
  // would be the end of the list, and the check of the last line has already failed.
  const auto grabar = std::find_if(avance.begin(), avance.end(),
                                   [&](const std::string& t) { return t.rfind(a.prefijoGrabar, 0) == 0; });
  EXPECT_TRUE(std::all_of(avance.begin(), grabar, [&](const std::string& t) { return t.rfind(a.prefijoLeer, 0) == 0; }))
      << ::testing::PrintToString(avance);
  EXPECT_TRUE(std::all_of(grabar, avance.end(), [&](const std::string& t) { return t.rfind(a.prefijoGrabar, 0) == 0; }))
      << ::testing::PrintToString(avance);
  EXPECT_TRUE(retratada);
  // The events run during the import must not disturb it: the three declarants are saved as in a
  // start nobody watches.
  EXPECT_EQ(Filas(Bde(), "SELECT NIF FROM DECLARANTES ORDER BY NIF"), kTres);
}

INSTANTIATE_TEST_SUITE_P(
    Idiomas, ImportacionAvance,
    ::testing::Values(Avance{"C", "Recuperando declarantes 3 de 3 ...", "Grabando declarantes 3 de 3 ...",
                             "Recuperando declarantes ", "Grabando declarantes "},
                      Avance{"E", "Aitortzaileak berreskuratzen: 3 / 3 ...", "Aitortzaileak grabatzen: 3 / 3 ...",
                             "Aitortzaileak berreskuratzen: ", "Aitortzaileak grabatzen: "}),
    [](const ::testing::TestParamInfo<Avance>& i) { return std::string(i.param.idioma); });

#endif  // CON_ENTIDADES

}  // namespace
