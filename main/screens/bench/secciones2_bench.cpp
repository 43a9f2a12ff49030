// The activity-heading screen and the second VAT page as the summary opens
// them, on a started program over a copy of the generated program folder and
// a stored declaration with its causes, activity and both VAT pages filled:
// the heading screen from creation to shown (captions, the sections list,
// the first section's headings, the stored heading selected), and the
// second page's accept (the VAT check over both pages and the save of the
// declaration's rows). "boxes" counts the boxes shown in the run: it stays 0.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>

#include "entities/clsDeclaracion.h"
#include "entities/clsDeclarante.h"
#include "forms/forms.h"
#include "objects/clsgestorObjetos.h"
#include "pantallas/PantallasSecciones2.h"
#include "platform/box.h"
#include "programa_bench.h"

namespace {

using plat::ColRef;
using plat::Collection;
using plat::Variant;

struct Escenario : bench_pantallas::Programa {
  ColRef declarante, declaracion;

  Escenario() : Programa("secciones2_bench", RegistrarPantallasSecciones2) {

    ColRef datos = Collection::create();
    datos->Add(Variant(bench_pantallas::Instancia("DECLARANTE", {{"NIF", "12345678Z"}, {"NOM", "GARCIA LOPEZ ANA"}, {"VIA", "MAYOR"},
                                               {"MUN", "VITORIA"}, {"PRO", "ARREKA"}, {"CPO", "01001"},
                                               {"RES_ESP", "S"}})),
               std::string("DECLARANTE"));
    datos->Add(Variant(bench_pantallas::Instancia("REPRESENTANTE", {})), std::string("REPRESENTANTE"));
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
    AvisarCajas();
  }
};

Escenario& escenario() { return bench_pantallas::Unico<Escenario>("secciones2_bench"); }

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
  bench_pantallas::Apertura(state, [&] {
    auto f = Pantalla<F_EPIGRAFES>(e);
    f->show();
    QCoreApplication::processEvents();
    return f;
  });
  state.counters["boxes"] = static_cast<double>(plat::boxRecorder().count());
}
BENCHMARK(BM_AbrirEpigrafes)->Unit(benchmark::kMillisecond);

void BM_AceptarIVA2(benchmark::State& state) {
  Escenario& e = escenario();
  long grabadas = 0;
  bench_pantallas::Aceptacion(
      state, e.carpeta,
      [&] {
        auto f = Pantalla<F_IVA2>(e);
        f->show();
        QCoreApplication::processEvents();
        return f;
      },
      [&](auto& f) {
        f.seccion().ClickBoton(0);
        if (!f.get("DatosGrabados").isEmpty()) ++grabadas;
      });
  state.counters["boxes"] = static_cast<double>(plat::boxRecorder().count());
  state.counters["saved"] = static_cast<double>(grabadas);
}
BENCHMARK(BM_AceptarIVA2)->Unit(benchmark::kMillisecond);

}  // namespace
