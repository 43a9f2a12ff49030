// Causes of the declaration, other census data and change of domicile.
#include "comun.h"
#include "general/clsValFecha.h"

using kestrin::Ejecucion;

namespace {

const char* const kCausas[] = {"INI_DEC",        "INI_ADQ_BIE",      "MOD_DATOS",          "MOD_SOL_ALT_BAJ",
                               "MOD_DET_OPER_INTRA", "MOD_DOM_FISCAL", "MOD_PART_CUOTAS", "MOD_OTROS_DATOS",
                               "CESE_ACT",       "SOL_NIF",          "SOL_EXTR_NUE_TARJ",  "SOL_MOD_RZ_FJ_DS",
                               "SOL_OTROS_MOT"};

}  // namespace

// Whether the date lies in the fiscal year (or, with p_booPosterior, in it or
// later). The year is read as typed: "03" is the year 3.
clsGestorValidar036::Respuesta clsGestorValidar036::booFechaEjercicioActual(const std::string& p_strFecha,
                                                                            bool p_booPosterior) {
  bool r = false;
  if (!plat::trapped("Fecha del ejercicio actual", [&] {
        clsValFecha v;
        v.strValor(p_strFecha);
        const int ano = v.intAno();
        r = p_booPosterior ? ano >= kAnoEjercicio : ano == kAnoEjercicio;
      }))
    return std::nullopt;
  return r;
}

bool clsGestorValidar036::booValidarCausas(const ValoresObjeto& p_colDatos, const plat::ColRef& p_colErrores) {
  Ejecucion run("booValidarCausas");
  const std::string& obj = m_strOBJ_DECLARACION;
  bool falta = false;
  auto error = [&](std::int32_t cod, const std::string& cmp1 = "") {
    falta = true;
    voidAnadirError(cod, obj, kGrave, p_colErrores, cmp1);
  };
  auto esS = [&](const char* c) { return run.si(casilla(c, p_colDatos, "S")); };
  // Outside the edition year; a year test that failed reports nothing.
  auto fueraDelAno = [&](const std::string& fecha) { return run.no(booFechaEjercicioActual(fecha, false)); };

  run.paso([&] {
    bool todasN = true, leidas = true;
    for (const char* c : kCausas) {
      const Respuesta r = casilla(c, p_colDatos, "N");
      if (!r) leidas = false;
      if (!r.value_or(false)) todasN = false;
    }
    if (!leidas) return run.fallar();
    if (todasN) error(37);
  });
  if (!falta && !booCamposObligatorios(obj, p_colDatos, p_colErrores, "036")) falta = true;
  if (!falta)
    run.paso([&] {
      const std::string ini = leerTexto(obj, "INI_FECHA", p_colDatos);
      if (kestrin::blanco(ini)) {
        if (esS("INI_DEC")) error(22, "INI_FECHA");
      } else if (fueraDelAno(ini)) {
        error(51, "INI_FECHA");
      }
    });
  if (!falta)
    run.paso([&] {
      const std::string mod = leerTexto(obj, "MOD_FECHA", p_colDatos);
      if (kestrin::blanco(mod)) {
        const bool cuotas = esS("MOD_PART_CUOTAS");
        const bool datos = esS("MOD_DATOS");
        if (cuotas || datos) error(49, "MOD_FECHA");
      } else if (fueraDelAno(mod)) {
        error(51, "MOD_FECHA");
      }
    });
  if (!falta)
    run.paso([&] {
      if (!esS("CESE_ACT")) return;
      const std::string cese = leerTexto(obj, "CESE_FECHA", p_colDatos);
      if (kestrin::blanco(cese)) {
        error(31, "CESE_FECHA");
        return;
      }
      const Respuesta enAno = booFechaEjercicioActual(cese, false);
      if (!enAno) run.fallar();
      else if (!*enAno) error(51, "CESE_FECHA");
      else if (kestrin::blanco(leerTexto(obj, "CESE_CAUSA", p_colDatos))) error(31, "CESE_CAUSA");
    });
  return !falta && !run.fallo();
}

