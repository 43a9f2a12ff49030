#include <gtest/gtest.h>

#include <memory>

#include "entidades_fixture.h"
#include "entities/Entidades.h"
#include "entities/clsAnexos.h"
#include "entities/clsDeclaracion.h"
#include "entities/clsDeclarante.h"
#include "objects/clsgestorObjetos.h"
#include "platform/text.h"
#include "records/procesador.h"
#include "shell/VarGlobal.h"
#include "validation/clsGestorValidar036.h"

namespace ent_test {
namespace {

using plat::ColRef;
using plat::Collection;

struct Familia {
  const char* objeto;
  const char* clave;
  const char* tabla;
  const char* campoNif;
  const char* campoDec;
  const char* campoNombre;
  const char* mensaje;
  std::function<std::unique_ptr<clsParteAnexo>()> crear;
};

const Familia kFamilias[] = {
    {"SOCIO", "NIF", "SOCIOS", "NIF", "NIF_DEC", "NOMBRE_DEC", "Ese socio ya figura en la declaración.",
     [] { return std::make_unique<clsSocio>(); }},
    {"PARTICIPE", "NIF", "PARTICIPES", "NIF", "NIF_DEC", "NOMBRE_DEC", "Ese partícipe ya figura en la declaración.",
     [] { return std::make_unique<clsParticipe>(); }},
    {"ENTIDAD", "ENT_NIF", "ENT_REG_AT_REN", "ENT_NIF", "DEC_NIF", "DEC_NOMBRE", "Esa entidad ya figura en la declaración.",
     [] { return std::make_unique<clsEntidad>(); }},
};

class Anexos : public Entidades, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    Entidades::SetUp();
    if (HasFatalFailure()) return;
    for (const char* nif : {"12345678Z", "B95000001"}) {
      Sql(std::string("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('") + nif + "', 'DECL')");
      Sql(std::string("INSERT INTO DECLARANTES (NIF) VALUES ('") + nif + "')");
      for (const char* d : {"D1", "D2"})
        Sql(std::string("INSERT INTO DECLARACIONES (NIF_DEC, NOMBRE_DEC) VALUES ('") + nif + "', '" + d + "')");
    }
    declarante = Declarante("12345678Z");
    declaracion = Declaracion("D1");
  }
  const Familia& F() const { return kFamilias[GetParam()]; }
  static ColRef Declarante(const char* nif) {
    ColRef d = Collection::create();
    EXPECT_TRUE(clsDeclarante().booBAS_MEM(d, nif));
    return d;
  }
  static ColRef Declaracion(const char* nombre) {
    ColRef d = Collection::create();
    clsDeclaracion().booNUEVA(d);
    ColRef c = d->ItemAs<Collection>("DECLARACION");
    Asignar(c, "DECLARACION", "NOMBRE_DECLARACION", nombre);
    return c;
  }
  ColRef Parte(const std::string& nif) {
    ColRef p = Collection::create();
    EXPECT_TRUE(cls->booNUEVO(p));
    Asignar(p, F().objeto, F().clave, nif);
    return p;
  }
  ColRef Datos(const ColRef& parte, const ColRef& decl, const ColRef& dec) {
    ColRef datos = Collection::create();
    datos->Add(plat::Variant(parte), std::string(F().objeto));
    datos->Add(plat::Variant(decl), std::string("DECLARACION"));
    datos->Add(plat::Variant(dec), std::string("DECLARANTE"));
    return datos;
  }
  std::vector<std::string> Roles() {
    return Filas(std::string("SELECT ") + F().campoDec + ", " + F().campoNombre + ", " + F().campoNif + " FROM " +
                 F().tabla + " ORDER BY 1, 2");
  }
  ColRef declarante, declaracion;
  std::unique_ptr<clsParteAnexo> cls = F().crear();
};

TEST_P(Anexos, SavedLoadedAndDuplicated) {
  ColRef p = Parte("22222222J");
  ColRef datos = Datos(p, declaracion, declarante);
  ASSERT_TRUE(cls->booMEM_BAS(datos, true, true, "C"));
  EXPECT_EQ(Roles(), std::vector<std::string>{"12345678Z|D1|22222222J"});
  ColRef leido = Collection::create();
  ASSERT_TRUE(cls->booBAS_MEM(leido, declaracion, declarante, " 22222222j "));
  EXPECT_EQ(Valor(leido, F().clave), "22222222J");
  ColRef registros = Collection::create();
  EXPECT_TRUE(cls->booMEM_IMP(leido, registros));
  EXPECT_EQ(registros->Count(), 1);
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();

  // Already in the declaration: the class's message alone.
  EXPECT_FALSE(cls->booMEM_BAS(datos, true, false, "C"));
  EXPECT_EQ(Cajas(), std::vector<std::string>{std::string("Harreldun|") + F().mensaje});
  EXPECT_EQ(Roles(), std::vector<std::string>{"12345678Z|D1|22222222J"});
}

