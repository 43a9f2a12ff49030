// Backup and restore of a 20 MB user database: the time of each phase (the
// user waits through all of them) and the size of the backup; the backup
// paired with the bare work in it, StormLib's implode of the database and
// writing its bytes (paired.h). Then the same with large databases, with the peak memory each takes above the
// program's size before it, and the compressor alone on a 1 GiB file.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "backup/clsGestorCopiaSeguridad.h"
#include "backup/dialogos.h"
#include "helpers/clsCompresorPkware.h"
#include "paired.h"
#include "platform/database.h"
#include "platform/files.h"
#include "stormlib.h"

namespace {

using Reloj = std::chrono::steady_clock;

struct Respuestas : sotavo::FabricaDialogos {
  std::string fichero;
  std::optional<std::string> guardar(const std::string&, const std::string&, const std::string&) override {
    return fichero;
  }
  std::optional<std::string> elegir(const std::string&, const std::string&,
                                    const std::vector<sotavo::Extension>&) override {
    return fichero;
  }
};

// A working folder with a copy of the program folder's user database grown
// to about 20 MB of generated declarants.
std::string carpetaDePrueba() {
  static std::string carpeta = [] {
    char plantilla[] = "/tmp/sotavo-bench-XXXXXX";
    std::string c = mkdtemp(plantilla);
    std::string bd = c + "/Orvane_BDE.MDB";
    plat::fs::copyFile(std::string(SOTAVO_PROGRAM_DIR) + "/Orvane_BDE.MDB", bd);
    auto db = plat::db::Database::open(bd, false, false);
    db->execute("BEGIN");
    unsigned x = 12345;
    for (int i = 0; plat::fs::fileSize(bd).value_or(0) < 20u * 1024 * 1024 || i % 1000 != 0; ++i) {
      x = x * 1103515245u + 12345u;
      std::string k = std::to_string(x % 100000000u) + std::to_string(i);
      db->execute("INSERT INTO DECLARANTES (NIF, REP_LEGAL, RES_ESP, COD_PRO, TIPO_G, SOL_NIF_TIPO) VALUES ('" + k +
                  "', 'Representante " + k + " de la calle " + std::to_string(x % 977) + " número " +
                  std::to_string(i) + "', 'S', " + std::to_string(i % 50) + ", 'G" + std::to_string(x % 9) +
                  "', 'Sociedad limitada de " + std::to_string(x % 31337) + "')");
      if (i % 20000 == 19999) {
        db->execute("COMMIT");
        db->execute("BEGIN");
      }
    }
    db->execute("COMMIT");
    db.reset();
    plat::fs::removeFile(bd + "-lock");
    return c;
  }();
  return carpeta;
}

std::shared_ptr<clsGestorCopiaSeguridad> gestor(const std::string& carpeta) {
  auto g = std::make_shared<clsGestorCopiaSeguridad>();
  g->strClave("COP_036_2003");
  g->strModelo("036");
  g->intEjercicio(2003);
  g->strRuta(carpeta);
  g->booAgregarFichero("", "Orvane_BDE.MDB");
  return g;
}

// Seconds between the hook's marks, by the name of the phase that began.
class Fases {
 public:
  Fases() {
    sotavo::setGanchoPasos([this](const std::string& p) { marcas_.emplace_back(p, Reloj::now()); });
  }
  ~Fases() { sotavo::setGanchoPasos(nullptr); }
  void empezar() {
    marcas_.clear();
    marcas_.emplace_back("inicio", Reloj::now());
  }
  void terminar(std::map<std::string, double>& suma) {
    marcas_.emplace_back("fin", Reloj::now());
    for (size_t i = 0; i + 1 < marcas_.size(); ++i)
      suma[marcas_[i].first] += std::chrono::duration<double>(marcas_[i + 1].second - marcas_[i].second).count();
  }

