// The network mode with workstations in real child processes on a copy of the
// generated network database: slots, the two accesses and the lock table.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "database/clsInterfazAlmacDAO36.h"
#include "helpers/ZEL_FIC.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "puesto.h"
#include "shell/ClsConfInstalacion.h"
#include "shell/clsGestorRed.h"

namespace {

// What a workstation process answers the installation dialogs: the network
// option once, then the folder given. No window is made.
class RespuestasDirectas : public EjecutorModal {
 public:
  explicit RespuestasDirectas(std::string p_strCarpeta) : carpeta_(std::move(p_strCarpeta)) {}
  void Mostrar(plat::forms::Form& f) override {
    // The counter moves only when the form is an F_RED, so the first one shown gets true and a
    // later one false, however many other dialogs come between.
    if (auto* r = dynamic_cast<F_RED*>(&f)) r->booRed = veces_++ == 0;
    if (auto* b = dynamic_cast<F_RUTA_BD*>(&f)) {
      b->booAceptado = true;
      b->strRuta = carpeta_;
    }
  }

 private:
  std::string carpeta_;
  int veces_ = 0;
};

// Turns a result into the "1" or "0" that the parent process compares as text.
std::string Bool(bool b) { return b ? "1" : "0"; }

// Becomes the system user named, with its groups and a login's umask, or
// ends the process.
void ComoUsuario(const char* p_usuario) {
  const passwd* pw = ::getpwnam(p_usuario);
  // The order matters: groups and group id are changed while the process is still root, because
  // after setuid it may no longer change them. The last comparison makes sure the change really
  // took place.
  if (!pw || ::initgroups(p_usuario, pw->pw_gid) != 0 || ::setgid(pw->pw_gid) != 0 || ::setuid(pw->pw_uid) != 0 ||
      ::geteuid() != pw->pw_uid) {
    std::cerr << "cannot become " << p_usuario << std::endl;
    // Ends without an answer, so the parent's next read finds the process gone and yields "?".
    std::_Exit(2);
  }
  // The sanitizers still inspect their own process after the change.
  ::prctl(PR_SET_DUMPABLE, 1);
  ::umask(022);
}

// The workstation process: commands on standard input, answers on standard
// output, until the input ends.
[[noreturn]] void Puesto(const char* p_programa) {
  // Done before the first command, so whatever the commands create belongs to that user and not to
  // root.
  if (const char* u = std::getenv("ORVANE_PUESTO_USUARIO"); u && *u) ComoUsuario(u);
  plat::fs::setProgramFolder(plat::fromUtf8(p_programa));
  // Lives across commands. "RED" has to come before the other commands that use it, as it is what
  // creates the object.
  std::unique_ptr<clsGestorRed> red;
  std::string linea;
  while (std::getline(std::cin, linea)) {
    const std::string texto = plat::fromUtf8(linea);
    // Only the first blank separates, so the rest may hold blanks: "GRABAR f|1|BEA OTRA VEZ" keeps
    // its name whole. Without a blank, the whole line is the command.
    const size_t blanco = texto.find(' ');
    const std::string orden = texto.substr(0, blanco);
    const std::string resto = blanco == std::string::npos ? "" : texto.substr(blanco + 1);
    std::vector<std::string> partes;
    // Splits at each "|" and keeps empty parts: "DECLARACION|" gives "DECLARACION" and "". An
    // empty rest still gives one empty part, so partes.at(0) exists for every command; a missing
    // later part makes at() throw.
    for (size_t p = 0;;) {
      size_t q = resto.find('|', p);
      partes.push_back(resto.substr(p, q == std::string::npos ? std::string::npos : q - p));
      if (q == std::string::npos) break;
      p = q + 1;
    }
    // The answer of commands that have no result of their own, and also of a command that is not
    // known.
    std::string r = "1";
    if (orden == "RED") red = std::make_unique<clsGestorRed>();
    else if (orden == "INICIAR") r = Bool(red->booInicializar(resto));
    else if (orden == "BD") red->strBD_RED(resto);
    else if (orden == "COMPARTIDO") r = Bool(red->booConectarAccesoCompartido());
    else if (orden == "EXCLUSIVO") r = Bool(red->booConectarAccesoExclusivo());
    else if (orden == "CONECTADO") r = Bool(red->booConectado());
    else if (orden == "BLOQUEAR") {
      r = Bool(red->booBloquear(partes.at(0), partes.at(1)));
      // A refusal names the holder after the digit, as in "0 Usuario_0001.TXT"; with no name the
      // answer is the digit alone.
      if (!red->strUsuarioenLinea.empty()) r += " " + red->strUsuarioenLinea;
    } else if (orden == "GRABAR") {
      // database|NIF|name: a declarant saved through the user database's interface, in one transaction.
      clsInterfazAlmacDAO36 bde;
      // The chain stops at the first step that fails, so the commit is reached only when both
      // inserts succeeded.
      r = Bool(bde.booConectar(partes.at(0), false, false) && bde.booIniciarTransaccion() &&
               bde.booEjecutarSQL("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('" + partes.at(1) + "', '" +
                                      partes.at(2) + "')",
                                  true, true) &&
               bde.booEjecutarSQL("INSERT INTO DECLARANTES (NIF, REP_LEGAL) VALUES ('" + partes.at(1) + "', 'N')",
                                  true, true) &&
               bde.booConfirmarTransaccion());
    } else if (orden == "FIN") {
      // Destroys the manager before the answer is written, so the parent can check the freed slot
      // as soon as it has read "1".
      red.reset();
    } else if (orden == "INSTALAR") {
      // ini|folder|files...
      ClsConfInstalacion c(std::make_shared<RespuestasDirectas>(partes.at(1)));
      // The first two parts are the ini file and the folder; everything from the third on is a
      // file for the shared folder.
      for (size_t i = 2; i < partes.size(); ++i) c.AgregarArchivosRed(partes[i]);
      c.StrFicheroINI(partes.at(0));
      r = Bool(c.booCompletarInstalacion());
      // The second digit tells whether this was the first workstation: "1 1" for the one that set
      // up the folder, "1 0" for one that joined later.
      r += " " + Bool(c.booPrimerPuesto());
    }
    // The "@@" mark lets the parent skip any other output. The flush of std::endl is needed
    // because standard output is a pipe here, and a buffered answer would leave the parent
    // waiting.
    std::cout << "@@ " << plat::toUtf8(r) << std::endl;
    if (orden == "FIN") break;
  }
  // Leaves without returning to the static initialisation that called this, so the tests never
  // start in a child. It also runs no destructors: when the input ends without "FIN", the manager
  // is not destroyed.
  std::_Exit(0);
}

// Its initialiser runs before the tests do. With ORVANE_PUESTO set, the process turns into a
// workstation here and never gets further; unset or empty, it goes on as a normal test run.
const bool kPuesto = [] {
  if (const char* p = std::getenv("ORVANE_PUESTO"); p && *p) Puesto(p);
  return true;
}();

// Gives each test a program folder without ini files and its own copy of the database, so lock
// rows and exclusive access stay within the test. The slot folder is only named here; the
// manager's booInicializar creates it.
class Red : public plat::testing::Test {
 protected:
  void SetUp() override {
    plat::testing::Test::SetUp();
    programa = tmp.file("programa");
    ASSERT_TRUE(plat::fs::makeDirectories(programa));
    plat::fs::setProgramFolder(programa);
    trabajo = tmp.file("Red");
    ASSERT_TRUE(plat::fs::makeDirectories(trabajo));
    // The variable must name the folder that holds the generated database; without it SetUp fails
    // and the test body does not run.
    const char* generado = std::getenv("ORVANE_PROGRAM_DIR");
    ASSERT_TRUE(generado);
    bd = strComponerRuta(trabajo, "QX03RED.MDB");
    ASSERT_TRUE(plat::fs::copyFile(plat::fs::join(plat::fromUtf8(generado), "QX03RED.MDB"), bd));
    usuarios = strComponerRuta(trabajo, "_Usuarios");
  }

