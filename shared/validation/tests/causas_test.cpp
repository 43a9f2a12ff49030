// Causes of the declaration, other census data and change of domicile.
#include "modelo036.h"

using V = std::vector<std::string>;

namespace {
const char* const kCausas[] = {"INI_DEC",        "INI_ADQ_BIE",      "MOD_DATOS",          "MOD_SOL_ALT_BAJ",
                               "MOD_DET_OPER_INTRA", "MOD_DOM_FISCAL", "MOD_PART_CUOTAS", "MOD_OTROS_DATOS",
                               "CESE_ACT",       "SOL_NIF",          "SOL_EXTR_NUE_TARJ",  "SOL_MOD_RZ_FJ_DS",
                               "SOL_OTROS_MOT"};
}  // namespace

class Causas : public Kestrin036 {
 protected:
  void SetUp() override {
    Kestrin036::SetUp();
    for (const char* c : kCausas) dcl(c, "N");
  }
  V causas() {
    auto e = plat::Collection::create();
    const bool r = v.booValidarCausas(declaracion, e);
    const V regs = registros(e);
    EXPECT_EQ(r, regs.empty());
    return regs;
  }
};

TEST_F(Causas, TodasNoSoloError37) {
  dcl("OBS_6", "");  // not looked at
  EXPECT_EQ(causas(), V{"37 DECLARACION"});
  dcl("SOL_OTROS_MOT", "_");
  EXPECT_EQ(causas(), V{"1 DECLARACION OBS_6"});
}

TEST_F(Causas, FechasYCausaDelCese) {
  struct Caso {
    std::vector<std::pair<std::string, std::string>> valores;
    V esperado;
  };
  const Caso casos[] = {
      {{{"INI_DEC", "S"}}, {"22 DECLARACION INI_FECHA"}},
      {{{"INI_DEC", "S"}, {"INI_FECHA", "15/06/2003"}}, {}},
      {{{"MOD_DOM_FISCAL", "S"}, {"INI_FECHA", "31/12/2002"}}, {"51 DECLARACION INI_FECHA"}},
      {{{"MOD_DOM_FISCAL", "S"}, {"INI_FECHA", "01/01/2004"}}, {"51 DECLARACION INI_FECHA"}},
      {{{"MOD_DOM_FISCAL", "S"}, {"INI_FECHA", "15/06/03"}}, {"51 DECLARACION INI_FECHA"}},
      {{{"MOD_DOM_FISCAL", "S"}, {"INI_FECHA", "31-02-2003"}}, {}},  // the year is what counts
      {{{"MOD_DOM_FISCAL", "S"}}, {}},
      {{{"MOD_DATOS", "S"}}, {"49 DECLARACION MOD_FECHA"}},
      {{{"MOD_PART_CUOTAS", "S"}, {"MOD_FECHA", "  "}}, {"49 DECLARACION MOD_FECHA"}},
      {{{"MOD_DATOS", "S"}, {"MOD_FECHA", "1.2.2002"}}, {"51 DECLARACION MOD_FECHA"}},
      {{{"CESE_ACT", "S"}}, {"31 DECLARACION CESE_FECHA"}},
      {{{"CESE_ACT", "S"}, {"CESE_FECHA", "10/10/2002"}}, {"51 DECLARACION CESE_FECHA"}},
      {{{"CESE_ACT", "S"}, {"CESE_FECHA", "10/10/2003"}}, {"31 DECLARACION CESE_CAUSA"}},
      {{{"CESE_ACT", "S"}, {"CESE_FECHA", "10/10/2003"}, {"CESE_CAUSA", "Jubilación"}}, {}},
      {{{"CESE_ACT", "_"}, {"CESE_FECHA", "10/10/2002"}}, {}},
      // One record at most: the first fault stops the rule.
      {{{"INI_DEC", "S"}, {"MOD_DATOS", "S"}, {"CESE_ACT", "S"}}, {"22 DECLARACION INI_FECHA"}},
      {{{"INI_DEC", "S"}, {"OBS_6", ""}}, {"1 DECLARACION OBS_6"}},
  };
  for (const auto& c : casos) {
    for (const char* k : kCausas) dcl(k, "N");
    for (const char* k : {"INI_FECHA", "MOD_FECHA", "CESE_FECHA", "CESE_CAUSA"}) dcl(k, "");
    dcl("OBS_6", "x");
    for (const auto& [k, x] : c.valores) dcl(k, x);
    EXPECT_EQ(causas(), c.esperado) << c.valores.front().first << "=" << c.valores.front().second;
  }
}

