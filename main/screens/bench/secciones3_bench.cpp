// The exporters-register screen as the user meets it, on a started program
// over a copy of the generated program folder and a fully filled stored
// declaration: leaving a changed amount box (the stored declaration read back
// from the database, the screen's values over it, the totals, the date rule
// and the redisplay). "boxes" counts the boxes shown in the run: it stays 0.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <memory>
#include <string>

#include "declaracion_llena.h"
#include "forms/forms.h"
#include "pantallas/PantallasSecciones3.h"
#include "platform/box.h"
#include "platform/qt.h"

namespace {

using bench_secciones::Escenario;
using plat::Collection;
using plat::Variant;

Escenario& escenario() { return bench_secciones::escenario("secciones3_bench", RegistrarPantallasSecciones3); }

// Against a bare QLineEdit's amount read, checked and written back with its
// thousands.
QString ImporteDesnudo(const QString& t) {
  const QString entero = t.section(QLatin1Char(','), 0, 0), decimales = t.section(QLatin1Char(','), 1, 1);
  bool bien = false;
  const long long n = entero.toLongLong(&bien);
  if (!bien) return {};
  QString s = QString::number(n), con;
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (i > 0 && (s.size() - i) % 3 == 0) con += QLatin1Char('.');
    con += s[i];
  }
  return con + QLatin1Char(',') + decimales.leftJustified(2, QLatin1Char('0'));
}

void BM_SalirImporteExportador(benchmark::State& state) {
  Escenario& e = escenario();
  auto f = plat::forms::Form::make<F_EXPORT>();
  auto datos = f->get("Datos").as<Collection>();
  datos->Add(Variant(e.declarante), std::string("DECLARANTE"));
  datos->Add(Variant(e.declaracion), std::string("DECLARACION"));
  f->let("strIdioma", Variant(std::string("C")));
  f->show();
  QCoreApplication::processEvents();
  QLineEdit desnudo;
  long n = 0;
  bench::paired(
      state, "a bare QLineEdit's amount read, checked and written with its thousands", 1,
      [&] { f->presentador().SalirTexto(1); }, [&] { desnudo.setText(ImporteDesnudo(desnudo.text())); },
      [&] {
        // The change marks the screen changed, as typing does.
        const std::string texto = std::to_string(100000 + (++n % 1000)) + ",00";
        f->control("txt", 1)->let("Text", Variant(texto));
        desnudo.setText(plat::toQ(texto));
      });
  state.counters["boxes"] = static_cast<double>(plat::boxRecorder().count());
  f->unload();
}
BENCHMARK(BM_SalirImporteExportador)->Unit(benchmark::kMillisecond);

}  // namespace
