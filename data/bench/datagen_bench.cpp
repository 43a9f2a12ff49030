// Time of one whole generation of the data tree (databases, print files,
// help pages, pictures and sheets), of reading the object model alone, of
// drawing the pictures and the sheets alone, from the sources in data/; and
// the nine sheets' test prints through the Qt page printer into PDF files.
// The steps that make files are paired with the same bytes written again, the
// model's read with its lines split, the prints with a bare PDF writer.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "datagen.h"
#if defined(ORVANE_BENCH_PAGES)
#include "hojas_desnudas.h"
#include "pages/ClsProcesadorImpresion.h"
#include "platform/box.h"
#include "platform/pageprinter.h"
#include "platform/qt.h"
#endif
#include "paired.h"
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

// A folder's files, by name relative to it, and their bytes.
std::vector<std::pair<std::string, std::string>> ficheros(const std::string& carpeta) {
  std::vector<std::pair<std::string, std::string>> out;
  const auto raiz = plat::fs::native(carpeta);
  for (const auto& e : std::filesystem::recursive_directory_iterator(raiz))
    if (e.is_regular_file())
      out.emplace_back(plat::fromUtf8(std::filesystem::relative(e.path(), raiz).string()),
                       plat::fs::readFile(plat::fromUtf8(e.path().string())).value_or(""));
  return out;
}

// Writes what a generation wrote, built by nothing: the anchor of a step that
// makes files.
bool reescribir(const std::vector<std::pair<std::string, std::string>>& f, const std::string& carpeta) {
  bool bien = true;
  for (const auto& [nombre, bytes] : f) {
    const std::string ruta = plat::fs::join(carpeta, nombre);
    plat::fs::makeDirectories(plat::fs::parentOf(ruta));
    bien = plat::fs::writeFile(ruta, bytes) && bien;
  }
  return bien;
}

void vaciar(const std::string& carpeta) {
  std::error_code ec;
  std::filesystem::remove_all(plat::fs::native(carpeta), ec);
}

void BM_GenerateTree(benchmark::State& state) {
  RunFolder out("datagen_bench"), copia("datagen_bench_copy");
  datagen::generate({sourceDir(), out.path()});
  const auto hechos = ficheros(out.path());
  bool bien = true;
  bench::paired(
      state, "the same files' bytes written with plat::fs::writeFile", 1,
      [&] { datagen::generate({sourceDir(), out.path()}); },
      [&] { bien = reescribir(hechos, copia.path()) && bien; },
      [&] {
        vaciar(out.path());
        vaciar(copia.path());
      });
  if (!bien) state.SkipWithError("a file was not written");
  state.counters["files"] = static_cast<double>(hechos.size());
}
BENCHMARK(BM_GenerateTree)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReadModel(benchmark::State& state) {
  std::string path = plat::fs::join(sourceDir(), "model/OBJETOS.tsv");
  std::vector<std::vector<std::string>> filas;
  bench::paired(
      state, "the same file's lines split on tabs", 1,
      [&] {
        datagen::Model main, print;
        datagen::readModel(path, main, print);
        benchmark::DoNotOptimize(main.props.size());
      },
      [&] {
        filas.clear();
        for (const auto& l : plat::fs::readLines(path).value_or(std::vector<std::string>{})) {
          auto& f = filas.emplace_back();
          for (size_t i = 0;;) {
            const size_t t = l.find('\t', i);
            f.push_back(l.substr(i, t == std::string::npos ? std::string::npos : t - i));
            if (t == std::string::npos) break;
            i = t + 1;
          }
        }
        benchmark::DoNotOptimize(filas.data());
      });
}
BENCHMARK(BM_ReadModel)->Unit(benchmark::kMillisecond);

