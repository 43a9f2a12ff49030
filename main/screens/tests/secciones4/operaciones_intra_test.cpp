// The intra-community operations screen: 17 tick boxes and 32 marks, all
// bound, the fixed box numbers 150-153, a save without validation.
#include <QCheckBox>

#include "forms/forms.h"
#include "platform/qt.h"
#include "platform/text.h"
#include "secciones4_fixture.h"

namespace pan_test {
namespace {

using OperacionesIntra = Secciones4;

// Checks that the controls of the screen F_OP_INTR are tied to the right properties, in both
// languages and through a full save and reload. One list pairs each property with its control; the
// round-trip test walks it three times, to type, to compare the database and to compare a reopened
// screen. Each walk works out the expected value again from the position in the list, so all three
// must use the same order. The other tests cover captions, an untouched accept and leaving without
// saving.
std::string Pais(int n, const char* sufijo = "") {
  return "G_PAIS_" + std::string(n < 10 ? "0" : "") + std::to_string(n) + sufijo;
}

// Every bound property with the control that shows it.
struct Enlace {
  // Owns its text because Pais builds the name at run time; the control names are literals and
  // need only a pointer.
  std::string propiedad;
  const char* control;
  std::int32_t indice;
};

// The 14 country rows take ctlSino 0 to 13, with the _DES marks in chk 0 to 13 and the _REV marks
// 14 places further on. For k = 2 that gives G_PAIS_03 in ctlSino(2), its marks in chk(2) and
// chk(16). The remaining properties follow on from ctlSino(14) and chk(28), for 49 entries in all.
std::vector<Enlace> Enlaces() {
  std::vector<Enlace> e;
  for (int k = 0; k < 14; ++k) {
    e.push_back({Pais(k + 1), "ctlSino", k});
    e.push_back({Pais(k + 1, "_DES"), "chk", k});
    e.push_back({Pais(k + 1, "_REV"), "chk", 14 + k});
  }
  e.push_back({"E_BIENES_LIM", "ctlSino", 14});
  e.push_back({"E_BIENES_DES", "chk", 28});
  e.push_back({"E_BIENES_REV", "chk", 29});
  e.push_back({"BIE_IM_ESP_DES", "chk", 30});
  e.push_back({"BIE_IM_ESP_REV", "chk", 31});
  e.push_back({"SUP_LIM_ECUS", "ctlSino", 15});
  e.push_back({"RG_IVA_OPC_SUJ", "ctlSino", 16});
  return e;
}

TEST_F(OperacionesIntra, LoadsCaptionsBoxNumbersAndLeavesTheFixedNumbersAlone) {
  auto datos = Declaracion({});
  for (const char* idioma : {"C", "E"}) {
    SCOPED_TRACE(idioma);
    auto f = Abrir("F_OP_INTR", datos, idioma);
    Mostrar(*f, [&] {
      const bool e = std::string(idioma) == "E";
      EXPECT_EQ(f->caption(), e ? "Erkidego barruko zenbait eragiketa" : "Determinadas operaciones intracomunitarias");
      // The four fixed numbers over each column have no Tag.
      for (std::int32_t i : {0, 11}) {
        EXPECT_EQ(Texto(*f, "lblPartida", i), "150");
        EXPECT_EQ(Texto(*f, "lblPartida", i + 1), "151");
        EXPECT_EQ(Texto(*f, "lblPartida", i + 2), "152");
        EXPECT_EQ(Texto(*f, "lblPartida", i + 3), "153");
      }
      // Listed by label index, not by value, which is why 91 comes before 90.
      const char* numeros[] = {"87", "88", "89", "91", "90", "92", "93"};
      for (std::int32_t i = 0; i < 7; ++i) EXPECT_EQ(Texto(*f, "lblPartida", 4 + i), numeros[i]) << i;
      for (std::int32_t i = 0; i < 17; ++i) {
        std::vector<std::string> titulos;
        for (auto* c : f->control("ctlSino", i)->widget()->findChildren<QCheckBox*>())
          titulos.push_back(plat::fromQ(c->text()));
        EXPECT_EQ(titulos, (e ? std::vector<std::string>{"Bai", "Ez"} : std::vector<std::string>{"Sí", "No"})) << i;
      }
      EXPECT_EQ(Texto(*f, "lblDat", 0), kPersona);
      Foto(*f, std::string("F_OP_INTR-") + idioma);
    });
    EXPECT_EQ(Cajas(), std::vector<std::string>{});
  }
}

TEST_F(OperacionesIntra, AcceptingUntouchedSavesTheDeclarationUnchanged) {
  auto datos = Declaracion({{"G_PAIS_03", "S"}, {"G_PAIS_03_DES", "S"}, {"SUP_LIM_ECUS", "N"}});
  // Taken after the declaration is stored and before the screen opens, so any row the accept
  // alters, adds or removes makes the comparison fail.
  const std::vector<std::string> antes = Filas("SELECT * FROM OPER_INTRA");
  auto f = Abrir("F_OP_INTR", datos);
  Mostrar(*f, [&] { Pulsar(*f, "cmd", 0); });
  EXPECT_TRUE(Grabado(*f));
  EXPECT_FALSE(f->loaded());
  EXPECT_EQ(Filas("SELECT * FROM OPER_INTRA"), antes);
  EXPECT_EQ(Cajas(), std::vector<std::string>{});
}

// Both marks of a row and a mark beside an unanswered tick are refused by
// nothing; each value typed comes back from the database.
TEST_F(OperacionesIntra, EveryBindingRoundTrips) {
  auto datos = Declaracion({});
  const auto enlaces = Enlaces();
  auto f = Abrir("F_OP_INTR", datos);
  const char* respuestas[] = {"S", "N", "_"};
  Mostrar(*f, [&] {
    std::size_t n = 0;
    for (const auto& e : enlaces) {
      auto c = f->control(e.control, e.indice);
      // A mark takes a number through Value and a tick box takes its letter through Text. The
      // position picks the value: G_PAIS_01 at n = 0 gets "S", its two marks at 1 and 2 get 0 and
      // 1, and SUP_LIM_ECUS at 47 gets "_" because 47 % 3 is 2.
      if (std::string(e.control) == "chk") c->let("Value", plat::Variant(static_cast<std::int16_t>(n % 2 == 0 ? 1 : 0)));
      else c->let("Text", plat::Variant(std::string(respuestas[n % 3])));
      ++n;
    }
    Pulsar(*f, "cmd", 0);
  });
  ASSERT_TRUE(Grabado(*f));
  auto d = Releer();
  std::size_t n = 0;
  for (const auto& e : enlaces) {
    SCOPED_TRACE(e.propiedad);
    // Repeats the typing rule from a fresh counter; a mark set to 1 is stored as "S" and one set
    // to 0 as "N".
    const std::string esperado = std::string(e.control) == "chk" ? (n % 2 == 0 ? "S" : "N") : respuestas[n % 3];
    EXPECT_EQ(Valor(d, e.propiedad.c_str()), esperado);
    ++n;
  }
  // Loaded again, the screen shows what was saved.
  auto g = Abrir("F_OP_INTR", datos);
  Mostrar(*g, [&] {
    std::size_t m = 0;
    for (const auto& e : enlaces) {
      SCOPED_TRACE(e.propiedad);
      if (std::string(e.control) == "chk") {
        EXPECT_EQ(Marcado(*g, e.indice), m % 2 == 0);
      } else {
        EXPECT_EQ(Texto(*g, e.control, e.indice), respuestas[m % 3]);
      }
      ++m;
    }
  });
}

TEST_F(OperacionesIntra, CancelAndCloseBoxSaveNothing) {
  auto datos = Declaracion({});
  for (bool cierre : {false, true}) {
    SCOPED_TRACE(cierre ? "close box" : "Cancelar");
    auto f = Abrir("F_OP_INTR", datos);
    Mostrar(*f, [&] {
      // chk(0) is bound to G_PAIS_01_DES, which a new declaration stores as "N", so a tick that
      // got saved would read back as "S".
      f->control("chk", 0)->let("Value", plat::Variant(std::int16_t{1}));
      if (!cierre) Pulsar(*f, "cmd", 1);
    });
    EXPECT_FALSE(Grabado(*f));
    EXPECT_EQ(Valor(Releer(), "G_PAIS_01_DES"), "N");
  }
}

}  // namespace
}  // namespace pan_test
