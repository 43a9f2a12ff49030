// The installed sheets (the program folder's DEF_IMP.TXT and its SVG sheets),
// every field filled, each printed in turn as one document: into a PDF file
// through the Qt page printer, against a bare QPdfWriter and QPainter drawing
// the same sheets and texts at the same places (hojas_desnudas.h); and onto
// the recorder, against the recorded items copied into a std::vector. Pages
// per second and bytes per page are ours; anchor_bytes_per_page the bare
// writer's.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hojas_desnudas.h"
#include "paired.h"
#include "pages/ClsProcesadorImpresion.h"
#include "platform/box.h"
#include "platform/files.h"
#include "platform/pageprinter.h"
#include "platform/qt.h"
#include "platform/text.h"

namespace {

struct Aplicacion {
  Aplicacion() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char nombre[] = "paglio_bench";
    static char* argv[] = {nombre, nullptr};
    app = std::make_unique<QGuiApplication>(argc, argv);
  }
  std::unique_ptr<QGuiApplication> app;
};

std::vector<std::string> trozos(const std::string& linea) {
  std::vector<std::string> out;
  size_t i = 0;
  for (;;) {
    const size_t a = linea.find('@', i);
    out.push_back(linea.substr(i, a == std::string::npos ? std::string::npos : a - i));
    if (a == std::string::npos) return out;
    i = a + 1;
  }
}

// The installed definitions and a value of its full length for every field
// (digits where the field is a number).
struct Hojas {
  std::string zivedi = plat::fs::join(plat::fromUtf8(ORVANE_BENCH_PROGRAM_DIR), "ZIVEDI");
  std::vector<std::string> paginas;
  plat::ColRef datos = plat::Collection::create();
  bool ok = true;

  Hojas() {
    const auto lineas = plat::fs::readLines(plat::fs::join(zivedi, "_PRN/DEF_IMP.TXT"));
    if (!lineas) {
      ok = false;
      return;
    }
    for (const auto& l : *lineas) {
      const auto t = trozos(l);
      if (t[0] == "P" && t.size() > 3) {
        paginas.push_back(t[1]);
      } else if (t[0] == "C" && t.size() > 13) {
        const std::string clave = "K_" + t[5];
        const std::string& tipo = t[8];
        const auto largo = static_cast<size_t>(std::max(0, std::atoi(t[13].c_str())));
        std::string v;
        if (tipo != "B") {
          const std::string muestra = tipo == "T" ? "VALOR DE PRUEBA " : "1234567890";
          while (v.size() < largo) v += muestra;
          v.resize(largo);
        }
        if (!datos->Exists(clave)) datos->Add(plat::Variant(v), clave);
      }
    }
    ok = !paginas.empty();
  }
};

Hojas& hojas() {
  static Aplicacion aplicacion;
  static Hojas h;
  return h;
}

// A folder of the run's own, removed at the end.
struct Carpeta {
  std::string ruta;
  Carpeta() {
    std::string plantilla = plat::toUtf8(plat::fs::tempFolder()) + "paglio_bench_XXXXXX";
    ruta = ::mkdtemp(plantilla.data()) ? plat::fromUtf8(plantilla) : std::string();
  }
  ~Carpeta() {
    std::error_code ec;
    if (!ruta.empty()) std::filesystem::remove_all(plat::fs::native(ruta), ec);
  }
};

