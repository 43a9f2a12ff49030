// PDF417 encoding of a 900-byte payload: the encoder alone (58 rows, one
// block, picture in memory) beside bare libzint, and the whole clsPDF run the
// print module makes (compression, 24 rows, picture file) beside the same
// steps through libzint; that run again with 5,000 files in the temporary
// folder beside an empty one.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <zint.h>

#include <cstdio>

#include <filesystem>
#include <random>

#include "platform/dcl.h"
#include "platform/files.h"
#include "platform/pdf417.h"
#include "wrappers/clsPDF.h"
#include "paired.h"

namespace {

std::vector<std::uint8_t> payload(size_t n) {
  std::mt19937 rng(900);
  std::vector<std::uint8_t> v(n);
  for (auto& b : v) b = static_cast<std::uint8_t>(rng());
  return v;
}

// Symbols into a picture of the payload, as many blocks as its rows need.
zint_symbol* zint(const std::uint8_t* datos, size_t n, int filas, const char* bmp = nullptr) {
  zint_symbol* z = ZBarcode_Create();
  z->symbology = BARCODE_PDF417;
  z->input_mode = DATA_MODE;
  z->option_3 = filas;
  if (bmp) std::snprintf(z->outfile, sizeof z->outfile, "%s", bmp);
  const int r = bmp ? ZBarcode_Encode_and_Print(z, datos, static_cast<int>(n), 0)
                    : ZBarcode_Encode_and_Buffer(z, datos, static_cast<int>(n), 0);
  if (r >= ZINT_ERROR) {
    ZBarcode_Delete(z);
    return nullptr;
  }
  return z;
}

void BM_Pdf417Encode900(benchmark::State& state) {
  auto data = payload(900);
  const int filas = static_cast<int>(state.range(0));
  size_t blocks = 0;
  std::vector<std::pair<size_t, size_t>> trozos;
  bool bien = true;
  bench::paired(
      state, "bare libzint encoding and rendering each block", 1,
      [&] {
        // A new encoder each time: nothing is remembered from the last run.
        plat::pdf417::Encoder e;
        e.setDimType(0);
        e.setRowCol(filas, 0);
        e.setEccPercent(10);
        e.macroEnable();
        auto split = e.splitBlocks(data);
        blocks = split.size();
        trozos = split;
        for (size_t i = 0; i < split.size(); ++i) {
          plat::pdf417::Symbol s;
          e.encodeBlock(std::span<const std::uint8_t>(data).subspan(split[i].first, split[i].second),
                        static_cast<int>(i) + 1, static_cast<int>(split.size()), s);
          std::string bmp = plat::pdf417::bmpOf(s, 100);
          benchmark::DoNotOptimize(bmp.data());
        }
      },
      [&] {
        for (const auto& [desde, n] : trozos) {
          zint_symbol* z = zint(data.data() + desde, n, filas);
          bien = z != nullptr && bien;
          if (z) ZBarcode_Delete(z);
        }
      });
  if (!bien) state.SkipWithError("libzint failed");
  state.counters["blocks"] = static_cast<double>(blocks);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 900);
}
BENCHMARK(BM_Pdf417Encode900)->Arg(58)->Arg(24)->Unit(benchmark::kMillisecond);

void BM_ClsPdfGenerar900(benchmark::State& state) {
  std::string text;
  for (int i = 0; text.size() < 900; ++i)
    text += "R0" + std::to_string(i % 9) + "036 12345678Z DECLARANTE " + std::to_string(i * 37 % 1000) + "\r\n";
  text.resize(900);
  std::string file = plat::fs::tempFolder() + "pendrel_bench_payload.txt";
  std::string bmp = plat::fs::tempFolder() + "pendrel_bench_zint.bmp";
  plat::fs::writeFile(file, text);
  bool bien = true;
  bench::paired(
      state, "the same file compressed (plat::dcl) and encoded by bare libzint into a BMP file", 1,
      [&] {
        clsPDF p;
        p.intFormato(24);
        p.strNF_Origen(file);
        bien = p.booGenerar() && bien;
        p.Borrar();
      },
      [&] {
        const auto bytes = plat::fs::readFile(file).value_or("");
        const auto c = plat::dcl::implode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                                          plat::dcl::Literals::Ascii, 4096);
        zint_symbol* z = zint(c.data(), c.size(), 24, plat::fs::native(bmp).c_str());
        bien = z != nullptr && bien;
        if (z) ZBarcode_Delete(z);
      });
  if (!bien) state.SkipWithError("booGenerar failed");
  plat::fs::removeFile(file);
  plat::fs::removeFile(bmp);
}
BENCHMARK(BM_ClsPdfGenerar900)->Unit(benchmark::kMillisecond);

// The same run with TMPDIR on a folder of 5,000 files (ours) and on an empty
// one (the anchor), timed in pairs (paired.h).
void BM_ClsPdfGenerar900CarpetaLlena(benchmark::State& state) {
  const char* antes = std::getenv("TMPDIR");
  const std::string tmpdir = antes ? antes : "";
  const std::string base = plat::fs::tempFolder();
  std::string plantilla = base + "pendrel_bench_XXXXXX";
  if (!mkdtemp(plantilla.data())) return state.SkipWithError("no temporary folder");
  const std::string raiz = plantilla;
  const std::string llena = raiz + "/llena", vacia = raiz + "/vacia";
  plat::fs::makeDirectories(llena);
  plat::fs::makeDirectories(vacia);
  for (int i = 0; i < 5000; ++i) plat::fs::writeFile(llena + "/KRO" + std::to_string(i) + ".TMP", "");
  std::string text;
  for (int i = 0; text.size() < 900; ++i)
    text += "R0" + std::to_string(i % 9) + "036 12345678Z DECLARANTE " + std::to_string(i * 37 % 1000) + "\r\n";
  text.resize(900);
  const std::string file = raiz + "/payload.txt";
  plat::fs::writeFile(file, text);
  auto generar = [&](const std::string& carpeta) {
    setenv("TMPDIR", carpeta.c_str(), 1);
    clsPDF p;
    p.intFormato(24);
    p.strNF_Origen(file);
    bool ok = p.booGenerar();
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("booGenerar failed");
    p.Borrar();
  };
  bench::paired(state, "the same run with TMPDIR on an empty folder", 1, [&] { generar(llena); }, [&] { generar(vacia); });
  if (antes) setenv("TMPDIR", tmpdir.c_str(), 1);
  else unsetenv("TMPDIR");
  std::error_code ec;
  std::filesystem::remove_all(raiz, ec);
}
BENCHMARK(BM_ClsPdfGenerar900CarpetaLlena)->Unit(benchmark::kMillisecond);

}  // namespace
