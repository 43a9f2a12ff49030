// The change-of-address screen: a half closed only by its cause answered
// "N", the new addresses read only and copied on request, chk(0) feeding the
// validation, the old addresses typed in full.
#include "forms/forms.h"
#include "platform/text.h"
#include "secciones4_fixture.h"

namespace pan_test {
namespace {

using CambioDomicilio = Secciones4;

// The new address's boxes of each half, in the copy's field order.
const char* const kCampos[] = {"SIG", "VIA", "NUM", "LET", "PISO", "MAN", "TEL", "MUN", "CPO", "PRO"};
constexpr std::int32_t kNuevaSocial[] = {11, 12, 13, 14, 16, 17, 21, 19, 20, 18};
constexpr std::int32_t kNuevaFiscal[] = {33, 34, 35, 36, 38, 39, 43, 41, 42, 40};

struct Frames {
  const char* causa;
  bool abierto;
};

class Marcos : public CambioDomicilio, public ::testing::WithParamInterface<Frames> {};

// Only "N" closes a half; an open half's new address is read only.
TEST_P(Marcos, OnlyANoClosesAHalf) {
  const Frames& p = GetParam();
  auto datos = Declaracion({{"SOL_MOD_RZ_FJ_DS", p.causa}, {"MOD_DOM_FISCAL", p.causa}, {"DA_VIA_1", "MAYOR"}});
  auto f = Abrir("F_CAMBIO_DOM", datos);
  Mostrar(*f, [&] {
    EXPECT_EQ(Habilitado(*f, "fra", 0), p.abierto);
    EXPECT_EQ(Habilitado(*f, "fra", 2), p.abierto);
    // The old street fills chk(0) only in an open half.
    EXPECT_EQ(Marcado(*f, 0), p.abierto);
    for (std::int32_t i = 0; i < 10; ++i) {
      // A closed frame's boxes are left as they are.
      EXPECT_EQ(Habilitado(*f, "txt", kNuevaSocial[i]), !p.abierto) << kCampos[i];
      EXPECT_EQ(Habilitado(*f, "txt", kNuevaFiscal[i]), !p.abierto) << kCampos[i];
    }
    EXPECT_TRUE(Habilitado(*f, "txt", 1));
  });
  EXPECT_EQ(Cajas(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Causas, Marcos,
                         ::testing::Values(Frames{"N", false}, Frames{"S", true}, Frames{"_", true}),
                         [](const auto& i) {
                           const std::string c = i.param.causa;
                           return std::string(c == "N" ? "No" : c == "S" ? "Si" : "SinContestar");
                         });

TEST_F(CambioDomicilio, ClosedSocialHalfLeavesTheTickUntickedWhateverTheOldStreet) {
  auto datos = Declaracion({{"SOL_MOD_RZ_FJ_DS", "N"}, {"MOD_DOM_FISCAL", "S"}, {"DA_VIA_1", "MAYOR"}});
  auto f = Abrir("F_CAMBIO_DOM", datos);
  Mostrar(*f, [&] {
    EXPECT_FALSE(Marcado(*f, 0));
    EXPECT_FALSE(Habilitado(*f, "fra", 0));
    EXPECT_TRUE(Habilitado(*f, "fra", 2));
    EXPECT_FALSE(Habilitado(*f, "txt", 34));
  });
}

struct Copia {
  const char* nombre;
  const char* nif;
  const char* residente;
  const char* domSoc;
  const char* origen;  // the social copy's source prefix; "" the declarant, "-" nothing
};

class Copias : public CambioDomicilio, public ::testing::WithParamInterface<Copia> {};

// Both copy buttons: the fiscal half from the declarant always, the social
// half from the class's other census data, or from the declarant when the
// two domiciles were declared one.
TEST_P(Copias, CopyButtonsFillTheNewAddresses) {
  const Copia& c = GetParam();
  Valores textos = {{"SOL_MOD_RZ_FJ_DS", "S"}, {"MOD_DOM_FISCAL", "S"}, {"DOM_SOC_OBL", c.domSoc}, {"DN_SIG_2", "XX"}};
  for (const char* pre : {"PFTE", "PJTE"})
    for (const char* campo : kCampos)
      textos.push_back({std::string(pre) + "_" + campo, std::string(pre).substr(1, 2) + campo});
  textos.push_back({"PJTE_ESC", "ESC"});
  textos.push_back({"PFTE_ESC", "ESC"});
  textos.push_back({"PJEX_SIG", "EX"});
  textos.push_back({"PJEX_PRO", "EXPRO"});
  Valores declarante = {{"SIG", "CL"}, {"NUM", "7"}, {"LET", "B"}, {"PISO", "2"}, {"MAN", "IZ"}, {"TEL", "945000000"}};
  if (*c.residente) declarante.push_back({"RES_ESP", c.residente});
  auto datos = Declaracion(textos, c.nif, declarante);
  if (std::string(c.nombre) == "SinClase")
    goGestorObjetos->AsignarValor("DECLARANTE", "NIF", plat::Variant(std::string("X")), Objeto(datos, "DECLARANTE"));
  auto f = Abrir("F_CAMBIO_DOM", datos);
  Mostrar(*f, [&] {
    Pulsar(*f, "cmdL", 5);
    Pulsar(*f, "cmdL", 4);
    auto dn = Objeto(datos, "DECLARACION");
    auto de = Objeto(datos, "DECLARANTE");
    for (std::int32_t i = 0; i < 10; ++i) {
      SCOPED_TRACE(kCampos[i]);
      EXPECT_EQ(Valor(dn, ("DN_" + std::string(kCampos[i]) + "_2").c_str()), Valor(de, kCampos[i]));
      EXPECT_EQ(Texto(*f, "txt", kNuevaFiscal[i]), Valor(de, kCampos[i]));
      std::string social;
      const std::string origen = c.origen;
      if (origen.empty()) social = Valor(de, kCampos[i]);
      else if (origen != "-" && Objeto(datos, "DECLARACION")->Exists(origen + "_" + kCampos[i]))
        social = Valor(dn, (origen + "_" + kCampos[i]).c_str());
      EXPECT_EQ(Valor(dn, ("DN_" + std::string(kCampos[i]) + "_1").c_str()), social);
      EXPECT_EQ(Texto(*f, "txt", kNuevaSocial[i]), social);
    }
  });
  EXPECT_EQ(Cajas(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Clases, Copias,
                         ::testing::Values(Copia{"A", kPersona, "", "N", "PFTE"},
                                           Copia{"B", kSociedad, "", "_", "PJTE"},
                                           Copia{"C", kSociedad, "N", "N", "PJEX"},
                                           Copia{"SinClase", kPersona, "", "N", "-"},
                                           Copia{"A_MismoDomicilio", kPersona, "", "S", ""},
                                           Copia{"B_MismoDomicilio", kSociedad, "", "S", ""},
                                           Copia{"C_MismoDomicilio", kSociedad, "N", "S", ""},
                                           Copia{"SinClase_MismoDomicilio", kPersona, "", "S", ""}),
                         [](const auto& i) { return std::string(i.param.nombre); });

// The old addresses: the five fields the model always had and the five it
// gained, of both halves, come back from the database.
TEST_F(CambioDomicilio, EveryOldAddressFieldRoundTrips) {
  auto datos = Declaracion({{"SOL_MOD_RZ_FJ_DS", "S"}, {"MOD_DOM_FISCAL", "S"}});
  const std::pair<std::int32_t, const char*> viejos[] = {
      {0, "DA_SIG_1"}, {1, "DA_VIA_1"}, {2, "DA_NUM_1"},  {3, "DA_LET_1"},  {5, "DA_PISO_1"}, {6, "DA_MAN_1"},
      {7, "DA_PRO_1"}, {8, "DA_MUN_1"}, {9, "DA_CPO_1"},  {10, "DA_TEL_1"}, {22, "DA_SIG_2"}, {23, "DA_VIA_2"},
      {24, "DA_NUM_2"}, {25, "DA_LET_2"}, {27, "DA_PISO_2"}, {28, "DA_MAN_2"}, {29, "DA_PRO_2"}, {30, "DA_MUN_2"},
      {31, "DA_CPO_2"}, {32, "DA_TEL_2"}};
  const char* valores[] = {"CL", "MAYOR", "12", "A", "3", "DR", "MADRID", "VITORIA", "01002", "945111111"};
  auto f = Abrir("F_CAMBIO_DOM", datos);
  Mostrar(*f, [&] {
    std::size_t n = 0;
    for (const auto& [i, p] : viejos) Escribir(*f, i, valores[n++ % 10]);
    Enfocar(*f, "txt", 1);
    Pulsar(*f, "cmdL", 5);
    Pulsar(*f, "cmdL", 4);
    Pulsar(*f, "cmd", 0);
  });
  ASSERT_TRUE(Grabado(*f)) << (Cajas().empty() ? "" : Cajas().front());
  auto d = Releer();
  std::size_t n = 0;
  for (const auto& [i, p] : viejos) EXPECT_EQ(Valor(d, p), valores[n++ % 10]) << p;
  auto g = Abrir("F_CAMBIO_DOM", datos);
  Mostrar(*g, [&] {
    std::size_t m = 0;
    for (const auto& [i, p] : viejos) EXPECT_EQ(Texto(*g, "txt", i), valores[m++ % 10]) << p;
    EXPECT_TRUE(Marcado(*g, 0));
  });
}

struct Aceptacion {
  const char* nombre;
  bool marca;         // chk(0)
  const char* social;  // SOL_MOD_RZ_FJ_DS
  bool fiscalCompleto;
  bool socialCompleto;
  bool copiado;
  const char* caja;  // "" accepted
  const char* foco;
};

class Aceptar : public CambioDomicilio, public ::testing::WithParamInterface<Aceptacion> {};

// The fiscal half first, the social half only when chk(0) is ticked and its
// cause is "S", an address not yet copied refused with no field to focus.
TEST_P(Aceptar, ValidatesTheHalvesRequested) {
  const Aceptacion& a = GetParam();
  Valores textos = {{"MOD_DOM_FISCAL", "S"}, {"SOL_MOD_RZ_FJ_DS", a.social}};
  auto completa = [&](const char* d, bool completo) {
    for (const char* c : {"SIG", "VIA", "PRO", "MUN", "CPO"})
      if (completo || std::string(c) != "SIG")
        textos.push_back({"DA_" + std::string(c) + "_" + d, c == std::string("SIG") ? "CL" : "X"});
    if (a.copiado) textos.push_back({"DN_VIA_" + std::string(d), "NUEVA"});
  };
  completa("2", a.fiscalCompleto);
  completa("1", a.socialCompleto);
  auto datos = Declaracion(textos);
  auto f = Abrir("F_CAMBIO_DOM", datos);
  std::string foco;
  Mostrar(*f, [&] {
    f->control("chk", 0)->let("Value", plat::Variant(static_cast<std::int16_t>(a.marca ? 1 : 0)));
    Pulsar(*f, "cmd", 0);
    if (f->loaded()) foco = Foco(*f);
  });
  if (!*a.caja) {
    EXPECT_TRUE(Grabado(*f));
    EXPECT_EQ(Cajas(), std::vector<std::string>{});
    return;
  }
  EXPECT_FALSE(Grabado(*f));
  EXPECT_EQ(Cajas(), std::vector<std::string>{std::string("Harreldun|") + a.caja});
  EXPECT_EQ(foco, a.foco);
}

INSTANTIATE_TEST_SUITE_P(
    Mitades, Aceptar,
    ::testing::Values(
        Aceptacion{"TodoCompleto", true, "S", true, true, true, "", ""},
        Aceptacion{"FiscalAntesQueSocial", true, "S", false, false, true,
                   "Falta un dato obligatorio:\nDomicilio fiscal anterior: siglas", "txt(22)"},
        Aceptacion{"SocialConLaMarca", true, "S", true, false, true,
                   "Falta un dato obligatorio:\nDomicilio social anterior: siglas", "txt(0)"},
        Aceptacion{"SocialSinLaMarca", false, "S", true, false, true, "", ""},
        Aceptacion{"SocialSinSuCausa", true, "_", true, false, true, "", ""},
        // No field to focus: the focus stays on the button.
        Aceptacion{"SinCopiar", true, "S", true, true, false, "Falta la vía del nuevo domicilio", "cmd(0)"}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(CambioDomicilio, LeavingBoxesEmptiesUnknownCodesAndSpellsProvincesAsTheirList) {
  auto datos = Declaracion({{"SOL_MOD_RZ_FJ_DS", "S"}, {"MOD_DOM_FISCAL", "S"}});
  auto f = Abrir("F_CAMBIO_DOM", datos);
  Mostrar(*f, [&] {
    Escribir(*f, 0, "QQ");
    Escribir(*f, 7, "ARABA");
    Escribir(*f, 22, "CL");
    Escribir(*f, 29, "MADRID");
    Enfocar(*f, "txt", 1);
    EXPECT_EQ(Texto(*f, "txt", 0), "");
    EXPECT_EQ(Texto(*f, "txt", 7), "ÁLAVA");
    EXPECT_EQ(Texto(*f, "txt", 22), "CL");
    EXPECT_EQ(Texto(*f, "txt", 29), "MADRID");
    // A changed box left goes to the declaration at once.
    EXPECT_EQ(Casilla(datos, "DA_PRO_2"), "MADRID");
  });
}

// The form previews no keys: Enter in a box neither moves on nor accepts.
TEST_F(CambioDomicilio, EnterDoesNothing) {
  auto datos = Declaracion({{"MOD_DOM_FISCAL", "S"}});
  auto f = Abrir("F_CAMBIO_DOM", datos);
  Mostrar(*f, [&] {
    Escribir(*f, 23, "MAYOR");
    Intro(*f);
    EXPECT_EQ(Foco(*f), "txt(23)");
    EXPECT_EQ(Texto(*f, "txt", 23), "MAYOR");
    EXPECT_TRUE(f->loaded());
  });
  EXPECT_FALSE(Grabado(*f));
}

TEST_F(CambioDomicilio, CancelAndCloseBoxSaveNothingAndPictures) {
  auto datos = Declaracion({{"MOD_DOM_FISCAL", "S"}, {"DA_VIA_2", "MAYOR"}});
  for (const char* idioma : {"C", "E"}) {
    auto f = Abrir("F_CAMBIO_DOM", datos, idioma);
    Mostrar(*f, [&] {
      Foto(*f, std::string("F_CAMBIO_DOM-") + idioma);
      Escribir(*f, 23, "OTRA");
      Enfocar(*f, "txt", 24);
      Pulsar(*f, "cmd", 1);
    });
    EXPECT_FALSE(Grabado(*f));
    auto g = Abrir("F_CAMBIO_DOM", datos, idioma);
    Mostrar(*g, [&] {});
    EXPECT_FALSE(Grabado(*g));
  }
  EXPECT_EQ(Valor(Releer(), "DA_VIA_2"), "MAYOR");
  EXPECT_EQ(Cajas(), std::vector<std::string>{});
}

}  // namespace
}  // namespace pan_test
