// The withholdings screen after the causes screen: the causes rules write
// the professional-activities withholding of a company asking its NIF, and
// the withholdings screen opens with it ticked.
#include "../secciones1_fixture.h"
#include "pantallas/PantallasSecciones3.h"

namespace pan_test {
namespace {

class CausasYRetenciones : public Secciones {
 public:
  void SetUp() override {
    Secciones::SetUp();
    RegistrarPantallasSecciones3();
  }
};

TEST_F(CausasYRetenciones, TheCausesRulesTickTheProfessionalActivitiesWithholding) {
  auto datos = Declaracion("SOLI00001", {{"PRO", "ARREKA"}, {"SOL_NIF_TIPO", "A"}});
  const bool causas = Abrir("F_CAUSA", datos, "C", [&](FormularioSeccion& f) {
    boxes().answer(plat::BoxAnswer::Yes);
    Pulsar(f, "cmd", 0);
  });
  ASSERT_TRUE(causas) << ::testing::PrintToString(Cajas());
  EXPECT_EQ(Dec(datos, "RIC_RACT"), "S");
  const bool retenciones = Abrir("F_RETEN", datos, "C", [&](FormularioSeccion& f) {
    EXPECT_EQ(Texto(f, "ctlSino", 1), "S");
    EXPECT_EQ(Texto(f, "ctlSino", 0), "_");
    Pulsar(f, "cmd", 0);
  });
  EXPECT_TRUE(retenciones);
  DatosDeclaracion leido = plat::Collection::create();
  ValoresObjeto declarante = Objeto(datos, "DECLARANTE");
  ASSERT_TRUE(clsDeclaracion().booBAS_MEM(leido, declarante, "DECL 2003"));
  EXPECT_EQ(Dec(leido, "RIC_RACT"), "S");
}

}  // namespace
}  // namespace pan_test
