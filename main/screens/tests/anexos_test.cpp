// What the annex screens add to the protocol: the partner's look-up and key
// change, the participant's derived marks and payment question, the
// activity's kept heading code and prefill, the entity's heading button.
#include <gtest/gtest.h>

#include <QApplication>

#include "entities/clsActividadFuera.h"
#include "entities/clsAnexos.h"
#include "objects/clsgestorObjetos.h"
#include "pantallas/PresentadorActividad.h"
#include "pantallas/PresentadorParteAnexo.h"
#include "pantallas_fixture.h"
#include "platform/text.h"
#include "shell/VarGlobal.h"

namespace pan_test {
namespace {

using plat::ColRef;
using plat::Collection;
using plat::Variant;

class Anexos : public Pantallas {
 protected:
  void SetUp() override {
    Pantallas::SetUp();
    if (HasFatalFailure()) return;
    declarante = GrabarDeclarante(DeclaranteValido("B95000006"));
  }
  // A stored declaration with these values.
  ColRef Declaracion(const std::vector<std::pair<std::string, std::string>>& valores = {}) {
    ColRef d = GrabarDeclaracion(declarante, "ALTA", valores);
    boxes().clear();
    return d->ItemAs<Collection>("DECLARACION");
  }
  std::shared_ptr<FormularioPantalla> Abrir(const char* formulario, const ColRef& declaracion,
                                            const char* objeto = nullptr, const ColRef& registro = nullptr) {
    auto f = Crear(formulario);
    auto datos = f->get("Datos").as<Collection>();
    datos->Add(Variant(declarante), std::string("DECLARANTE"));
    datos->Add(Variant(declaracion), std::string("DECLARACION"));
    if (registro) datos->Add(Variant(registro), std::string(objeto));
    return f;
  }
  // A record stored through its entity.
  template <class C>
  ColRef Grabar(const char* objeto, const ColRef& declaracion,
                const std::vector<std::pair<std::string, std::string>>& valores, const std::string& clave) {
    ColRef r = Nuevo(objeto, valores);
    ColRef datos = Collection::create();
    datos->Add(Variant(r), std::string(objeto));
    datos->Add(Variant(declaracion), std::string("DECLARACION"));
    datos->Add(Variant(declarante), std::string("DECLARANTE"));
    C clase;
    if constexpr (std::is_same_v<C, clsActividadFuera>) {
      EXPECT_TRUE(clase.booMEM_BAS(datos, true, "C"));
    } else {
      EXPECT_TRUE(clase.booMEM_BAS(datos, true, true, "C"));
    }
    ColRef leido = Collection::create();
    ColRef dec = declaracion, d = declarante;
    EXPECT_TRUE(clase.booBAS_MEM(leido, dec, d, clave));
    boxes().clear();
    return leido;
  }
  ColRef declarante;
};

// The person is looked up only after the NIF changed; the header stays.
TEST_F(Anexos, PartnerLooksUpOnlyAChangedNif) {
  Sql("INSERT INTO PERSONAS (NIF, NOMBRE, VIA) VALUES ('11111111H', 'PERSONA GUARDADA', 'ANTIGUA')");
  ColRef dec = Declaracion();
  ColRef socio = Grabar<clsSocio>("SOCIO", dec, {{"NIF", "87654321X"}, {"NOM", "RUIZ MARTA"}}, "87654321X");
  auto f = Abrir("F_SOCIO", dec, "SOCIO", socio);
  Mostrar(*f, [&] {
    Escribir(*f, 1, "RUIZ MARTA EDITADO");
    Enfocar(*f, "txt", 0);
    Enfocar(*f, "txt", 3);
    EXPECT_EQ(Texto(*f, "txt", 1), "RUIZ MARTA EDITADO");
    Escribir(*f, 0, "11111111H");
    Enfocar(*f, "txt", 3);
    EXPECT_EQ(Texto(*f, "txt", 1), "PERSONA GUARDADA");
    EXPECT_EQ(Texto(*f, "lblDat", 2), "ALTA");
    EXPECT_FALSE(f->presentador().booAltaPersona);
  });
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
}

// A stored partner given a NIF nobody has moves to it: one row, under the
// new NIF.
TEST_F(Anexos, StoredPartnerWithANewNifMoves) {
  ColRef dec = Declaracion();
  ColRef socio = Grabar<clsSocio>("SOCIO", dec, {{"NIF", "87654321X"}, {"NOM", "RUIZ MARTA"}}, "87654321X");
  auto f = Abrir("F_SOCIO", dec, "SOCIO", socio);
  Mostrar(*f, [&] {
    Escribir(*f, 0, "22222222J");
    Enfocar(*f, "txt", 3);
    EXPECT_FALSE(f->presentador().booAlta);
    EXPECT_TRUE(f->presentador().booAltaPersona);
    Escribir(*f, 14, "100");
    Pulsar(*f, "cmd", 0);
  });
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
  EXPECT_EQ(Filas("SELECT NIF, CUOTA_PAR FROM SOCIOS"), std::vector<std::string>{"22222222J|100"});
}

TEST_F(Anexos, PartnerShareAboveAHundredIsRefused) {
  ColRef dec = Declaracion();
  auto f = Abrir("F_SOCIO", dec);
  Mostrar(*f, [&] {
    Escribir(*f, 0, "87654321X");
    Escribir(*f, 1, "RUIZ MARTA");
    Escribir(*f, 14, "100,01");
    Enfocar(*f, "txt", 3);
    Pulsar(*f, "cmd", 0);
    EXPECT_EQ(Foco(*f), "txt(14)");
  });
  ASSERT_EQ(Cajas().size(), 1u);
  EXPECT_TRUE(Filas("SELECT NIF FROM SOCIOS").empty());
}

// The regime marks follow the declaration both ways and stay read-only.
TEST_F(Anexos, ParticipantMarksFollowTheDeclaration) {
  ColRef dec = Declaracion({{"IRPF_EDMS_OPC", "S"}, {"IVA_RS_REN", "S"}});
  auto f = Abrir("F_PARTICIPE", dec);
  Mostrar(*f, [&] {
    for (std::int32_t i = 15; i <= 22; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(Texto(*f, "txt", i), i == 15 || i == 19 ? "X" : "");
      EXPECT_FALSE(Habilitado(*f, "txt", i));
    }
    Escribir(*f, 0, "87654321X");
    Escribir(*f, 1, "RUIZ MARTA");
    Enfocar(*f, "txt", 3);
    f->control("ctlSino", 0)->let("Text", Variant("S"));
    Pulsar(*f, "cmd", 0);
  });
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
  EXPECT_EQ(Filas("SELECT NIF, EDS_OPC, RS_REN FROM PARTICIPES"), std::vector<std::string>{"87654321X|X|X"});
  // The declaration drops the simplified direct estimation: so does the participant.
  ASSERT_TRUE(goGestorObjetos->AsignarValor("DECLARACION", "IRPF_EDMS_OPC", Variant(std::string("N")), dec));
  ColRef participe = Collection::create();
  ColRef d = declarante;
  ASSERT_TRUE(clsParticipe().booBAS_MEM(participe, dec, d, "87654321X"));
  auto g = Abrir("F_PARTICIPE", dec, "PARTICIPE", participe);
  Mostrar(*g, [&] {
    EXPECT_EQ(Texto(*g, "txt", 15), "");
    EXPECT_EQ(Texto(*g, "txt", 19), "X");
    Pulsar(*g, "cmd", 0);
  });
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
  EXPECT_EQ(Filas("SELECT NIF, EDS_OPC, RS_REN FROM PARTICIPES"), std::vector<std::string>{"87654321X||X"});
}

// The payment question is open only for a participant of the territory who
// carries on the activity; a new answer counts once the tick box is left.
TEST_F(Anexos, ParticipantPaymentQuestionFollowsProvinceAndActivity) {
  ColRef dec = Declaracion();
  auto f = Abrir("F_PARTICIPE", dec);
  Mostrar(*f, [&] {
    EXPECT_FALSE(Habilitado(*f, "ctlSino", 1));
    EXPECT_EQ(Texto(*f, "ctlSino", 1), "N");
    Escribir(*f, 9, "ARREKA");
    Enfocar(*f, "txt", 10);
    EXPECT_TRUE(Habilitado(*f, "ctlSino", 1));
    Enfocar(*f, "ctlSino", 0);
    f->control("ctlSino", 0)->let("Text", Variant("N"));
    EXPECT_TRUE(Habilitado(*f, "ctlSino", 1));
    Enfocar(*f, "txt", 10);
    EXPECT_FALSE(Habilitado(*f, "ctlSino", 1));
    EXPECT_EQ(Texto(*f, "ctlSino", 1), "N");
  });
}

// The first activity of a declaration that starts one opens with its heading.
TEST_F(Anexos, FirstActivityIsPrefilledFromTheDeclaration) {
  for (bool primera : {true, false}) {
    SCOPED_TRACE(primera ? "first" : "later");
    ColRef dec = Declaracion({{"INI_DEC", "S"}, {"EPI_COD", "186110"}, {"EPI_PAN", "186110"},
                              {"EPI_DES", "Alquiler de viviendas"}, {"INI_FECHA", "01-03-2003"}});
    auto f = Abrir("F_ACT_ECON", dec);
    f->let("booPrimera", Variant(primera));
    Mostrar(*f, [&] {
      EXPECT_FALSE(Habilitado(*f, "txt", 1));
      EXPECT_EQ(Texto(*f, "txt", 0), primera ? "186110" : "");
      EXPECT_EQ(Texto(*f, "txt", 1), primera ? "Alquiler de viviendas" : "");
      EXPECT_EQ(Texto(*f, "txt", 2), primera ? "01-03-2003" : "");
    });
    Sql("DELETE FROM DECLARACIONES");
  }
}

// A heading of the form's own section shows "000000" and is saved by its code.
TEST_F(Anexos, OwnSectionHeadingFromTheList) {
  ColRef dec = Declaracion();
  auto f = Abrir("F_ACT_ECON", dec);
  Mostrar(*f, [&] {
    Enfocar(*f, "txt", 2);
    Modal([](plat::forms::Form& l) {
      auto rejilla = l.control("grdLista");
      rejilla->let("Row", Variant(plat::CLng(rejilla->get("Rows")) - 1));
      Clic(l, "cmd", 0);
    });
    Pulsar(*f, "cmdL", 2);
    EXPECT_EQ(Texto(*f, "txt", 0), "000000");
    EXPECT_FALSE(Texto(*f, "txt", 1).empty());
    EXPECT_EQ(Foco(*f), "cmdL(2)");
    Escribir(*f, 10, "MADRID");
    Enfocar(*f, "txt", 11);
    Pulsar(*f, "cmd", 0);
  });
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
  EXPECT_EQ(Filas("SELECT EPIGRAFE, AE_EPI_PAN FROM AE_FUERA_QRN"), std::vector<std::string>{"499000|000000"});
}

// A code the heading check throws out is no longer kept: the activity is
// refused on its code box instead of being saved under a code that is no heading.
TEST_F(Anexos, RejectedHeadingIsNotKept) {
  ColRef dec = Declaracion();
  auto f = Abrir("F_ACT_ECON", dec);
  Mostrar(*f, [&] {
    Escribir(*f, 0, "186110");
    Enfocar(*f, "txt", 2);
    EXPECT_EQ(Texto(*f, "txt", 1), "Alquiler de viviendas");
    Escribir(*f, 0, "999999");
    Enfocar(*f, "txt", 2);
    EXPECT_EQ(Texto(*f, "txt", 0), "");
    EXPECT_EQ(Texto(*f, "txt", 1), "");
    EXPECT_EQ(static_cast<PresentadorActividad&>(f->presentador()).strCodigoEpigrafe(), "");
    Escribir(*f, 10, "MADRID");
    Enfocar(*f, "txt", 11);
    Pulsar(*f, "cmd", 0);
    EXPECT_TRUE(f->loaded());
    EXPECT_EQ(Foco(*f), "txt(0)");
  });
  ASSERT_EQ(Cajas().size(), 1u);
  EXPECT_EQ(Cajas()[0].rfind("Harreldun|Falta un dato obligatorio", 0), 0u) << Cajas()[0];
  EXPECT_TRUE(Filas("SELECT EPIGRAFE FROM AE_FUERA_QRN").empty());
}

// A stored activity given another heading moves to it.
TEST_F(Anexos, StoredActivityWithAnotherHeadingMoves) {
  ColRef dec = Declaracion();
  ColRef act = Grabar<clsActividadFuera>("ACTIVIDAD", dec, {{"AE_EPI", "186110"}, {"AE_EPI_PAN", "186110"},
                                                            {"AE_PRO", "MADRID"}}, "186110");
  auto f = Abrir("F_ACT_ECON", dec, "ACTIVIDAD", act);
  Mostrar(*f, [&] {
    Escribir(*f, 0, "165600");
    Enfocar(*f, "txt", 2);
    Pulsar(*f, "cmd", 0);
  });
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
  EXPECT_EQ(Filas("SELECT EPIGRAFE FROM AE_FUERA_QRN"), std::vector<std::string>{"165600"});
}

// The entity's heading button puts the code in and leaves the focus on it;
// a province of the territory is refused at acceptance.
TEST_F(Anexos, EntityHeadingButtonAndTerritoryRefusal) {
  ColRef dec = Declaracion();
  auto f = Abrir("F_ATR_REN", dec);
  Mostrar(*f, [&] {
    Escribir(*f, 0, "87654321X");
    Escribir(*f, 1, "COMUNIDAD RUIZ");
    Escribir(*f, 10, "ARREKA");
    Enfocar(*f, "txt", 11);
    Modal([](plat::forms::Form& l) { Clic(l, "cmd", 0); });
    Pulsar(*f, "cmdL", 2);
    EXPECT_EQ(Texto(*f, "txt", 2).size(), 6u);
    EXPECT_EQ(Foco(*f), "cmdL(2)");
    Pulsar(*f, "cmd", 0);
    EXPECT_TRUE(f->loaded());
    EXPECT_EQ(Foco(*f), "txt(10)");
  });
  ASSERT_EQ(Cajas().size(), 1u);
  EXPECT_EQ(Cajas()[0].rfind("Harreldun|", 0), 0u);
  EXPECT_TRUE(Filas("SELECT ENT_NIF FROM ENT_REG_AT_REN").empty());
}

}  // namespace
}  // namespace pan_test
