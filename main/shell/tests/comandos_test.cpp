#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QObject>
#include <QUrl>
#include <sys/wait.h>
#include <unistd.h>

#include "arranque_fixture.h"
#include "backup/clsGestorCopiaSeguridad.h"
#include "backup/dialogos.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "forms/forms.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/qt.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "shell/F_ATTCON.h"
#include "shell/Identificadores.h"
#include "shell/Mdi.h"
#include "shell/Orvane_MAIN.h"
#include "shell/VarGlobal.h"
#include "shell/Vecinos.h"

// Stands for the desktop: keeps every "file" URL it is handed.
class EscritorioComandos : public QObject {
  Q_OBJECT
 public:
  std::vector<QUrl> urls;
 public slots:
  // QDesktopServices calls this by its name, "abrir", so it has to remain a slot taking a QUrl.
  // That needs the moc output included at the end.
  void abrir(const QUrl& u) { urls.push_back(u); }
};

namespace shell_test {
namespace {

using plat::Variant;
using plat::forms::Form;

// A network manager that grants or refuses as told and notes each request.
class RedPrueba : public InterfazGestorRed {
 public:
  // Static because the program creates the object through the class registry and a test never
  // holds it. The values outlive a test, so SetUp sets them again.
  static inline bool exclusivo = true, compartido = true;
  static inline std::vector<std::string> peticiones;
  bool booInicializar(const std::string&) override { return true; }
  void strBD_RED(const std::string&) override {}
  bool booConectarAccesoCompartido() override {
    // Noted before the answer, so a refused request is recorded too.
    peticiones.push_back("compartido");
    return compartido;
  }
  bool booConectarAccesoExclusivo() override {
    peticiones.push_back("exclusivo");
    return exclusivo;
  }
};

// Answers the backup manager's file questions.
struct Respuestas : sotavo::FabricaDialogos {
  // An empty optional stands for the user cancelling. destino answers the backup's question and
  // origen the restore's.
  std::optional<std::string> destino, origen;
  int preguntas = 0;
  // Runs while the question is being asked, which lets a test change something in the middle of a
  // command.
  std::function<void()> alPreguntar;
  std::optional<std::string> guardar(const std::string&, const std::string&, const std::string&) override {
    ++preguntas;
    if (alPreguntar) alPreguntar();
    return destino;
  }
  std::optional<std::string> elegir(const std::string&, const std::string&,
                                    const std::vector<sotavo::Extension>&) override {
    ++preguntas;
    if (alPreguntar) alPreguntar();
    return origen;
  }
};

// The requests of a command that was granted exclusive access: exclusive for the work, then shared
// to go on using the database. It is the same whether the command succeeds, fails or is cancelled.
const std::vector<std::string> kExclusivoYCompartido = {"exclusivo", "compartido"};

class Comandos : public Arranque {
 protected:
  void SetUp() override {
    Arranque::SetUp();
    RedPrueba::exclusivo = RedPrueba::compartido = true;
    // The registration, the dialogs and the URL handler must be in place before Arrancar, so that
    // the program starts with them.
    plat::registerClass(ids::kGestorRed, [] { return std::make_shared<RedPrueba>(); });
    sotavo::setFabricaDialogos(respuestas);
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &escritorio, "abrir");
    ASSERT_EQ(Arrancar(), 0);
    mdi = std::dynamic_pointer_cast<Mdi>(plat::forms::Forms().front());
    ASSERT_TRUE(mdi);
    bd = Programa("Orvane_BDE.MDB");
    // The start makes requests and may show boxes of its own; clearing both leaves only what the
    // tested command adds.
    RedPrueba::peticiones.clear();
    boxes().clear();
  }
  void TearDown() override {
    // The handler points at the escritorio member, so it is removed before the fixture is
    // destroyed. mdi is let go before the base class tears down the rest.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    sotavo::setFabricaDialogos(nullptr);
    mdi.reset();
    Arranque::TearDown();
  }
  void Pulsar(const char* menu) { mdi->controlAs<plat::forms::Menu>(menu, 0)->action()->trigger(); }
  const char* Menu(bool restaurar) const { return restaurar ? "mnuRecuperarCopia" : "mnuHacerCopia"; }
  // Builds a box as Cajas() lists it, title and text joined by a bar: the main window's caption,
  // then the Spanish text of message pan. cola is appended as it is, such as the blank and path
  // after message 7.
  std::string Caja(std::int32_t pan, const std::string& cola = "") const {
    return mdi->caption() + "|" + ObtenerMensaje("PAN", pan, "C") + cola;
  }
  // The user database answers through the data layer.
  bool Abierta() const {
    // Runs a real query, so it is true only when the connection works and not merely when the
    // object exists. The object is null once the program has shut down.
    if (!goInterfazEscritura) return false;
    plat::ColRef datos = plat::Collection::create();
    return goInterfazEscritura->booRecuperarDatosSQL("SELECT COUNT(*) AS N FROM DECLARANTES", datos);
  }
  // PRUEBA is a marker table made after the backup; finding it shows that the current database was
  // not replaced.
  bool TablaPrueba() const {
    plat::ColRef datos = plat::Collection::create();
    goInterfazEscritura->booRecuperarDatosSQL("SELECT name FROM sqlite_master WHERE name = 'PRUEBA'", datos);
    return datos->Count() > 0;
  }

