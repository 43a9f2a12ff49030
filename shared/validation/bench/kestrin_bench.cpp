// The final check before printing over 1,000 generated declarations: a third
// companies with partners, a third joint ownerships with participants, a
// third natural persons with activities outside the territory.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "modelo036_datos.h"
#include "objects/clsgestorObjetos.h"
#include "paired.h"
#include "platform/box.h"
#include "validation/clsGestorValidar036.h"

namespace {

struct Declaracion {
  DatosDeclaracion datos;
  plat::ColRef socios, participes, actividades;
};

class Banco {
 public:
  Banco() {
    plat::useBoxRecorder();
    Almacen036 almacen(modelo036());
    gestor_ = std::make_shared<clsgestorObjetos>();
    gestor_->booCargarGestorObjetos(almacen);
    v.booInicializar(gestor_, "DECLARANTE", "DECLARACION", "REPRESENTANTE");
    v.colTablas(plat::Collection::create());
    v.booAlmacenarEpigrafes(listaEpigrafes());
  }

  ValoresObjeto crear(const std::string& objeto) {
    ValoresObjeto i = plat::Collection::create();
    gestor_->booCrearObjeto(objeto, i);
    return i;
  }
  void poner(const ValoresObjeto& i, const std::string& o, const std::string& p, const plat::Variant& x) {
    gestor_->AsignarValor(o, p, x, i);
  }

  std::vector<Declaracion> generar(int n) {
    const std::int32_t codigos[] = {101000, 150000, 160000, 186100, 210000, 310000, 490000};
    std::vector<Declaracion> r;
    for (int k = 0; k < n; ++k) {
      Declaracion d{plat::Collection::create(), plat::Collection::create(), plat::Collection::create(),
                    plat::Collection::create()};
      ValoresObjeto dte = crear("DECLARANTE"), dcl = crear("DECLARACION");
      d.datos->Add(dte, std::string("DECLARANTE"));
      d.datos->Add(dcl, std::string("DECLARACION"));
      auto x = [&](const char* p, const plat::Variant& val) { poner(dcl, "DECLARACION", p, val); };
      poner(dte, "DECLARANTE", "RES_ESP", std::string("S"));
      poner(dte, "DECLARANTE", "PRO", std::string(k % 2 ? "Arreka" : "Madrid"));
      for (const char* c : {"INI_ADQ_BIE", "MOD_DATOS", "MOD_SOL_ALT_BAJ", "MOD_DET_OPER_INTRA", "MOD_DOM_FISCAL"})
        x(c, std::string("N"));
      x("EPI_COD", codigos[k % 7]);
      switch (k % 3) {
        case 0:  // a company asking for its NIF, with partners
          poner(dte, "DECLARANTE", "NIF", cif('A'));
          x("SOL_NIF", std::string("S"));
          x("INI_DEC", std::string("N"));
          x("SOC_OBL_DEC", std::string("S"));
          x("ANEXO_1", std::string("X"));
          for (const char* q : {"40", "35", "25"}) {
            ValoresObjeto s = crear("SOCIO");
            poner(s, "SOCIO", "CUOTA_PAR", plat::parseCurrency(q));
            d.socios->Add(s);
          }
          break;
        case 1:  // a joint ownership with participants
          poner(dte, "DECLARANTE", "NIF", cif('E'));
          x("SOL_NIF", std::string("N"));
          x("INI_DEC", std::string("S"));
          x("MARCA_QRN", std::string("S"));
          x("ANEXO_2", std::string("X"));
          for (int p = 0; p < 4; ++p) {
            ValoresObjeto s = crear("PARTICIPE");
            poner(s, "PARTICIPE", "CUOTA_PAR", plat::parseCurrency("25"));
            poner(s, "PARTICIPE", "EJER_EFEC", std::string(p == 0 ? "S" : "N"));
            d.participes->Add(s);
          }
          break;
        default:  // a natural person with activities outside the territory
          poner(dte, "DECLARANTE", "NIF", std::string("12345678Z"));
          x("SOL_NIF", std::string("N"));
          x("INI_DEC", std::string("S"));
          x("MARCA_QRN", std::string("N"));
          x("ANEXO_4", std::string("X"));
          for (int a = 0; a < 2; ++a) {
            ValoresObjeto s = crear("ACTIVIDAD");
            poner(s, "ACTIVIDAD", "AE_PRO", std::string("Madrid"));
            d.actividades->Add(s);
          }
      }
      r.push_back(std::move(d));
    }
    return r;
  }

