// Two waits of a user, on a full start over a copy of the generated program
// folder: opening the declarant list on a user database of 5,000
// declarants (the main window's service to the list shown with its grid
// loaded), and Nueva of the declaration list for a declarant with 500
// declarations, from the click on Aceptar to the summary screen opened on
// the new row (insert, reload, reselection and the declaration's load).
// "boxes" counts the boxes shown so far in the run: it stays 0.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "database/clsInterfazAlmacDAO36.h"
#include "entities/clsDeclarante.h"
#include "forms/forms.h"
#include "lists/VentanasListas.h"
#include "objects/clsgestorObjetos.h"
#include "platform/box.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "shell/Identificadores.h"
#include "shell/Mdi.h"
#include "shell/Orvane_MAIN.h"
#include "shell/VarGlobal.h"
#include "shell/Vecinos.h"
#include "shell/controles.h"

namespace {

using Clock = std::chrono::steady_clock;
using plat::ColRef;
using plat::Collection;
using plat::Variant;

constexpr int kDeclarantes = 5000;
constexpr int kDeclaraciones = 500;

std::string nif(int i) {
  std::string s = std::to_string(10000000 + i);
  return s + "TRWAGMYFPDXBNJZSQVHLCKE"[(10000000 + i) % 23];
}

// The summary screen's place: it notes when it has loaded.
class Resumen : public plat::forms::Form {
 public:
  static inline Clock::time_point cargado;
  Resumen() : Form(plat::forms::FormSpec{ids::kResumen, plat::forms::FormKind::MDIChild, "", 3000, 2000}) {
    exposeProperty(
        "Datos", [this] { return Variant(datos_); }, [this](const Variant& v) { datos_ = v.as<Collection>(); });
    exposeProperty("strIdioma", [] { return Variant(std::string("C")); }, [](const Variant&) {});
  }

 protected:
  void loadEvent() override { cargado = Clock::now(); }

 private:
  ColRef datos_ = Collection::create();
};

struct Escenario {
  std::string carpeta = plat::fs::tempFolder() + "listas_bench_" + std::to_string(::getpid());
  std::string programa = plat::fs::join(carpeta, "programa");
  ColRef declarante;

  Escenario() {
    plat::useBoxRecorder();
    plat::fs::makeDirectories(plat::fs::join(carpeta, "config"));
    setenv("XDG_CONFIG_HOME", plat::fs::join(carpeta, "config").c_str(), 1);
    std::filesystem::copy(ORVANE_BENCH_PROGRAM_DIR, plat::fs::native(programa),
                          std::filesystem::copy_options::recursive);
    plat::fs::setProgramFolder(programa);
    RegistrarControlesEntrada();
    RegistrarVecinosProvisionales();
    RegistrarEntidades();
    RegistrarListas();
    plat::registerClass(ids::kResumen, [] { return plat::forms::Form::make<Resumen>(); });
    if (Main("orvane", {}) != 0) std::fprintf(stderr, "start-up failed\n");
    auto& bd = *goInterfazEscritura;
    bd.booEjecutarSQL("BEGIN", true, true);
    for (int i = 0; i < kDeclarantes; ++i) {
      bd.booEjecutarSQL("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('" + nif(i) + "', 'Apellido" +
                            std::to_string(i) + " Apellido, Nombre')",
                        true, true);
      bd.booEjecutarSQL("INSERT INTO DECLARANTES (NIF) VALUES ('" + nif(i) + "')", true, true);
    }
    for (int i = 0; i < kDeclaraciones; ++i)
      bd.booEjecutarSQL("INSERT INTO DECLARACIONES (NIF_DEC, NOMBRE_DEC, MODELO, EJERCICIO, FECHA, HORA) VALUES ('" +
                            nif(0) + "', 'Declaración " + std::to_string(i) + "', '036', 2003, '01-02-2003', '10:00:00')",
                        true, true);
    bd.booEjecutarSQL("COMMIT", true, true);
    declarante = Collection::create();
    clsDeclarante().booBAS_MEM(declarante, nif(0));
    if (plat::boxRecorder().count() != 0)
      std::fprintf(stderr, "boxes while setting up: %zu (first: %s)\n", plat::boxRecorder().count(),
                   plat::boxRecorder().boxes()[0].text.c_str());
  }
  ~Escenario() {
    for (auto& f : plat::forms::Forms()) f->unload();
    LiberarObjetosGlobales();
    std::error_code ec;
    std::filesystem::remove_all(plat::fs::native(carpeta), ec);
  }
  Mdi& principal() { return static_cast<Mdi&>(*plat::forms::Forms().front()); }
  static std::shared_ptr<plat::forms::Form> abierta(const char* nombre) {
    for (const auto& f : plat::forms::Forms())
      if (f->name() == nombre) return f;
    return nullptr;
  }
};

Escenario& escenario() {
  static int argc = 1;
  static char nombre[] = "listas_bench";
  static char* argv[] = {nombre, nullptr};
  static QApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return new QApplication(argc, argv);
  }();
  (void)app;
  static Escenario e;
  return e;
}