  std::shared_ptr<Respuestas> respuestas = std::make_shared<Respuestas>();
  EscritorioComandos escritorio;
  std::shared_ptr<Mdi> mdi;
  std::string bd;
};

TEST_F(Comandos, ExclusiveAccessRefusedShowsOnlyThatMessageAndTheDatabaseStaysOpen) {
  RedPrueba::exclusivo = false;
  for (bool restaurar : {false, true}) {
    SCOPED_TRACE(Menu(restaurar));
    Pulsar(Menu(restaurar));
    EXPECT_EQ(Cajas(), std::vector<std::string>{Caja(6)});
    EXPECT_EQ(boxes().last().icon, plat::BoxIcon::Information);
    EXPECT_EQ(respuestas->preguntas, 0);
    // A refusal ends the command at once: the shared request is not made, since the database was
    // never closed.
    EXPECT_EQ(RedPrueba::peticiones, std::vector<std::string>{"exclusivo"});
    EXPECT_TRUE(Abierta());
    EXPECT_TRUE(mdi->loaded());
    boxes().clear();
    RedPrueba::peticiones.clear();
  }
}

TEST_F(Comandos, ASecondProcessHoldingTheDatabaseWithoutNetworkModeGivesTheSameMessage) {
  for (bool restaurar : {false, true}) {
    SCOPED_TRACE(Menu(restaurar));
    // Two pipes keep the processes in step: the child writes a byte to listo once it has the
    // database open, and the parent closes fin to let it go.
    int listo[2], fin[2];
    ASSERT_EQ(pipe(listo), 0);
    ASSERT_EQ(pipe(fin), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      close(listo[0]);
      // The child must close its own copy of the writing end, or its read below would never see
      // the end of the pipe.
      close(fin[1]);
      auto db = plat::db::Database::open(bd, false, false);
      char c = 1;
      if (write(listo[1], &c, 1) != 1) _exit(1);
      (void)!read(fin[0], &c, 1);
      // _exit skips the exit handlers and static destructors the child inherited, which belong to
      // the test process.
      _exit(0);
    }
    // With this copy closed, a child that dies early makes the read below return 0 and the test
    // fails instead of hanging.
    close(listo[1]);
    close(fin[0]);
    char c = 0;
    // Waits until the database is really held; otherwise the command could run first and succeed.
    ASSERT_EQ(read(listo[0], &c, 1), 1);
    Pulsar(Menu(restaurar));
    close(fin[1]);
    close(listo[0]);
    int estado = 0;
    // The child has ended after this, so the checks below and the next round no longer meet its
    // hold on the database.
    waitpid(pid, &estado, 0);
    EXPECT_EQ(Cajas(), std::vector<std::string>{Caja(6)});
    EXPECT_EQ(respuestas->preguntas, 0);
    // RedPrueba grants the exclusive access here, so unlike a network refusal this failure comes
    // later and shared access is asked for again.
    EXPECT_EQ(RedPrueba::peticiones, kExclusivoYCompartido);
    EXPECT_TRUE(Abierta());
    boxes().clear();
    RedPrueba::peticiones.clear();
  }
}

TEST_F(Comandos, ALeftoverJournalFailsTheCommandBeforeAnythingIsWritten) {
  // Both questions have an answer ready, so a missing copy cannot be put down to a cancelled
  // dialog.
  respuestas->destino = dir.file("copia.KRO");
  respuestas->origen = dir.file("copia.KRO");
  for (bool restaurar : {false, true}) {
    SCOPED_TRACE(Menu(restaurar));
    const auto antes = plat::fs::readFile(bd);
    // An empty journal file is enough to stop both commands, with message 9 for the backup and 10
    // for the restore.
    plat::fs::writeFile(bd + "-journal", "");
    Pulsar(Menu(restaurar));
    EXPECT_EQ(Cajas(), std::vector<std::string>{Caja(restaurar ? 10 : 9)});
    EXPECT_EQ(respuestas->preguntas, 0);
    EXPECT_FALSE(plat::fs::exists(dir.file("copia.KRO")));
    EXPECT_EQ(plat::fs::readFile(bd), antes);
    EXPECT_EQ(RedPrueba::peticiones, kExclusivoYCompartido);
    plat::fs::removeFile(bd + "-journal");
    EXPECT_TRUE(Abierta());
    boxes().clear();
    RedPrueba::peticiones.clear();
  }
}

TEST_F(Comandos, BackupAndRestoreTellTheirOutcomeAndACancelTellsNothing) {
  const std::string copia = dir.file("copia.KRO");
  struct Paso {
    const char* nombre;
    bool restaurar;
    bool responde;
    std::vector<std::string> cajas;
  };
  // The order matters: the second step writes the copy that the fourth restores, and the cancelled
  // steps show that nothing happens without an answer.
  const Paso pasos[] = {
      {"backup cancelled", false, false, {}},
      {"backup", false, true, {Caja(7, " " + copia)}},
      {"restore cancelled", true, false, {}},
      {"restore", true, true, {Caja(8)}},
  };
  for (const Paso& p : pasos) {
    SCOPED_TRACE(p.nombre);
    if (p.restaurar) {
      // Made after the backup: the restore takes it away.
      ASSERT_TRUE(goInterfazEscritura->booEjecutarSQL("CREATE TABLE IF NOT EXISTS PRUEBA (A TEXT COLLATE JET NOT NULL)",
                                                      true, false));
    }
    respuestas->preguntas = 0;
    respuestas->destino = p.responde ? std::optional(copia) : std::nullopt;
    respuestas->origen = respuestas->destino;
    Pulsar(Menu(p.restaurar));
    EXPECT_EQ(Cajas(), p.cajas);
    EXPECT_EQ(respuestas->preguntas, 1);
    EXPECT_EQ(RedPrueba::peticiones, kExclusivoYCompartido);
    EXPECT_TRUE(Abierta());
    // False only for the cancelled backup, which comes first; from the second step on the copy
    // stays on disk.
    EXPECT_EQ(plat::fs::exists(copia), p.responde || p.restaurar);
    if (p.restaurar) { EXPECT_EQ(TablaPrueba(), !p.responde); }
    boxes().clear();
    RedPrueba::peticiones.clear();
  }
}

// A restored database the program could not start with, or that would run
// what it carries, is refused before it replaces anything; one it accepts
// starts the program again and lists its declarants.
TEST_F(Comandos, ARestoreTakesOnlyADatabaseTheProgramStartsWith) {
  const std::string kNoEs = "La base de datos de la copia de seguridad no es de este programa: ";
  struct Fila {
    const char* nombre;
    std::vector<std::string> sql;
    std::string motivo;  // "" where the restore is accepted
  };
  // Each row's statements alter a copy of the user database, which is then backed up and restored.
  // The accepted row stays last because it replaces bd, the file the other rows are copied from.
  const Fila filas[] = {
      {"a trigger that deletes the other declarants",
       {"CREATE TRIGGER BORRAR AFTER INSERT ON DECLARANTES BEGIN DELETE FROM DECLARANTES WHERE NIF <> NEW.NIF; END"},
       kNoEs + "sobra el disparador BORRAR."},
      {"a list view that never ends",
       {"DROP VIEW V_LISTA_DECLARANTES",
        "CREATE VIEW V_LISTA_DECLARANTES AS WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N) "
        "SELECT I AS C1_NIF, I AS C2_NIF_VER, I AS C3_NOMBRE FROM N"},
       kNoEs + "la vista V_LISTA_DECLARANTES no tiene la definición del programa."},
      {"another design", {"ALTER TABLE DECLARANTES RENAME COLUMN TIPO_G TO TIPO_X"},
       kNoEs + "la tabla DECLARANTES no tiene la definición del programa."},
      {"a table missing", {"DROP TABLE OPER_INTRA"}, kNoEs + "falta la tabla OPER_INTRA."},
      {"an index of its own", {"CREATE INDEX POR_TIPO ON DECLARANTES (TIPO_G)"}, kNoEs + "sobra el índice POR_TIPO."},
      {"a write-ahead log", {"PRAGMA journal_mode=WAL"}, kNoEs + "no está en el modo de diario DELETE."},
      {"a declaration without its declarant",
       {"PRAGMA foreign_keys=OFF", "INSERT INTO DECLARACIONES (NIF_DEC, NOMBRE_DEC) VALUES ('NADIE', 'X')"},
       kNoEs + "una fila de la tabla DECLARACIONES no tiene su fila en la tabla DECLARANTES."},
      {"the program's own, with declarants",
       {"INSERT INTO DECLARANTES (NIF) VALUES ('11111111H')", "INSERT INTO DECLARANTES (NIF) VALUES ('22222222J')"},
       ""},
  };
  int n = 0;
  for (const Fila& f : filas) {
    SCOPED_TRACE(f.nombre);
    const std::string otra = dir.file("otra" + std::to_string(++n));
    ASSERT_TRUE(plat::fs::makeDirectories(otra));
    ASSERT_TRUE(plat::fs::copyFile(bd, otra + "/Orvane_BDE.MDB"));
    {
      // The inner block closes the database before its lock file is removed and the backup reads
      // it.
      auto db = plat::db::Database::open(otra + "/Orvane_BDE.MDB", false, false);
      for (const std::string& sql : f.sql) db->query(sql);
    }
    plat::fs::removeFile(otra + "/Orvane_BDE.MDB-lock");
    const std::string copia = otra + "/Copia.KRO";
    respuestas->destino = copia;
    {
      // Makes the copy with the backup manager itself, so the restore receives a well-formed copy
      // and can object only to the database inside.
      clsGestorCopiaSeguridad g;
      g.strClave("COP_036_2003");
      g.strRuta(otra);
      g.booAgregarFichero("", "Orvane_BDE.MDB");
      std::string fichero;
      bool cancelado = false;
      ASSERT_TRUE(g.booSalvar(fichero, cancelado));
    }
    boxes().clear();
    std::vector<std::string> antes = plat::fs::listFolder(programa);
    // _bak is left out of both listings, so the command may create it; any other file left behind
    // in the program's folder fails the comparison.
    std::erase(antes, "_bak");
    const std::string bytesAntes = plat::fs::readFile(bd).value();
    respuestas->origen = copia;
    Pulsar("mnuRecuperarCopia");
    EXPECT_TRUE(Abierta());
    std::vector<std::string> despues = plat::fs::listFolder(programa);
    std::erase(despues, "_bak");
    EXPECT_EQ(despues, antes);
    if (!f.motivo.empty()) {
      // A refusal shows two boxes: the exact reason first, then the general message 10.
      EXPECT_EQ(Cajas(), (std::vector<std::string>{"Recuperar copia de seguridad|" + f.motivo, Caja(10)}));
      EXPECT_EQ(plat::fs::readFile(bd).value(), bytesAntes);
      continue;
    }
    EXPECT_EQ(Cajas(), std::vector<std::string>{Caja(8)});
    // The next start is an ordinary one, on the restored database.
    mdi.reset();
    // Ends the first run by hand: windows are unloaded, their deferred deletions are carried out,
    // since no event loop is running to do it, and then the global objects are released.
    for (auto& w : plat::forms::Forms()) w->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    LiberarObjetosGlobales();
    boxes().clear();
    ASSERT_EQ(Arrancar(), 0);
    EXPECT_TRUE(Cajas().empty());
    plat::ColRef datos = plat::Collection::create();
    ASSERT_TRUE(goInterfazEscritura->booRecuperarDatosSQL("SELECT C1_NIF FROM V_LISTA_DECLARANTES ORDER BY C1_NIF",
                                                          datos));
    ASSERT_EQ(datos->Count(), 2);
    // Collections count from 1: Item(1) is the first row, and its Item(1) the first column.
    EXPECT_EQ(plat::CStr(plat::asCollection(datos->Item(1))->Item(1)), "11111111H");
    EXPECT_EQ(plat::CStr(plat::asCollection(datos->Item(2))->Item(1)), "22222222J");
  }
}

// A child window that notes whether the user database still answered when
// it closed, and refuses to close when told.
class Hija : public Form {
 public:
  Hija() : Form(plat::forms::FormSpec{"F_HIJA", plat::forms::FormKind::MDIChild, "Hija", 3000, 2000}) {}
  static inline bool rehusar = false;
  // Gets one entry for each window that really closes; a refusal returns before adding one.
  static inline std::vector<bool> conBaseDatos;

