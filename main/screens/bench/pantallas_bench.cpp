// Two of the party screens as the user meets them, on a started program over
// a copy of the generated program folder: the declarant screen opened on a
// stored declarant with a representative (creation to shown: captions,
// bindings, the representative's load, the first display), and the partner
// screen's accept of an edited partner (the validation and the save of its
// person and role rows). "boxes" counts the boxes shown in the run: it stays 0.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>

#include "entities/clsAnexos.h"
#include "entities/clsDeclaracion.h"
#include "entities/clsDeclarante.h"
#include "entities/clsRepresentante.h"
#include "forms/forms.h"
#include "objects/clsgestorObjetos.h"
#include "pantallas/PantallasPartes.h"
#include "platform/box.h"
#include "programa_bench.h"

namespace {

using plat::ColRef;
using plat::Collection;
using plat::Variant;

// Both benchmarks draw on this one set of stored records. The base constructor has started the
// program before this body runs, so goGestorObjetos and the database are ready for the saves
// below. The records are built in order of need: declarant, declaration, then the partner, which
// takes the other two.
struct Escenario : bench_pantallas::Programa {
  ColRef declarante, declaracion, socio;

  Escenario() : Programa("pantallas_bench", RegistrarPantallasPartes) {

    ColRef datos = Collection::create();
    datos->Add(Variant(bench_pantallas::Instancia("DECLARANTE", {{"NIF", "B95000006"}, {"NOM", "COMERCIAL RUIZ SL"}, {"VIA", "MAYOR"},
                                               {"MUN", "MADRID"}, {"PRO", "MADRID"}, {"CPO", "28001"},
                                               {"RES_ESP", "S"}, {"REP_LEGAL", "S"}})),
               std::string("DECLARANTE"));
    datos->Add(Variant(bench_pantallas::Instancia("REPRESENTANTE", {{"NIF", "87654321X"}, {"NOM", "RUIZ MARTA"}})),
               std::string("REPRESENTANTE"));
    // Both saves take the same collection, which is why the declarant and the representative were
    // added to it under their own keys.
    clsDeclarante().booMEM_BAS(datos, true, true, "C");
    clsRepresentante().booMEM_BAS(datos, true, true, "C");
    declarante = Collection::create();
    // Read back by NIF into an empty collection, so the screens start from the stored record; the
    // key must match the NIF saved above.
    clsDeclarante().booBAS_MEM(declarante, "B95000006");

    ColRef dec = Collection::create();
    clsDeclaracion d;
    d.booNUEVA(dec);
    goGestorObjetos->AsignarValor("DECLARACION", "NOMBRE_DECLARACION", Variant(std::string("ALTA")),
                                  dec->ItemAs<Collection>("DECLARACION"));
    // The new declaration may already carry an instance under this key; it gives way so that the
    // key names the stored declarant when the declaration is saved.
    if (dec->Exists("DECLARANTE")) dec->Remove("DECLARANTE");
    dec->Add(Variant(declarante), std::string("DECLARANTE"));
    d.booMEM_BAS(dec, true, "C");
    declaracion = dec->ItemAs<Collection>("DECLARACION");

    ColRef s = Collection::create();
    s->Add(Variant(bench_pantallas::Instancia("SOCIO", {{"NIF", "11111111H"}, {"NOM", "SOCIO UNO"}})), std::string("SOCIO"));
    s->Add(Variant(declaracion), std::string("DECLARACION"));
    s->Add(Variant(declarante), std::string("DECLARANTE"));
    clsSocio().booMEM_BAS(s, true, true, "C");
    socio = Collection::create();
    // The partner is looked up by its NIF together with the declaration and declarant it was saved
    // with.
    clsSocio().booBAS_MEM(socio, declaracion, declarante, "11111111H");
    AvisarCajas();
  }
};

// The first call builds the application and the scenario; later calls, including repeated runs of
// one benchmark, get the same object, which lives until Terminar deletes it.
Escenario& escenario() { return bench_pantallas::Unico<Escenario>("pantallas_bench"); }

void BM_AbrirDeclarante(benchmark::State& state) {
  Escenario& e = escenario();
  // Apertura calls this once untimed to model the bare copy, then once for each timed opening; the
  // form is returned so that its unload stays outside the timing.
  bench_pantallas::Apertura(state, [&] {
    auto f = plat::forms::Form::make<F_DECLARANTE>();
    f->get("Datos").as<Collection>()->Add(Variant(e.declarante), std::string("DECLARANTE"));
    f->let("strIdioma", Variant(std::string("C")));
    f->show();
    // Runs the events queued by show, so the first drawing falls within the measured time.
    QCoreApplication::processEvents();
    return f;
  });
  state.counters["boxes"] = static_cast<double>(plat::boxRecorder().count());
}
BENCHMARK(BM_AbrirDeclarante)->Unit(benchmark::kMillisecond);

void BM_AceptarSocio(benchmark::State& state) {
  Escenario& e = escenario();
  long n = 0;
  bench_pantallas::Aceptacion(
      state, e.carpeta,
      [&] {
        auto f = plat::forms::Form::make<F_SOCIO>();
        auto datos = f->get("Datos").as<Collection>();
        datos->Add(Variant(e.declarante), std::string("DECLARANTE"));
        datos->Add(Variant(e.declaracion), std::string("DECLARACION"));
        datos->Add(Variant(e.socio), std::string("SOCIO"));
        f->show();
        QCoreApplication::processEvents();
        // Edited after the form is shown, with a new number for each form: the first gets "SOCIO
        // UNO 1", the next "SOCIO UNO 2". Without it, later accepts would save an unchanged name.
        f->control("txt", 1)->let("Text", Variant("SOCIO UNO " + std::to_string(++n)));
        return f;
      },
      [&](auto& f) { f.presentador().ClickBoton(0); });
  state.counters["boxes"] = static_cast<double>(plat::boxRecorder().count());
}
BENCHMARK(BM_AceptarSocio)->Unit(benchmark::kMillisecond);

}  // namespace