  // A workstation started and connected shared.
  std::unique_ptr<shell_test::Puesto> Arrancar() {
    auto p = std::make_unique<shell_test::Puesto>(programa);
    // The commands build on each other: create the manager, take a slot, name the database,
    // connect.
    EXPECT_EQ(p->orden("RED"), "1");
    EXPECT_EQ(p->orden("INICIAR " + usuarios), "1");
    EXPECT_EQ(p->orden("BD " + bd), "1");
    EXPECT_EQ(p->orden("COMPARTIDO"), "1");
    return p;
  }
  // The slot files held, by name.
  std::vector<std::string> Retenidos() {
    std::vector<std::string> v;
    // Being held is what counts, not being there: a killed workstation leaves its file behind, but
    // no longer holds it.
    for (const auto& n : plat::fs::listFolder(usuarios))
      if (plat::sys::isFileHeld(strComponerRuta(usuarios, n))) v.push_back(n);
    return v;
  }
  // The rows of BLOQUEOS, "OBJETO|VALOR|USUARIO", read through a connection of our own.
  std::vector<std::string> Bloqueos() {
    std::vector<std::string> v;
    // Opening fails while a workstation has the file exclusively; one test relies on that very
    // error.
    auto db = plat::db::Database::open(bd, false, true);
    for (auto rs = db->query("SELECT OBJETO, VALOR, USUARIO FROM BLOQUEOS ORDER BY OBJETO, VALOR"); !rs.eof();
         rs.moveNext())
      v.push_back(rs.text(0) + "|" + rs.text(1) + "|" + rs.text(2));
    return v;
  }
  // Writes a lock row past the manager, for holders that are not running or whose names no manager
  // would write. Only quotes in usuario are doubled, so objeto and valor must not contain one.
  void Insertar(const std::string& objeto, const std::string& valor, const std::string& usuario) {
    auto db = plat::db::Database::open(bd, false, false);
    db->execute("INSERT INTO BLOQUEOS (OBJETO, VALOR, USUARIO) VALUES ('" + objeto + "', '" + valor + "', '" +
                plat::Replace(usuario, "'", "''") + "')");
  }
  // Tries to take the file alone and reports whether it worked; an error code of 0 means nothing
  // was thrown. The lock is local, so the attempt does not outlast the call.
  bool TomadaEnExclusiva() {
    plat::db::ExclusiveLock lock;
    return plat::testing::errorOf([&] { lock.acquire(bd); }) == 0;
  }