// The person row is shared: it goes only with its last role row, whichever
// declaration or declarant holds the other.
TEST_P(Anexos, PersonRowGoesWithItsLastRoleRow) {
  struct Caso {
    const char* nombre;
    const char* otroDeclarante;
    const char* otraDeclaracion;
    bool personaQueda;
  } casos[] = {{"alone", nullptr, nullptr, false},
               {"same role, another declaration", "12345678Z", "D2", true},
               {"same role, another declarant", "B95000001", "D1", true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Sql(std::string("DELETE FROM ") + F().tabla);
    Sql("DELETE FROM PERSONAS WHERE NIF = '22222222J'");
    ColRef p = Parte("22222222J");
    ColRef datos = Datos(p, declaracion, declarante);
    ASSERT_TRUE(cls->booMEM_BAS(datos, true, true, "C"));
    if (c.otroDeclarante) {
      ColRef otra = Parte("22222222J");
      ColRef od = Datos(otra, Declaracion(c.otraDeclaracion), Declarante(c.otroDeclarante));
      ASSERT_TRUE(cls->booMEM_BAS(od, true, false, "C"));
    }
    ColRef leido = Collection::create();
    ASSERT_TRUE(cls->booBAS_MEM(leido, declaracion, declarante, "22222222J"));
    EXPECT_TRUE(cls->booELIMINAR(leido, declaracion, declarante, "C"));
    EXPECT_EQ(Filas("SELECT NIF FROM PERSONAS WHERE NIF = '22222222J'").size(), c.personaQueda ? 1u : 0u);
    EXPECT_EQ(Roles().size(), c.otroDeclarante ? 1u : 0u);
    EXPECT_TRUE(Cajas().empty()) << Cajas().front();
  }
}

// A changed NIF that another party of the declaration holds already: the
// duplicate's message, and nothing of the move stays.
TEST_P(Anexos, KeyMoveMeetingADuplicateChangesNothing) {
  for (const char* nif : {"22222222J", "33333333P"}) {
    ColRef p = Parte(nif);
    ColRef datos = Datos(p, declaracion, declarante);
    ASSERT_TRUE(cls->booMEM_BAS(datos, true, true, "C"));
  }
  const auto antes = Filas("SELECT NIF, NOMBRE FROM PERSONAS ORDER BY NIF");
  ColRef p = Collection::create();
  ASSERT_TRUE(cls->booBAS_MEM(p, declaracion, declarante, "22222222J"));
  const std::string cargado = "22222222j ";
  Asignar(p, F().objeto, F().clave, "33333333P");
  Asignar(p, F().objeto, F().objeto == std::string("ENTIDAD") ? "ENT_NOM" : "NOM", "CAMBIADO");
  ColRef datos = Datos(p, declaracion, declarante);
  EXPECT_FALSE(cls->booMEM_BAS(datos, false, false, "C", &cargado));
  EXPECT_EQ(Cajas(), std::vector<std::string>{std::string("Harreldun|") + F().mensaje});
  EXPECT_EQ(Roles(), (std::vector<std::string>{"12345678Z|D1|22222222J", "12345678Z|D1|33333333P"}));
  EXPECT_EQ(Filas("SELECT NIF, NOMBRE FROM PERSONAS ORDER BY NIF"), antes);
}

// When asking whether another role holds the NIF fails, the person row
// stays; the failure's box waits until the delete let the lock go.
TEST_P(Anexos, AFailingUseQueryKeepsThePersonRow) {
  ColRef p = Parte("22222222J");
  ColRef datos = Datos(p, declaracion, declarante);
  ASSERT_TRUE(cls->booMEM_BAS(datos, true, true, "C"));
  // Another role's table the question reads is gone.
  Sql(std::string("ALTER TABLE ") + (F().objeto == std::string("SOCIO") ? "PARTICIPES" : "SOCIOS") + " RENAME TO OTRA");
  ColRef leido = Collection::create();
  ASSERT_TRUE(cls->booBAS_MEM(leido, declaracion, declarante, "22222222J"));
  auto sonda = std::make_shared<Sonda>(Bde());
  plat::setBoxProvider(sonda);
  const bool ok = cls->booELIMINAR(leido, declaracion, declarante, "C");
  plat::useBoxRecorder();
  EXPECT_TRUE(ok);
  EXPECT_EQ(Filas("SELECT NIF FROM PERSONAS WHERE NIF = '22222222J'").size(), 1u);
  EXPECT_EQ(Roles(), std::vector<std::string>{});
  ASSERT_EQ(sonda->cajas.size(), 1u);
  EXPECT_EQ(sonda->cajas[0].rfind("Consulta SQL|", 0), 0u) << sonda->cajas[0];
  EXPECT_EQ(sonda->cajas[0].find("[bloqueada]"), std::string::npos) << sonda->cajas[0];
}

// The check's first error as the validation library lists it; a party the
// library passes passes without a box.
TEST_P(Anexos, CheckShowsTheFirstErrorOfItsOwnObject) {
  ColRef p = Parte("");
  ColRef datos = Datos(p, declaracion, declarante);
  std::string prop = "previa";
  EXPECT_FALSE(cls->booValidar(datos, prop, "E"));
  ColRef errores = Collection::create();
  const std::string o = F().objeto;
  if (o == "SOCIO")
    goGestorValidar->booSocio(declaracion, p, errores);
  else if (o == "PARTICIPE")
    goGestorValidar->booParticipe(declaracion, p, errores);
  else
    goGestorValidar->booEntidad(declaracion, p, errores);
  ASSERT_GT(errores->Count(), 0);
  std::string esperada;
  const std::string texto = ent::strPrimerError(errores, F().objeto, "E", esperada);
  EXPECT_EQ(Cajas(), std::vector<std::string>{"Harreldun|" + texto});
  EXPECT_FALSE(esperada.empty());
  EXPECT_EQ(prop, esperada);
  // The description is the class's own object's.
  EXPECT_NE(texto.find(":\n" + goGestorObjetos->strDescripcion(F().objeto, esperada, "E")), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Familia, Anexos, ::testing::Values(0, 1, 2),
                         [](const auto& i) { return std::string(kFamilias[i.param].objeto); });

TEST_F(Entidades, ShareAndUnansweredFieldsOfTheRecords) {
  ColRef declarante = Collection::create();
  clsDeclarante().booNUEVO(declarante);
  ColRef p = Collection::create();
  clsParticipe cls;
  cls.booNUEVO(p);
  Asignar(p, "PARTICIPE", "NIF", "22222222J");
  Asignar(p, "PARTICIPE", "NOM", "LUIS");
  const long cuota = goGestorObjetos->lngContador("PARTICIPE", "CUOTA_PAR");
  const long pfc = goGestorObjetos->lngContador("PARTICIPE", "PFC_IRPF");
  struct Caso {
    std::int64_t cuota;  // in ten-thousandths
    const char* pfc;
    std::string textoCuota;
    std::string textoPfc;
  } casos[] = {{50000, "_", "500", " "}, {5000, "S", "050", "S"}, {0, "N", "0", "N"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.textoCuota);
    ASSERT_TRUE(goGestorObjetos->AsignarValor("PARTICIPE", "CUOTA_PAR",
                                              plat::Variant(plat::Currency::fromRaw(c.cuota)), p));
    Asignar(p, "PARTICIPE", "PFC_IRPF", c.pfc);
    ColRef registros = Collection::create();
    ASSERT_TRUE(cls.booMEM_IMP(p, registros));
    ASSERT_EQ(registros->Count(), 1);
    // The fields as the record processor laid them out.
    ColRef campos = Collection::create();
    ASSERT_TRUE(goGestorObjetos->booObtenerMAC_FIC(p, "PARTICIPE", campos, false));
    campos->Remove("K_" + std::to_string(cuota));
    campos->Add(plat::Variant(c.textoCuota), "K_" + std::to_string(cuota));
    campos->Remove("K_" + std::to_string(pfc));
    campos->Add(plat::Variant(c.textoPfc), "K_" + std::to_string(pfc));
    EXPECT_EQ(plat::CStr(registros->Item(1)), goProcesadorFicheros->strGenerarRegistro("R13", campos));
  }
}

}  // namespace
}  // namespace ent_test