 private:
  std::vector<std::pair<std::string, std::chrono::time_point<Reloj>>> marcas_;
};

void publicar(benchmark::State& state, const std::map<std::string, double>& suma) {
  for (const auto& [fase, s] : suma)
    state.counters[fase + "_s"] = benchmark::Counter(s / static_cast<double>(state.iterations()));
}

void BM_Copia(benchmark::State& state) {
  std::string c = carpetaDePrueba();
  auto r = std::make_shared<Respuestas>();
  r->fichero = c + "/Copia.KRO";
  sotavo::setFabricaDialogos(r);
  Fases fases;
  std::map<std::string, double> suma;
  for (auto _ : state) {
    fases.empezar();
    std::string f;
    bool cancelado = false;
    if (!gestor(c)->booSalvar(f, cancelado)) state.SkipWithError("la copia falló");
    fases.terminar(suma);
  }
  publicar(state, suma);
  state.counters["bd_bytes"] = static_cast<double>(plat::fs::fileSize(c + "/Orvane_BDE.MDB").value_or(0));
  state.counters["copia_bytes"] = static_cast<double>(plat::fs::fileSize(c + "/Copia.KRO").value_or(0));
  sotavo::setFabricaDialogos(nullptr);
}
BENCHMARK(BM_Copia)->Unit(benchmark::kMillisecond)->Iterations(3);

// The backup against StormLib's implode of the same database read from its
// file, its stream written to a file beside it.
void BM_CopiaFrenteAStormLib(benchmark::State& state) {
  std::string c = carpetaDePrueba();
  auto r = std::make_shared<Respuestas>();
  r->fichero = c + "/Copia.KRO";
  sotavo::setFabricaDialogos(r);
  const std::string bd = c + "/Orvane_BDE.MDB", ancla = c + "/ANCLA.PKW";
  std::size_t anclaBytes = 0;
  bench::paired(
      state, "StormLib implode plus writing", 1,
      [&] {
        std::string f;
        bool cancelado = false;
        if (!gestor(c)->booSalvar(f, cancelado)) state.SkipWithError("la copia falló");
      },
      [&] {
        const std::string datos = plat::fs::readFile(bd).value_or("");
        const auto comprimido = stormlib::implode(
            {reinterpret_cast<const std::uint8_t*>(datos.data()), datos.size()}, plat::dcl::Literals::Ascii, 4096);
        anclaBytes = comprimido.size();
        if (!plat::fs::writeFile(ancla, std::string(comprimido.begin(), comprimido.end())))
          state.SkipWithError("no se escribió");
      });
  state.counters["bd_bytes"] = static_cast<double>(plat::fs::fileSize(bd).value_or(0));
  state.counters["copia_bytes"] = static_cast<double>(plat::fs::fileSize(r->fichero).value_or(0));
  state.counters["ancla_bytes"] = static_cast<double>(anclaBytes);
  plat::fs::removeFile(ancla);
  sotavo::setFabricaDialogos(nullptr);
}
BENCHMARK(BM_CopiaFrenteAStormLib)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Restauracion(benchmark::State& state) {
  std::string c = carpetaDePrueba();
  auto r = std::make_shared<Respuestas>();
  r->fichero = c + "/Copia.KRO";
  sotavo::setFabricaDialogos(r);
  {
    std::string f;
    bool cancelado = false;
    gestor(c)->booSalvar(f, cancelado);
  }
  Fases fases;
  std::map<std::string, double> suma;
  for (auto _ : state) {
    fases.empezar();
    bool cancelado = false;
    if (!gestor(c)->booRestaurar(cancelado)) state.SkipWithError("la restauración falló");
    fases.terminar(suma);
    state.PauseTiming();
    std::error_code ec;
    std::filesystem::remove_all(c + "/_bak", ec);
    state.ResumeTiming();
  }
  publicar(state, suma);
  sotavo::setFabricaDialogos(nullptr);
}
BENCHMARK(BM_Restauracion)->Unit(benchmark::kMillisecond)->Iterations(3);

// Peak memory: the high-water mark is brought down to the present size
// before the work and read after it.
long kibDe(const char* campo) {
  std::ifstream in("/proc/self/status");
  std::string linea;
  while (std::getline(in, linea))
    if (linea.rfind(campo, 0) == 0) return std::stol(linea.substr(std::strlen(campo)));
  return 0;
}

class Pico {
 public:
  Pico() {
    std::ofstream("/proc/self/clear_refs") << "5";
    antes_ = kibDe("VmRSS:");
  }
  double mib() const { return static_cast<double>(kibDe("VmHWM:") - antes_) / 1024.0; }

 private:
  long antes_ = 0;
};

// Folders of large generated databases, removed when the program ends.
struct Grandes {
  std::map<long, std::string> carpetas;
  ~Grandes() {
    std::error_code ec;
    for (const auto& [mb, c] : carpetas) std::filesystem::remove_all(c, ec);
  }
};
Grandes gGrandes;

// A working folder whose user database is grown to at least `mb` million
// bytes (never past the 999,999,999 a backup's header holds).
std::string carpetaGrande(long mb) {
  auto& c = gGrandes.carpetas[mb];
  if (!c.empty()) return c;
  char plantilla[] = "/tmp/sotavo-grande-XXXXXX";
  c = mkdtemp(plantilla);
  std::string bd = c + "/Orvane_BDE.MDB";
  plat::fs::copyFile(std::string(SOTAVO_PROGRAM_DIR) + "/Orvane_BDE.MDB", bd);
  auto db = plat::db::Database::open(bd, false, false);
  db->execute("PRAGMA cache_size=-262144");
  const std::uintmax_t meta = static_cast<std::uintmax_t>(mb) * 1000000u;
  for (int lote = 0; plat::fs::fileSize(bd).value_or(0) < meta; ++lote) {
    db->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000) "
                "INSERT INTO DECLARANTES (NIF, REP_LEGAL, RES_ESP, COD_PRO, TIPO_G, SOL_NIF_TIPO) SELECT "
                "printf('%08d%d', abs(random()) % 100000000, " + std::to_string(lote) + " * 50000 + i), "
                "printf('Representante %d de la calle %d número %d', abs(random()) % 100000, abs(random()) % 977, i), "
                "'S', i % 50, printf('G%d', abs(random()) % 9), "
                "printf('Sociedad limitada de %d', abs(random()) % 31337) FROM n");
  }
  db.reset();
  plat::fs::removeFile(bd + "-lock");
  // The generation's cache goes back to the system: it is no part of the
  // program's size before a backup.
  malloc_trim(0);
  return c;
}

