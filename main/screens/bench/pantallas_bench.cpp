// Two of the party screens as the user meets them, on a started program over
// a copy of the generated program folder: the declarant screen opened on a
// stored declarant with a representative (creation to shown: captions,
// bindings, the representative's load, the first display), and the partner
// screen's accept of an edited partner (the validation and the save of its
// person and role rows). "boxes" counts the boxes shown in the run: it stays 0.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "entities/clsAnexos.h"
#include "entities/clsDeclaracion.h"
#include "entities/clsDeclarante.h"
#include "entities/clsRepresentante.h"
#include "forms/forms.h"
#include "objects/clsgestorObjetos.h"
#include "pantallas/PantallasPartes.h"
#include "platform/box.h"
#include "platform/files.h"
#include "shell/Orvane_MAIN.h"
#include "shell/VarGlobal.h"
#include "shell/Vecinos.h"
#include "shell/controles.h"

namespace {

using plat::ColRef;
using plat::Collection;
using plat::Variant;

ColRef Instancia(const char* objeto, const std::vector<std::pair<const char*, const char*>>& valores) {
  ColRef c = Collection::create();
  goGestorObjetos->booCrearObjeto(objeto, c);
  for (const auto& [p, v] : valores) goGestorObjetos->AsignarValor(objeto, p, Variant(std::string(v)), c);
  return c;
}

struct Escenario {
  std::string carpeta = plat::fs::tempFolder() + "pantallas_bench_" + std::to_string(::getpid());
  ColRef declarante, declaracion, socio;

  Escenario() {
    plat::useBoxRecorder();
    plat::fs::makeDirectories(carpeta);
    setenv("XDG_CONFIG_HOME", plat::fs::native(plat::fs::join(carpeta, "config")).c_str(), 1);
    setenv("XDG_STATE_HOME", plat::fs::native(plat::fs::join(carpeta, "state")).c_str(), 1);
    const std::string programa = plat::fs::join(carpeta, "programa");
    std::filesystem::copy(ORVANE_BENCH_PROGRAM_DIR, plat::fs::native(programa),
                          std::filesystem::copy_options::recursive);
    plat::fs::setProgramFolder(programa);
    RegistrarControlesEntrada();
    RegistrarVecinosProvisionales();
    RegistrarEntidades();
    RegistrarPantallasPartes();
    if (Main("orvane", {}) != 0) std::fprintf(stderr, "start-up failed\n");

    ColRef datos = Collection::create();
    datos->Add(Variant(Instancia("DECLARANTE", {{"NIF", "B95000006"}, {"NOM", "COMERCIAL RUIZ SL"}, {"VIA", "MAYOR"},
                                               {"MUN", "MADRID"}, {"PRO", "MADRID"}, {"CPO", "28001"},
                                               {"RES_ESP", "S"}, {"REP_LEGAL", "S"}})),
               std::string("DECLARANTE"));
    datos->Add(Variant(Instancia("REPRESENTANTE", {{"NIF", "87654321X"}, {"NOM", "RUIZ MARTA"}})),
               std::string("REPRESENTANTE"));
    clsDeclarante().booMEM_BAS(datos, true, true, "C");
    clsRepresentante().booMEM_BAS(datos, true, true, "C");
    declarante = Collection::create();
    clsDeclarante().booBAS_MEM(declarante, "B95000006");

    ColRef dec = Collection::create();
    clsDeclaracion d;
    d.booNUEVA(dec);
    goGestorObjetos->AsignarValor("DECLARACION", "NOMBRE_DECLARACION", Variant(std::string("ALTA")),
                                  dec->ItemAs<Collection>("DECLARACION"));
    if (dec->Exists("DECLARANTE")) dec->Remove("DECLARANTE");
    dec->Add(Variant(declarante), std::string("DECLARANTE"));
    d.booMEM_BAS(dec, true, "C");
    declaracion = dec->ItemAs<Collection>("DECLARACION");

    ColRef s = Collection::create();
    s->Add(Variant(Instancia("SOCIO", {{"NIF", "11111111H"}, {"NOM", "SOCIO UNO"}})), std::string("SOCIO"));
    s->Add(Variant(declaracion), std::string("DECLARACION"));
    s->Add(Variant(declarante), std::string("DECLARANTE"));
    clsSocio().booMEM_BAS(s, true, true, "C");
    socio = Collection::create();
    clsSocio().booBAS_MEM(socio, declaracion, declarante, "11111111H");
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
};

Escenario& escenario() {
  static int argc = 1;
  static char nombre[] = "pantallas_bench";
  static char* argv[] = {nombre, nullptr};
  static QApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return new QApplication(argc, argv);
  }();
  (void)app;
  static Escenario e;
  return e;
}

void BM_AbrirDeclarante(benchmark::State& state) {
  Escenario& e = escenario();
  for (auto _ : state) {
    auto f = plat::forms::Form::make<F_DECLARANTE>();
    f->get("Datos").as<Collection>()->Add(Variant(e.declarante), std::string("DECLARANTE"));
    f->let("strIdioma", Variant(std::string("C")));
    f->show();
    QCoreApplication::processEvents();
    state.PauseTiming();
    f->unload();
    f.reset();
    state.ResumeTiming();
  }
  state.counters["boxes"] = static_cast<double>(plat::boxRecorder().count());
}
BENCHMARK(BM_AbrirDeclarante)->Unit(benchmark::kMillisecond);

void BM_AceptarSocio(benchmark::State& state) {
  Escenario& e = escenario();
  long n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto f = plat::forms::Form::make<F_SOCIO>();
    auto datos = f->get("Datos").as<Collection>();
    datos->Add(Variant(e.declarante), std::string("DECLARANTE"));
    datos->Add(Variant(e.declaracion), std::string("DECLARACION"));
    datos->Add(Variant(e.socio), std::string("SOCIO"));
    f->show();
    QCoreApplication::processEvents();
    f->control("txt", 1)->let("Text", Variant("SOCIO UNO " + std::to_string(++n)));
    state.ResumeTiming();
    f->presentador().ClickBoton(0);
    state.PauseTiming();
    if (f->loaded()) f->unload();
    f.reset();
    state.ResumeTiming();
  }
  state.counters["boxes"] = static_cast<double>(plat::boxRecorder().count());
}
BENCHMARK(BM_AceptarSocio)->Unit(benchmark::kMillisecond);

}  // namespace
