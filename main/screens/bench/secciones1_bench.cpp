// The causes screen as the user meets it, on a started program over a copy
// of the generated program folder, with a fully filled declaration of a
// company in the territory and a summary in second place: opening the
// screen (creation to shown: captions, bindings, box numbers, the rules with
// the real relation tables, the order guard) and one click on a causes mark
// (the enabling procedure: screen to memory, the relation tables, the
// screen's own rules, memory to screen). "boxes" counts the boxes shown in
// the run: it stays 0.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "entities/clsDeclaracion.h"
#include "entities/clsDeclarante.h"
#include "forms/forms.h"
#include "objects/clsgestorObjetos.h"
#include "pantallas/PantallasSecciones1.h"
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

// The summary's place among the open windows, with every section pending
// but the causes: the screen opens editable.
class Resumen : public plat::forms::Form {
 public:
  Resumen() : Form(plat::forms::FormSpec{"F_RES_036", plat::forms::FormKind::Dialog, "Resumen", 3000, 2000}) {
    expose("booDatosGrabados", [](std::vector<Variant>&) { return Variant(false); });
  }
};

struct Escenario {
  std::string carpeta = plat::fs::tempFolder() + "secciones1_bench_" + std::to_string(::getpid());
  ColRef declarante, declaracion;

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
    RegistrarPantallasSecciones1();
    if (Main("orvane", {}) != 0) std::fprintf(stderr, "start-up failed\n");
    plat::forms::Form::make<Resumen>()->load();

    ColRef d = Collection::create();
    declarante = Collection::create();
    goGestorObjetos->booCrearObjeto("DECLARANTE", declarante);
    for (const auto& [p, v] : {std::pair{"NIF", "B95000006"}, {"NOM", "COMERCIAL RUIZ SL"}, {"VIA", "MAYOR"},
                               {"MUN", "VITORIA"}, {"PRO", "ARREKA"}, {"CPO", "01001"}, {"RES_ESP", "S"}})
      goGestorObjetos->AsignarValor("DECLARANTE", p, Variant(std::string(v)), declarante);
    d->Add(Variant(declarante), std::string("DECLARANTE"));
    clsDeclarante().booMEM_BAS(d, true, true, "C");

    ColRef dec = Collection::create();
    clsDeclaracion entidad;
    entidad.booNUEVA(dec);
    declaracion = dec->ItemAs<Collection>("DECLARACION");
    // The causes, the activity, income tax, VAT and company tax filled.
    for (const auto& [p, v] : {std::pair{"NOMBRE_DECLARACION", "COMPLETA"}, {"MODELO", "036"}, {"FECHA", "01/01/2003"},
                               {"HORA", "10:00"}, {"INI_DEC", "S"}, {"INI_FECHA", "01/02/2003"},
                               {"MOD_DATOS", "S"}, {"MOD_FECHA", "01/03/2003"}, {"MOD_OTROS_DATOS", "S"},
                               {"SOL_OTROS_MOT", "S"}, {"EPI_PAN", "659110"}, {"EPI_DES", "COMERCIO"},
                               {"IRPF_EDMS_OPC", "S"}, {"IRPF_RN_EDS", "S"}, {"IVA_RG", "S"}, {"SOC_OBL_DEC", "S"},
                               {"RIC_RACT", "S"}, {"CTA_TITULAR", "COMERCIAL RUIZ SL"}})
      goGestorObjetos->AsignarValor("DECLARACION", p, Variant(std::string(v)), declaracion);
    goGestorObjetos->AsignarValor("DECLARACION", "EJERCICIO", Variant(std::int32_t{2003}), declaracion);
    if (dec->Exists("DECLARANTE")) dec->Remove("DECLARANTE");
    dec->Add(Variant(declarante), std::string("DECLARANTE"));
    entidad.booMEM_BAS(dec, true, "C");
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

  std::shared_ptr<F_CAUSA> Abrir() const {
    auto f = plat::forms::Form::make<F_CAUSA>();
    auto datos = f->get("Datos").as<Collection>();
    datos->Add(Variant(declarante), std::string("DECLARANTE"));
    datos->Add(Variant(declaracion), std::string("DECLARACION"));
    f->let("strIdioma", Variant(std::string("C")));
    f->show();
    QCoreApplication::processEvents();
    return f;
  }
};

Escenario& escenario() {
  static int argc = 1;
  static char nombre[] = "secciones1_bench";
  static char* argv[] = {nombre, nullptr};
  static QApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return new QApplication(argc, argv);
  }();
  (void)app;
  static Escenario e;
  return e;
}

void BM_AbrirCausas(benchmark::State& state) {
  Escenario& e = escenario();
  for (auto _ : state) {
    auto f = e.Abrir();
    state.PauseTiming();
    f->unload();
    f.reset();
    state.ResumeTiming();
  }
  state.counters["boxes"] = static_cast<double>(plat::boxRecorder().count());
}
BENCHMARK(BM_AbrirCausas)->Unit(benchmark::kMillisecond);

// Ticking and clearing the other-reasons request in turn: each click runs
// the whole enabling procedure once.
void BM_ClicMarcaCausas(benchmark::State& state) {
  Escenario& e = escenario();
  auto f = e.Abrir();
  bool marcada = true;
  for (auto _ : state) {
    marcada = !marcada;
    f->control("chk", 12)->let("Value", Variant(static_cast<std::int16_t>(marcada ? 1 : 0)));
  }
  f->unload();
  state.counters["boxes"] = static_cast<double>(plat::boxRecorder().count());
}
BENCHMARK(BM_ClicMarcaCausas)->Unit(benchmark::kMillisecond);

}  // namespace
