// The income-tax and company-tax screens over stored declarations, opened as
// the summary opens them.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPixmap>
#include <filesystem>
#include <optional>

#include "platform/box.h"
#include "platform/qt.h"
#include "secciones1_fixture.h"

namespace pan_test {
namespace {

using plat::BoxAnswer;

// Province of the declarants that must count as inside the territory. The natural person in
// PermanentEstablishmentOptionByDeclarant is built without it.
constexpr const char* kDentro = "ARREKA";

// A natural person in the territory starting an activity: the income-tax
// section applies, so the relation tables act on its boxes.
class Irpf : public Secciones {
 protected:
  // The values come by copy so that INI_DEC can be added to whatever the test asks for; without
  // arguments the declaration carries INI_DEC alone.
  DatosDeclaracion Persona(std::vector<std::pair<std::string, std::string>> p_Valores = {}) {
    p_Valores.emplace_back("INI_DEC", "S");
    return Declaracion("12345678Z", {{"PRO", kDentro}}, p_Valores);
  }
};
class Sociedades : public Secciones {};

// Title and text of the first recorded box as "title|text", or an empty string when there was
// none, so it can be used in a failure message whatever happened.
std::string PrimeraCaja() {
  auto c = plat::boxRecorder().boxes();
  return c.empty() ? "" : c.front().title.value_or("") + "|" + c.front().text;
}

// The expected text comes from the program's own error list, so a reworded message does not break
// the tests. Code 12, for instance, is looked up under "K_12".
std::string Error(int p_intCodigo) {
  auto e = gcolListas->ItemAs<plat::Collection>("ERRORES")->ItemAs<plat::Collection>("K_" + std::to_string(p_intCodigo));
  return plat::CStr(e->Item("DES_CAS"));
}

// A tick box answered: 0 "Sí", 1 "No" (its Click comes as from the user's).
void Marcar(FormularioSeccion& f, std::int32_t i, int mitad) {
  f.control("ctlSino", i)->let("Text", plat::Variant(std::string(mitad == 0 ? "S" : "N")));
  // Runs the events the change left pending, so that the rules have acted before the test looks at
  // other controls.
  QCoreApplication::processEvents();
}

TEST_F(Irpf, LoadShowsTicksNumbersAndValues) {
  for (const char* idioma : {"C", "E"}) {
    SCOPED_TRACE(idioma);
    auto datos = Persona({{"IRPF_EDMS_REV", "S"}, {"IRPF_OBL_PF", "N"}, {"EPI_PAN", "659110"}});
    Abrir("F_IRPF", datos, idioma, [&](FormularioSeccion& f) {
      EXPECT_EQ(f.caption(), std::string(idioma) == "E" ? "PFEZ" : "IRPF");
      // Pairs of control index and printed number. The indexes do not follow the numbers:
      // lblPartida(4) shows 28 and lblPartida(3) shows 29.
      for (auto [i, n] : {std::pair{0, "25"}, {4, "28"}, {3, "29"}, {6, "31"}, {13, "32"}, {12, "33"}, {14, "34"}})
        EXPECT_EQ(Texto(f, "lblPartida", i), n) << i;
      EXPECT_TRUE(Marcado(f, 1));
      EXPECT_EQ(Texto(f, "ctlSino", 3), "N");
      // A question not answered yet reads "_", which is neither "S" nor "N".
      EXPECT_EQ(Texto(f, "ctlSino", 0), "_");
      EXPECT_EQ(Texto(f, "lblDat", 3), "659110");
      std::vector<std::string> titulos;
      for (auto* c : f.control("ctlSino", 0)->widget()->findChildren<QCheckBox*>())
        titulos.push_back(plat::fromQ(c->text()));
      EXPECT_EQ(titulos, (std::string(idioma) == "E" ? std::vector<std::string>{"Bai", "Ez"}
                                                      : std::vector<std::string>{"Sí", "No"}));
    });
    // Loading and closing must leave the declaration's value as it was.
    EXPECT_EQ(Dec(datos, "IRPF_EDMS_REV"), "S");
    EXPECT_TRUE(Cajas().empty()) << Cajas().front();
  }
}

// The relation tables are the screen's only rules: an option excludes the
// other method and the other ways of determining the income, and makes its
// own way obligatory; unticking it opens them again.
TEST_F(Irpf, AnIncompatibilityAndItsUndoing) {
  auto datos = Persona();
  Abrir("F_IRPF", datos, "C", [&](FormularioSeccion& f) {
    // The first click ticks the option and the second, further down, unticks it; both go through
    // the same handler as a user's click.
    Clic(f, "chk", 0);
    for (std::int32_t i : {1, 2, 3}) {
      EXPECT_FALSE(Habilitado(f, "chk", i)) << i;
      EXPECT_FALSE(Marcado(f, i)) << i;
    }
    EXPECT_FALSE(Habilitado(f, "ctlSino", 0));
    EXPECT_FALSE(Habilitado(f, "ctlSino", 2));
    // The rules write to the declaration while the screen is still open: what they exclude becomes
    // "N" at once, without waiting for Aceptar.
    EXPECT_EQ(Dec(datos, "IRPF_RN_EDN"), "N");
    EXPECT_EQ(Dec(datos, "IRPF_RN_EOBJ"), "N");
    EXPECT_EQ(Texto(f, "ctlSino", 1), "S");
    Clic(f, "chk", 0);
    for (std::int32_t i : {1, 2}) EXPECT_TRUE(Habilitado(f, "chk", i)) << i;
    // The way it made obligatory still excludes the other method until answered No.
    EXPECT_FALSE(Habilitado(f, "chk", 3));
    Marcar(f, 1, 1);
    EXPECT_TRUE(Habilitado(f, "chk", 3));
    EXPECT_TRUE(Habilitado(f, "ctlSino", 0));
    EXPECT_TRUE(Habilitado(f, "ctlSino", 2));
  });
}

// A refused accept stops at the error box. A complete one asks first: the test answers No, checks
// that nothing was written and the screen is open, then accepts again and answers Yes.
TEST_F(Irpf, AcceptValidatesAsksAndSaves) {
  struct Caso {
    const char* nombre;
    std::vector<std::int32_t> marcas;  // chk clicked
    int obligado;                      // ctlSino(3) half ticked, -1 none
    int error;                         // 0: passes to the question
  };
  // The first case answers ctlSino(3) but picks no method, giving error 12. The second picks
  // chk(0) and leaves ctlSino(3) unanswered, giving 45. The third does both and reaches the
  // question.
  const Caso casos[] = {
      {"no method", {}, 1, 12},
      {"natural person without the instalment answer", {0}, -1, 45},
      {"complete", {0}, 1, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto datos = Persona();
    const bool grabado = Abrir("F_IRPF", datos, "C", [&](FormularioSeccion& f) {
      for (std::int32_t i : c.marcas) Clic(f, "chk", i);
      if (c.obligado >= 0) Marcar(f, 3, c.obligado);
      // Focus starts away from the button, so finding it on cmd(0) later shows that pressing took
      // it there and the refusal did not send it to a field.
      Enfocar(f, "chk", 5);
      // Drops boxes shown while filling in, so that front() below is the one this accept brought
      // up.
      boxes().clear();
      boxes().answers({BoxAnswer::No, BoxAnswer::Yes});
      Pulsar(f, "cmd", 0);
      EXPECT_TRUE(f.loaded());
      EXPECT_EQ(Foco(f), "cmd(0)");  // the errors name no field
      if (c.error) {
        EXPECT_EQ(boxes().boxes().front().title.value_or(""), "Harreldun");
        EXPECT_NE(boxes().boxes().front().text.find(Error(c.error)), std::string::npos) << PrimeraCaja();
        // Leaves the lambda with the screen still open; Abrir must then report that nothing was
        // saved.
        return;
      }
      EXPECT_EQ(PrimeraCaja(), "IRPF|" + ObtenerMensaje("PAN", 27, "C"));
      // The row exists since the declaration was stored, so a refused question shows as an empty
      // column and not as a missing row.
      EXPECT_EQ(Filas("SELECT IRPF_EDMS_OPC FROM DATOS_DEC"), std::vector<std::string>{""});
      Pulsar(f, "cmd", 0);
      EXPECT_FALSE(f.loaded());
    });
    EXPECT_EQ(grabado, c.error == 0);
    if (grabado) {
      // The test itself answered only chk(0) and ctlSino(3). The "S" in IRPF_RN_EDS and the "N" in
      // IRPF_RN_EDN were put there by the relation tables.
      EXPECT_EQ(Filas("SELECT IRPF_EDMS_OPC, IRPF_RN_EDS, IRPF_RN_EDN, IRPF_OBL_PF FROM DATOS_DEC"),
                std::vector<std::string>{"S|S|N|N"});
      // Read into a new collection, so the reopened screen shows what the database holds and not
      // the values left in memory by the first one.
      DatosDeclaracion leidos = plat::Collection::create();
      ValoresObjeto declarante = Objeto(datos, "DECLARANTE");
      ASSERT_TRUE(clsDeclaracion().booBAS_MEM(leidos, declarante, "DECL 2003"));
      Abrir("F_IRPF", leidos, "C", [&](FormularioSeccion& f) {
        EXPECT_TRUE(Marcado(f, 0));
        EXPECT_EQ(Texto(f, "ctlSino", 1), "S");
        EXPECT_EQ(Texto(f, "ctlSino", 3), "N");
      });
    }
  }
}

// The summary answers by member name: locked when income tax counts as
// saved and nothing earlier is pending, editable otherwise.
TEST_F(Irpf, OrderGuardLocksTheSavedSection) {
  // Causes, activity, other census data and income tax each pass their check.
  const std::vector<std::pair<std::string, std::string>> completa = {
      {"IRPF_EDMS_OPC", "S"}, {"IRPF_OBL_PF", "N"}, {"INI_FECHA", "01/02/2003"}, {"EPI_COD", "659110"}};
  struct Caso {
    const char* nombre;
    std::vector<std::pair<std::string, std::string>> valores;
    std::optional<std::vector<int>> grabados;  // none: as the summary marked them while loading
    bool bloqueada;
  };
  // The lists hold the sections marked as saved. The first two cases differ only in 2, the income
  // tax, and that alone decides the lock. An empty list means that none is saved, unlike
  // std::nullopt, which leaves the marking to the summary.
  const std::vector<Caso> casos = {
      {"income tax saved, nothing earlier pending", {{"IRPF_EDMS_OPC", "S"}}, std::vector<int>{0, 1, 13, 2}, true},
      {"income tax first pending", {{"IRPF_EDMS_OPC", "S"}}, std::vector<int>{0, 1, 13}, false},
      {"an earlier section pending", {{"IRPF_EDMS_OPC", "S"}}, std::vector<int>{}, false},
      {"every section passing its check when the summary opened", completa, std::nullopt, true},
      {"the activity missing when the summary opened",
       {{"IRPF_EDMS_OPC", "S"}, {"IRPF_OBL_PF", "N"}, {"INI_FECHA", "01/02/2003"}}, std::nullopt, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto datos = Persona(c.valores);
    // Either way the marks must be in place before the screen opens, since it asks the summary for
    // them.
    if (c.grabados) Grabados(*c.grabados);
    else AbrirResumen(datos);
    Abrir("F_IRPF", datos, "C", [&](FormularioSeccion& f) {
      EXPECT_EQ(Habilitado(f, "fra", 1), !c.bloqueada);
      EXPECT_EQ(Habilitado(f, "cmd", 0), !c.bloqueada);
      EXPECT_TRUE(Marcado(f, 0));
      // Cancel has to work on a locked screen too, or the user could not leave it by its buttons.
      Pulsar(f, "cmd", 1);
      EXPECT_FALSE(f.loaded());
    });
    EXPECT_TRUE(Cajas().empty()) << Cajas().front();
  }
}

// The click changes the declaration straight away, so cancelling has to put the old value back:
// IRPF_EOBJ_OPC ends empty again, not "N".
TEST_F(Irpf, CancelDropsTheChanges) {
  auto datos = Persona();
  const bool grabado = Abrir("F_IRPF", datos, "C", [&](FormularioSeccion& f) {
    Clic(f, "chk", 3);
    Pulsar(f, "cmd", 1);
  });
  EXPECT_FALSE(grabado);
  EXPECT_TRUE(ultima->get("DatosGrabados").isEmpty());
  EXPECT_EQ(Dec(datos, "IRPF_EOBJ_OPC"), "");
}

// The permanent-establishment option opens for a non-resident entity only,
// at load and after every click; closed, it keeps its value.
TEST_F(Sociedades, PermanentEstablishmentOptionByDeclarant) {
  struct Caso {
    const char* nombre;
    const char* nif;
    std::vector<std::pair<std::string, std::string>> declarante;
    bool abierta;
  };
  const Caso casos[] = {
      {"non-resident entity asking its NIF", "SOLI00001", {{"PRO", kDentro}, {"SOL_NIF_TIPO", "N"}}, true},
      {"resident company", "B95000006", {{"PRO", kDentro}}, false},
      {"natural person", "12345678Z", {}, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Each case stores "S" in the option, so a closed control that still shows "S" proves that
    // closing it does not reset the value.
    auto datos = Declaracion(c.nif, c.declarante, {{"SOC_RG_EP", "S"}});
    Abrir("F_SOC", datos, "C", [&](FormularioSeccion& f) {
      EXPECT_EQ(Habilitado(f, "ctlSino", 3), c.abierta);
      // An answer to another question runs the rules again; the option must come out of it as open
      // or closed as it was at load.
      Marcar(f, 0, 1);
      EXPECT_EQ(Habilitado(f, "ctlSino", 3), c.abierta);
      EXPECT_EQ(Texto(f, "ctlSino", 3), "S");
      EXPECT_EQ(Dec(datos, "SOC_RG_EP"), "S");
    });
    EXPECT_TRUE(Cajas().empty()) << Cajas().front();
  }
}

TEST_F(Sociedades, AcceptRefusesAResidentCompanyNeitherExemptNorObliged) {
  struct Caso {
    const char* nombre;
    std::vector<std::pair<std::string, std::string>> causas;
    int exenta;  // ctlSino(0) half ticked, -1 none
    int error;
  };
  // Either cause alone is refused with its own error. The last case has both and still passes,
  // because ctlSino(0) answered "S" makes the company exempt.
  const Caso casos[] = {
      {"asking a NIF", {{"SOL_NIF", "S"}}, -1, 32},
      {"acquisition before the start", {{"INI_ADQ_BIE", "S"}}, -1, 59},
      {"exempt", {{"SOL_NIF", "S"}, {"INI_ADQ_BIE", "S"}}, 0, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto datos = Declaracion("B95000006", {{"PRO", kDentro}}, c.causas);
    const bool grabado = Abrir("F_SOC", datos, "C", [&](FormularioSeccion& f) {
      if (c.exenta >= 0) Marcar(f, 0, c.exenta);
      Pulsar(f, "cmd", 0);
      // With no error expected, that single press has already saved and closed the screen, so the
      // checks for an open one do not apply.
      if (!c.error) return;
      EXPECT_TRUE(f.loaded());
      EXPECT_EQ(Foco(f), "cmd(0)");
      EXPECT_EQ(boxes().boxes().front().title.value_or(""), "Harreldun");
      EXPECT_NE(boxes().boxes().front().text.find(Error(c.error)), std::string::npos) << PrimeraCaja();
    });
    EXPECT_EQ(grabado, c.error == 0);
    if (grabado) {
      EXPECT_TRUE(boxes().boxes().empty()) << PrimeraCaja();  // no question before saving
      // This answer is stored in DATOS_DEC_BIS, while the income-tax ones above are read from
      // DATOS_DEC.
      EXPECT_EQ(Filas("SELECT SOC_ENT_EXN FROM DATOS_DEC_BIS"), std::vector<std::string>{"S"});
    }
    // Recorded boxes outlive the screen: without this the exempt case would find the refusals of
    // the cases before it and fail its check for no boxes.
    boxes().clear();
  }
}

TEST_F(Sociedades, CloseBoxDropsTheChanges) {
  auto datos = Declaracion("B95000006", {{"PRO", kDentro}});
  const bool grabado = Abrir("F_SOC", datos, "C", [&](FormularioSeccion& f) {
    Marcar(f, 1, 0);
    // The answer is already in the declaration before the window closes, so the "_" checked at the
    // end is a value restored and not one never changed.
    EXPECT_EQ(Valor(Objeto(datos, "DECLARACION"), "SOC_OBL_DEC"), "S");
    // Closes the window itself instead of pressing cmd(1); the outcome must be the same as a
    // cancel.
    f.window()->close();
  });
  EXPECT_FALSE(grabado);
  EXPECT_EQ(Dec(datos, "SOC_OBL_DEC"), "_");
}

// Each screen loaded in both languages, kept as a picture under the build
// folder's test/artefacts/screens/.
struct Dibujo {
  // The unnamed namespace keeps this type and kDibujos apart from those of the same name in
  // dibujo_test.cpp.
  const char* formulario;
  const char* idioma;
};

class DibujosSecciones1 : public Secciones, public ::testing::WithParamInterface<Dibujo> {};

TEST_P(DibujosSecciones1, LoadedScreenIsKeptAsAPicture) {
  const Dibujo& d = GetParam();
  // One declaration serves the three screens: a company's, with an activity and INI_DEC set.
  auto datos = Declaracion("B95000006", {{"PRO", kDentro}},
                           {{"EPI_PAN", "659110"}, {"EPI_DES", "Comercio al por menor"}, {"INI_DEC", "S"}});
  Abrir(d.formulario, datos, d.idioma, [&](FormularioSeccion& f) {
    QPixmap foto = f.window()->grab();
    ASSERT_FALSE(foto.isNull());
    auto carpeta = std::filesystem::path(ORVANE_TEST_PROGRAM_DIR).parent_path() / "test" / "artefacts" / "screens";
    std::filesystem::create_directories(carpeta);
    // These pictures share a folder with those of dibujo_test.cpp, so a screen listed in both
    // would overwrite its own picture.
    auto fichero = carpeta / (std::string(d.formulario) + "-" + d.idioma + ".png");
    EXPECT_TRUE(foto.save(QString::fromStdString(fichero.string()), "PNG"));
  });
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
}

const Dibujo kDibujos[] = {{"F_CAUSA", "C"}, {"F_CAUSA", "E"}, {"F_IRPF", "C"},
                           {"F_IRPF", "E"},  {"F_SOC", "C"},   {"F_SOC", "E"}};

INSTANTIATE_TEST_SUITE_P(Secciones1, DibujosSecciones1, ::testing::ValuesIn(kDibujos),
                         [](const ::testing::TestParamInfo<Dibujo>& i) {
                           return std::string(i.param.formulario) + "_" + i.param.idioma;
                         });

}  // namespace
}  // namespace pan_test
