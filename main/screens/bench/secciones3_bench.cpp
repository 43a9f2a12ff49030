// The exporters-register screen as the user meets it, on a started program
// over a copy of the generated program folder and a fully filled stored
// declaration: leaving a changed amount box (the stored declaration read back
// from the database, the screen's values over it, the totals, the date rule
// and the redisplay). "boxes" counts the boxes shown in the run: it stays 0.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>

#include "declaracion_llena.h"
#include "forms/forms.h"
#include "pantallas/PantallasSecciones3.h"
#include "platform/box.h"

namespace {

using bench_secciones::Escenario;
using plat::Collection;
using plat::Variant;

Escenario& escenario() { return bench_secciones::escenario("secciones3_bench", RegistrarPantallasSecciones3); }

void BM_SalirImporteExportador(benchmark::State& state) {
  Escenario& e = escenario();
  auto f = plat::forms::Form::make<F_EXPORT>();
  auto datos = f->get("Datos").as<Collection>();
  datos->Add(Variant(e.declarante), std::string("DECLARANTE"));
  datos->Add(Variant(e.declaracion), std::string("DECLARACION"));
  f->let("strIdioma", Variant(std::string("C")));
  f->show();
  QCoreApplication::processEvents();
  long n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The change marks the screen changed, as typing does.
    f->control("txt", 1)->let("Text", Variant(std::to_string(100000 + (++n % 1000)) + ",00"));
    state.ResumeTiming();
    f->presentador().SalirTexto(1);
  }
  state.counters["boxes"] = static_cast<double>(plat::boxRecorder().count());
  f->unload();
}
BENCHMARK(BM_SalirImporteExportador)->Unit(benchmark::kMillisecond);

}  // namespace
