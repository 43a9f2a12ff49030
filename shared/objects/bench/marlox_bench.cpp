// Loading a model of 40 objects × 60 properties through the in-memory storage,
// beside the storage's own reads alone, and creating instances with their
// defaults, beside a plain hash map of values filled with the same defaults.
#include <benchmark/benchmark.h>

#include <unordered_map>

#include "almacen_memoria.h"
#include "objects/clsgestorObjetos.h"
#include "platform/box.h"
#include "paired.h"

namespace {

constexpr int kObjetos = 40;
constexpr int kPropiedades = 60;

std::shared_ptr<AlmacenMemoria> almacenGrande() {
  static const char* const kTipos[] = {"STR", "LNG", "CUR", "BOO"};
  static const char* const kDatos[] = {"TEXTO", "ENTERO", "IMPORTE", "LOGICO"};
  static const char* const kDefectos[] = {" valor ", "12.5", "0.25", "S"};
  auto a = std::make_shared<AlmacenMemoria>();
  int partida = 0;
  for (int o = 1; o <= kObjetos; ++o) {
    for (int p = 1; p <= kPropiedades; ++p) {
      const int t = p % 4;
      FilaObjeto f;
      f.objeto = "OBJETO_" + std::to_string(o);
      f.orden = std::to_string(p);
      f.campo = "PROPIEDAD_" + std::to_string(p);
      f.des_cas = "Descripción " + std::to_string(p);
      f.des_eus = "Deskribapena " + std::to_string(p);
      f.tipo = kTipos[t];
      f.obligatorio = p % 3 == 0 ? "S" : "N";
      f.val_def = kDefectos[t];
      f.num = "10";
      f.contador = std::to_string(p);
      f.partida = p % 2 == 0 ? std::to_string(++partida) : "0";
      f.tipo_dato = kDatos[t];
      f.decimales = t == 2 ? "2" : "";
      f.lon_ext = "10";
      f.lon_sal = "10";
      f.admite_neg = "N";
      f.contador_alternativo = "0";
      a->agregar(f);
    }
  }
  return a;
}

// The load against the storage's share of it: the same two reads alone.
void BM_CargarModelo(benchmark::State& state) {
  plat::useBoxRecorder();
  auto almacen = almacenGrande();
  clsgestorObjetos vacio;
  bool bien = true;
  bench::paired(
      state, "the storage's two reads of the model alone", 1,
      [&] {
        clsgestorObjetos g;
        bien = g.booCargarGestorObjetos(almacen) && bien;
        benchmark::DoNotOptimize(g.Objetos());
      },
      [&] {
        plat::ColRef campo = plat::Collection::create();
        campo->Add("OBJETO");
        plat::ColRef tablas = vacio.Campos_Origen(), opciones = plat::Collection::create(), campos = vacio.Campos(),
                     orden = vacio.Campos_Orden(), datos = plat::Collection::create();
        almacen->booRecuperarDatos(campo, tablas, opciones, campo, datos);
        almacen->booRecuperarDatos(campos, tablas, opciones, orden, datos);
        benchmark::DoNotOptimize(datos);
      });
  almacen->llamadas.clear();
  if (!bien) state.SkipWithError("load failed");
  state.counters["properties"] = kObjetos * kPropiedades;
}
BENCHMARK(BM_CargarModelo)->Unit(benchmark::kMillisecond);

// Ours and the anchor timed in pairs (paired.h): 1,000 instances through
// booCrearObjeto against 1,000 std::unordered_map<std::string, plat::Variant> filled with the same names
// and defaults (taken from instances made beforehand).
void BM_CrearInstanciasFrenteAMapa(benchmark::State& state) {
  plat::useBoxRecorder();
  auto almacen = almacenGrande();
  clsgestorObjetos g;
  if (!g.booCargarGestorObjetos(almacen)) state.SkipWithError("load failed");
  const int instancias = static_cast<int>(state.range(0));
  std::vector<std::string> objetos;
  std::vector<std::vector<std::pair<std::string, plat::Variant>>> defectos;
  for (int o = 1; o <= kObjetos; ++o) {
    objetos.push_back("OBJETO_" + std::to_string(o));
    ValoresObjeto v = plat::Collection::create();
    g.booCrearObjeto(objetos.back(), v);
    auto& d = defectos.emplace_back();
    for (const auto& e : *v) d.emplace_back(*e.key, e.item);
  }
  auto crear = [&] {
    for (int i = 0; i < instancias; ++i) {
      ValoresObjeto v = plat::Collection::create();
      if (!g.booCrearObjeto(objetos[static_cast<size_t>(i % kObjetos)], v)) state.SkipWithError("create failed");
      benchmark::DoNotOptimize(v);
    }
  };
  auto mapa = [&] {
    for (int i = 0; i < instancias; ++i) {
      std::unordered_map<std::string, plat::Variant> m;
      m.reserve(kPropiedades);
      for (const auto& [nombre, valor] : defectos[static_cast<size_t>(i % kObjetos)]) m.emplace(nombre, valor);
      benchmark::DoNotOptimize(m);
    }
  };
  bench::paired(state, "std::unordered_map<std::string, plat::Variant> filled with the same defaults", 1, crear, mapa);
  if (plat::boxRecorder().count() != 0) state.SkipWithError("boxes shown");
}
BENCHMARK(BM_CrearInstanciasFrenteAMapa)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