void BM_AbrirListaDeclarantes(benchmark::State& state) {
  Escenario& e = escenario();
  double filas = 0;
  for (auto _ : state) {
    ColRef d = Collection::create();
    clsDeclarante().booNUEVO(d);
    const auto t0 = Clock::now();
    e.principal().ListaDeclarantes(d);
    plat::forms::DoEvents();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    auto lista = e.abierta(ids::kListaDeclarantes);
    filas = lista ? static_cast<F_DECLARANTE_LISTA&>(*lista).Presentador().Grid().lngFilas() : -1;
    if (lista) lista->unload();
    QCoreApplication::processEvents();
  }
  state.counters["rows"] = filas;
  state.counters["boxes"] = static_cast<double>(plat::boxRecorder().count());
}
BENCHMARK(BM_AbrirListaDeclarantes)->Unit(benchmark::kMillisecond)->UseManualTime();

// Manual time: from the click on Aceptar to the summary's load.
void BM_NuevaDeclaracion(benchmark::State& state) {
  Escenario& e = escenario();
  int n = 0;
  double filas = 0;
  for (auto _ : state) {
    ColRef c = Collection::create();
    goGestorObjetos->booCrearObjeto("DECLARACION", c);
    e.principal().ListaDeclaraciones(e.declarante, c);
    auto lista = e.abierta(ids::kListaDeclaraciones);
    filas = lista ? static_cast<F_DECLARACION_LISTA&>(*lista).Presentador().Grid().lngFilas() : -1;
    const std::string nombre = "Nueva " + std::to_string(++n);
    Clock::time_point pulsado;
    plat::forms::whenModalShown([&](plat::forms::Form& d) {
      auto* edit = d.control("txt", 0)->widget()->findChild<QLineEdit*>(QStringLiteral("txt"));
      edit->setFocus();
      QTest::keyClicks(edit, QString::fromStdString(nombre));
      pulsado = Clock::now();
      QTest::mouseClick(d.control("cmd", 0)->widget(), Qt::LeftButton);
    });
    Resumen::cargado = {};
    QTest::mouseClick(lista->control("cmd", 0)->widget(), Qt::LeftButton);
    state.SetIterationTime(std::chrono::duration<double>(Resumen::cargado - pulsado).count());
    if (auto r = e.abierta(ids::kResumen)) r->unload();
    // Back to 500 declarations.
    goInterfazEscritura->booEjecutarSQL("DELETE FROM DECLARACIONES WHERE NOMBRE_DEC = '" + nombre + "'", true, true);
    QCoreApplication::processEvents();
  }
  state.counters["rows"] = filas;
  state.counters["boxes"] = static_cast<double>(plat::boxRecorder().count());
}
BENCHMARK(BM_NuevaDeclaracion)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