 protected:
  void unloadEvent(std::int16_t& cancel) override {
    if (rehusar) {
      cancel = 1;
      return;
    }
    plat::ColRef datos = plat::Collection::create();
    // A null interface counts as false through the short circuit, so closing after the database
    // went away is recorded and does not crash.
    conBaseDatos.push_back(goInterfazEscritura &&
                           goInterfazEscritura->booRecuperarDatosSQL("SELECT COUNT(*) AS N FROM DECLARANTES", datos));
  }
};

TEST_F(Comandos, ARestoreClosesTheChildrenWhileTheDatabaseIsStillOpen) {
  for (bool rehusar : {false, true}) {
    SCOPED_TRACE(rehusar ? "a child refuses" : "children close");
    Hija::rehusar = rehusar;
    Hija::conBaseDatos.clear();
    // No file to restore is set, so the question is answered as cancelled and no box appears in
    // either round.
    respuestas->preguntas = 0;
    auto a = Form::make<Hija>();
    auto b = Form::make<Hija>();
    a->show();
    b->show();
    Pulsar("mnuRecuperarCopia");
    EXPECT_TRUE(Cajas().empty());
    // Exclusive access is requested before the children are asked to close, so a refusing child
    // still leads to a shared request.
    EXPECT_EQ(RedPrueba::peticiones, kExclusivoYCompartido);
    EXPECT_TRUE(Abierta());
    if (rehusar) {
      // Stopped before the database closed and before any question.
      EXPECT_EQ(respuestas->preguntas, 0);
      EXPECT_TRUE(a->loaded() || b->loaded());
      // Cleared before unloading, or the two windows would refuse again and stay open.
      Hija::rehusar = false;
      a->unload();
      b->unload();
    } else {
      EXPECT_EQ(respuestas->preguntas, 1);
      EXPECT_FALSE(a->loaded() || b->loaded());
      EXPECT_EQ(Hija::conBaseDatos, (std::vector<bool>{true, true}));
    }
    boxes().clear();
    RedPrueba::peticiones.clear();
  }
}

TEST_F(Comandos, AFailedReopenTellsAndEndsTheProgramCleanly) {
  const std::string kCaja = "Harreldun|No se pudo volver a abrir la base de datos. El programa se cerrará.";
  struct Caso {
    const char* nombre;
    bool restaurar;
    bool compartido;
    bool borrar;
  };
  for (const Caso& c : {Caso{"shared access refused after a backup", false, false, false},
                        Caso{"database gone after a restore", true, true, true}}) {
    SCOPED_TRACE(c.nombre);
    // The first case ends the program and resets mdi, so the second one starts it again.
    if (!mdi) {
      boxes().clear();
      ASSERT_EQ(Arrancar(), 0);
      mdi = std::dynamic_pointer_cast<Mdi>(plat::forms::Forms().front());
      boxes().clear();
    }
    // Set after the start, which still gets its shared access, so only the reopening fails. No
    // answer is set either, so both commands are cancelled at the question.
    RedPrueba::compartido = c.compartido;
    respuestas->alPreguntar = [&] {
      if (c.borrar) plat::fs::removeFile(bd);
    };
    Pulsar(Menu(c.restaurar));
    ASSERT_FALSE(Cajas().empty());
    // Only the last box is compared, because the command may have shown others before it.
    EXPECT_EQ(Cajas().back(), kCaja);
    EXPECT_FALSE(mdi->loaded());
    EXPECT_TRUE(plat::forms::Forms().empty());
    EXPECT_FALSE(goInterfazEscritura || goGestorRed);
    mdi.reset();
    RedPrueba::compartido = true;
    // The function refers to this round's c, so it is dropped before the round ends.
    respuestas->alPreguntar = nullptr;
  }
}

TEST_F(Comandos, TheHelpIndexOpensTheRulesPageInTheWindowsLanguage) {
  const std::string html = Programa("_html");
  plat::fs::makeDirectories(html);
  for (const char* idioma : {"C", "E"}) {
    const std::string pagina = html + "/Normativa_" + idioma + ".HTML";
    // Pages already there are kept, so the name may differ in case; the comparison below is made
    // in upper case for that reason.
    if (!plat::fs::exists(pagina)) plat::fs::writeFile(pagina, "<html></html>");
  }
  for (auto [menu, idioma] : {std::pair{"mnuIdCas", "C"}, {"mnuIdEus", "E"}}) {
    SCOPED_TRACE(idioma);
    Pulsar(menu);
    escritorio.urls.clear();
    Pulsar("mnuAyInd");
    ASSERT_EQ(escritorio.urls.size(), 1u);
    EXPECT_EQ(plat::UCase(plat::fromQ(escritorio.urls[0].toLocalFile())),
              plat::UCase(html + "/Normativa_" + idioma + ".HTML"));
    EXPECT_TRUE(escritorio.urls[0].fragment().isEmpty());
  }
  EXPECT_TRUE(Cajas().empty());
}

TEST_F(Comandos, TheContactsWindowShowsTheMessagesInTheWindowsLanguage) {
  for (auto [menu, idioma, titulo] :
       {std::tuple{"mnuIdCas", "C", "Atención a consultas"}, {"mnuIdEus", "E", "Kontsultarako bideak"}}) {
    SCOPED_TRACE(idioma);
    Pulsar(menu);
    std::vector<std::string> vistos;
    std::string visto;
    // Registered before the menu is triggered, because Pulsar does not return until the modal
    // window closes. The function therefore has to unload whichever window appears, and it copies
    // the captions first for the checks that follow.
    plat::forms::whenModalShown([&](plat::forms::Form& f) {
      auto* v = dynamic_cast<F_ATTCON*>(&f);
      if (!v) {
        ADD_FAILURE() << "the modal window was " << f.name();
        f.unload();
        return;
      }
      visto = v->caption();
      for (std::int32_t i = 0; i < 8; ++i) vistos.push_back(plat::CStr(v->control("LblDat", i)->get("Caption")));
      v->unload();
    });
    Pulsar("mnuAyCons");
    EXPECT_EQ(visto, titulo);
    ASSERT_EQ(vistos.size(), 8u);
    // LblDat counts from 0 and the CON messages from 1: LblDat(0) shows message 1 and LblDat(7)
    // message 8.
    for (std::int32_t i = 0; i < 8; ++i) EXPECT_EQ(vistos[i], ObtenerMensaje("CON", i + 1, idioma)) << i;
  }
  EXPECT_TRUE(Cajas().empty());
}

}  // namespace
}  // namespace shell_test

#include "comandos_test.moc"
