// The causes screen over stored declarations, opened as the summary opens
// it: its marks and dates, its questions, its rules by declarant, its
// acceptance and its order guard.
#include <gtest/gtest.h>

#include <optional>

#include "platform/box.h"
#include "secciones1_fixture.h"

namespace pan_test {
namespace {

using plat::BoxAnswer;
using plat::Variant;

constexpr const char* kDentro = "ARREKA";  // a fiscal domicile in the territory

class Causas : public Secciones {
 protected:
  // A legal person with its domicile in the territory, whose marks are all open.
  DatosDeclaracion Sociedad(const std::vector<std::pair<std::string, std::string>>& p_Valores = {}) {
    return Declaracion("B95000006", {{"PRO", kDentro}}, p_Valores);
  }
  // Finds the text of an error by its code, so 37 is looked up as K_37. It reads DES_CAS whatever
  // the language, which suits the refusal test because that one opens the screen in "C".
  static std::string Error(int p_intCodigo) {
    auto e = gcolListas->ItemAs<plat::Collection>("ERRORES")->ItemAs<plat::Collection>("K_" + std::to_string(p_intCodigo));
    return plat::CStr(e->Item("DES_CAS"));
  }
};

TEST_F(Causas, LoadShowsCaptionsNumbersAndValuesInBothLanguages) {
  for (const char* idioma : {"C", "E"}) {
    SCOPED_TRACE(idioma);
    // The two ticked causes sit at opposite ends of the list, chk(0) and chk(12), and the date is
    // stored with slashes to show that the screen displays it with dashes.
    auto datos = Sociedad({{"INI_DEC", "S"}, {"INI_FECHA", "01/02/2003"}, {"SOL_OTROS_MOT", "S"}});
    Abrir("F_CAUSA", datos, idioma, [&](FormularioSeccion& f) {
      EXPECT_EQ(f.caption(), std::string(idioma) == "E" ? "Aurkezteko arrazoia" : "Causa de presentación");
      // The printed number is one more than the control index: index 0 shows 1 and index 12 shows
      // 13.
      EXPECT_EQ(Texto(f, "lblPartida", 0), "1");
      EXPECT_EQ(Texto(f, "lblPartida", 12), "13");
      EXPECT_EQ(Texto(f, "lblDat", 0), "B95000006");
      EXPECT_EQ(Texto(f, "lblDat", 2), "DECL 2003");
      for (const auto& c : f.controls()) {
        // Controls without a Caption are skipped and an empty caption passes; only a trailing
        // underscore or a lone # fails. The message names the control and its index, since the
        // loop runs over the whole form.
        if (!c->canGet("Caption")) continue;
        const std::string t = plat::CStr(c->get("Caption"));
        EXPECT_FALSE(!t.empty() && (t.back() == '_' || t == "#")) << c->name() << c->index() << " " << t;
      }
      EXPECT_TRUE(Marcado(f, 0));
      EXPECT_TRUE(Marcado(f, 12));
      EXPECT_EQ(Texto(f, "txt", 1), "01-02-2003");
      // A ticked mark's date opens with it; the others stay closed.
      EXPECT_TRUE(Habilitado(f, "txt", 1));
      // Boxes 2, 3 and 4 belong to the modification and cessation marks, and neither kind is
      // ticked in this declaration.
      for (std::int32_t i : {2, 3, 4}) EXPECT_FALSE(Habilitado(f, "txt", i)) << i;
    });
    // What MEM_PAN wrote while loading never went back through the rules.
    EXPECT_EQ(Dec(datos, "INI_DEC"), "S");
    EXPECT_EQ(Dec(datos, "SOL_OTROS_MOT"), "S");
    EXPECT_TRUE(Cajas().empty()) << Cajas().front();
  }
}

// The screen's view ticks a tick box by program as an option: 1 or 0, never
// the -1 of True, which a tick box refuses.
TEST_F(Causas, TheViewTicksATickBoxByProgram) {
  auto datos = Sociedad({});
  Abrir("F_CAUSA", datos, "C", [&](FormularioSeccion& f) {
    // Going through the interface makes these the same calls a presenter makes on its view.
    VistaPantalla& vista = f;
    vista.Valor("chk", 12, true);
    EXPECT_TRUE(vista.Valor("chk", 12));
    // The raw control value is read as well, because the bool returned by the view cannot tell 1
    // from another non-zero value.
    EXPECT_EQ(plat::CLng(f.control("chk", 12)->get("Value")), 1);
    vista.Valor("chk", 12, false);
    EXPECT_FALSE(vista.Valor("chk", 12));
  });
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
}

// The enabling rules by declarant, after the load and a click that runs them.
TEST_F(Causas, RulesFollowTheDeclarant) {
  struct Caso {
    const char* nombre;
    const char* nif;
    std::vector<std::pair<std::string, std::string>> declarante;
    const char* solNif;       // SOL_NIF afterwards
    bool solNifAbierta;
    bool solicitudesAbiertas; // SOL_EXTR_NUE_TARJ, SOL_MOD_RZ_FJ_DS, SOL_OTROS_MOT
    bool adquisicionAbierta;  // INI_ADQ_BIE
    bool cuotasAbiertas;      // MOD_PART_CUOTAS
    const char* ricRact;
  };
  // The rows are best read in pairs. The company with its NIF has chk(9) closed and chk(10) to
  // chk(12) open; the company asking for its NIF has exactly the reverse, with SOL_NIF forced to
  // S. The joint venture also asks for one, but its row gives no PRO: SOL_NIF stays N, and of the
  // marks checked only chk(6) is open.
  const Caso casos[] = {
      {"natural person", "12345678Z", {{"PRO", kDentro}}, "N", false, false, true, false, "_"},
      {"company with its NIF", "B95000006", {{"PRO", kDentro}}, "N", false, true, true, false, "_"},
      {"company asking its NIF", "SOLI00001", {{"PRO", kDentro}, {"SOL_NIF_TIPO", "A"}}, "S", true, false, true,
       false, "S"},
      {"community of property asking its NIF", "SOLI00002", {{"PRO", kDentro}, {"SOL_NIF_TIPO", "E"}}, "S", true,
       false, true, true, "_"},
      {"joint venture asking its NIF outside", "SOLI00003",
       {{"SOL_NIF_TIPO", "G"}, {"SOL_NIF_SUBTIPO", "U"}}, "N", false, false, false, true, "S"},
      {"civil company with its NIF", "G12345674", {{"PRO", kDentro}, {"TIPO_G", "C"}}, "N", false, true, true, true,
       "_"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto datos = Declaracion(c.nif, c.declarante);
    Abrir("F_CAUSA", datos, "C", [&](FormularioSeccion& f) {
      // Two clicks run the rules and, where chk(12) is open, leave the mark as it was, so the
      // values checked below come from the rules and not from the click.
      Clic(f, "chk", 12);
      Clic(f, "chk", 12);
      EXPECT_EQ(Dec(datos, "SOL_NIF"), c.solNif);
      EXPECT_EQ(Marcado(f, 9), std::string(c.solNif) == "S");
      EXPECT_EQ(Habilitado(f, "chk", 9), c.solNifAbierta);
      for (std::int32_t i : {10, 11, 12}) EXPECT_EQ(Habilitado(f, "chk", i), c.solicitudesAbiertas) << i;
      EXPECT_EQ(Habilitado(f, "chk", 1), c.adquisicionAbierta);
      EXPECT_EQ(Habilitado(f, "chk", 6), c.cuotasAbiertas);
      // Closing the mark is not enough: its value must also be N, or a disabled mark could still
      // carry an S into the saved declaration. Where the mark is open its value is left unchecked.
      if (!c.cuotasAbiertas) {
        EXPECT_EQ(Dec(datos, "MOD_PART_CUOTAS"), "N");
      }
      EXPECT_EQ(Dec(datos, "RIC_RACT"), c.ricRact);
      // A requested NIF cannot be unticked: the rules tick it again at once.
      if (c.solNifAbierta) {
        Clic(f, "chk", 9);
        EXPECT_TRUE(Marcado(f, 9));
      }
    });
    boxes().clear();
  }
}

TEST_F(Causas, MarksOpenAndClearTheirDates) {
  auto datos = Sociedad();
  Abrir("F_CAUSA", datos, "C", [&](FormularioSeccion& f) {
    Clic(f, "chk", 0);
    EXPECT_TRUE(Habilitado(f, "txt", 1));
    EXPECT_EQ(Foco(f), "txt(1)");
    Escribir(f, 1, "01/03/2003");
    // Unticking must empty the date as well as close it, otherwise a date without its cause would
    // stay in the declaration.
    Clic(f, "chk", 0);
    EXPECT_EQ(Texto(f, "txt", 1), "");
    EXPECT_FALSE(Habilitado(f, "txt", 1));
    // One modification date for all six marks.
    Clic(f, "chk", 3);
    Clic(f, "chk", 4);
    Escribir(f, 2, "01/04/2003");
    // chk(4) is still ticked here, so the shared date has to survive; it goes only when the last
    // of the ticked marks is removed. The text typed as 01/04/2003 now reads 01-04-2003.
    Clic(f, "chk", 3);
    EXPECT_EQ(Texto(f, "txt", 2), "01-04-2003");
    EXPECT_TRUE(Habilitado(f, "txt", 2));
    Clic(f, "chk", 4);
    EXPECT_EQ(Texto(f, "txt", 2), "");
    EXPECT_FALSE(Habilitado(f, "txt", 2));
    // Cessation opens its date and its cause, and clears both.
    Clic(f, "chk", 8);
    EXPECT_TRUE(Habilitado(f, "txt", 3));
    EXPECT_TRUE(Habilitado(f, "txt", 4));
    // Cessation opens two boxes, and the focus goes to the date, not to the cause.
    EXPECT_EQ(Foco(f), "txt(3)");
    Escribir(f, 4, "JUBILACION");
    Clic(f, "chk", 8);
    EXPECT_EQ(Texto(f, "txt", 4), "");
    EXPECT_FALSE(Habilitado(f, "txt", 3));
    EXPECT_FALSE(Habilitado(f, "txt", 4));
  });
}

TEST_F(Causas, FiscalDomicileAsksToMarkTheModification) {
  for (BoxAnswer respuesta : {BoxAnswer::Yes, BoxAnswer::No}) {
    SCOPED_TRACE(plat::answerName(respuesta));
    auto datos = Sociedad();
    Abrir("F_CAUSA", datos, "C", [&](FormularioSeccion& f) {
      // The answer is queued before the click, because the question is put and answered while the
      // click is still being handled.
      boxes().answer(respuesta);
      Clic(f, "chk", 5);
      ASSERT_EQ(boxes().boxes().size(), 1u) << Cajas().back();
      const auto caja = boxes().boxes().front();
      EXPECT_EQ(caja.title.value_or(""), "Traslado de domicilio");
      EXPECT_EQ(caja.text, ObtenerMensaje("PAN", 21, "C"));
      EXPECT_EQ(caja.style.value_or(0), plat::style::kYesNo | plat::style::kQuestion);
      EXPECT_TRUE(Marcado(f, 5));
      // Yes also ticks chk(2), while No leaves it alone. The date in txt(2) opens in both cases,
      // since chk(5) is itself one of the marks that share it.
      EXPECT_EQ(Marcado(f, 2), respuesta == BoxAnswer::Yes);
      EXPECT_TRUE(Habilitado(f, "txt", 2));
      // Unticking asks nothing.
      Clic(f, "chk", 5);
      EXPECT_EQ(boxes().boxes().size(), 1u);
    });
    boxes().clear();
  }
}

// MARCA_DOM_SOC follows the user's answers: a No, also the one given while
// loading, and unticking the request write "N"; untouched, the mark stays
// as stored.
TEST_F(Causas, SocialDomicileMarkFollowsTheAnswers) {
  struct Caso {
    const char* nombre;
    const char* solicitud;  // SOL_MOD_RZ_FJ_DS stored
    const char* marca;      // MARCA_DOM_SOC stored
    std::vector<BoxAnswer> respuestas;
    std::vector<std::int32_t> clics;  // on chk(11) once loaded
    std::size_t preguntas;
    const char* resultado;
  };
  // In the last row the first click ticks chk(11) and the Yes gives S, the second unticks it
  // without asking and writes N, and the third asks again and gets No. That makes three clicks,
  // two questions and a final N. The untouched row shows that a stored S is kept when nothing is
  // asked.
  const Caso casos[] = {
      {"Yes while loading", "S", "N", {BoxAnswer::Yes}, {}, 1, "S"},
      {"No while loading to a stored mark", "S", "S", {BoxAnswer::No}, {}, 1, "N"},
      {"Yes while loading to a stored mark", "S", "S", {BoxAnswer::Yes}, {}, 1, "S"},
      {"untouched", "N", "S", {}, {}, 0, "S"},
      {"ticked with Yes, then unticked", "N", "N", {BoxAnswer::Yes}, {11, 11}, 1, "N"},
      {"Yes, then No", "N", "N", {BoxAnswer::Yes, BoxAnswer::No}, {11, 11, 11}, 2, "N"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    // SOL_OTROS_MOT supplies a cause in each row; without it the untouched row would be refused
    // with the no-cause error and never reach the save.
    auto datos = Sociedad({{"SOL_MOD_RZ_FJ_DS", c.solicitud}, {"MARCA_DOM_SOC", c.marca}, {"SOL_OTROS_MOT", "S"}});
    // These go in before the screen opens, because a stored SOL_MOD_RZ_FJ_DS of S raises the
    // question during the load itself.
    for (BoxAnswer r : c.respuestas) boxes().answer(r);
    const bool grabado = Abrir("F_CAUSA", datos, "C", [&](FormularioSeccion& f) {
      for (std::int32_t i : c.clics) Clic(f, "chk", i);
      // This Yes is queued last, after the clicks have used up theirs, so it answers the
      // confirmation that cmd(0) asks before saving.
      boxes().answer(BoxAnswer::Yes);
      Pulsar(f, "cmd", 0);
    });
    ASSERT_TRUE(grabado) << Cajas().back();
    // Only message 42 is counted, because the confirmation before saving leaves a box in the same
    // list.
    std::size_t preguntas = 0;
    for (const auto& b : boxes().boxes())
      if (b.text == ObtenerMensaje("PAN", 42, "C")) {
        ++preguntas;
        EXPECT_EQ(b.title.value_or(""), "Causa de presentación");
      }
    EXPECT_EQ(preguntas, c.preguntas);
    EXPECT_EQ(Dec(datos, "MARCA_DOM_SOC"), c.resultado);
    // Memory and the stored row are checked apart, so a mark that is right on the screen but lost
    // in the save is noticed.
    EXPECT_EQ(Filas("SELECT MARCA_DOM_SOC FROM DATOS_DEC"), std::vector<std::string>{c.resultado});
    boxes().clear();
  }
}

TEST_F(Causas, AcceptRefusesWithTheFirstErrorAndItsField) {
  struct Caso {
    const char* nombre;
    std::vector<std::int32_t> clics;
    const char* fecha;  // typed into txt(1) when given
    int error;
    const char* foco;   // "" when the error names no field
  };
  // The declaration is for 2003, so a start date of 01/02/2002 is refused with error 51, while a
  // missing date gives error 22. Both point to txt(1); the error for no cause names no field.
  const Caso casos[] = {
      {"no cause", {}, nullptr, 37, ""},
      {"start without its date", {0}, nullptr, 22, "txt(1)"},
      {"start in another year", {0}, "01/02/2002", 51, "txt(1)"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto datos = Sociedad();
    const bool grabado = Abrir("F_CAUSA", datos, "C", [&](FormularioSeccion& f) {
      for (std::int32_t i : c.clics) Clic(f, "chk", i);
      if (c.fecha) Escribir(f, 1, c.fecha);
      // Moving away first makes the date box lose the focus before acceptance, and it also means
      // that a final focus on txt(1) can only have been put there by the refusal.
      Enfocar(f, "chk", 12);
      Pulsar(f, "cmd", 0);
      EXPECT_TRUE(f.loaded());
      // With no field to go to, the focus is expected to stay on the button just pressed.
      EXPECT_EQ(Foco(f), *c.foco ? c.foco : "cmd(0)");
      EXPECT_FALSE(plat::CBool(f.get("booAceptado")));
    });
    EXPECT_FALSE(grabado);
    ASSERT_FALSE(boxes().boxes().empty());
    EXPECT_EQ(boxes().boxes().front().title.value_or(""), "Harreldun");
    // The description is searched for inside the message, so other text around it does not matter.
    EXPECT_NE(boxes().boxes().front().text.find(Error(c.error)), std::string::npos) << boxes().boxes().front().text;
    boxes().clear();
  }
}

TEST_F(Causas, AcceptAsksThenSavesAndTheReloadShowsEveryValue) {
  auto datos = Sociedad();
  // No keeps the screen open with nothing saved.
  bool grabado = Abrir("F_CAUSA", datos, "C", [&](FormularioSeccion& f) {
    Clic(f, "chk", 8);
    Escribir(f, 3, "30/06/2003");
    Escribir(f, 4, "JUBILACION");
    Enfocar(f, "chk", 12);
    boxes().answer(BoxAnswer::No);
    Pulsar(f, "cmd", 0);
    EXPECT_TRUE(f.loaded());
    ASSERT_EQ(boxes().boxes().size(), 1u);
    EXPECT_EQ(boxes().boxes().front().text, ObtenerMensaje("PAN", 23, "C"));
    EXPECT_EQ(boxes().boxes().front().title.value_or(""), "Causa de presentación");
    EXPECT_EQ(boxes().boxes().front().style.value_or(0), plat::style::kYesNo | plat::style::kQuestion);
    // The row already exists with CESE_ACT at N, so finding N proves that the refused confirmation
    // wrote nothing.
    EXPECT_EQ(Filas("SELECT CESE_ACT FROM DATOS_DEC"), std::vector<std::string>{"N"});
    // Nothing is typed again before the second press: after a No the screen must still hold the
    // cessation, its date and its cause.
    boxes().answer(BoxAnswer::Yes);
    Pulsar(f, "cmd", 0);
    EXPECT_FALSE(f.loaded());
  });
  EXPECT_TRUE(grabado);
  EXPECT_TRUE(plat::CBool(ultima->get("booAceptado")));
  // Aceptar hands over the very collection it edited, so the two members must be the same object
  // and not just equal in content.
  EXPECT_EQ(ultima->get("DatosGrabados").as<plat::Collection>(), ultima->get("Datos").as<plat::Collection>());
  // Releasing the screen leaves the summary's instances as they are.
  ultima.reset();
  EXPECT_EQ(Dec(datos, "CESE_FECHA"), "30-06-2003");
  DatosDeclaracion leidos = plat::Collection::create();
  ValoresObjeto declarante = Objeto(datos, "DECLARANTE");
  // The declaration is read back from the database into a new collection, so the second opening
  // cannot pass on values left over in memory.
  ASSERT_TRUE(clsDeclaracion().booBAS_MEM(leidos, declarante, "DECL 2003"));
  // With no section counted as saved the order guard leaves the screen editable; otherwise the
  // lock on the saved causes would get in the way of the check on txt(3).
  Grabados({});
  Abrir("F_CAUSA", leidos, "C", [&](FormularioSeccion& f) {
    EXPECT_TRUE(Marcado(f, 8));
    EXPECT_EQ(Texto(f, "txt", 3), "30-06-2003");
    EXPECT_EQ(Texto(f, "txt", 4), "JUBILACION");
    EXPECT_TRUE(Habilitado(f, "txt", 3));
  });
}

TEST_F(Causas, CancelAndCloseBoxDropTheChanges) {
  for (bool cierre : {false, true}) {
    SCOPED_TRACE(cierre ? "close box" : "Cancelar");
    auto datos = Sociedad({{"SOL_OTROS_MOT", "S"}});
    // This holds on to the instance that was in datos before the screen opened. The click shows up
    // in it as N, so the screen works on that instance directly, and yet after leaving without
    // saving datos must give S again.
    auto antes = Objeto(datos, "DECLARACION");
    const bool grabado = Abrir("F_CAUSA", datos, "C", [&](FormularioSeccion& f) {
      Clic(f, "chk", 12);
      Clic(f, "chk", 0);
      EXPECT_EQ(Valor(antes, "SOL_OTROS_MOT"), "N");  // the summary's own instance
      // Closing the window must end like Cancelar: nothing saved, DatosGrabados empty and the old
      // values back in datos.
      if (cierre) f.window()->close();
      else Pulsar(f, "cmd", 1);
      EXPECT_FALSE(f.loaded());
    });
    EXPECT_FALSE(grabado);
    EXPECT_TRUE(ultima->get("DatosGrabados").isEmpty());
    EXPECT_EQ(Dec(datos, "SOL_OTROS_MOT"), "S");
    EXPECT_EQ(Dec(datos, "INI_DEC"), "N");
  }
}

TEST_F(Causas, DatesTooShortAreEmptiedOnLeaving) {
  struct Caso {
    const char* tecleado;
    bool queda;
  };
  // Length alone does not decide: 12AB56 has six characters and is emptied, while the six digits
  // of 010203 are kept, as is the form with slashes. The three digits of 123 are too few.
  const Caso casos[] = {{"123", false}, {"12AB56", false}, {"010203", true}, {"01/02/2003", true}};
  auto datos = Sociedad();
  Abrir("F_CAUSA", datos, "C", [&](FormularioSeccion& f) {
    // The date box is closed until its mark is ticked, so this has to come before the typing.
    Clic(f, "chk", 0);
    for (const auto& c : casos) {
      SCOPED_TRACE(c.tecleado);
      Escribir(f, 1, c.tecleado);
      // The check on the date runs when the box loses the focus, so the focus must move before the
      // text is looked at.
      Enfocar(f, "chk", 12);
      EXPECT_EQ(!Texto(f, "txt", 1).empty(), c.queda);
      // The box and the declaration must agree: a date emptied on the screen may not linger in
      // Datos.
      EXPECT_EQ(!Dec(datos, "INI_FECHA").empty(), c.queda);
    }
  });
}

// The summary answers by member name: locked when the causes count as
// saved and nothing earlier is pending, editable while they are first pending.
TEST_F(Causas, OrderGuardLocksASavedSection) {
  struct Caso {
    const char* nombre;
    std::vector<std::pair<std::string, std::string>> valores;
    std::optional<std::vector<int>> grabados;  // none: as the summary marked them while loading
    bool bloqueada;
  };
  // The lists hold the indices of the sections that count as saved, and the causes are index 0:
  // {0} locks the screen and an empty list leaves it open. In the last two rows the summary
  // decides for itself, so a declaration with a cause is locked and one without stays editable.
  const std::vector<Caso> casos = {
      {"causes saved, nothing earlier pending", {{"SOL_OTROS_MOT", "S"}}, std::vector<int>{0}, true},
      {"causes first pending", {{"SOL_OTROS_MOT", "S"}}, std::vector<int>{}, false},
      {"everything saved", {{"SOL_OTROS_MOT", "S"}}, std::vector<int>{0, 1, 2, 13}, true},
      {"causes passing their check when the summary opened", {{"SOL_OTROS_MOT", "S"}}, std::nullopt, true},
      {"causes failing their check when the summary opened", {}, std::nullopt, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto datos = Sociedad(c.valores);
    if (c.grabados) Grabados(*c.grabados);
    else AbrirResumen(datos);
    const bool grabado = Abrir("F_CAUSA", datos, "C", [&](FormularioSeccion& f) {
      EXPECT_EQ(Habilitado(f, "fra", 1), !c.bloqueada);
      EXPECT_EQ(Habilitado(f, "cmd", 0), !c.bloqueada);
      // The lock covers the frame and the accept button only. The cancel button must stay open in
      // each case, or a locked screen could not be left through its buttons.
      EXPECT_TRUE(Habilitado(f, "cmd", 1));
      // A locked section still shows its stored values; only the last row has none, so chk(12) is
      // unticked there.
      EXPECT_EQ(Marcado(f, 12), !c.valores.empty());
      EXPECT_EQ(Texto(f, "lblDat", 0), "B95000006");
      Pulsar(f, "cmd", 1);
      EXPECT_FALSE(f.loaded());
    });
    EXPECT_FALSE(grabado);
    EXPECT_TRUE(Cajas().empty()) << Cajas().front();
  }
}

// A second window that is not the summary (it has no booDatosGrabados; the
// real summary always has it), or none at all.
class SinGuardia : public plat::forms::Form {
 public:
  SinGuardia() : Form(plat::forms::FormSpec{"F_OTRA", plat::forms::FormKind::Dialog, "Otra", 3000, 2000}) {}
};

TEST_F(Causas, OrderGuardMissingIsALoadErrorAndTheScreenStaysEditable) {
  for (bool ventana : {true, false}) {
    SCOPED_TRACE(ventana ? "second window without the member" : "no second window");
    auto datos = Sociedad();
    // The summary that the fixture opened has to go first, or it would answer the guard in both
    // cases.
    resumen->unload();
    std::shared_ptr<SinGuardia> otra;
    if (ventana) {
      otra = plat::forms::Form::make<SinGuardia>();
      otra->load();
    }
    Abrir("F_CAUSA", datos, "C", [&](FormularioSeccion& f) {
      // The guard disables controls only after a positive answer. A failed question never gets
      // that far, so the frame and the accept button keep their state.
      EXPECT_TRUE(Habilitado(f, "fra", 1));
      EXPECT_TRUE(Habilitado(f, "cmd", 0));
    });
    // One box is expected, under the title used for loading errors, which shows that the failure
    // is reported once and not passed over.
    ASSERT_EQ(boxes().boxes().size(), 1u) << Cajas().back();
    EXPECT_EQ(boxes().boxes().front().title.value_or(""), "Carga de Pantalla");
    // Unloading it here leaves the next pass with no second window at all, as that case requires.
    if (otra) otra->unload();
    boxes().clear();
  }
}

}  // namespace
}  // namespace pan_test
