// Time of one whole generation of the data tree (databases, print files,
// help pages, pictures and sheets), of reading the object model alone, of
// drawing the pictures and the sheets alone, from the sources in data/; and
// the nine sheets' test prints through the Qt page printer into PDF files.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "datagen.h"
#if defined(ORVANE_BENCH_PAGES)
#include "pages/ClsProcesadorImpresion.h"
#include "platform/pageprinter.h"
#include "platform/qt.h"
#endif
#include "platform/files.h"
#include "platform/text.h"

namespace {

std::string sourceDir() { return plat::fromUtf8(ORVANE_DATA_SOURCE_DIR); }

// A folder of this run's own under the temporary folder, removed with all it
// holds when the benchmark ends: a benchmark leaves nothing behind.
class RunFolder {
 public:
  explicit RunFolder(const std::string& name)
      : path_(plat::fs::tempFolder() + name + "-" + std::to_string(getpid())) {}
  ~RunFolder() {
    std::error_code ec;
    std::filesystem::remove_all(plat::fs::native(path_), ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

void BM_GenerateTree(benchmark::State& state) {
  RunFolder out("datagen_bench");
  for (auto _ : state) datagen::generate({sourceDir(), out.path()});
}
BENCHMARK(BM_GenerateTree)->Unit(benchmark::kMillisecond)->UseRealTime();  // the sheets draw on threads

void BM_ReadModel(benchmark::State& state) {
  std::string path = plat::fs::join(sourceDir(), "model/OBJETOS.tsv");
  for (auto _ : state) {
    datagen::Model main, print;
    datagen::readModel(path, main, print);
    benchmark::DoNotOptimize(main.props.size());
  }
}
BENCHMARK(BM_ReadModel)->Unit(benchmark::kMillisecond);

void BM_DrawPictures(benchmark::State& state) {
  RunFolder out("datagen_bench_img");
  for (auto _ : state) datagen::drawPictures(out.path());
}
BENCHMARK(BM_DrawPictures)->Unit(benchmark::kMillisecond);

void BM_DrawSheets(benchmark::State& state) {
  RunFolder out("datagen_bench_wmf");
  datagen::Model main, print;
  datagen::readModel(plat::fs::join(sourceDir(), "model/OBJETOS.tsv"), main, print);
  auto sheets = datagen::readSheets(plat::fs::join(sourceDir(), "sheets"), print);
  for (auto _ : state) {
    plat::fs::removeFile(plat::fs::join(out.path(), sheets.front().picture()));  // drawn, not skipped
    datagen::drawSheets(sheets, out.path());
  }
}
BENCHMARK(BM_DrawSheets)->Unit(benchmark::kMillisecond)->UseRealTime();

#if defined(ORVANE_BENCH_PAGES)
// The nine sheets, each its test print over its picture, as PDF files.
void BM_PrintNineSheetsToPdf(benchmark::State& state) {
  RunFolder tree("datagen_bench_tree"), pdf("datagen_bench_pdf");
  datagen::generate({sourceDir(), tree.path()});
  plat::fs::makeDirectories(pdf.path());
  plat::setPagePrinter(std::make_shared<plat::QtPagePrinter>());
  ClsProcesadorImpresion imp;
  if (!imp.booCargar(plat::fs::join(tree.path(), "ZIVEDI/_PRN/DEF_IMP.TXT"))) state.SkipWithError("DEF_IMP.TXT");
  imp.strRutaArchivo(plat::fs::join(tree.path(), "ZIVEDI/_WMF"));
  imp.strImpresora("PDF:" + plat::fs::join(pdf.path(), "hoja.pdf"));
  for (auto _ : state)
    for (int i = 1; i <= imp.lngNumPaginas(); ++i) imp.ImprimirDePrueba(imp.strCodigoPagina(static_cast<std::int16_t>(i)));
  state.counters["pages"] = benchmark::Counter(9, benchmark::Counter::kIsIterationInvariantRate);
  plat::usePageRecorder();
}
BENCHMARK(BM_PrintNineSheetsToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

}  // namespace
