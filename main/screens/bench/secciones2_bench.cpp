// The activity-heading screen and the second VAT page as the summary opens
// them, on a started program over a copy of the generated program folder and
// a stored declaration with its causes, activity and both VAT pages filled:
// the heading screen from creation to shown (captions, the sections list,
// the first section's headings, the stored heading selected), and the
// second page's accept (the VAT check over both pages and the save of the
// declaration's rows). "boxes" counts the boxes shown in the run: it stays 0.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "entities/clsDeclaracion.h"
#include "entities/clsDeclarante.h"
#include "forms/forms.h"
#include "objects/clsgestorObjetos.h"
#include "pantallas/PantallasSecciones2.h"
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
  std::string carpeta = plat::fs::tempFolder() + "secciones2_bench_" + std::to_string(::getpid());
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
    RegistrarPantallasSecciones2();
    if (Main("orvane", {}) != 0) std::fprintf(stderr, "start-up failed\n");

    ColRef datos = Collection::create();
    datos->Add(Variant(Instancia("DECLARANTE", {{"NIF", "12345678Z"}, {"NOM", "GARCIA LOPEZ ANA"}, {"VIA", "MAYOR"},
                                               {"MUN", "VITORIA"}, {"PRO", "ARREKA"}, {"CPO", "01001"},
                                               {"RES_ESP", "S"}})),
               std::string("DECLARANTE"));
    datos->Add(Variant(Instancia("REPRESENTANTE", {})), std::string("REPRESENTANTE"));
    clsDeclarante().booMEM_BAS(datos, true, true, "C");
    declarante = Collection::create();
    clsDeclarante().booBAS_MEM(declarante, "12345678Z");

    ColRef dec = Collection::create();
    clsDeclaracion d;
    d.booNUEVA(dec);
    ColRef x = dec->ItemAs<Collection>("DECLARACION");
    const std::pair<const char*, const char*> valores[] = {
        {"NOMBRE_DECLARACION", "ALTA"}, {"INI_DEC", "S"},        {"INI_FECHA", "01-03-2003"},
        {"MOD_DATOS", "S"},             {"MOD_FECHA", "01-03-2003"}, {"EPI_COD", "186110"},
        {"EPI_PAN", "186110"},          {"EPI_DES", "Alquiler de viviendas"}, {"MARCA_QRN", "S"},
        {"IVA_OBL_QRN", "S"},           {"IVA_GRAN_EMP", "N"},   {"IVA_ALTA_REXP", "N"},
        {"IVA_BAJA_REXP", "N"},         {"IVA_OPC_PROR", "N"},   {"IVA_MR_27_A", "N"},
        {"IVA_MR_27_C", "N"},           {"IVA_RG", "S"},         {"IVA_REQ", "N"},
        {"IVA_AGP", "N"},               {"IVA_RS", "N"},         {"IVA_INC_MBG", "N"},
        {"IVA_INC_AV", "N"},            {"IVA_OP_ND", "N"}};
    for (const auto& [p, v] : valores) goGestorObjetos->AsignarValor("DECLARACION", p, Variant(std::string(v)), x);
    if (dec->Exists("DECLARANTE")) dec->Remove("DECLARANTE");
    dec->Add(Variant(declarante), std::string("DECLARANTE"));
    d.booMEM_BAS(dec, true, "C");
    declaracion = x;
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
  static char nombre[] = "secciones2_bench";
  static char* argv[] = {nombre, nullptr};
  static QApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return new QApplication(argc, argv);
  }();
  (void)app;
  static Escenario e;
  return e;
}

// The summary's own instances, by reference, under their keys.
template <class F>
std::shared_ptr<F> Pantalla(Escenario& e) {
  auto f = plat::forms::Form::make<F>();
  auto datos = f->get("Datos").template as<Collection>();
  datos->Add(Variant(e.declarante), std::string("DECLARANTE"));
  datos->Add(Variant(e.declaracion), std::string("DECLARACION"));
  f->let("strIdioma", Variant(std::string("C")));
  return f;
}

void BM_AbrirEpigrafes(benchmark::State& state) {
  Escenario& e = escenario();
  for (auto _ : state) {
    auto f = Pantalla<F_EPIGRAFES>(e);
    f->show();
    QCoreApplication::processEvents();
    state.PauseTiming();
    f->unload();
    f.reset();
    state.ResumeTiming();
  }
  state.counters["boxes"] = static_cast<double>(plat::boxRecorder().count());
}
BENCHMARK(BM_AbrirEpigrafes)->Unit(benchmark::kMillisecond);

void BM_AceptarIVA2(benchmark::State& state) {
  Escenario& e = escenario();
  long grabadas = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto f = Pantalla<F_IVA2>(e);
    f->show();
    QCoreApplication::processEvents();
    state.ResumeTiming();
    f->seccion().ClickBoton(0);
    state.PauseTiming();
    if (!f->get("DatosGrabados").isEmpty()) ++grabadas;
    if (f->loaded()) f->unload();
    f.reset();
    state.ResumeTiming();
  }
  state.counters["boxes"] = static_cast<double>(plat::boxRecorder().count());
  state.counters["saved"] = static_cast<double>(grabadas);
}
BENCHMARK(BM_AceptarIVA2)->Unit(benchmark::kMillisecond);

}  // namespace
