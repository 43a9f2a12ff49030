// Real child processes saving through the entity classes: killed at random
// moments, and two of them saving into one database at once.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/database.h"
#include "platform/files.h"
#include "platform/testing.h"

extern char** environ;

namespace ent_test {
namespace {

using Reloj = std::chrono::steady_clock;

const char* const kSeis[] = {"DECLARACIONES", "DATOS_DEC", "DATOS_DEC_BIS", "OTR_DAT_CEN", "OPER_INTRA",
                             "CAMBIOS_DOM"};

// A child with its output on a pipe.
class Hijo {
 public:
  explicit Hijo(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&acciones, fds[0]);
    std::vector<std::string> a = {ORVANE_HIJO_ENTIDADES};
    a.insert(a.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& s : a) argv.push_back(s.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &acciones, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&acciones);
    close(fds[1]);
    fd_ = fds[0];
  }
  ~Hijo() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      Esperar();
    }
    if (fd_ >= 0) close(fd_);
  }
  Hijo(const Hijo&) = delete;
  Hijo& operator=(const Hijo&) = delete;

  // Reads until the output holds p_strTexto n times past what was taken
  // before; false at the end of the output or after the wait.
  bool Hasta(const std::string& p_strTexto, int n = 1, std::chrono::milliseconds espera = std::chrono::seconds(30)) {
    const auto fin = Reloj::now() + espera;
    for (;;) {
      for (size_t p; n > 0 && (p = salida_.find(p_strTexto, visto_)) != std::string::npos;) {
        visto_ = p + p_strTexto.size();
        --n;
      }
      if (n == 0) return true;
      const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(fin - Reloj::now()).count();
      if (resta <= 0 || !Leer(static_cast<int>(resta))) return false;
    }
  }
  // Everything until the child ends; its exit status (-1 for a signal).
  int Terminar() {
    while (Leer(30000)) {
    }
    return Esperar();
  }
  void Matar() {
    kill(pid_, SIGKILL);
    Esperar();
  }
  const std::string& salida() const { return salida_; }
  bool vivo() const { return pid_ > 0; }

 private:
  bool Leer(int ms) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return false;
    char buf[4096];
    const ssize_t n = read(fd_, buf, sizeof buf);
    if (n <= 0) return false;
    salida_.append(buf, static_cast<size_t>(n));
    return true;
  }
  int Esperar() {
    int estado = 0;
    if (pid_ > 0) waitpid(pid_, &estado, 0);
    pid_ = -1;
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  }
  pid_t pid_ = -1;
  int fd_ = -1;
  std::string salida_;
  size_t visto_ = 0;
};

class Procesos : public plat::testing::Test {
 protected:
  void SetUp() override {
    plat::testing::Test::SetUp();
    programa = dir.file("programa");
    std::filesystem::copy(ORVANE_TEST_PROGRAM_DIR, plat::fs::native(programa),
                          std::filesystem::copy_options::recursive);
  }
  std::string Bde() const { return plat::fs::join(programa, "Orvane_BDE.MDB"); }
  // Read-write, as the program opens it: a journal a killed child left is rolled back.
  std::unique_ptr<plat::db::Database> Abrir() const { return plat::db::Database::open(Bde(), false, false); }
  static std::vector<std::string> Filas(plat::db::Database& db, const std::string& sql) {
    std::vector<std::string> v;
    for (auto r = db.query(sql); !r.eof(); r.moveNext()) v.push_back(r.text(0));
    return v;
  }
  static long Cuenta(plat::db::Database& db, const std::string& sql) {
    return static_cast<long>(Filas(db, sql).size());
  }