void BM_DrawPictures(benchmark::State& state) {
  RunFolder out("datagen_bench_img"), copia("datagen_bench_img_copy");
  datagen::drawPictures(out.path());
  const auto hechos = ficheros(out.path());
  bool bien = true;
  bench::paired(
      state, "the same files' bytes written with plat::fs::writeFile", 1, [&] { datagen::drawPictures(out.path()); },
      [&] { bien = reescribir(hechos, copia.path()) && bien; });
  if (!bien) state.SkipWithError("a file was not written");
}
BENCHMARK(BM_DrawPictures)->Unit(benchmark::kMillisecond);

void BM_DrawSheets(benchmark::State& state) {
  RunFolder out("datagen_bench_wmf"), copia("datagen_bench_wmf_copy");
  datagen::Model main, print;
  datagen::readModel(plat::fs::join(sourceDir(), "model/OBJETOS.tsv"), main, print);
  auto sheets = datagen::readSheets(plat::fs::join(sourceDir(), "sheets"), print);
  datagen::drawSheets(sheets, out.path());
  const auto hechos = ficheros(out.path());
  bool bien = true;
  bench::paired(
      state, "the same files' bytes written with plat::fs::writeFile", 1,
      [&] { datagen::drawSheets(sheets, out.path()); }, [&] { bien = reescribir(hechos, copia.path()) && bien; },
      [&] {
        vaciar(out.path());  // drawn, not skipped
        vaciar(copia.path());
      });
  if (!bien) state.SkipWithError("a file was not written");
}
BENCHMARK(BM_DrawSheets)->Unit(benchmark::kMillisecond);

#if defined(ORVANE_BENCH_PAGES)
// The nine sheets, each its test print over its picture, as PDF files,
// against a bare QPdfWriter and QPainter drawing what the recorder kept of
// the same prints.
void BM_PrintNineSheetsToPdf(benchmark::State& state) {
  RunFolder tree("datagen_bench_tree"), pdf("datagen_bench_pdf");
  datagen::generate({sourceDir(), tree.path()});
  plat::fs::makeDirectories(pdf.path());
  plat::useBoxRecorder();
  ClsProcesadorImpresion imp;
  if (!imp.booCargar(plat::fs::join(tree.path(), "ZIVEDI/_PRN/DEF_IMP.TXT"))) state.SkipWithError("DEF_IMP.TXT");
  imp.strRutaArchivo(plat::fs::join(tree.path(), "ZIVEDI/_WMF"));
  auto imprimir = [&] {
    for (int i = 1; i <= imp.lngNumPaginas(); ++i) imp.ImprimirDePrueba(imp.strCodigoPagina(static_cast<std::int16_t>(i)));
  };
  plat::usePageRecorder();
  plat::pageRecorder().clear();
  plat::pageRecorder().setPrinters({"Grabadora"}, "Grabadora");
  imprimir();
  const auto documentos = plat::pageRecorder().documents();
  if (documentos.empty()) return state.SkipWithError("the sheets do not print");
  bench::HojasDesnudas desnudas;
  desnudas.imprimir(documentos, pdf.path());
  plat::setPagePrinter(std::make_shared<plat::QtPagePrinter>());
  imp.strImpresora("PDF:" + plat::fs::join(pdf.path(), "hoja.pdf"));
  bench::paired(
      state, "a bare QPdfWriter and QPainter drawing the same sheets and texts", 1,
      [&] {
        imprimir();
        for (const auto& n : plat::fs::listFolder(pdf.path()))
          if (n.rfind("hoja", 0) == 0) plat::fs::removeFile(plat::fs::join(pdf.path(), n));
      },
      [&] { desnudas.imprimir(documentos, pdf.path()); });
  long paginas = 0;
  for (const auto& d : documentos) paginas += static_cast<long>(d.pages.size());
  state.counters["pages"] = static_cast<double>(paginas);
  state.counters["pages_per_s"] = static_cast<double>(paginas) * 1e6 / state.counters["ours_us"].value;
  plat::usePageRecorder();
}
BENCHMARK(BM_PrintNineSheetsToPdf)->Unit(benchmark::kMillisecond)->MinTime(1);
#endif

}  // namespace