void BM_HojasInstaladasAPdf(benchmark::State& state) {
  auto& h = hojas();
  if (!h.ok) return state.SkipWithError("no installed sheets");
  plat::useBoxRecorder();
  Carpeta carpeta;
  ClsProcesadorImpresion imp;
  if (carpeta.ruta.empty() || !imp.booCargar(plat::fs::join(h.zivedi, "_PRN/DEF_IMP.TXT")))
    return state.SkipWithError("no definitions");
  imp.strRutaArchivo(plat::fs::join(h.zivedi, "_WMF"));
  auto imprimir = [&] {
    bool bien = true;
    for (const auto& p : h.paginas) bien = imp.ImprimirPagina(h.datos, p, "Declaración") && bien;
    return imp.FinalizarDocumento() && bien;
  };
  // What the anchor draws: the same document, as the recorder keeps it.
  plat::usePageRecorder();
  plat::pageRecorder().clear();
  plat::pageRecorder().setPrinters({"Grabadora"}, "Grabadora");
  if (!imp.booInicializarImpresora() || !imprimir()) return state.SkipWithError("the pages do not print");
  const auto documentos = plat::pageRecorder().documents();
  bench::HojasDesnudas desnudas;
  desnudas.imprimir(documentos, carpeta.ruta);  // loads each picture once

  plat::setPagePrinter(std::make_shared<plat::QtPagePrinter>());
  const std::string base = plat::fs::join(carpeta.ruta, "hoja");
  imp.strImpresora("PDF:" + base + ".pdf");
  if (!imp.booInicializarImpresora()) return state.SkipWithError("no PDF target");
  int documento = 0;
  long paginas = 0;
  double bytes = 0, bytesAncla = 0;
  bool bien = true;
  auto nuestro = [&] {
    bien = imprimir() && bien;
    const std::string f = base + "-" + std::to_string(++documento) + ".pdf";
    auto b = plat::fs::readFile(f);
    if (!b) {
      bien = false;
      return;
    }
    paginas = bench::paginasPdf(*b);
    bytes = static_cast<double>(b->size());
    plat::fs::removeFile(f);
  };
  auto ancla = [&] { bytesAncla = desnudas.imprimir(documentos, carpeta.ruta); };
  bench::paired(state, "a bare QPdfWriter and QPainter drawing the same sheets and texts", 1, nuestro, ancla);
  if (!bien || plat::boxRecorder().count() != 0) state.SkipWithError("a page did not print whole");
  long paginasAncla = 0;
  for (const auto& d : documentos) paginasAncla += static_cast<long>(d.pages.size());
  state.counters["pages"] = static_cast<double>(paginas);
  state.counters["pages_per_s"] = static_cast<double>(paginas) * 1e6 / state.counters["ours_us"].value;
  state.counters["bytes_per_page"] = paginas > 0 ? bytes / static_cast<double>(paginas) : 0;
  state.counters["anchor_bytes_per_page"] = paginasAncla > 0 ? bytesAncla / static_cast<double>(paginasAncla) : 0;
  plat::usePageRecorder();
}
BENCHMARK(BM_HojasInstaladasAPdf)->Unit(benchmark::kMillisecond)->MinTime(1);

void BM_HojasInstaladasAGrabadora(benchmark::State& state) {
  auto& h = hojas();
  if (!h.ok) return state.SkipWithError("no installed sheets");
  plat::useBoxRecorder();
  plat::usePageRecorder();
  plat::pageRecorder().clear();
  plat::pageRecorder().setPrinters({"Grabadora"}, "Grabadora");
  ClsProcesadorImpresion imp;
  if (!imp.booCargar(plat::fs::join(h.zivedi, "_PRN/DEF_IMP.TXT"))) return state.SkipWithError("no definitions");
  imp.strRutaArchivo(plat::fs::join(h.zivedi, "_WMF"));
  if (!imp.booInicializarImpresora()) return state.SkipWithError("no printer");
  long paginas = 0;
  bool bien = true;
  auto nuestro = [&] {
    plat::pageRecorder().clear();
    for (const auto& p : h.paginas) bien = imp.ImprimirPagina(h.datos, p, "Declaración") && bien;
    bien = imp.FinalizarDocumento() && bien;
    paginas = 0;
    for (const auto& d : plat::pageRecorder().documents()) paginas += static_cast<long>(d.pages.size());
  };
  nuestro();
  const auto documentos = plat::pageRecorder().documents();
  std::vector<plat::RecordingPagePrinter::Item> lista;
  auto ancla = [&] {
    lista.clear();
    for (const auto& d : documentos)
      for (const auto& p : d.pages)
        for (const auto& e : p.items) lista.push_back(e);
    benchmark::DoNotOptimize(lista.data());
  };
  bench::paired(state, "the same items kept in a std::vector", 1, nuestro, ancla);
  if (!bien || plat::boxRecorder().count() != 0) state.SkipWithError("a page did not print whole");
  state.counters["pages"] = static_cast<double>(paginas);
  state.counters["pages_per_s"] = static_cast<double>(paginas) * 1e6 / state.counters["ours_us"].value;
}
BENCHMARK(BM_HojasInstaladasAGrabadora)->Unit(benchmark::kMillisecond);

}  // namespace