  // What no interrupted save may leave: each finding names its rows.
  static std::vector<std::string> Hallazgos(plat::db::Database& db) {
    std::vector<std::string> h;
    auto sin = [&](const std::string& que, const std::string& sql) {
      for (const auto& f : Filas(db, sql)) h.push_back(que + ": " + f);
    };
    const auto integridad = Filas(db, "PRAGMA integrity_check");
    if (integridad != std::vector<std::string>{"ok"})
      for (const auto& f : integridad) h.push_back("integrity_check: " + f);
    sin("foreign key", "SELECT [table] FROM pragma_foreign_key_check");
    for (const char* t : kSeis) {
      const std::string tabla = t;
      for (const char* u : kSeis) {
        if (tabla == u) continue;
        sin(tabla + " without " + u, "SELECT A.NIF_DEC || '|' || A.NOMBRE_DEC FROM " + tabla +
                                         " A WHERE NOT EXISTS (SELECT 1 FROM " + u +
                                         " B WHERE B.NIF_DEC = A.NIF_DEC AND B.NOMBRE_DEC = A.NOMBRE_DEC)");
      }
    }
    for (auto [tabla, campo] : {std::pair{"DECLARANTES", "NIF"}, std::pair{"REPRESENTANTES", "NIF"},
                                std::pair{"SOCIOS", "NIF"}, std::pair{"PARTICIPES", "NIF"},
                                std::pair{"ENT_REG_AT_REN", "ENT_NIF"}})
      sin(std::string(tabla) + " without its person",
          std::string("SELECT ") + campo + " FROM " + tabla + " WHERE " + campo + " NOT IN (SELECT NIF FROM PERSONAS)");
    sin("REP_LEGAL against the representative row",
        "SELECT NIF || '|' || COALESCE(REP_LEGAL, '') FROM DECLARANTES D WHERE (COALESCE(REP_LEGAL, '') = 'S') <> "
        "EXISTS (SELECT 1 FROM REPRESENTANTES R WHERE R.NIF_DEC = D.NIF)");
    return h;
  }

  plat::testing::TempDir dir;
  std::string programa;
};

