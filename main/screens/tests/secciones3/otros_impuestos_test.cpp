// The other-taxes screen: the excise boxes by the activity heading, the
// economic-activities tax preset by the heading and the territory mark.
#include "forms/forms.h"
#include "secciones3_fixture.h"

namespace pan_test {
namespace {

// Runs the screen F_OTR_IMP against stored declarations and checks what it shows, what it lets the
// user change and what it saves. Each table row supplies a heading, a territory mark and a stored
// answer; the parameterised test loads them, reads the controls while the screen is up, accepts,
// then rereads the database. Two more tests cover Enter and leaving without accepting. A name's
// position here is also its ctlSino index, so the list must keep the order of the controls.
constexpr const char* kCasillas[] = {"OI_ALCBD", "OI_IC", "OI_OTRO", "OI_PRIM_SEG", "OI_IAE"};

struct Caso {
  const char* nombre;
  const char* codigo;
  const char* descripcion;
  const char* qrn;
  // "_" is an unanswered box, and the mark presets only that: with MARCA_QRN "S" a stored "_"
  // turns into "S" in SinEpigrafe, while a stored "N" stays "N" in QRNGuardaLaRespuestaN.
  const char* iaeGrabado;
  const char* abiertas;  // the four excise boxes: "1" open (keeps "S"), "0" disabled with "N"
  // Seccion4 drops a stored "S" to "_" and closes the box. Heading 490000 does the same without a
  // description; with one the box stays open and is preset.
  const char* iae;       // shown and saved
  bool iaeAbierto;
};

// Every excise box starts "S", so a disabled one shows the "N" it received.
const Caso kCasos[] = {
    {"SinEpigrafe", "", "", "S", "_", "0000", "S", true},
    {"SinEpigrafeSinQRN", "", "", "N", "N", "0000", "N", true},
    {"Alcohol1424", "142400", "DESTILERIAS", "_", "_", "1000", "_", true},
    {"Cerveza1427", "142700", "CERVEZA", "_", "_", "0100", "_", true},
    {"Otros112", "112000", "REFINO", "_", "_", "0010", "_", true},
    {"Tres16121", "161210", "MAYORISTA", "_", "_", "1110", "_", true},
    {"Primas1821", "182100", "SEGUROS", "_", "_", "0001", "_", true},
    {"Seccion4", "411000", "PROFESIONAL", "S", "S", "0000", "_", false},
    {"Seccion4SinQRN", "411000", "PROFESIONAL", "N", "N", "0000", "_", false},
    {"Epigrafe490000SinDescripcion", "490000", "", "S", "S", "0000", "_", false},
    {"Epigrafe490000ConDescripcion", "490000", "OTRA PROFESION", "S", "_", "0000", "S", true},
    {"QRNGuardaLaRespuestaN", "161210", "MAYORISTA", "S", "N", "1110", "N", true},
    {"QRNGuardaLaRespuestaS", "161210", "MAYORISTA", "S", "S", "1110", "S", true},
    {"QRNNoGuardaLoGrabado", "182100", "SEGUROS", "N", "S", "0001", "S", true},
};

// Secciones3 already brings the gtest base class, so only the parameter interface is added;
// TestWithParam would bring that base in twice.
class OtrosImpuestos : public Secciones3, public ::testing::WithParamInterface<Caso> {};

TEST_P(OtrosImpuestos, HeadingAndTerritoryMarkSetTheBoxes) {
  const Caso& c = GetParam();
  auto datos = Declaracion({{"EPI_COD", c.codigo},
                            {"EPI_DES", c.descripcion},
                            {"MARCA_QRN", c.qrn},
                            {"OI_ALCBD", "S"},
                            {"OI_IC", "S"},
                            {"OI_OTRO", "S"},
                            {"OI_PRIM_SEG", "S"},
                            {"OI_IAE", c.iaeGrabado}});
  auto f = Abrir("F_OTR_IMP", datos);
  Mostrar(*f, [&] {
    for (std::int32_t i = 0; i < 4; ++i) {
      SCOPED_TRACE(kCasillas[i]);
      const bool abierta = c.abiertas[i] == '1';
      EXPECT_EQ(Habilitado(*f, "ctlSino", i), abierta);
      EXPECT_EQ(Texto(*f, "ctlSino", i), abierta ? "S" : "N");
    }
    EXPECT_EQ(Texto(*f, "ctlSino", 4), c.iae);
    EXPECT_EQ(Habilitado(*f, "ctlSino", 4), c.iaeAbierto);
    Pulsar(*f, "cmd", 0);
  });
  // Stops here if the accept saved nothing, since the values reread below would then be the ones
  // stored beforehand.
  ASSERT_TRUE(Grabado(*f));
  EXPECT_EQ(Cajas(), std::vector<std::string>{});
  auto d = Releer();
  for (std::int32_t i = 0; i < 4; ++i) EXPECT_EQ(Valor(d, kCasillas[i]), c.abiertas[i] == '1' ? "S" : "N") << i;
  EXPECT_EQ(Valor(d, "OI_IAE"), c.iae);
}

// gtest needs these names to be unique and made of letters, digits or underscores, so a new row's
// nombre must be too.
INSTANTIATE_TEST_SUITE_P(Epigrafes, OtrosImpuestos, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

using OtrosImpuestosPantalla = Secciones3;

TEST_F(OtrosImpuestosPantalla, EnterMovesTheFocusAndNeverAccepts) {
  auto datos = Declaracion({{"EPI_COD", "161210"}, {"EPI_DES", "MAYORISTA"}});
  auto f = Abrir("F_OTR_IMP", datos);
  Mostrar(*f, [&] {
    Enfocar(*f, "cmd", 0);
    Intro(*f);
    EXPECT_EQ(Foco(*f), "cmd(1)");
    EXPECT_TRUE(f->loaded());
    EXPECT_FALSE(f->window()->windowIcon().isNull());
    for (std::int32_t i = 0; i < 5; ++i) EXPECT_EQ(Texto(*f, "lblPartida", i), std::to_string(70 + i)) << i;
  });
  EXPECT_FALSE(Grabado(*f));
}

TEST_F(OtrosImpuestosPantalla, CancelAndCloseBoxSaveNothing) {
  auto datos = Declaracion({{"EPI_COD", "161210"}, {"EPI_DES", "MAYORISTA"}, {"OI_ALCBD", "N"}});
  for (bool cierre : {false, true}) {
    SCOPED_TRACE(cierre ? "close box" : "Cancelar");
    auto f = Abrir("F_OTR_IMP", datos);
    Mostrar(*f, [&] {
      // Heading 161210 leaves this box open. It is stored as "N", so an edit to "S" that reached
      // the database would show in the reread.
      f->control("ctlSino", 0)->let("Text", plat::Variant(std::string("S")));
      if (!cierre) Pulsar(*f, "cmd", 1);
    });
    EXPECT_FALSE(Grabado(*f));
    EXPECT_EQ(Valor(Releer(), "OI_ALCBD"), "N");
  }
}

}  // namespace
}  // namespace pan_test
