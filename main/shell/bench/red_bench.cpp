// A workstation's slot claim (the network manager made, its slot taken and
// given up) while 200 other slots are held, beside the same claim in an
// empty users folder, timed in pairs (paired.h).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "paired.h"
#include "platform/files.h"
#include "platform/system.h"
#include "shell/clsGestorRed.h"

namespace {

constexpr int kRetenidos = 200;

struct Carpeta {
  std::string ruta;
  Carpeta() {
    std::string t = plat::fs::tempFolder() + "red_bench_XXXXXX";
    ruta = mkdtemp(t.data()) ? t : std::string();
  }
  ~Carpeta() {
    std::error_code ec;
    std::filesystem::remove_all(ruta, ec);
  }
};

std::string Ranura(int n) {
  std::string d = std::to_string(n);
  return "Usuario_" + std::string(4 - d.size(), '0') + d + ".TXT";
}

void Reclamar(const std::string& usuarios) {
  clsGestorRed red;
  if (!red.booInicializar(usuarios)) std::abort();
}

void BM_RanuraCon200Retenidas(benchmark::State& state) {
  Carpeta programa, llena, vacia;
  if (programa.ruta.empty() || llena.ruta.empty() || vacia.ruta.empty())
    return state.SkipWithError("no temporary folder");
  // No INI in the program folder: the mode is on.
  plat::fs::setProgramFolder(programa.ruta);
  std::vector<std::unique_ptr<plat::sys::FileClaim>> retenidas;
  for (int n = 1; n <= kRetenidos; ++n) {
    retenidas.push_back(std::make_unique<plat::sys::FileClaim>());
    if (!retenidas.back()->claim(llena.ruta + "/" + Ranura(n))) return state.SkipWithError("slot not held");
  }
  bench::paired(state, "the same claim in a folder of no held slots", 1, [&] { Reclamar(llena.ruta); },
                [&] { Reclamar(vacia.ruta); });
}
BENCHMARK(BM_RanuraCon200Retenidas)->Unit(benchmark::kMicrosecond);

}  // namespace