class OtrosDatos : public Kestrin036 {
 protected:
  V validar(const std::string& nif, const std::string& tipo) {
    auto e = plat::Collection::create();
    const bool r = v.booValidarOtrosDatos(datos, nif, e, tipo);
    const V regs = registros(e);
    EXPECT_EQ(r, regs.empty());
    return regs;
  }
  void rellenar(const std::string& prefijo) {
    for (const char* c : {"SIG", "VIA", "PRO", "MUN", "CPO", "FJ"}) dcl(prefijo + c, "x");
  }
};

TEST_F(OtrosDatos, PersonaFisicaSinComprobaciones) {
  personaFisica();
  dcl("DOM_SOC_OBL", "N");
  EXPECT_EQ(validar(kNifPersona, "A"), V{});
}

TEST_F(OtrosDatos, QueBloqueSeComprueba) {
  struct Caso {
    std::string nif, domSoc, tipo;
    bool domicilio;
  };
  const Caso casos[] = {
      {"SOLIC0001", "_", "B", true}, {"SOLIC0001", "N", "B", true}, {"SOLIC0001", "S", "B", false},
      {"A", "_", "B", false},        {"A", "N", "B", true},         {"A", "S", "B", false},
  };
  for (const auto& c : casos) {
    const std::string nif = c.nif == "A" ? cif('A') : c.nif;
    dte("NIF", nif);
    dte("SOL_NIF_TIPO", "E");
    dcl("DOM_SOC_OBL", c.domSoc);
    dcl("PJTE_FECHA_CIERRE", "31/12/2003");
    EXPECT_EQ(validar(nif, c.tipo), c.domicilio ? V{"1 DECLARACION PJTE_SIG"} : V{}) << c.nif << c.domSoc;
  }
}

TEST_F(OtrosDatos, CamposDelDomicilioPorLetra) {
  entidad('B');
  dcl("DOM_SOC_OBL", "N");
  dcl("PJTE_FECHA_CIERRE", "31/12/2003");
  rellenar("PJTE_");
  EXPECT_EQ(validar(cif('B'), "B"), V{});
  dcl("PJTE_MUN", " ");
  dcl("PJTE_FJ", "");
  EXPECT_EQ(validar(cif('B'), "B"), V{"1 DECLARACION PJTE_MUN"});
  EXPECT_EQ(validar(cif('B'), "A"), V{"1 DECLARACION PFTE_SIG"});
  // Abroad: address line, country and form only.
  dcl("PJEX_DOMI", "Rue 1");
  EXPECT_EQ(validar(cif('B'), "C"), V{"1 DECLARACION PJEX_PAIS"});
  dcl("PJEX_PAIS", "Francia");
  EXPECT_EQ(validar(cif('B'), "C"), V{"1 DECLARACION PJEX_FJ"});
  dcl("PJEX_FJ", "SA");
  EXPECT_EQ(validar(cif('B'), "C"), V{});
}