bool clsGestorValidar036::booValidarOtrosDatos(const DatosDeclaracion& p_colDatos, std::string p_strNif,
                                               const plat::ColRef& p_colErrores, const std::string& p_strTipo) {
  Ejecucion run("booValidarOtrosDatos");
  const std::string& obj = m_strOBJ_DECLARACION;
  ValoresObjeto x;
  if (!run.paso([&] { x = instancia(p_colDatos, obj); })) return false;
  bool falta = false;
  auto error = [&](std::int32_t cod, const std::string& cmp1 = "") {
    falta = true;
    voidAnadirError(cod, obj, kGrave, p_colErrores, cmp1);
  };

  bool domicilio = false, cierre = false;
  bool decidido = run.paso([&] {
    if (kestrin::esSolicitud(p_strNif)) {
      cierre = true;
      const Respuesta s = casilla("DOM_SOC_OBL", x, "S");
      if (!s) return run.fallar();
      domicilio = !*s;
      return;
    }
    const Respuesta pf = tipoDeclarante(Tipo::PF, p_colDatos);
    if (!pf) return run.fallar();
    if (*pf) return;
    cierre = true;
    domicilio = run.si(casilla("DOM_SOC_OBL", x, "N"));
  });
  if (!decidido || run.fallo()) return false;

  if (domicilio)
    run.paso([&] {
      std::string prefijo;
      if (p_strTipo == "A") prefijo = "PFTE_";
      else if (p_strTipo == "B") prefijo = "PJTE_";
      else if (p_strTipo == "C") prefijo = "PJEX_";
      static const char* const kExtranjero[] = {"DOMI", "PAIS", "FJ"};
      static const char* const kNacional[] = {"SIG", "VIA", "PRO", "MUN", "CPO", "FJ"};
      auto revisar = [&](auto& campos) {
        for (const char* c : campos) {
          const std::string nombre = prefijo + c;
          if (gestor().booVacio(obj, nombre, x)) {
            error(1, nombre);
            return;
          }
        }
      };
      if (p_strTipo == "C") revisar(kExtranjero);
      else revisar(kNacional);
    });

  if (cierre && !falta)
    run.paso([&] {
      const std::string fecha = leerTexto(obj, "PJTE_FECHA_CIERRE", x);
      const Respuesta mercantil = tipoDeclarante(Tipo::SocMercantil, p_colDatos);
      const Respuesta ute = tipoDeclarante(Tipo::UTE, p_colDatos);
      const Respuesta coop = tipoDeclarante(Tipo::SocCooperativa, p_colDatos);
      const Respuesta otros = casilla("MOD_OTROS_DATOS", x, "S");
      if (!mercantil || !ute || !coop || !otros) return run.fallar();
      if ((*mercantil || *ute || *coop || *otros) && kestrin::blanco(fecha)) error(1, "PJTE_FECHA_CIERRE");
      if (!kestrin::blanco(fecha) && !falta) {
        clsValFecha v;
        v.strValor(fecha);
        if (!v.booVal_Correcto()) error(50, "PJTE_FECHA_CIERRE");
      }
    });
  return !falta && !run.fallo();
}

bool clsGestorValidar036::booValidarCambioDomicilio(const DatosDeclaracion& p_colDatos,
                                                    const plat::ColRef& p_colErrores,
                                                    const std::string& p_strModDomSocial) {
  Ejecucion run("Validar cambio domicilio");
  const std::string& obj = m_strOBJ_DECLARACION;
  ValoresObjeto x;
  if (!run.paso([&] { x = instancia(p_colDatos, obj); })) return false;
  bool falta = false;
  auto bloque = [&](const std::string& n) {
    for (const char* c : {"DA_SIG_", "DA_VIA_", "DA_PRO_", "DA_MUN_", "DA_CPO_"}) {
      if (gestor().booVacio(obj, c + n, x)) {
        falta = true;
        voidAnadirError(1, obj, kGrave, p_colErrores, c + n);
        return;
      }
    }
    if (gestor().booVacio(obj, "DN_VIA_" + n, x)) {
      falta = true;
      voidAnadirError(44, obj, kGrave, p_colErrores);
    }
  };
  run.paso([&] {
    if (run.si(casilla("MOD_DOM_FISCAL", x, "S"))) bloque("2");
  });
  run.paso([&] {
    if (p_strModDomSocial == "S" && run.si(casilla("SOL_MOD_RZ_FJ_DS", x, "S"))) bloque("1");
  });
  return !falta && !run.fallo();
}