// The database's size, the peak above the size before each run, and the
// time per MB; the dialogs back to the real ones.
void Informar(benchmark::State& state, const std::string& c, double pico) {
  const double mb = static_cast<double>(plat::fs::fileSize(c + "/Orvane_BDE.MDB").value_or(0)) / 1e6;
  state.counters["bd_MB"] = mb;
  state.counters["pico_MiB"] = pico;
  state.counters["s_por_MB"] = benchmark::Counter(static_cast<double>(state.iterations()) * mb,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  sotavo::setFabricaDialogos(nullptr);
}

void BM_CopiaGrande(benchmark::State& state) {
  std::string c = carpetaGrande(state.range(0));
  auto r = std::make_shared<Respuestas>();
  r->fichero = c + "/Copia.KRO";
  sotavo::setFabricaDialogos(r);
  double pico = 0;
  for (auto _ : state) {
    Pico p;
    std::string f;
    bool cancelado = false;
    if (!gestor(c)->booSalvar(f, cancelado)) state.SkipWithError("la copia falló");
    pico = std::max(pico, p.mib());
  }
  Informar(state, c, pico);
}
BENCHMARK(BM_CopiaGrande)->Arg(200)->Arg(980)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_RestauracionGrande(benchmark::State& state) {
  std::string c = carpetaGrande(state.range(0));
  auto r = std::make_shared<Respuestas>();
  r->fichero = c + "/Copia.KRO";
  sotavo::setFabricaDialogos(r);
  if (!plat::fs::exists(r->fichero)) {
    std::string f;
    bool cancelado = false;
    gestor(c)->booSalvar(f, cancelado);
  }
  double pico = 0;
  for (auto _ : state) {
    Pico p;
    bool cancelado = false;
    if (!gestor(c)->booRestaurar(cancelado)) state.SkipWithError("la restauración falló");
    pico = std::max(pico, p.mib());
    state.PauseTiming();
    std::error_code ec;
    std::filesystem::remove_all(c + "/_bak", ec);
    state.ResumeTiming();
  }
  Informar(state, c, pico);
}
BENCHMARK(BM_RestauracionGrande)->Arg(200)->Arg(980)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The compressor both ways on 1 GiB: the large database followed by as much
// of its beginning as makes up the size.
void BM_CompresorGiB(benchmark::State& state) {
  std::string c = carpetaGrande(980);
  std::string f = c + "/GIB.DAT", z = c + "/GIB.PKW", v = c + "/VUELTA.DAT";
  {
    std::filesystem::copy_file(c + "/Orvane_BDE.MDB", f, std::filesystem::copy_options::overwrite_existing);
    std::ifstream in(c + "/Orvane_BDE.MDB", std::ios::binary);
    std::ofstream out(f, std::ios::binary | std::ios::app);
    std::vector<char> b(1 << 20);
    for (auto falta = (std::uintmax_t{1} << 30) - plat::fs::fileSize(f).value_or(0); falta > 0;) {
      auto n = static_cast<std::streamsize>(std::min<std::uintmax_t>(falta, b.size()));
      in.read(b.data(), n);
      out.write(b.data(), n);
      falta -= static_cast<std::uintmax_t>(n);
    }
  }
  double picoC = 0, picoE = 0;
  for (auto _ : state) {
    clsCompresorPkware k;
    {
      Pico p;
      if (!k.bPKWCompress(f, z)) state.SkipWithError("no se comprimió");
      picoC = std::max(picoC, p.mib());
    }
    Pico p;
    if (!k.bPKWExtract(z, v)) state.SkipWithError("no se descomprimió");
    picoE = std::max(picoE, p.mib());
  }
  state.counters["fichero_MiB"] = static_cast<double>(plat::fs::fileSize(f).value_or(0)) / (1 << 20);
  state.counters["pico_comprimir_MiB"] = picoC;
  state.counters["pico_extraer_MiB"] = picoE;
  for (const std::string& x : {f, z, v}) plat::fs::removeFile(x);
}
BENCHMARK(BM_CompresorGiB)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
