// The withholdings screen: six tick boxes, the relation tables on each click,
// a save without validation.
#include "forms/forms.h"
#include "platform/files.h"
#include "platform/text.h"
#include "secciones3_fixture.h"
#include "shell/Orvane_MAIN.h"
#include "validation/clsGestorValidar036.h"

namespace pan_test {
namespace {

// Drives the screen F_RETEN through loading, accepting, leaving and clicking, and compares the
// controls with the declaration in memory and in the database. The names stand in ctlSino order,
// so one index serves both the control and its property. Most tests use the program folder's
// tables as they are; the relation test edits them and reloads the shared validator before it
// opens the screen.
constexpr const char* kCasillas[] = {"RIC_RTI_IC", "RIC_RACT", "RIC_CB_RE", "RIC_OR_RCM", "RIC_RAR", "RIC_ACCPAR"};

using Retenciones = Secciones3;

TEST_F(Retenciones, ShowsTheCausesMarkAndTheBoxNumbers) {
  auto datos = Declaracion({{"RIC_RACT", "S"}});
  auto f = Abrir("F_RETEN", datos);
  Mostrar(*f, [&] {
    EXPECT_EQ(Texto(*f, "ctlSino", 1), "S");
    EXPECT_EQ(Texto(*f, "ctlSino", 0), "_");
    for (std::int32_t i = 0; i < 6; ++i) EXPECT_EQ(Texto(*f, "lblPartida", i), std::to_string(64 + i)) << i;
    EXPECT_EQ(Texto(*f, "lblDat", 0), "12345678Z");
    EXPECT_EQ(f->caption(), "RETENCIONES E INGRESOS A CUENTA");
  });
  EXPECT_EQ(Cajas(), std::vector<std::string>{});
}

TEST_F(Retenciones, UnansweredBoxesAreSavedAsTheyStandWithoutAMessage) {
  auto datos = Declaracion({});
  auto f = Abrir("F_RETEN", datos);
  Mostrar(*f, [&] { Pulsar(*f, "cmd", 0); });
  EXPECT_TRUE(Grabado(*f));
  EXPECT_EQ(Cajas(), std::vector<std::string>{});
  auto d = Releer();
  for (const char* c : kCasillas) EXPECT_EQ(Valor(d, c), "_") << c;
}

TEST_F(Retenciones, SavedAnswersComeBackAndCancelSavesNothing) {
  auto datos = Declaracion({});
  auto f = Abrir("F_RETEN", datos);
  // The answers alternate so that two neighbouring boxes swapped in the binding would fail. They
  // also leave RIC_RACT, index 1, saved as "N", which the loop below relies on when it types "S"
  // and expects "N" to survive.
  const char* respuestas[] = {"S", "N", "S", "N", "S", "N"};
  Mostrar(*f, [&] {
    for (std::int32_t i = 0; i < 6; ++i) f->control("ctlSino", i)->let("Text", plat::Variant(std::string(respuestas[i])));
    Pulsar(*f, "cmd", 0);
  });
  ASSERT_TRUE(Grabado(*f));
  auto d = Releer();
  for (std::int32_t i = 0; i < 6; ++i) EXPECT_EQ(Valor(d, kCasillas[i]), respuestas[i]) << kCasillas[i];

  for (bool cierre : {false, true}) {
    SCOPED_TRACE(cierre ? "close box" : "Cancelar");
    auto g = Abrir("F_RETEN", datos);
    Mostrar(*g, [&] {
      g->control("ctlSino", 1)->let("Text", plat::Variant(std::string("S")));
      if (!cierre) Pulsar(*g, "cmd", 1);
    });
    EXPECT_FALSE(Grabado(*g));
    EXPECT_EQ(Valor(Releer(), "RIC_RACT"), "N");
  }
}

// The shipped tables tie no withholding box; a copy of the program folder
// with one tie shows the click applying them at once.
TEST_F(Retenciones, AClickAppliesTheRelationTables) {
  // Adds the two properties to a table file: the declared count goes from 20 to 22, and the names
  // go at the end of the LISTA row, just before its line break. Count and list have to change
  // together. A non-empty fila is appended as a new last row.
  auto atar = [&](const char* fichero, const std::string& fila) {
    const std::string ruta = programa + "/_TAB/" + fichero;
    std::string t = plat::fs::readFile(ruta).value();
    t = plat::Replace(t, "PARTIDAS|20", "PARTIDAS|22");
    const auto lista = t.find("\r\n", t.find("LISTA|"));
    t.insert(lista, ",RIC_RTI_IC,RIC_RACT");
    if (!fila.empty()) t += "\r\n" + fila;
    ASSERT_TRUE(plat::fs::writeFile(ruta, t));
  };
  // This row ties the two boxes: once RIC_RTI_IC is answered "S", RIC_RACT is set to "N" and
  // disabled. OBL_036 gets the names but no tie.
  atar("INC_036.TAB", "RIC_RTI_IC|1|RIC_RACT");
  atar("OBL_036.TAB", "");
  // The validator still holds the tables read earlier, so they are taken out before the edited
  // files are loaded in their place.
  for (const char* k : {"KTI_036", "KTO_036", "KTP_036"}) goGestorValidar->colTablas()->Remove(k);
  ASSERT_TRUE(booCargarTablasRelaciones()) << ::testing::PrintToString(Cajas());

  auto datos = Declaracion({});
  auto f = Abrir("F_RETEN", datos);
  Mostrar(*f, [&] {
    // Checked before the click, so that the disabled state found afterwards can only come from the
    // tie.
    EXPECT_TRUE(Habilitado(*f, "ctlSino", 1));
    f->control("ctlSino", 0)->let("Text", plat::Variant(std::string("S")));
    EXPECT_EQ(Texto(*f, "ctlSino", 1), "N");
    EXPECT_FALSE(Habilitado(*f, "ctlSino", 1));
    // The forced "N" is already in the declaration in memory, although nothing has been accepted.
    EXPECT_EQ(Casilla(datos, "RIC_RACT"), "N");
  });
  EXPECT_EQ(Cajas(), std::vector<std::string>{});
}

TEST_F(Retenciones, EnterMovesTheFocusAndNeverAccepts) {
  auto datos = Declaracion({});
  auto f = Abrir("F_RETEN", datos);
  Mostrar(*f, [&] {
    Enfocar(*f, "cmd", 0);
    Intro(*f);
    EXPECT_EQ(Foco(*f), "cmd(1)");
    EXPECT_TRUE(f->loaded());
  });
  EXPECT_FALSE(Grabado(*f));
}

}  // namespace
}  // namespace pan_test