TEST_F(OtrosDatos, FechaDeCierre) {
  struct Caso {
    char letra;
    std::string tipoG, otros, fecha;
    V esperado;
  };
  const Caso casos[] = {
      {'A', "", "N", "", {"1 DECLARACION PJTE_FECHA_CIERRE"}},
      {'F', "", "N", " ", {"1 DECLARACION PJTE_FECHA_CIERRE"}},
      {'G', "U", "N", "", {"1 DECLARACION PJTE_FECHA_CIERRE"}},
      {'E', "", "S", "", {"1 DECLARACION PJTE_FECHA_CIERRE"}},
      {'E', "", "N", "", {}},
      {'A', "", "N", "31/02/2003", {"50 DECLARACION PJTE_FECHA_CIERRE"}},
      {'E', "", "N", "31/2", {"50 DECLARACION PJTE_FECHA_CIERRE"}},
      {'A', "", "N", "28/02/2003", {}},
  };
  for (const auto& c : casos) {
    entidad(c.letra, c.tipoG);
    dcl("DOM_SOC_OBL", "S");
    dcl("MOD_OTROS_DATOS", c.otros);
    dcl("PJTE_FECHA_CIERRE", c.fecha);
    EXPECT_EQ(validar(cif(c.letra), "B"), c.esperado) << c.letra << " " << c.fecha;
  }
  // The address fault comes first and the date is not looked at then.
  entidad('A');
  dcl("DOM_SOC_OBL", "N");
  dcl("PJTE_FECHA_CIERRE", "31/02/2003");
  EXPECT_EQ(validar(cif('A'), "B"), V{"1 DECLARACION PJTE_SIG"});
}

TEST_F(OtrosDatos, SinDeclaracionFalla) {
  auto sin = plat::Collection::create();
  sin->Add(declarante, std::string("DECLARANTE"));
  auto e = plat::Collection::create();
  EXPECT_FALSE(v.booValidarOtrosDatos(sin, cif('A'), e, "B"));
  EXPECT_FALSE(v.booValidarCambioDomicilio(sin, e, "S"));
  EXPECT_EQ(e->Count(), 0);
  EXPECT_EQ(cajas(), (V{"booValidarOtrosDatos | " + plat::errorDescription(5),
                        "Validar cambio domicilio | " + plat::errorDescription(5)}));
}

class CambioDomicilio : public Kestrin036 {
 protected:
  V validar(const std::string& social) {
    auto e = plat::Collection::create();
    const bool r = v.booValidarCambioDomicilio(datos, e, social);
    const V regs = registros(e);
    EXPECT_EQ(r, regs.empty());
    return regs;
  }
  void bloque(const std::string& n) {
    for (const char* c : {"DA_SIG_", "DA_VIA_", "DA_PRO_", "DA_MUN_", "DA_CPO_", "DN_VIA_"}) dcl(c + n, "x");
  }
};

TEST_F(CambioDomicilio, DosBloquesIndependientes) {
  dcl("MOD_DOM_FISCAL", "S");
  dcl("SOL_MOD_RZ_FJ_DS", "S");
  bloque("1");
  bloque("2");
  EXPECT_EQ(validar("S"), V{});
  dcl("DA_SIG_2", "");
  dcl("DA_CPO_1", " ");
  EXPECT_EQ(validar("S"), (V{"1 DECLARACION DA_SIG_2", "1 DECLARACION DA_CPO_1"}));
  EXPECT_EQ(validar(""), V{"1 DECLARACION DA_SIG_2"});
  dcl("SOL_MOD_RZ_FJ_DS", "N");
  EXPECT_EQ(validar("S"), V{"1 DECLARACION DA_SIG_2"});
  dcl("MOD_DOM_FISCAL", "_");
  EXPECT_EQ(validar("S"), V{});
}

TEST_F(CambioDomicilio, CalleNueva) {
  dcl("MOD_DOM_FISCAL", "S");
  dcl("SOL_MOD_RZ_FJ_DS", "S");
  bloque("1");
  bloque("2");
  dcl("DN_VIA_2", "");
  dcl("DN_VIA_1", "");
  EXPECT_EQ(validar("S"), (V{"44 DECLARACION", "44 DECLARACION"}));
  dcl("DA_MUN_2", "");
  EXPECT_EQ(validar("S"), (V{"1 DECLARACION DA_MUN_2", "44 DECLARACION"}));
}
