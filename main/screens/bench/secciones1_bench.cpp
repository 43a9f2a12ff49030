// The causes screen as the user meets it, on a started program over a copy
// of the generated program folder, with a fully filled declaration of a
// company in the territory and a summary in second place: opening the
// screen (creation to shown: captions, bindings, box numbers, the rules with
// the real relation tables, the order guard) and one click on a causes mark
// (the enabling procedure: screen to memory, the relation tables, the
// screen's own rules, memory to screen), each paired with a bare Qt copy of
// the screen doing the same (programa_bench.h). "boxes" counts the boxes
// shown in the run: it stays 0.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>

#include "entities/clsDeclaracion.h"
#include "entities/clsDeclarante.h"
#include "forms/forms.h"
#include "objects/clsgestorObjetos.h"
#include "pantallas/PantallasSecciones1.h"
#include "platform/box.h"
#include "programa_bench.h"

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

struct Escenario : bench_pantallas::Programa {
  ColRef declarante, declaracion;

  Escenario() : Programa("secciones1_bench", RegistrarPantallasSecciones1) {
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
    AvisarCajas();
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

Escenario& escenario() { return bench_pantallas::Unico<Escenario>("secciones1_bench"); }

void BM_AbrirCausas(benchmark::State& state) {
  Escenario& e = escenario();
  bench_pantallas::Apertura(state, [&] { return e.Abrir(); });
  state.counters["boxes"] = static_cast<double>(plat::boxRecorder().count());
}
BENCHMARK(BM_AbrirCausas)->Unit(benchmark::kMillisecond);

// Ticking and clearing the other-reasons request in turn: each click runs
// the whole enabling procedure once.
// Against the bare copy's check box toggled and every widget enabled again.
void BM_ClicMarcaCausas(benchmark::State& state) {
  Escenario& e = escenario();
  auto f = e.Abrir();
  bench_pantallas::Desnuda d(f->window());
  d.Abrir();
  auto* marca = new QCheckBox(d.Dialogo());  // the dialog owns it
  bool marcada = true, otra = true;
  bench::paired(
      state, "a bare QCheckBox toggled and the same widgets enabled", 1,
      [&] {
        marcada = !marcada;
        f->control("chk", 12)->let("Value", Variant(static_cast<std::int16_t>(marcada ? 1 : 0)));
      },
      [&] {
        otra = !otra;
        marca->setChecked(otra);
        d.Habilitar(true);
      });
  d.Cerrar();
  f->unload();
  state.counters["boxes"] = static_cast<double>(plat::boxRecorder().count());
}
BENCHMARK(BM_ClicMarcaCausas)->Unit(benchmark::kMillisecond);

}  // namespace
