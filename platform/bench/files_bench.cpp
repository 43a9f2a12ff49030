// The case-insensitive lookup in a folder of 5,000 files against the same in
// an empty folder, timed in pairs (paired.h): the exact
// name present, a new name (the lookup alone), and a new temporary file made
// and deleted.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/system.h"
#include "paired.h"

namespace {

constexpr int kFicheros = 5000;

// A folder of its own under the temporary folder, removed at the end.
struct Carpeta {
  std::string ruta;
  explicit Carpeta(int ficheros) {
    std::string t = plat::fs::tempFolder() + "files_bench_XXXXXX";
    ruta = mkdtemp(t.data()) ? t : std::string();
    for (int i = 0; i < ficheros; ++i) plat::fs::writeFile(ruta + "/LLENO" + std::to_string(i) + ".TMP", "x");
    plat::fs::writeFile(ruta + "/EXISTE.TXT", "x");
  }
  ~Carpeta() {
    std::error_code ec;
    std::filesystem::remove_all(ruta, ec);
  }
};

// Times `f(folder)` on the crowded folder and on the empty one in pairs.
template <class F>
void emparejado(benchmark::State& state, F f) {
  Carpeta llena(kFicheros), vacia(0);
  if (llena.ruta.empty() || vacia.ruta.empty()) return state.SkipWithError("no temporary folder");
  bench::paired(state, "the same in an empty folder", 1, [&] { f(llena.ruta); }, [&] { f(vacia.ruta); });
}

constexpr int kVeces = 100;

void BM_NombreExacto(benchmark::State& state) {
  emparejado(state, [](const std::string& carpeta) {
    for (int i = 0; i < kVeces; ++i) benchmark::DoNotOptimize(plat::fs::native(carpeta + "/EXISTE.TXT"));
  });
}
BENCHMARK(BM_NombreExacto)->Unit(benchmark::kMicrosecond);

void BM_NombreNuevo(benchmark::State& state) {
  emparejado(state, [](const std::string& carpeta) {
    for (int i = 0; i < kVeces; ++i) benchmark::DoNotOptimize(plat::fs::native(carpeta + "/NUEVO.TXT"));
  });
}
BENCHMARK(BM_NombreNuevo)->Unit(benchmark::kMicrosecond);

// What the print module does per picture: a new temporary name, written, gone.
void BM_TemporalNuevo(benchmark::State& state) {
  emparejado(state, [](const std::string& carpeta) {
    for (int i = 0; i < kVeces; ++i) {
      const std::string n = plat::sys::tempFileName(carpeta + "/", "KRO");
      plat::fs::writeFile(n, "datos");
      plat::fs::removeFile(n);
    }
  });
}
BENCHMARK(BM_TemporalNuevo)->Unit(benchmark::kMicrosecond);

}  // namespace
