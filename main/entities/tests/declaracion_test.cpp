#include <gtest/gtest.h>

#include "entidades_fixture.h"
#include "entities/clsDeclaracion.h"
#include "entities/clsDeclarante.h"
#include "objects/clsgestorObjetos.h"
#include "platform/text.h"
#include "shell/VarGlobal.h"

namespace ent_test {
namespace {

using plat::ColRef;
using plat::Collection;

constexpr const char* kTitulo = "Error de grabación en Base de Datos ";
constexpr const char* kNoEncontrado =
    "No se ha encontrado el registro en la base de datos; puede que otro puesto lo haya borrado.\r\n\r\n";
const char* const kTablas[] = {"DECLARACIONES", "DATOS_DEC", "DATOS_DEC_BIS", "OTR_DAT_CEN", "OPER_INTRA",
                               "CAMBIOS_DOM"};

class Declaracion : public Entidades {
 protected:
  void SetUp() override {
    Entidades::SetUp();
    if (HasFatalFailure()) return;
    Sql("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'ANA')");
    Sql("INSERT INTO DECLARANTES (NIF) VALUES ('12345678Z')");
    declarante = Collection::create();
    ASSERT_TRUE(clsDeclarante().booBAS_MEM(declarante, "12345678Z"));
  }
  // A new declaration of the declarant, not stored.
  ColRef Nueva(const std::string& nombre) {
    ColRef datos = Collection::create();
    EXPECT_TRUE(cls.booNUEVA(datos));
    datos->Add(plat::Variant(declarante), std::string("DECLARANTE"));
    ColRef d = datos->ItemAs<Collection>("DECLARACION");
    Asignar(d, "DECLARACION", "NOMBRE_DECLARACION", nombre);
    std::string fecha, hora;
    clsDeclaracion::FechaHoraNueva(fecha, hora);
    Asignar(d, "DECLARACION", "FECHA", fecha);
    Asignar(d, "DECLARACION", "HORA", hora);
    Asignar(d, "DECLARACION", "OBSERVACIONES", "primera");
    return datos;
  }
  long Filas6() {
    long n = 0;
    for (const char* t : kTablas) n += static_cast<long>(Filas(std::string("SELECT 1 FROM ") + t).size());
    return n;
  }
  ColRef declarante;
  clsDeclaracion cls;
};

TEST_F(Declaracion, NewDateAndTimeHaveFixedForms) {
  std::string fecha, hora;
  clsDeclaracion::FechaHoraNueva(fecha, hora);
  const plat::Date hoy = plat::Today();
  ASSERT_EQ(fecha.size(), 10u);
  EXPECT_EQ(fecha[2], '-');
  EXPECT_EQ(fecha[5], '-');
  EXPECT_EQ(plat::CLng(plat::Variant(fecha.substr(0, 2))), plat::Day(hoy));
  EXPECT_EQ(plat::CLng(plat::Variant(fecha.substr(3, 2))), plat::Month(hoy));
  EXPECT_EQ(plat::CLng(plat::Variant(fecha.substr(6))), plat::Year(hoy));
  ASSERT_EQ(hora.size(), 8u);
  EXPECT_EQ(hora[2], ':');
  EXPECT_EQ(hora[5], ':');
  for (size_t i : {0u, 1u, 3u, 4u, 6u, 7u}) EXPECT_TRUE(hora[i] >= '0' && hora[i] <= '9') << hora;
}

TEST_F(Declaracion, SavedWholeAndFoundByItsUpperCasedName) {
  ColRef datos = Nueva("Mi declaración");
  const std::string fecha = Valor(datos->ItemAs<Collection>("DECLARACION"), "FECHA");
  const std::string hora = Valor(datos->ItemAs<Collection>("DECLARACION"), "HORA");
  ASSERT_TRUE(cls.booMEM_BAS(datos, true, "C"));
  EXPECT_EQ(Filas6(), 6);

  ColRef leido = Collection::create();
  ASSERT_TRUE(cls.booBAS_MEM(leido, declarante, "  mi declaración "));
  ColRef d = leido->ItemAs<Collection>("DECLARACION");
  EXPECT_EQ(Valor(d, "NOMBRE_DECLARACION"), "Mi declaración");
  EXPECT_EQ(Valor(d, "FECHA"), fecha);
  EXPECT_EQ(Valor(d, "HORA"), hora);
  EXPECT_EQ(Valor(d, "OBSERVACIONES"), "primera");
  EXPECT_EQ(leido->Item("DECLARANTE").as<Collection>(), declarante);

  Asignar(d, "DECLARACION", "OBSERVACIONES", "segunda");
  ASSERT_TRUE(cls.booMEM_BAS(leido, false, "C"));
  EXPECT_EQ(Filas("SELECT OBSERVACIONES FROM DECLARACIONES"), std::vector<std::string>{"segunda"});
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
}

TEST_F(Declaracion, LoadWithoutNameOrWithAMissingRow) {
  ColRef vacio = Collection::create();
  EXPECT_TRUE(cls.booBAS_MEM(vacio, declarante, "  "));
  EXPECT_EQ(vacio->Count(), 2);

  ColRef datos = Nueva("D1");
  ASSERT_TRUE(cls.booMEM_BAS(datos, true, "C"));
  Sql("UPDATE OTR_DAT_CEN SET PFTE_CPO = '48991'");
  Sql("UPDATE CAMBIOS_DOM SET DA_CPO_1 = '48990'");
  Sql("DELETE FROM OPER_INTRA");
  ColRef leido = Collection::create();
  EXPECT_FALSE(cls.booBAS_MEM(leido, declarante, "d1"));
  ColRef d = leido->ItemAs<Collection>("DECLARACION");
  EXPECT_EQ(Valor(d, "PFTE_CPO"), "48991");
  EXPECT_EQ(Valor(d, "DA_CPO_1"), "");
  EXPECT_EQ(Valor(d, "OBSERVACIONES"), "primera");
  EXPECT_TRUE(Cajas().empty());

  // A container that holds a declaration already takes no second one.
  EXPECT_FALSE(cls.booNUEVA(leido));
  ASSERT_EQ(boxes().count(), 1u);
  EXPECT_EQ(boxes().last().title, "(Cabecera Declaración) NUEVA");
}

TEST_F(Declaracion, UsedNameShowsOnlyItsMessage) {
  ColRef datos = Nueva("D1");
  ASSERT_TRUE(cls.booMEM_BAS(datos, true, "C"));
  ColRef otra = Nueva("d1");
  EXPECT_FALSE(cls.booMEM_BAS(otra, true, "E"));
  EXPECT_EQ(Cajas(), std::vector<std::string>{"Harreldun|Aitortzaile honek badu izen hori duen aitorpen bat."});
  EXPECT_EQ(Filas6(), 6);
}

// A trigger refuses the row of each table in turn: nothing of the save stays.
TEST_F(Declaracion, AFailureAtAnyStatementLeavesNothing) {
  for (bool alta : {true, false}) {
    for (const char* t : kTablas) {
      SCOPED_TRACE(std::string(t) + (alta ? " INSERT" : " UPDATE"));
      for (const char* u : kTablas) Sql(std::string("DELETE FROM ") + u);
      ColRef datos = Nueva("D1");
      if (!alta) {
        ASSERT_TRUE(cls.booMEM_BAS(datos, true, "C"));
      }
      const auto antes = Filas("SELECT OBSERVACIONES FROM DECLARACIONES");
      Asignar(datos->ItemAs<Collection>("DECLARACION"), "DECLARACION", "OBSERVACIONES", "cambiada");
      Sql(std::string("CREATE TRIGGER FALLA BEFORE ") + (alta ? "INSERT" : "UPDATE") + " ON " + t +
          " BEGIN SELECT RAISE(ABORT, 'refused'); END");
      boxes().clear();
      EXPECT_FALSE(cls.booMEM_BAS(datos, alta, "C"));
      Sql("DROP TRIGGER FALLA");
      EXPECT_EQ(Filas6(), alta ? 0 : 6);
      EXPECT_EQ(Filas("SELECT OBSERVACIONES FROM DECLARACIONES"), antes);
      ASSERT_EQ(Cajas().size(), 1u);
      EXPECT_NE(Cajas()[0].find(std::string("[") + t + "]"), std::string::npos) << Cajas()[0];
    }
  }
}

TEST_F(Declaracion, UpdateOfAMissingRowFails) {
  ColRef datos = Nueva("D1");
  ASSERT_TRUE(cls.booMEM_BAS(datos, true, "C"));
  Sql("DELETE FROM DATOS_DEC_BIS");
  Asignar(datos->ItemAs<Collection>("DECLARACION"), "DECLARACION", "OBSERVACIONES", "cambiada");
  EXPECT_FALSE(cls.booMEM_BAS(datos, false, "C"));
  ASSERT_EQ(Cajas().size(), 1u);
  EXPECT_EQ(Cajas()[0].rfind(std::string(kTitulo) + "|" + kNoEncontrado + "UPDATE [DATOS_DEC_BIS]", 0), 0u)
      << Cajas()[0];
  EXPECT_EQ(Filas("SELECT OBSERVACIONES FROM DECLARACIONES"), std::vector<std::string>{"primera"});
}

TEST_F(Declaracion, DeleteTakesEveryRowOnce) {
  ColRef datos = Nueva("D1");
  ASSERT_TRUE(cls.booMEM_BAS(datos, true, "C"));
  Sql("INSERT INTO SOCIOS (NIF, NIF_DEC, NOMBRE_DEC) VALUES ('11111111H', '12345678Z', 'D1')");
  EXPECT_TRUE(cls.booELIMINAR(datos, "C"));
  EXPECT_EQ(Filas6(), 0);
  EXPECT_EQ(Filas("SELECT NIF FROM SOCIOS"), std::vector<std::string>{});
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();

  // Gone already (another workstation): the header's DELETE finds nothing.
  EXPECT_FALSE(cls.booELIMINAR(datos, "C"));
  ASSERT_EQ(Cajas().size(), 1u);
  EXPECT_EQ(Cajas()[0].rfind(std::string(kTitulo) + "|" + kNoEncontrado + "DELETE FROM [DECLARACIONES]", 0), 0u)
      << Cajas()[0];
}

TEST_F(Declaracion, CheckByScreenName) {
  ColRef datos = Nueva("D1");
  std::string prop = "previa";
  EXPECT_TRUE(cls.booValidar(datos, prop, "C", "F_RETEN", ""));
  EXPECT_EQ(prop, "previa");
  EXPECT_TRUE(Cajas().empty());

  EXPECT_FALSE(cls.booValidar(datos, prop, "C", "F_CAUSA", ""));
  ASSERT_EQ(Cajas().size(), 1u);
  EXPECT_EQ(Cajas()[0].rfind("Harreldun|", 0), 0u);
  EXPECT_GT(Cajas()[0].size(), std::string("Harreldun|").size());
}

}  // namespace
}  // namespace ent_test