  std::string programa, trabajo, bd, usuarios;
};

using Lista = std::vector<std::string>;

TEST_F(Red, SlotsAreTakenFromTheFirstAndAFreedOneIsTakenAgain) {
  auto a = Arrancar();
  auto b = Arrancar();
  EXPECT_EQ(Retenidos(), (Lista{"Usuario_0001.TXT", "Usuario_0002.TXT"}));
  EXPECT_EQ(a->orden("FIN"), "1");
  // Its own file went with it.
  EXPECT_FALSE(plat::fs::exists(strComponerRuta(usuarios, "Usuario_0001.TXT")));
  // The second workstation still holds number 2. The new one must fill the gap at 1 and not move
  // on to 3.
  auto c = Arrancar();
  EXPECT_EQ(Retenidos(), (Lista{"Usuario_0001.TXT", "Usuario_0002.TXT"}));
}

TEST_F(Red, AKilledWorkstationsSlotIsReusedAndItsLocksGoAtTheNextSharedConnect) {
  auto a = Arrancar();
  EXPECT_EQ(a->orden("BLOQUEAR Declarante|12345678z"), "1");
  EXPECT_EQ(a->orden("BLOQUEAR DECLARACION|"), "1");
  a->Matar();
  EXPECT_TRUE(plat::fs::exists(strComponerRuta(usuarios, "Usuario_0001.TXT")));
  // The file outlived the process but the hold on it did not, and that difference is what lets the
  // slot be reused.
  EXPECT_EQ(Retenidos(), Lista{});
  // Object and value are stored in capitals, and an empty value is stored as "-".
  EXPECT_EQ(Bloqueos(), (Lista{"DECLARACION|-|Usuario_0001.TXT", "DECLARANTE|12345678Z|Usuario_0001.TXT"}));

  // Sends the commands one by one instead of calling Arrancar, to look at the slots and rows
  // between the steps.
  shell_test::Puesto c(programa);
  EXPECT_EQ(c.orden("RED"), "1");
  EXPECT_EQ(c.orden("INICIAR " + usuarios), "1");
  EXPECT_EQ(Retenidos(), Lista{"Usuario_0001.TXT"});
  // Taking over the slot leaves the old rows alone; they go only with the shared connect below.
  EXPECT_EQ(Bloqueos().size(), 2u);
  EXPECT_EQ(c.orden("BD " + bd), "1");
  EXPECT_EQ(c.orden("COMPARTIDO"), "1");
  EXPECT_EQ(Bloqueos(), Lista{});
}

TEST_F(Red, ARunningWorkstationKeepsItsSlotAndLocksWhateverAnotherDoes) {
  auto a = Arrancar();
  EXPECT_EQ(a->orden("BLOQUEAR DECLARANTE|1"), "1");
  auto b = Arrancar();
  // Refused, with the holder's slot file named in the answer.
  EXPECT_EQ(b->orden("BLOQUEAR DECLARANTE|1"), "0 Usuario_0001.TXT");
  EXPECT_EQ(b->orden("EXCLUSIVO"), "0");
  EXPECT_EQ(b->orden("COMPARTIDO"), "1");
  EXPECT_EQ(b->orden("FIN"), "1");
  EXPECT_EQ(Retenidos(), Lista{"Usuario_0001.TXT"});
  EXPECT_EQ(Bloqueos(), Lista{"DECLARANTE|1|Usuario_0001.TXT"});
  // Asking again for a lock one already holds succeeds and adds no second row.
  EXPECT_EQ(a->orden("BLOQUEAR DECLARANTE|1"), "1");
}

TEST_F(Red, ExclusiveIsRefusedWhileAnotherIsConnectedAndTheRefusedOneStaysShared) {
  auto a = Arrancar();
  auto b = Arrancar();
  EXPECT_EQ(b->orden("EXCLUSIVO"), "0");
  // A refused request for exclusive access must not cost the shared access already held.
  EXPECT_EQ(b->orden("CONECTADO"), "1");
  EXPECT_EQ(a->orden("FIN"), "1");
  // The refused one still holds its shared access: nobody takes the file alone.
  EXPECT_FALSE(TomadaEnExclusiva());
  EXPECT_EQ(b->orden("BLOQUEAR DECLARANTE|2"), "1");
  // Still slot 2, although slot 1 has become free: a workstation keeps its slot while it runs.
  EXPECT_EQ(Bloqueos(), Lista{"DECLARANTE|2|Usuario_0002.TXT"});

  // The same request as before now succeeds, because the only other workstation has left.
  EXPECT_EQ(b->orden("EXCLUSIVO"), "1");
  // While one workstation has the file alone, even a plain read from another process is turned
  // away.
  EXPECT_TRUE(plat::testing::errorOf([&] { Bloqueos(); }) == plat::db::err::kFileInUse);
  // Shared is refused while another holds it exclusively.
  shell_test::Puesto c(programa);
  EXPECT_EQ(c.orden("RED"), "1");
  EXPECT_EQ(c.orden("INICIAR " + usuarios), "1");
  EXPECT_EQ(c.orden("BD " + bd), "1");
  EXPECT_EQ(c.orden("COMPARTIDO"), "0");
  EXPECT_EQ(c.orden("CONECTADO"), "0");
  // Back to shared, the others get in again.
  EXPECT_EQ(b->orden("COMPARTIDO"), "1");
  EXPECT_EQ(c.orden("COMPARTIDO"), "1");
  // Taken exclusively, every lock row went.
  EXPECT_EQ(Bloqueos(), Lista{});
}

TEST_F(Red, RacingStartsNeverShareASlot) {
  std::vector<std::unique_ptr<shell_test::Puesto>> puestos;
  for (int i = 0; i < 6; ++i) puestos.push_back(std::make_unique<shell_test::Puesto>(programa));
  // Sends the command to all six before reading any answer, so that the children work at the same
  // time. Calling orden for each would let them start one after another, and there would be no
  // race.
  for (auto& p : puestos) p->enviar("RED");
  for (auto& p : puestos) EXPECT_EQ(p->respuesta(), "1");
  for (auto& p : puestos) p->enviar("INICIAR " + usuarios);
  for (auto& p : puestos) EXPECT_EQ(p->respuesta(), "1");
  EXPECT_EQ(Retenidos(), (Lista{"Usuario_0001.TXT", "Usuario_0002.TXT", "Usuario_0003.TXT", "Usuario_0004.TXT",
                                "Usuario_0005.TXT", "Usuario_0006.TXT"}));
}

// One workstation here, one in a child; the rows share this workstation on purpose.
TEST_F(Red, LockRequestsByWhoHoldsThem) {
  // Connects before the child starts, so this process has slot 1 and the child slot 2; the
  // expected names below depend on it.
  clsGestorRed red;
  ASSERT_TRUE(red.booInicializar(usuarios));
  red.strBD_RED(bd);
  ASSERT_TRUE(red.booConectarAccesoCompartido());
  auto otro = Arrancar();
  ASSERT_EQ(otro->orden("BLOQUEAR DECLARANTE|OTRO"), "1");
  // The foreign rows go in after both connects, since a shared connect can remove rows left by
  // others.
  Insertar("GONE", "1", "Usuario_0007.TXT");
  Insertar("GONE", "2", "Usuario_0007.TXT");
  Insertar("SALTO", "1", "../x");
  Insertar("SALTO", "2", "../y");
  // "../x" seen from the slot folder is this very file. Its content is read again at the end, to
  // show that a holder's name is never followed as a path.
  ASSERT_TRUE(plat::fs::writeFile(strComponerRuta(trabajo, "x"), "no es de nadie"));
  // The stored holder is a slot file name with one quote after it, so it must not pass for the
  // slot file itself.
  Insertar("COMILLA", "1", "Usuario_0008.TXT'");

  // A null enLinea means the name is not checked; an empty one means it is checked and must be
  // empty.
  struct Caso {
    const char* nombre;
    const char* objeto;
    const char* valor;
    bool resultado;
    const char* enLinea;
  };
  // The cases run in order on one table. "own" needs the row made by "free", where " 1 " was
  // stored as "1", and "quotes again, own" needs the one made by "quotes".
  const Caso casos[] = {
      {"free", "declarante", " 1 ", true, nullptr},
      {"own", "DECLARANTE", "1", true, nullptr},
      {"running", "declarante", "otro", false, "Usuario_0002.TXT"},
      {"gone", "gone", "1", true, ""},
      {"not a slot file name", "salto", "1", true, ""},
      {"not a slot file name, no file there", "salto", "2", true, ""},
      {"a quote after the name", "comilla", "1", true, ""},
      {"empty value", "declaracion", "", true, nullptr},
      {"quotes", "o'brien", "d'arc", true, nullptr},
      {"quotes again, own", "O'BRIEN", "D'ARC", true, nullptr},
      {"empty object", " ", "1", false, nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(red.booBloquear(c.objeto, c.valor), c.resultado);
    // Only a holder's check names one.
    if (c.enLinea) { EXPECT_EQ(red.strUsuarioenLinea, c.enLinea); }
  }
  // Rows taken over now carry slot 1. GONE|2 was never asked for and is still expected to be
  // missing: taking one lock of a gone holder removes its other row too.
  EXPECT_EQ(Bloqueos(), (Lista{"COMILLA|1|Usuario_0001.TXT", "DECLARACION|-|Usuario_0001.TXT",
                               "DECLARANTE|1|Usuario_0001.TXT", "DECLARANTE|OTRO|Usuario_0002.TXT",
                               "GONE|1|Usuario_0001.TXT", "O'BRIEN|D'ARC|Usuario_0001.TXT",
                               "SALTO|1|Usuario_0001.TXT", "SALTO|2|Usuario_0001.TXT"}));
  EXPECT_EQ(plat::testing::boxLines(), Lista{"Red | Debe especificar el Objeto que desea bloquear."});
  // The gone holder's slot is free again, its file left; no path was made of "../x" or "../y".
  EXPECT_EQ(Retenidos(), (Lista{"Usuario_0001.TXT", "Usuario_0002.TXT"}));
  // The test never made this file; it appears through the check on whether its holder is still
  // running.
  EXPECT_TRUE(plat::fs::exists(strComponerRuta(usuarios, "Usuario_0007.TXT")));
  EXPECT_EQ(plat::fs::readFile(strComponerRuta(trabajo, "x")), "no es de nadie");
  EXPECT_FALSE(plat::fs::exists(strComponerRuta(trabajo, "y")));
  EXPECT_FALSE(plat::fs::exists(strComponerRuta(usuarios, "Usuario_0008.TXT'")));
}

// Runs a command of the system's user administration; true when it succeeded.
bool Administrar(const std::string& p_strOrden) {
  // The fixed PATH finds the tools in the sbin folders whatever the caller's own PATH is. The text
  // passes through a shell, so names in it must be plain words.
  return std::system(("PATH=/usr/sbin:/usr/bin:/sbin:/bin " + p_strOrden + " >/dev/null 2>&1").c_str()) == 0;
}

// A group and two system users of it, each with a group of its own as an
// office's clerks have, made for one test and removed after it. The names
// carry this process's number; those a killed run left are removed first.
class UsuariosDeGrupo {
 public:
  ~UsuariosDeGrupo() {
    // Removes only what was recorded as made, so it also cleans up after a Crear that stopped
    // halfway. Results are ignored, because userdel may already have removed the user's own group.
    for (const auto& u : usuarios_) {
      Administrar("userdel " + u);
      Administrar("groupdel " + u);
    }
    if (!grupo.empty()) Administrar("groupdel " + grupo);
  }
  bool Crear() {
    BorrarRestos();
    // For process 1234 the names are orvg1234, orva1234 and orvb1234, so two runs at the same time
    // do not collide.
    const std::string n = std::to_string(::getpid());
    if (!Administrar("groupadd --system orvg" + n)) return false;
    grupo = "orvg" + n;
    for (const char* l : {"a", "b"}) {
      const std::string u = std::string("orv") + l + n;
      if (!Administrar("useradd --system --no-create-home --user-group --shell /usr/sbin/nologin --groups " + grupo +
                       " " + u))
        return false;
      // Recorded straight after it was made, so the destructor removes the first user even when
      // making the second fails.
      usuarios_.push_back(u);
    }
    const group* g = ::getgrnam(grupo.c_str());
    if (!g) return false;
    gid = g->gr_gid;
    return true;
  }
  const std::string& usuario(size_t i) const { return usuarios_.at(i); }

  std::string grupo;
  gid_t gid = 0;

 private:
  static void BorrarRestos() {
    // Users go before groups, because a group cannot be removed while it is still some user's
    // primary group.
    for (const char* fichero : {"/etc/passwd", "/etc/group"}) {
      std::ifstream in(fichero);
      for (std::string l; std::getline(in, l);) {
        const std::string nombre = l.substr(0, l.find(':'));
        // Accepts only "orv", then one of a, b or g, then nothing but digits, at least one. Any
        // other account or group on the system is passed over.
        if (nombre.size() < 5 || nombre.compare(0, 3, "orv") != 0 || std::string("abg").find(nombre[3]) == std::string::npos ||
            nombre.find_first_not_of("0123456789", 4) != std::string::npos)
          continue;
        const long pid = std::atol(nombre.c_str() + 4);
        // Signal 0 sends nothing and only asks whether the process exists. Just ESRCH counts as
        // gone; a refusal for lack of rights means it is alive, and its names are left alone.
        if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        Administrar(std::string(fichero) == "/etc/passwd" ? "userdel " + nombre : "groupdel " + nombre);
      }
    }
  }
  std::vector<std::string> usuarios_;
};

// Two clerks, each a system user of the office's group, on one folder the
// group shares as the README prepares it.
class RedDeGrupo : public Red {
 protected:
  void SetUp() override {
    Red::SetUp();
    // A failed ASSERT in the base SetUp returns from that method only, so without this check the
    // work here would go on with missing folders.
    if (HasFatalFailure()) return;
    if (::geteuid() != 0) GTEST_SKIP() << "making the system users of a group needs root";
    if (!Administrar("sh -c 'for t in useradd groupadd userdel groupdel; do command -v $t || exit 1; done'"))
      GTEST_SKIP() << "useradd, groupadd, userdel or groupdel is missing";
    // Each folder on the way up needs the search permission for others, or the clerks could not
    // get to the test's files. The temporary folder itself is left out, as its mode is set further
    // down.
    for (auto p = plat::fs::native(tmp.path()).parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path()) {
      struct stat st {};
      if (::stat(p.c_str(), &st) != 0 || !(st.st_mode & S_IXOTH))
        GTEST_SKIP() << "other users cannot reach the temporary folder through " << p;
    }
    ASSERT_TRUE(gente.Crear()) << "the group and its users could not be made";
    // The users reach the test's folders, and read the program folder.
    ASSERT_EQ(::chmod(plat::fs::native(tmp.path()).c_str(), 0755), 0);
    const char* generado = std::getenv("ORVANE_PROGRAM_DIR");
    for (const char* n : {"Orvane_BDE.MDB", "QX03RED.MDB"}) {
      const std::string f = strComponerRuta(programa, n);
      ASSERT_TRUE(plat::fs::copyFile(plat::fs::join(plat::fromUtf8(generado), n), f));
      // Copied by root, so the mode is set explicitly: the clerks must be able to read the files
      // but not change them.
      ASSERT_EQ(::chmod(plat::fs::native(f).c_str(), 0644), 0);
    }
    compartida = tmp.file("Compartida");
    ASSERT_EQ(::mkdir(plat::fs::native(compartida).c_str(), 0755), 0);
    ASSERT_EQ(::chown(plat::fs::native(compartida).c_str(), static_cast<uid_t>(-1), gente.gid), 0);
    // Set apart from mkdir, whose mode is cut by the umask. The leading 2 makes new entries take
    // the folder's group and not their maker's; others get no access.
    ASSERT_EQ(::chmod(plat::fs::native(compartida).c_str(), 02770), 0);
    for (size_t i = 0; i < 2; ++i) {
      const passwd* pw = ::getpwnam(gente.usuario(i).c_str());
      ASSERT_TRUE(pw);
      casas.push_back(tmp.file("casa" + std::to_string(i)));
      // Private to its clerk, so nothing passes between the two except through the shared folder.
      ASSERT_EQ(::mkdir(plat::fs::native(casas[i]).c_str(), 0700), 0);
      ASSERT_EQ(::chown(plat::fs::native(casas[i]).c_str(), pw->pw_uid, pw->pw_gid), 0);
    }
  }

  // A workstation of user i, installed on the shared folder, started and connected shared.
  std::unique_ptr<shell_test::Puesto> Clerk(size_t i, const char* instalado) {
    auto p = std::make_unique<shell_test::Puesto>(programa, gente.usuario(i), casas[i]);
    // Null skips the installation, for a second workstation of a clerk whose first one has already
    // done it.
    if (instalado) {
      EXPECT_EQ(p->orden("INSTALAR " + casas[i] + "/Orvane.ini|" + compartida + "|" +
                         strComponerRuta(programa, "Orvane_BDE.MDB") + "|" + strComponerRuta(programa, "QX03RED.MDB")),
                instalado);
    }
    EXPECT_EQ(p->orden("RED"), "1");
    EXPECT_EQ(p->orden("INICIAR " + strComponerRuta(compartida, "_Usuarios")), "1");
    EXPECT_EQ(p->orden("BD " + strComponerRuta(compartida, "QX03RED.MDB")), "1");
    EXPECT_EQ(p->orden("COMPARTIDO"), "1");
    return p;
  }

  // The workstations are locals of the test body, so they have ended by the time this member's
  // destructor deletes the users they ran as.
  UsuariosDeGrupo gente;
  std::string compartida;
  std::vector<std::string> casas;
};

TEST_F(RedDeGrupo, ClerksOfOneGroupSaveAndReuseTheSlotOfOneKilled) {
  const std::string bde = strComponerRuta(compartida, "Orvane_BDE.MDB");
  // The first clerk's installation fills the empty shared folder; the second one's answer, "1 0",
  // shows that it found the folder already set up.
  auto ana = Clerk(0, "1 1");
  EXPECT_EQ(ana->orden("GRABAR " + bde + "|11111111H|ANA"), "1");
  EXPECT_EQ(ana->orden("BLOQUEAR DECLARANTE|11111111H"), "1");
  auto bea = Clerk(1, "1 0");
  EXPECT_EQ(bea->orden("GRABAR " + bde + "|22222222J|BEA"), "1");
  EXPECT_EQ(bea->orden("BLOQUEAR DECLARANTE|22222222J"), "1");
  // Points the fixture at the shared folder, because Bloqueos and Retenidos read these two
  // members.
  bd = strComponerRuta(compartida, "QX03RED.MDB");
  usuarios = strComponerRuta(compartida, "_Usuarios");
  EXPECT_EQ(Bloqueos(), (Lista{"DECLARANTE|11111111H|Usuario_0001.TXT", "DECLARANTE|22222222J|Usuario_0002.TXT"}));

  ana->Matar();
  EXPECT_EQ(Retenidos(), Lista{"Usuario_0002.TXT"});
  // Another workstation of the other clerk takes the slot the killed one left, and its locks go.
  auto otra = Clerk(1, nullptr);
  EXPECT_EQ(Retenidos(), (Lista{"Usuario_0001.TXT", "Usuario_0002.TXT"}));
  EXPECT_EQ(Bloqueos(), Lista{"DECLARANTE|22222222J|Usuario_0002.TXT"});
  EXPECT_EQ(otra->orden("GRABAR " + bde + "|33333333P|BEA OTRA VEZ"), "1");
  {
    auto db = plat::db::Database::open(bde, false, true);
    Lista personas;
    // The join lists a person only when both inserts of "GRABAR" are in the database.
    for (auto rs = db->query("SELECT P.NIF || '|' || P.NOMBRE FROM PERSONAS P JOIN DECLARANTES D ON D.NIF = P.NIF "
                             "ORDER BY 1");
         !rs.eof(); rs.moveNext())
      personas.push_back(rs.text(0));
    EXPECT_EQ(personas, (Lista{"11111111H|ANA", "22222222J|BEA", "33333333P|BEA OTRA VEZ"}));
  }

  // Everything made there is the group's, and nobody else's.
  Lista hechos;
  for (const auto& e : std::filesystem::recursive_directory_iterator(plat::fs::native(compartida))) {
    struct stat st {};
    ASSERT_EQ(::lstat(e.path().c_str(), &st), 0);
    const std::string nombre = plat::fromUtf8(e.path().lexically_relative(plat::fs::native(compartida)).string());
    SCOPED_TRACE(nombre);
    hechos.push_back(nombre);
    EXPECT_EQ(st.st_gid, gente.gid);
    // The clerks run with umask 022, which would turn an ordinary new file into 0644. Finding 0660
    // shows that the group's write permission does not depend on the umask.
    EXPECT_EQ(st.st_mode & 07777, S_ISDIR(st.st_mode) ? 02770u : 0660u);
  }
  // Directory iteration has no fixed order, so the names are sorted before the comparison.
  std::sort(hechos.begin(), hechos.end());
  // The exact list also shows that no temporary or journal file was left behind.
  EXPECT_EQ(hechos, (Lista{"Orvane_BDE.MDB", "Orvane_BDE.MDB-lock", "QX03RED.MDB", "QX03RED.MDB-lock", "_Usuarios",
                           "_Usuarios/Usuario_0001.TXT", "_Usuarios/Usuario_0002.TXT"}));
}

// One set of files for the program folder and the outcome expected from it. decide is used only
// when the network mode ends up off, and is empty otherwise.
struct Configuracion {
  const char* nombre;
  std::vector<std::pair<const char*, const char*>> ficheros;  // name, content
  bool habilitado;
  const char* decide;  // the file named by the warning
};

// GoogleTest finds this by argument type and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const Configuracion& c, std::ostream* os) { *os << c.nombre; }

class ConfiguracionRed : public Red, public ::testing::WithParamInterface<Configuracion> {};

TEST_P(ConfiguracionRed, TheFirstFileByNameThatSaysSiOrNoDecides) {
  const Configuracion& c = GetParam();
  for (const auto& [nombre, contenido] : c.ficheros) {
    // A marker, not content: it makes a folder with the ini file's name, which must not be read as
    // a file.
    if (std::string(contenido) == "<carpeta>") {
      ASSERT_TRUE(plat::fs::makeDirectories(strComponerRuta(programa, nombre)));
    } else {
      ASSERT_TRUE(plat::fs::writeFile(strComponerRuta(programa, nombre), contenido));
    }
  }
  {
    // With the mode off, the same calls must still answer true, so callers need not know which
    // mode they run in; only the slot and the hold on the database differ.
    clsGestorRed red;
    EXPECT_TRUE(red.booInicializar(usuarios));
    EXPECT_TRUE(plat::fs::isDirectory(usuarios));
    red.strBD_RED(bd);
    EXPECT_TRUE(red.booConectarAccesoCompartido());
    EXPECT_TRUE(red.booBloquear("DECLARANTE", "1"));
    EXPECT_TRUE(red.booConectarAccesoExclusivo());
    EXPECT_EQ(Retenidos(), c.habilitado ? Lista{"Usuario_0001.TXT"} : Lista{});
    // Off, the database is never opened.
    EXPECT_EQ(TomadaEnExclusiva(), !c.habilitado);
  }
  if (c.habilitado) {
    EXPECT_EQ(plat::testing::boxLines(), Lista{});
  } else {
    EXPECT_EQ(plat::testing::boxLines(),
              Lista{"Harreldun | La Aplicación se ejecutará sin gestión de usuarios en Red.\r\n\r\n"
                    "Comprobar configuración en: '" +
                    strComponerRuta(programa, c.decide) + "'."});
    EXPECT_EQ(boxes().boxes().at(0).icon, plat::BoxIcon::Warning);
  }
}

const char* const kSi = "[Configuracion Red]\r\nHabilitado=SI\r\n";
// Lower case with blanks around it, so each case that uses it also checks that the value is
// trimmed and compared without case.
const char* const kNo = "[Configuracion Red]\r\nHabilitado= no \r\n";

// The mode is on unless a file says no, and files are tried by name regardless of case. In
// OtherValuesDoNotCount, "QUIZA" in a.ini decides nothing, so the search moves on to b.ini and its
// no.
INSTANTIATE_TEST_SUITE_P(
    Ficheros, ConfiguracionRed,
    ::testing::Values(
        Configuracion{"NoFile", {}, true, ""},
        Configuracion{"OtherSections", {{"Orvane.INI", "[Instalacion]\r\nPrimeraVez=S\r\n"}}, true, ""},
        Configuracion{"LowerCaseNoWithBlanks", {{"Orvane.INI", kNo}}, false, "Orvane.INI"},
        // Windows listed "a.INI" before "Z.ini"; byte order would not.
        Configuracion{"NameOrderWithoutCase", {{"Z.ini", kSi}, {"a.INI", kNo}}, false, "a.INI"},
        Configuracion{"NameOrderWithoutCaseOn", {{"z.INI", kNo}, {"A.ini", kSi}}, true, ""},
        Configuracion{"OtherValuesDoNotCount",
                      {{"a.ini", "[Configuracion Red]\r\nHabilitado=QUIZA\r\n"}, {"b.ini", kNo}},
                      false,
                      "b.ini"},
        Configuracion{"NotAnIniFile", {{"a.ini.bak", kNo}, {"b.txt", kNo}, {"c.ini", "<carpeta>"}}, true, ""}),
    [](const auto& i) { return std::string(i.param.nombre); });

}  // namespace
