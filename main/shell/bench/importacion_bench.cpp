// The first run's import of 5,000 declarants from an old user database of
// this system into an empty user database, after a full start-up on a copy
// of the program folder; the first start waits for it. Paired with bare
// SQLite reading the same rows and inserting them in one transaction: the
// floor of what the import has to write. And the temporary SQLite copy the
// import makes of the previous edition's Jet (Access) database, beside reading that
// file alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "entities/clsDeclarante.h"
#include "forms/forms.h"
#include "helpers/ZEL_FIC.h"
#include "mdb/jet.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "paired.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/registry.h"
#include "screens/F_INICIO.h"
#include "shell/ClsImportador.h"
#include "shell/Identificadores.h"
#include "shell/Orvane_MAIN.h"
#include "shell/VarGlobal.h"
#include "shell/Vecinos.h"
#include "shell/controles.h"

namespace {

constexpr int kDeclarantes = 5000;

struct Entorno {
  std::string carpeta, programa, viejo, bde;
};

std::string Nif(int i) {
  std::string n = std::to_string(10000000 + i);
  return n + "T";
}

// The program's end: its windows go while Qt is still whole, not when the
// process ends.
void Terminar() {
  for (auto& f : plat::forms::Forms()) f->unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Entorno& Preparar() {
  static Entorno e = [] {
    Entorno x;
    const auto base =
        std::filesystem::temp_directory_path() / ("orvane-importacion-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base / "config");
    ::setenv("XDG_CONFIG_HOME", (base / "config").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    x.carpeta = plat::fs::fromNative(base);
    x.programa = strComponerRuta(x.carpeta, "programa");
    std::filesystem::copy(ORVANE_BENCH_PROGRAM_DIR, base / "programa", std::filesystem::copy_options::recursive);
    plat::fs::setProgramFolder(x.programa);
    x.bde = strComponerRuta(x.programa, "Orvane_BDE.MDB");
    static int argc = 1;
    static char nombre[] = "importacion_bench";
    static char* argv[] = {nombre, nullptr};
    // Never destroyed: what Qt keeps of the program's windows would outlive
    // the state of Qt the end of the process takes first.
    static auto* app = new QApplication(argc, argv);
    (void)app;
    RegistrarControlesEntrada();
    RegistrarVecinosProvisionales();
    RegistrarEntidades();
    RegistrarImportador();
    // The old database: the generated one holding 5,000 declarants.
    plat::fs::makeDirectories(strComponerRuta(x.carpeta, "anterior"));
    x.viejo = strComponerRuta(x.carpeta, "anterior/Orvane_BDE.MDB");
    plat::fs::copyFile(x.bde, x.viejo);
    {
      auto db = plat::db::Database::open(x.viejo, false, false);
      db->execute("BEGIN");
      for (int i = 0; i < kDeclarantes; ++i) {
        const std::string nif = Nif(i);
        db->execute("INSERT INTO PERSONAS VALUES ('" + nif + "', 'DECLARANTE NÚMERO " + std::to_string(i) +
                    "', 'CL', 'NAGUSIA', '1', 'A', '1', '2', 'IZ', 'DONOSTIA', 'GIPUZKOA', '20001', '943000000')");
        db->execute("INSERT INTO DECLARANTES VALUES ('" + nif + "', 'N', 'N', 20, NULL, NULL, NULL, NULL)");
      }
      db->execute("COMMIT");
    }
    // Start-up without the import; the benchmark runs it.
    if (Main("orvane", {}) != 0) std::abort();
    Terminar();
    plat::ini::write("PROGRAMAS DE AYUDA", "QX02", strComponerRuta(x.carpeta, "anterior/QX02.EXE"), "KRO.INI");
    return x;
  }();
  return e;
}

// A new empty user database for each side of each round, made before the
// timing starts: neither side pays for emptying the other's rows.
std::vector<std::string> Destinos(const Entorno& e, const std::string& p_strNombre, int p_intRondas) {
  std::vector<std::string> v;
  for (int i = 0; i < p_intRondas; ++i) {
    const std::string f = strComponerRuta(e.carpeta, p_strNombre + std::to_string(i) + ".MDB");
    if (!plat::fs::copyFile(e.bde, f)) std::abort();
    auto db = plat::db::Database::open(f, false, false);
    db->execute("DELETE FROM DECLARANTES");
    db->execute("DELETE FROM PERSONAS");
    v.push_back(f);
  }
  return v;
}

// The import as the first start runs it, into p_strDestino.
std::int64_t Importar(const std::string& p_strDestino, const plat::ObjectRef& p_Inicio) {
  if (!goInterfazEscritura->booConectar(p_strDestino, false, false)) std::abort();
  ClsImportador imp;
  imp.objInicio = p_Inicio;
  imp.objDeclarante = plat::CreateObject(ids::kDeclarante);
  imp.strCodigoPrograma = "QX02";
  imp.colConexionImportacion->Add(plat::Variant(std::string("IMPORTAR_PERSONAS_2002")));
  imp.colConexionImportacion->Add(plat::Variant(std::string("IMPORTAR_DECLARANTES_2002")));
  imp.strConsultaRecuperacion = "SELECT NIF FROM DECLARANTES";
  imp.strIdioma = "C";
  imp.strNombreBaseDatosAnterior = "Orvane_BDE.mdb";
  plat::ColRef datos = plat::Collection::create(), errores = plat::Collection::create();
  if (!imp.booRecuperarDeclarantes(datos) || !imp.booCargadeTablas(datos, errores) || errores->Count() != 0)
    return -1;
  return datos->Count();
}

// The same rows read from the old file and inserted with plain statements in
// one transaction.
void CopiaDirecta(const Entorno& e, const std::string& p_strDestino) {
  auto viejo = plat::db::Database::open(e.viejo, false, true);
  auto nuevo = plat::db::Database::open(p_strDestino, false, false);
  auto r = viejo->query(
      "SELECT P.*, D.REP_LEGAL, D.RES_ESP, D.COD_PRO FROM DECLARANTES D JOIN PERSONAS P ON "
      "P.NIF = D.NIF");
  nuevo->execute("BEGIN IMMEDIATE");
  for (; !r.eof(); r.moveNext()) {
    std::string valores;
    for (long c = 0; c < 13; ++c) valores += (c ? ", '" : "'") + r.text(c) + "'";
    nuevo->execute("INSERT INTO PERSONAS VALUES (" + valores + ")");
    nuevo->execute("INSERT INTO DECLARANTES (NIF, REP_LEGAL, RES_ESP, COD_PRO) VALUES ('" + r.text(0) + "', '" +
                   r.text(13) + "', '" + r.text(14) + "', " + r.text(15) + ")");
  }
  nuevo->execute("COMMIT");
}

void BM_Importar5000Declarantes(benchmark::State& state) {
  Entorno& e = Preparar();
  const int rondas = static_cast<int>(state.max_iterations);
  // A later start of the program, its first one done.
  if (Main("orvane", {}) != 0) std::abort();
  const auto nuestros = Destinos(e, "IMPORTADO", rondas), suyos = Destinos(e, "COPIADO", rondas);
  // The splash the first start shows, told how far the import is.
  plat::ObjectRef inicio;
  ObtenerPantallaInicio(*goGestorPantallas, inicio);
  plat::CallByName(inicio, "Show");
  int ronda = 0, rondaAncla = 0;
  std::int64_t guardados = 0;
  bench::paired(
      state, "bare SQLite inserting the same rows in one transaction", 1,
      [&] {
        guardados = Importar(nuestros[ronda++], inicio);
        if (guardados != kDeclarantes) state.SkipWithError("the import failed");
      },
      [&] { CopiaDirecta(e, suyos[rondaAncla++]); });
  plat::CallByName(inicio, "Descargar");
  inicio.reset();
  Terminar();
  for (const auto* v : {&nuestros, &suyos})
    for (const auto& f : *v) BorrarCopiaBaseJet(f);
  state.counters["declarantes"] = static_cast<double>(guardados);
}
BENCHMARK(BM_Importar5000Declarantes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(9);

// The small Jet 3 test database (one user table of 8 rows, beside Jet's own
// catalogue): copied into a temporary SQLite file and deleted, against the
// same file only read through the Jet reader.
void BM_CopiaBaseJet(benchmark::State& state) {
  const std::string jet = ORVANE_JET_FIXTURE;
  if (!plat::fs::isFile(jet))
    return state.SkipWithError(plat::fs::readFile(ORVANE_JET_FIXTURE_REASON).value_or("no Jet test database").c_str());
  // The copy is made by the reading program beside the main one.
  plat::fs::setProgramFolder(ORVANE_BENCH_PROGRAM_DIR);
  std::int64_t filas = 0;
  bench::paired(
      state, "the Jet file's rows read in this process", 1, [&] { BorrarCopiaBaseJet(strCopiarBaseJet(jet)); },
      [&] {
        auto f = plat::jet::File::open(jet);
        filas = 0;
        for (const auto& t : f->tables()) f->rows(t, [&](const plat::jet::Row&) { ++filas; });
      });
  state.counters["rows"] = static_cast<double>(filas);
}
BENCHMARK(BM_CopiaBaseJet)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

}  // namespace
