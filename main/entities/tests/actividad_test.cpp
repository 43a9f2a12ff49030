#include <gtest/gtest.h>

#include "entidades_fixture.h"
#include "entities/clsActividadFuera.h"
#include "entities/clsAnexos.h"
#include "entities/clsDeclaracion.h"
#include "entities/clsDeclarante.h"
#include "objects/clsgestorObjetos.h"
#include "platform/text.h"
#include "shell/VarGlobal.h"

namespace ent_test {
namespace {

using plat::ColRef;
using plat::Collection;

class Actividad : public Entidades {
 protected:
  void SetUp() override {
    Entidades::SetUp();
    if (HasFatalFailure()) return;
    Sql("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'DECL')");
    Sql("INSERT INTO DECLARANTES (NIF) VALUES ('12345678Z')");
    Sql("INSERT INTO DECLARACIONES (NIF_DEC, NOMBRE_DEC) VALUES ('12345678Z', 'D1')");
    declarante = Collection::create();
    ASSERT_TRUE(clsDeclarante().booBAS_MEM(declarante, "12345678Z"));
    ColRef d = Collection::create();
    clsDeclaracion().booNUEVA(d);
    declaracion = d->ItemAs<Collection>("DECLARACION");
    Asignar(declaracion, "DECLARACION", "NOMBRE_DECLARACION", "D1");
  }
  ColRef Datos(const char* objeto, const ColRef& parte) {
    ColRef datos = Collection::create();
    datos->Add(plat::Variant(parte), std::string(objeto));
    datos->Add(plat::Variant(declaracion), std::string("DECLARACION"));
    datos->Add(plat::Variant(declarante), std::string("DECLARANTE"));
    return datos;
  }
  ColRef Nueva(const std::string& epi, const std::string& municipio) {
    ColRef a = Collection::create();
    EXPECT_TRUE(cls.booNUEVO(a));
    Asignar(a, "ACTIVIDAD", "AE_EPI", epi);
    Asignar(a, "ACTIVIDAD", "AE_MUN", municipio);
    return a;
  }
  ColRef declarante, declaracion;
  clsActividadFuera cls;
};

TEST_F(Actividad, OneRowKeyedByItsCode) {
  ColRef a = Nueva("A1", "BURGOS");
  ColRef datos = Datos("ACTIVIDAD", a);
  ASSERT_TRUE(cls.booMEM_BAS(datos, true, "C"));
  ColRef leida = Collection::create();
  ASSERT_TRUE(cls.booBAS_MEM(leida, declaracion, declarante, " a1 "));
  EXPECT_EQ(Valor(leida, "AE_MUN"), "BURGOS");
  ColRef registros = Collection::create();
  EXPECT_TRUE(cls.booMEM_IMP(leida, registros));
  EXPECT_EQ(registros->Count(), 1);
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();

  // A duplicate shows the class's message alone.
  EXPECT_FALSE(cls.booMEM_BAS(datos, true, "C"));
  EXPECT_EQ(Cajas(), std::vector<std::string>{"Harreldun|Esa actividad ya figura en la declaración."});

  boxes().clear();
  EXPECT_TRUE(cls.booELIMINAR(leida, declaracion, declarante, "C"));
  EXPECT_EQ(Filas("SELECT EPIGRAFE FROM AE_FUERA_QRN"), std::vector<std::string>{});
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
}

// A changed key of a stored record moves it; a key already used changes nothing.
TEST_F(Actividad, ChangedKeyMovesTheRecord) {
  for (auto [epi, mun] : {std::pair{"A1", "BURGOS"}, std::pair{"B2", "SORIA"}}) {
    ColRef d = Datos("ACTIVIDAD", Nueva(epi, mun));
    ASSERT_TRUE(cls.booMEM_BAS(d, true, "C"));
  }
  ColRef a = Collection::create();
  ASSERT_TRUE(cls.booBAS_MEM(a, declaracion, declarante, "A1"));
  const std::string cargada = "a1 ";
  ColRef datos = Datos("ACTIVIDAD", a);

  Asignar(a, "ACTIVIDAD", "AE_EPI", "B2");
  EXPECT_FALSE(cls.booMEM_BAS(datos, false, "C", &cargada));
  EXPECT_EQ(Cajas(), std::vector<std::string>{"Harreldun|Esa actividad ya figura en la declaración."});
  EXPECT_EQ(Filas("SELECT EPIGRAFE, AE_MUN FROM AE_FUERA_QRN ORDER BY 1"),
            (std::vector<std::string>{"A1|BURGOS", "B2|SORIA"}));

  boxes().clear();
  Asignar(a, "ACTIVIDAD", "AE_EPI", "C3");
  EXPECT_TRUE(cls.booMEM_BAS(datos, false, "C", &cargada));
  EXPECT_EQ(Filas("SELECT EPIGRAFE, AE_MUN FROM AE_FUERA_QRN ORDER BY 1"),
            (std::vector<std::string>{"B2|SORIA", "C3|BURGOS"}));
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();

  // The same code in other letter case is no move: the row is updated.
  boxes().clear();
  const std::string c3 = "C3";
  Asignar(a, "ACTIVIDAD", "AE_EPI", "c3");
  Asignar(a, "ACTIVIDAD", "AE_MUN", "LEON");
  EXPECT_TRUE(cls.booMEM_BAS(datos, false, "C", &c3));
  EXPECT_EQ(Filas("SELECT EPIGRAFE, AE_MUN FROM AE_FUERA_QRN ORDER BY 1"),
            (std::vector<std::string>{"B2|SORIA", "C3|LEON"}));
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();

  // Without the loaded key a changed key finds no row to update.
  Asignar(a, "ACTIVIDAD", "AE_EPI", "D4");
  EXPECT_FALSE(cls.booMEM_BAS(datos, false, "C"));
  ASSERT_EQ(Cajas().size(), 1u);
  EXPECT_NE(Cajas()[0].find("No se ha encontrado el registro"), std::string::npos);
}

// The check: a missing code first; with everything filled, a province of
// the own territory, named with the activity's own description.
TEST_F(Actividad, CheckShowsTheFirstError) {
  struct Caso {
    const char* epi;
    const char* provincia;
    const char* prop;
    std::string texto;
  } casos[] = {
      {"", "ARREKA", "AE_EPI", "Falta un dato obligatorio:\n"},
      {"A1", "arreka", "AE_PRO", ""},
      {"A1", "BURGOS", nullptr, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.epi) + "/" + c.provincia);
    boxes().clear();
    ColRef a = Nueva(c.epi, "BURGOS");
    Asignar(a, "ACTIVIDAD", "AE_PRO", c.provincia);
    ColRef datos = Datos("ACTIVIDAD", a);
    std::string prop = "previa";
    EXPECT_EQ(cls.booValidar(datos, prop, "C"), c.prop == nullptr);
    if (!c.prop) {
      EXPECT_EQ(prop, "previa");
      EXPECT_TRUE(Cajas().empty()) << Cajas().front();
      continue;
    }
    EXPECT_EQ(prop, c.prop);
    const std::string descripcion = goGestorObjetos->strDescripcion("ACTIVIDAD", c.prop, "C");
    ASSERT_EQ(Cajas().size(), 1u);
    const std::string caja = Cajas()[0];
    EXPECT_EQ(caja.rfind("Harreldun|" + c.texto, 0), 0u) << caja;
    EXPECT_EQ(caja.substr(caja.size() - descripcion.size() - 2), ":\n" + descripcion) << caja;
  }
}

TEST_F(Actividad, ChangedNifMovesAPartnerAndKeepsTheOldPerson) {
  clsSocio socio;
  ColRef s = Collection::create();
  socio.booNUEVO(s);
  Asignar(s, "SOCIO", "NIF", "22222222J");
  Asignar(s, "SOCIO", "NOM", "ROSA");
  ColRef datos = Datos("SOCIO", s);
  ASSERT_TRUE(socio.booMEM_BAS(datos, true, true, "C"));
  const std::string cargado = "22222222J";
  Asignar(s, "SOCIO", "NIF", "33333333P");
  Asignar(s, "SOCIO", "NOM", "LUIS");
  EXPECT_TRUE(socio.booMEM_BAS(datos, false, true, "C", &cargado));
  EXPECT_EQ(Filas("SELECT NIF FROM SOCIOS"), std::vector<std::string>{"33333333P"});
  EXPECT_EQ(Filas("SELECT NIF, NOMBRE FROM PERSONAS WHERE NIF <> '12345678Z' ORDER BY NIF"),
            (std::vector<std::string>{"22222222J|ROSA", "33333333P|LUIS"}));
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
}

}  // namespace
}  // namespace ent_test