  clsGestorValidar036 v;

 private:
  std::shared_ptr<clsgestorObjetos> gestor_;
};

// The anchor: every value of the same declarations read once by its key
// and compared with "S", the least a check that looks at each value does.
long leerValores(const std::vector<Declaracion>& declaraciones) {
  long marcas = 0;
  auto leer = [&](const plat::ColRef& i) {
    for (const auto& e : *i)
      if (e.key && i->Item(*e.key).type() == plat::VarType::String && i->Item(*e.key).str() == "S") ++marcas;
  };
  for (const auto& d : declaraciones) {
    for (const char* o : {"DECLARANTE", "DECLARACION"}) leer(d.datos->ItemAs<plat::Collection>(o));
    for (const auto* g : {&d.socios, &d.participes, &d.actividades})
      for (const auto& x : **g) leer(plat::asCollection(x.item));
  }
  return marcas;
}

void BM_ValidarDeclaracionDefinitiva(benchmark::State& state) {
  Banco banco;
  const auto declaraciones = banco.generar(static_cast<int>(state.range(0)));
  long aprobadas = 0;
  bool todas = true;
  bench::paired(
      state, "every value of the same declarations read once by key", 1,
      [&] {
        aprobadas = 0;
        for (const auto& d : declaraciones) {
          std::int16_t cod = 0;
          bool lista = false;
          if (banco.v.booValidarDeclaracionDefinitiva(d.datos, cod, d.socios, d.participes, lista)) ++aprobadas;
          benchmark::DoNotOptimize(cod);
        }
        todas = todas && aprobadas == state.range(0);
      },
      [&] { benchmark::DoNotOptimize(leerValores(declaraciones)); });
  if (!todas) state.SkipWithError("a generated declaration did not pass");
  if (plat::boxRecorder().count() != 0) state.SkipWithError("a box was shown");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ValidarDeclaracionDefinitiva)->Arg(1000)->Unit(benchmark::kMillisecond);

// The screen rules of one declaration each, for comparison.
void BM_ReglasDePantalla(benchmark::State& state) {
  Banco banco;
  const auto declaraciones = banco.generar(static_cast<int>(state.range(0)));
  bench::paired(state, "every value of the same declarations read once by key", 1, [&] {
    for (const auto& d : declaraciones) {
      auto e = plat::Collection::create();
      const ValoresObjeto dte = d.datos->ItemAs<plat::Collection>("DECLARANTE");
      const ValoresObjeto dcl = d.datos->ItemAs<plat::Collection>("DECLARACION");
      banco.v.booValidarDeclarante(dte, e, true);
      banco.v.booValidarCausas(dcl, e);
      banco.v.booSituacionIVA(d.datos, e);
      banco.v.booSituacionIRPF(d.datos, e);
      for (const auto& s : *d.socios) banco.v.booSocio(dcl, plat::asCollection(s.item), e);
      for (const auto& p : *d.participes) banco.v.booParticipe(dcl, plat::asCollection(p.item), e);
      for (const auto& a : *d.actividades) banco.v.booActividadFuera(dcl, plat::asCollection(a.item), e);
      benchmark::DoNotOptimize(e->Count());
    }
  }, [&] { benchmark::DoNotOptimize(leerValores(declaraciones)); });
  plat::boxRecorder().clear();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReglasDePantalla)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
