// The intra-community operations and other census data screens as the user
// meets them, on a started program over a copy of the generated program
// folder and a fully filled stored declaration: opening the operations
// screen (created, loaded and shown) and accepting the other census data
// (validation and save). "boxes" counts the boxes shown in the run: it stays 0.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>

#include "declaracion_llena.h"
#include "forms/forms.h"
#include "pantallas/PantallasSecciones4.h"
#include "platform/box.h"

namespace {

using bench_secciones::Escenario;
using plat::Collection;
using plat::Variant;

Escenario& escenario() { return bench_secciones::escenario("secciones4_bench", RegistrarPantallasSecciones4); }

std::shared_ptr<plat::forms::Form> Pantalla(std::shared_ptr<plat::forms::Form> f, Escenario& e) {
  auto datos = f->get("Datos").as<Collection>();
  datos->Add(Variant(e.declarante), std::string("DECLARANTE"));
  datos->Add(Variant(e.declaracion), std::string("DECLARACION"));
  f->let("strIdioma", Variant(std::string("C")));
  return f;
}

void BM_AbrirOperacionesIntra(benchmark::State& state) {
  Escenario& e = escenario();
  bench_pantallas::Apertura(state, [&] {
    auto f = Pantalla(plat::forms::Form::make<F_OP_INTR>(), e);
    f->show();
    QCoreApplication::processEvents();
    return f;
  });
  state.counters["boxes"] = static_cast<double>(plat::boxRecorder().count());
}
BENCHMARK(BM_AbrirOperacionesIntra)->Unit(benchmark::kMillisecond);

void BM_AceptarOtrosDatosCensales(benchmark::State& state) {
  Escenario& e = escenario();
  long grabados = 0;
  bench_pantallas::Aceptacion(
      state, e.carpeta,
      [&] {
        auto f = std::static_pointer_cast<F_OTR_DAT_CEN>(Pantalla(plat::forms::Form::make<F_OTR_DAT_CEN>(), e));
        f->show();
        QCoreApplication::processEvents();
        return f;
      },
      [&](auto& f) {
        f.presentador().ClickBoton(0);
        if (!f.get("DatosGrabados").isEmpty()) ++grabados;
      });
  state.counters["saved"] = static_cast<double>(grabados);
  state.counters["boxes"] = static_cast<double>(plat::boxRecorder().count());
}
BENCHMARK(BM_AceptarOtrosDatosCensales)->Unit(benchmark::kMillisecond);

}  // namespace