// A kill at a random moment, or while the child waits on a pause inside a
// statement, never leaves a half-made object behind: the database rolls the
// open save back.
TEST_F(Procesos, AKilledChildLeavesNoHalfSavedObject) {
  {
    auto db = Abrir();
    // Every row written pauses inside its save, in the child only.
    for (const char* t : {"PERSONAS", "DECLARANTES", "REPRESENTANTES", "DECLARACIONES", "DATOS_DEC", "DATOS_DEC_BIS",
                          "OTR_DAT_CEN", "OPER_INTRA", "CAMBIOS_DOM", "SOCIOS", "PARTICIPES", "ENT_REG_AT_REN",
                          "AE_FUERA_QRN"})
      for (const char* op : {"INSERT", "UPDATE", "DELETE"})
        db->execute(std::string("CREATE TRIGGER PAUSA_") + t + "_" + op + " AFTER " + op + " ON " + t +
                    " BEGIN SELECT pausa_prueba(); END");
  }
  std::mt19937 azar(std::random_device{}());
  // Objects of every kind to work on.
  {
    Hijo h({plat::fs::native(programa), "sembrar", "-", "-"});
    ASSERT_EQ(h.Terminar(), 0);
    auto db = Abrir();
    EXPECT_EQ(Hallazgos(*db), std::vector<std::string>{});
    for (const char* t : {"DECLARACIONES", "REPRESENTANTES", "SOCIOS", "PARTICIPES", "ENT_REG_AT_REN", "AE_FUERA_QRN"})
      EXPECT_GT(Cuenta(*db, std::string("SELECT 1 FROM ") + t), 0) << t;
  }
  const std::string diario = plat::fs::native(Bde() + "-journal");
  // Paused rounds whose kill left a journal: the kill came inside a save. A
  // paused save's journal is not always on disk yet, so one such round is
  // what shows the kills land inside saves.
  int dentro = 0;
  for (int ronda = 0; ronda < 8; ++ronda) {
    const bool enPausa = ronda % 2 == 1;
    const int pausas = std::uniform_int_distribution<int>(1, 30)(azar);
    const int ms = std::uniform_int_distribution<int>(0, 150)(azar);
    SCOPED_TRACE("round " + std::to_string(ronda) +
                 (enPausa ? ", killed on pause " + std::to_string(pausas) : ", killed after " + std::to_string(ms) + " ms"));
    Hijo h({plat::fs::native(programa), "bucle", std::to_string(azar()), "3", enPausa ? std::to_string(pausas) : "0"});
    ASSERT_TRUE(h.vivo());
    ASSERT_TRUE(h.Hasta("LISTO\n")) << h.salida();
    if (enPausa) {
      ASSERT_TRUE(h.Hasta("P", pausas));
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    h.Matar();
    // Killed inside a save: its journal is left for the next opener.
    if (enPausa && std::filesystem::exists(diario) && std::filesystem::file_size(diario) > 0) ++dentro;
    auto db = Abrir();
    EXPECT_EQ(Hallazgos(*db), std::vector<std::string>{});
  }
  EXPECT_GT(dentro, 0);
}

// Two children saving at once, while a third connection holds the write
// lock past the busy timeout for a while: every save either stored all its
// rows and said so, or stored none and reported its failure.
TEST_F(Procesos, TwoChildrenSavingAtOnce) {
  {
    auto db = Abrir();
    db->execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'DECL')");
    db->execute("INSERT INTO DECLARANTES (NIF, REP_LEGAL) VALUES ('11111111H', 'N')");
    for (const char* t : kSeis)
      db->execute(std::string("INSERT INTO ") + t + " (NIF_DEC, NOMBRE_DEC) VALUES ('11111111H', 'D1')");
  }
  constexpr int kGrabaciones = 100;
  // Each child waits after its first save until the lock is held, so both
  // meet it however the machine schedules them.
  const std::string puerta = tmp.file("candado-tomado");
  Hijo a({plat::fs::native(programa), "concurrente", "1", std::to_string(kGrabaciones), plat::fs::native(puerta)});
  Hijo b({plat::fs::native(programa), "concurrente", "2", std::to_string(kGrabaciones), plat::fs::native(puerta)});
  ASSERT_TRUE(a.Hasta("LISTO\n") && b.Hasta("LISTO\n"));
  ASSERT_TRUE(a.Hasta("HECHO ") && b.Hasta("HECHO "));
  {
    // Held until each child has reported a save that gave up on it: the
    // engine counts its busy wait in nominal sleeps, which a loaded machine
    // stretches past the timeout, so no fixed hold is sure to outlast it.
    auto otra = Abrir();
    otra->execute("BEGIN IMMEDIATE");
    ASSERT_TRUE(plat::fs::writeFile(puerta, "S"));
    const auto espera = std::chrono::seconds(120);
    const bool rendidos = a.Hasta("FALLO ", 1, espera) && b.Hasta("FALLO ", 1, espera);
    otra->execute("ROLLBACK");
    ASSERT_TRUE(rendidos) << a.salida() << b.salida();
  }
  struct Informe {
    std::string id;
    int estado;
    std::string salida;
  } informes[] = {{"1", a.Terminar(), a.salida()}, {"2", b.Terminar(), b.salida()}};
  auto db = Abrir();
  EXPECT_EQ(Hallazgos(*db), std::vector<std::string>{});
  for (const Informe& i : informes) {
    SCOPED_TRACE("child " + i.id);
    EXPECT_EQ(i.estado, 0);
    int hechas = 0, fallidas = 0, ocupadas = 0;
    size_t desde = i.salida.find("LISTO\n");
    ASSERT_NE(desde, std::string::npos);
    for (size_t p = desde + 6, q; (q = i.salida.find('\n', p)) != std::string::npos; p = q + 1) {
      const std::string linea = i.salida.substr(p, q - p);
      SCOPED_TRACE(linea);
      const bool hecha = linea.rfind("HECHO ", 0) == 0;
      ASSERT_TRUE(hecha || linea.rfind("FALLO ", 0) == 0);
      // "DECLARACION H1-3" or "SOCIO 1S4", then for a failure its box.
      const size_t a1 = linea.find(' ', 6), a2 = linea.find(' ', a1 + 1);
      const std::string tipo = linea.substr(6, a1 - 6);
      const std::string clave = linea.substr(a1 + 1, a2 == std::string::npos ? std::string::npos : a2 - a1 - 1);
      long filas;
      long esperadas;
      if (tipo == "DECLARACION") {
        filas = 0;
        for (const char* t : kSeis)
          filas += Cuenta(*db, std::string("SELECT 1 FROM ") + t + " WHERE NIF_DEC = '11111111H' AND NOMBRE_DEC = '" +
                                   clave + "'");
        esperadas = 6;
      } else {
        filas = Cuenta(*db, "SELECT 1 FROM SOCIOS WHERE NIF = '" + clave + "' AND NOMBRE_DEC = 'D1'") +
                Cuenta(*db, "SELECT 1 FROM PERSONAS WHERE NIF = '" + clave + "'");
        esperadas = 2;
      }
      EXPECT_EQ(filas, hecha ? esperadas : 0);
      hecha ? ++hechas : ++fallidas;
      if (!hecha && linea.find("Error de grabación en Base de Datos |BEGIN IMMEDIATE") != std::string::npos)
        ++ocupadas;
    }
    EXPECT_EQ(hechas + fallidas, kGrabaciones);
    // The held lock made a save of each fail, with the interface's box.
    EXPECT_GE(ocupadas, 1);
    EXPECT_EQ(ocupadas, fallidas);
  }
}

}  // namespace
}  // namespace ent_test
