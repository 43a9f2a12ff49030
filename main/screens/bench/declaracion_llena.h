#pragma once
// What the section-screen benchmarks share beyond the started program: a
// stored declarant and a fully filled stored declaration (every mark
// answered, every amount, the account, both old and new addresses).
#include <cstdio>
#include <string>
#include <vector>

#include "entities/clsDeclaracion.h"
#include "entities/clsDeclarante.h"
#include "objects/clsgestorObjetos.h"
#include "programa_bench.h"

namespace bench_secciones {

using plat::ColRef;
using plat::Collection;
using plat::Variant;

inline void Texto(const ColRef& d, const char* p, const char* v) {
  goGestorObjetos->AsignarValor("DECLARACION", p, Variant(std::string(v)), d);
}

inline void Importe(const ColRef& d, const char* p, const char* v) {
  goGestorObjetos->AsignarValor("DECLARACION", p, Variant(plat::parseCurrency(v)), d);
}

// Every mark answered, every amount and the account given, both old and new
// addresses of the change of address written.
inline void Llenar(const ColRef& d) {
  // A write moves the value to the end: the marks are listed first.
  std::vector<std::string> marcas;
  for (const auto& e : *d)
    if (e.key && e.item.type() == plat::VarType::String && (e.item.str() == "_" || e.item.str() == "N"))
      marcas.push_back(*e.key);
  for (const auto& m : marcas) goGestorObjetos->AsignarValor("DECLARACION", m, Variant(std::string("S")), d);
  Texto(d, "IVA_BAJA_REXP", "N");
  const char* importes[] = {"EXP", "OPER", "PRES", "ENT", "VOL"};
  for (const char* r : importes) {
    Importe(d, (std::string(r) + "_EJ_ANT").c_str(), "123456.78");
    Importe(d, (std::string(r) + "_EJ_ACT").c_str(), "234567.89");
  }
  Texto(d, "LIM_A30_FECHA", "15-06-2003");
  Texto(d, "CTA_TITULAR", "COMERCIAL RUIZ SL");
  Texto(d, "CTA_BANCO", "BANCO DE PRUEBAS");
  Texto(d, "CODENT", "2100");
  Texto(d, "CODSUC", "0418");
  Texto(d, "DIGCON", "45");
  Texto(d, "NUMCTA", "0200051332");
  Texto(d, "EPI_COD", "161210");
  Texto(d, "EPI_PAN", "161210");
  Texto(d, "EPI_DES", "COMERCIO AL POR MAYOR");
  Texto(d, "PJTE_FECHA_CIERRE", "31-12-2003");
  Texto(d, "PJTE_FJ", "SOCIEDAD LIMITADA");
  for (const char* n : {"1", "2"})
    for (const char* p : {"DA_", "DN_"}) {
      const std::string b = std::string(p);
      Texto(d, (b + "SIG_" + n).c_str(), "CL");
      Texto(d, (b + "VIA_" + n).c_str(), "MAYOR");
      Texto(d, (b + "NUM_" + n).c_str(), "12");
      Texto(d, (b + "PRO_" + n).c_str(), "MADRID");
      Texto(d, (b + "MUN_" + n).c_str(), "MADRID");
      Texto(d, (b + "CPO_" + n).c_str(), "28001");
      Texto(d, (b + "TEL_" + n).c_str(), "915555555");
    }
}

struct Escenario : bench_pantallas::Programa {
  ColRef declarante, declaracion;

  Escenario(const char* p_strNombre, void (*p_Registrar)()) : Programa(p_strNombre, p_Registrar) {
    ColRef datos = Collection::create();
    ColRef persona = Collection::create();
    goGestorObjetos->booCrearObjeto("DECLARANTE", persona);
    const std::pair<const char*, const char*> valores[] = {{"NIF", "B95000006"}, {"NOM", "COMERCIAL RUIZ SL"},
                                                           {"VIA", "MAYOR"},     {"MUN", "MADRID"},
                                                           {"PRO", "MADRID"},    {"CPO", "28001"},
                                                           {"RES_ESP", "S"}};
    for (const auto& [p, v] : valores) goGestorObjetos->AsignarValor("DECLARANTE", p, Variant(std::string(v)), persona);
    datos->Add(Variant(persona), std::string("DECLARANTE"));
    clsDeclarante().booMEM_BAS(datos, true, true, "C");
    declarante = Collection::create();
    clsDeclarante().booBAS_MEM(declarante, "B95000006");

    ColRef dec = Collection::create();
    clsDeclaracion d;
    d.booNUEVA(dec);
    ColRef instancia = dec->ItemAs<Collection>("DECLARACION");
    Texto(instancia, "NOMBRE_DECLARACION", "ALTA");
    Llenar(instancia);
    if (dec->Exists("DECLARANTE")) dec->Remove("DECLARANTE");
    dec->Add(Variant(declarante), std::string("DECLARANTE"));
    if (!d.booMEM_BAS(dec, true, "C")) std::fprintf(stderr, "the declaration was not saved\n");
    ColRef leido = Collection::create();
    d.booBAS_MEM(leido, declarante, "ALTA");
    declaracion = leido->ItemAs<Collection>("DECLARACION");
    AvisarCajas();
  }
};

// The one scenario of a benchmark program, made on first use with its
// application; p_Registrar registers the screens it measures.
inline Escenario& escenario(const char* p_strNombre, void (*p_Registrar)()) {
  return bench_pantallas::Unico<Escenario>(p_strNombre, p_strNombre, p_Registrar);
}

}  // namespace bench_secciones
