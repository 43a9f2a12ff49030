// The other census data screen: the declarant's class chooses the panel and
// the form's height, the NIF request's legal form is proposed, the closing
// date is typed as day and month, chk(0) copies the fiscal address and
// shows and clears the one-domicile mark.
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "forms/forms.h"
#include "platform/qt.h"
#include "platform/text.h"
#include "secciones4_fixture.h"
#include "shell/Orvane_MAIN.h"

namespace pan_test {
namespace {

using OtrosDatos = Secciones4;

// The class's declarant: "A" a natural person, "B" a company, "C" the
// company not resident, "" no class (a NIF nothing recognises, in memory).
plat::ColRef DeClase(OtrosDatos& t, const std::string& p_strClase, const OtrosDatos::Valores& p_Textos = {}) {
  OtrosDatos::Valores declarante = {{"SIG", "CL"}, {"NUM", "7"}, {"LET", "B"}, {"ESC", "2"}, {"PISO", "3"},
                                    {"MAN", "IZ"}, {"TEL", "945000000"}};
  if (p_strClase == "C") declarante.push_back({"RES_ESP", "N"});
  auto datos = t.Declaracion(p_Textos, p_strClase == "A" || p_strClase.empty() ? kPersona : kSociedad, declarante);
  if (p_strClase.empty())
    goGestorObjetos->AsignarValor("DECLARANTE", "NIF", plat::Variant(std::string("X")),
                                  OtrosDatos::Objeto(datos, "DECLARANTE"));
  return datos;
}

void Teclear(FormularioPantalla& f, std::int32_t i, const char* p_strTeclas) {
  f.control("Text", i)->setFocus();
  auto* edit = qobject_cast<QLineEdit*>(f.control("Text", i)->widget());
  ASSERT_NE(edit, nullptr);
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, QString::fromLatin1(p_strTeclas));
}

struct Panel {
  const char* clase;
  std::int32_t visible;  // -1: all three
  double botones, alto;
};

class Paneles : public OtrosDatos, public ::testing::WithParamInterface<Panel> {};

TEST_P(Paneles, TheClassChoosesThePanelTheButtonsAndTheHeight) {
  const Panel& p = GetParam();
  auto datos = DeClase(*this, p.clase);
  for (const char* idioma : {"C", "E"}) {
    SCOPED_TRACE(idioma);
    auto f = Abrir("F_OTR_DAT_CEN", datos, idioma);
    Mostrar(*f, [&] {
      for (std::int32_t i = 0; i < 3; ++i) EXPECT_EQ(Visible(*f, "Fra", i), p.visible < 0 || p.visible == i) << i;
      if (p.visible >= 0) { EXPECT_EQ(Twips(*f, "Fra", p.visible, "Top"), 0); }
      EXPECT_EQ(Twips(*f, "cmd", 0, "Top"), p.botones);
      EXPECT_EQ(Twips(*f, "cmd", 1, "Top"), p.botones);
      EXPECT_EQ(plat::CDbl(f->get("Height")), p.alto);
      // The closing date sits inside the panel that asks for it.
      const bool fecha = p.visible != 0;
      EXPECT_EQ(Visible(*f, "picFecha", -1), fecha);
      if (fecha) {
        const std::int32_t panel = p.visible < 0 ? 1 : p.visible;
        const double arriba = Twips(*f, "picFecha", -1, "Top");
        EXPECT_GE(arriba, Twips(*f, "Fra", panel, "Top"));
        EXPECT_LE(arriba + Twips(*f, "picFecha", -1, "Height"),
                  Twips(*f, "Fra", panel, "Top") + Twips(*f, "Fra", panel, "Height"));
      }
      const char* numeros[] = {"94", "95", "96", "97"};
      for (std::int32_t i = 0; i < 4; ++i) EXPECT_EQ(Texto(*f, "lblPartida", i), numeros[i]) << i;
      Foto(*f, std::string("F_OTR_DAT_CEN-") + (*p.clase ? p.clase : "ninguna") + "-" + idioma);
    });
    EXPECT_EQ(Cajas(), std::vector<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(Clases, Paneles,
                         ::testing::Values(Panel{"A", 0, 1865, 2800}, Panel{"B", 1, 2825, 3760},
                                           Panel{"C", 2, 3545, 4480}, Panel{"", -1, 1860, 8595}),
                         [](const auto& i) { return std::string(*i.param.clase ? i.param.clase : "Ninguna"); });

struct Forma {
  const char* nombre;
  const char* solNif;
  const char* tipo;
  const char* subtipo;
  std::int32_t mensaje;  // 0: nothing proposed
};

class Formas : public OtrosDatos, public ::testing::WithParamInterface<Forma> {};

TEST_P(Formas, TheNifRequestsKindProposesTheLegalForm) {
  const Forma& p = GetParam();
  auto datos = DeClase(*this, "B", {{"SOL_NIF", p.solNif}});
  auto de = Objeto(datos, "DECLARANTE");
  for (const char* clase : {"B", "C"}) {
    SCOPED_TRACE(clase);
    // Not resident, in memory: the foreign panel's legal form receives it.
    if (std::string(clase) == "C") {
      goGestorObjetos->AsignarValor("DECLARANTE", "RES_ESP", plat::Variant(std::string("N")), de);
      Casilla(datos, "PJTE_FJ", "");
    }
    goGestorObjetos->AsignarValor("DECLARANTE", "SOL_NIF_TIPO", plat::Variant(std::string(p.tipo)), de);
    goGestorObjetos->AsignarValor("DECLARANTE", "SOL_NIF_SUBTIPO", plat::Variant(std::string(p.subtipo)), de);
    auto f = Abrir("F_OTR_DAT_CEN", datos, "E");
    const std::string esperado = p.mensaje ? ObtenerMensaje("PAN", p.mensaje, "E") : "";
    // The box holds the property's 40 characters; PAN 37 in Basque is longer.
    Mostrar(*f, [&] { EXPECT_EQ(Texto(*f, "txt", std::string(clase) == "C" ? 27 : 22), esperado.substr(0, 40)); });
    EXPECT_EQ(Casilla(datos, std::string(clase) == "C" ? "PJEX_FJ" : "PJTE_FJ"), esperado);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tipos, Formas,
    ::testing::Values(Forma{"A", "S", "A", "", 30}, Forma{"B", "S", "B", "", 31}, Forma{"GU", "S", "G", "U", 32},
                      Forma{"N", "S", "N", "", 33}, Forma{"E", "S", "E", "", 34}, Forma{"GC", "S", "G", "C", 35},
                      Forma{"H", "S", "H", "", 36}, Forma{"GO", "S", "G", "O", 37}, Forma{"Q", "S", "Q", "", 38},
                      Forma{"F", "S", "F", "", 39}, Forma{"GOtro", "S", "G", "X", 0}, Forma{"SinTipo", "S", "", "", 0},
                      Forma{"SinSolicitud", "N", "A", "", 0}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(OtrosDatos, AnEnteredLegalFormIsKept) {
  auto datos = DeClase(*this, "B", {{"SOL_NIF", "S"}, {"PJTE_FJ", "COOPERATIVA DE VIVIENDAS"}});
  goGestorObjetos->AsignarValor("DECLARANTE", "SOL_NIF_TIPO", plat::Variant(std::string("A")),
                                Objeto(datos, "DECLARANTE"));
  auto f = Abrir("F_OTR_DAT_CEN", datos);
  Mostrar(*f, [&] { EXPECT_EQ(Texto(*f, "txt", 22), "COOPERATIVA DE VIVIENDAS"); });
}

TEST_F(OtrosDatos, TheClosingDateIsComposedSplitBackAndCleared) {
  auto datos = DeClase(*this, "B");
  auto f = Abrir("F_OTR_DAT_CEN", datos);
  Mostrar(*f, [&] {
    Teclear(*f, 0, "5");
    Teclear(*f, 1, "11");
    Enfocar(*f, "txt", 22);
    EXPECT_EQ(Texto(*f, "txt", 23), "5/11/2003");
    Teclear(*f, 0, "05");
    Teclear(*f, 1, "1");
    Enfocar(*f, "txt", 22);
    EXPECT_EQ(Texto(*f, "txt", 23), "05/1/2003");
    Teclear(*f, 0, "31");
    Teclear(*f, 1, "12");
    Enfocar(*f, "txt", 22);
    Pulsar(*f, "cmd", 0);
  });
  ASSERT_TRUE(Grabado(*f)) << (Cajas().empty() ? "" : Cajas().front());
  EXPECT_EQ(Valor(Releer(), "PJTE_FECHA_CIERRE"), "31-12-2003");
  auto g = Abrir("F_OTR_DAT_CEN", datos);
  Mostrar(*g, [&] {
    EXPECT_EQ(Texto(*g, "Text", 0), "31");
    EXPECT_EQ(Texto(*g, "Text", 1), "12");
    Teclear(*g, 0, "");
    Teclear(*g, 1, "");
    Enfocar(*g, "txt", 22);
    EXPECT_EQ(Texto(*g, "txt", 23), "");
  });
}

TEST_F(OtrosDatos, DayAndMonthTakeDigitsOnlyTwoAtMost) {
  auto datos = DeClase(*this, "B");
  auto f = Abrir("F_OTR_DAT_CEN", datos);
  Mostrar(*f, [&] {
    Teclear(*f, 0, "a1-b");
    EXPECT_EQ(Texto(*f, "Text", 0), "1");
    Teclear(*f, 1, "123");
    EXPECT_EQ(Texto(*f, "Text", 1), "12");
    // A letter a dead key composes, which the input method commits.
    Teclear(*f, 0, "");
    QInputMethodEvent compuesta;
    compuesta.setCommitString(plat::toQ("á3"));
    QApplication::sendEvent(f->control("Text", 0)->widget(), &compuesta);
    EXPECT_EQ(Texto(*f, "Text", 0), "3");
    Enfocar(*f, "txt", 22);
  });
}

// Letters as a Spanish keyboard sends them: the capital's key code with the
// letter typed, or the input method's commit after a dead key. The boxes take
// Ñ and ñ; the Á of ÁLAVA arrives as A, and leaving the box gives the list's
// own spelling back.
TEST_F(OtrosDatos, ALetterTypedArrivesAsItsCodeAndAProvinceTakesItsListsSpelling) {
  auto datos = DeClase(*this, "B");
  auto f = Abrir("F_OTR_DAT_CEN", datos);
  struct Fila {
    const char* como;
    bool metodo;  // committed by the input method, else key by key
  };
  auto teclear = [](QLineEdit* e, const QString& s, bool metodo) {
    if (metodo) {
      QInputMethodEvent commit;
      commit.setCommitString(s);
      QApplication::sendEvent(e, &commit);
      return;
    }
    for (QChar ch : s) {
      const int tecla = ch.toUpper().unicode();  // the key of the capital, as Qt names keys
      QKeyEvent pulsada(QEvent::KeyPress, tecla, ch.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(ch));
      QApplication::sendEvent(e, &pulsada);
    }
  };
  auto caja = [&](std::int32_t i) {
    f->control("txt", i)->setFocus();
    auto* e = f->control("txt", i)->widget()->findChild<QLineEdit*>(QStringLiteral("txt"));
    e->selectAll();
    return e;
  };
  Mostrar(*f, [&] {
    for (const Fila& r : {Fila{"keys", false}, Fila{"input method", true}}) {
      SCOPED_TRACE(r.como);
      teclear(caja(12), plat::toQ("PEÑA peña"), r.metodo);
      EXPECT_EQ(Texto(*f, "txt", 12), "PEÑA peña");
      teclear(caja(18), plat::toQ("ÁLAVA"), r.metodo);
      EXPECT_EQ(Texto(*f, "txt", 18), "ALAVA");
      Enfocar(*f, "txt", 19);
      EXPECT_EQ(Texto(*f, "txt", 18), "ÁLAVA");
      teclear(caja(18), plat::toQ("LAVA"), r.metodo);
      Enfocar(*f, "txt", 19);
      EXPECT_EQ(Texto(*f, "txt", 18), "");  // no such province
    }
    Modal([](plat::forms::Form& l) { Clic(l, "cmd", 0); });
    Pulsar(*f, "cmdL", 3);
    EXPECT_EQ(Texto(*f, "txt", 18), "ÁLAVA");
    Enfocar(*f, "txt", 19);
    EXPECT_EQ(Texto(*f, "txt", 18), "ÁLAVA");
    EXPECT_EQ(Casilla(datos, "PJTE_PRO"), "ÁLAVA");
  });
}

// A province of either language's list is taken, accents and letter case
// aside, and shown as the screen's language spells it.
TEST_F(OtrosDatos, AProvinceOfEitherListIsShownInTheScreensLanguage) {
  struct Fila { const char* idioma; const char* guardada; const char* tecleada; const char* queda; };
  const Fila filas[] = {
      {"E", "VIZCAYA", nullptr, "BIZKAIA"}, {"E", "", "caceres", "CACERES"}, {"C", "", "araba", "ÁLAVA"},
      {"C", "", "Leon", "LEÓN"},            {"C", "", "bizkaia", "VIZCAYA"}, {"E", "", "ÁVILA", "AVILA"},
  };
  for (const Fila& r : filas) {
    SCOPED_TRACE(std::string(r.idioma) + " " + (r.tecleada ? r.tecleada : r.guardada));
    auto datos = DeClase(*this, "B", {{"PJTE_PRO", r.guardada}});
    auto f = Abrir("F_OTR_DAT_CEN", datos, r.idioma);
    Mostrar(*f, [&] {
      if (r.tecleada) Escribir(*f, 18, r.tecleada);
      else Enfocar(*f, "txt", 18);
      Enfocar(*f, "txt", 19);
      EXPECT_EQ(Texto(*f, "txt", 18), r.queda);
      Pulsar(*f, "cmd", 1);
    });
    Sql("DELETE FROM DECLARANTES");
  }
}

// The whole day or month is selected however the box gets the focus, a
// click included, so the digits typed replace it within its two characters.
TEST_F(OtrosDatos, DayAndMonthSelectedOnFocusByClickOrTabTakeTheDigitsTypedInstead) {
  auto datos = DeClase(*this, "B", {{"PJTE_FECHA_CIERRE", "31-12-2003"}});
  auto f = Abrir("F_OTR_DAT_CEN", datos);
  struct Fila {
    const char* como;
    std::int32_t caja;
    const char* teclas;
  };
  Mostrar(*f, [&] {
    for (const Fila& r : {Fila{"click on the day", 0, "5"}, Fila{"click on the month", 1, "6"},
                          Fila{"Tab from the day to the month", 1, "07"}}) {
      SCOPED_TRACE(r.como);
      auto c = f->control("Text", r.caja);
      auto* edit = qobject_cast<QLineEdit*>(c->widget());
      ASSERT_NE(edit, nullptr);
      const std::string antes = Texto(*f, "Text", r.caja);
      if (std::string(r.como).rfind("Tab", 0) == 0) {
        Enfocar(*f, "Text", 0);
        QTest::keyClick(edit->window()->focusWidget(), Qt::Key_Tab);
      } else {
        Enfocar(*f, "txt", 22);
        // At the box's left, away from its right-aligned digits.
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(2, edit->height() / 2));
      }
      ASSERT_EQ(QApplication::focusWidget(), edit);
      EXPECT_EQ(plat::CLng(c->get("SelStart")), 0);
      EXPECT_EQ(plat::CLng(c->get("SelLength")), static_cast<std::int32_t>(antes.size()));
      EXPECT_EQ(plat::CLng(c->get("BackColor")), 0xFF0000);
      QTest::keyClicks(edit, r.teclas);
      EXPECT_EQ(Texto(*f, "Text", r.caja), r.teclas);
    }
    Enfocar(*f, "txt", 22);
    EXPECT_EQ(plat::CLng(f->control("Text", 1)->get("SelLength")), 0);
    EXPECT_EQ(plat::CLng(f->control("Text", 1)->get("BackColor")), 0xFFFFFF);
    // Leaving txt(22) for the month showed the stored date back, day "05".
    EXPECT_EQ(Texto(*f, "txt", 23), "05/07/2003");
  });
}

struct Traspaso {
  const char* clase;
  const char* prefijo;  // nullptr: nothing copied
};

class Traspasos : public OtrosDatos, public ::testing::WithParamInterface<Traspaso> {};

// Ticking copies the fiscal address for "A" and "B" and sets the mark for
// every class; unticking writes "N" and leaves the copy.
TEST_P(Traspasos, TheTickCopiesTheFiscalAddressAndTheUntickClearsTheMark) {
  const Traspaso& p = GetParam();
  auto datos = DeClase(*this, p.clase, {{"DOM_SOC_OBL", "N"}});
  auto f = Abrir("F_OTR_DAT_CEN", datos);
  Mostrar(*f, [&] {
    EXPECT_FALSE(Marcado(*f, 0));
    Pulsar(*f, "chk", 0);
    EXPECT_EQ(Casilla(datos, "DOM_SOC_OBL"), "S");
    for (const char* c : {"SIG", "VIA", "NUM", "LET", "ESC", "PISO", "MAN", "MUN", "PRO", "CPO", "TEL"}) {
      SCOPED_TRACE(c);
      const std::string de = Valor(Objeto(datos, "DECLARANTE"), c);
      for (const char* pre : {"PFTE_", "PJTE_"})
        EXPECT_EQ(Casilla(datos, (std::string(pre) + c).c_str()), p.prefijo && std::string(pre) == p.prefijo ? de : "");
    }
    Pulsar(*f, "chk", 0);
    EXPECT_EQ(Casilla(datos, "DOM_SOC_OBL"), "N");
    if (p.prefijo) { EXPECT_EQ(Casilla(datos, (std::string(p.prefijo) + "VIA").c_str()), "MAYOR"); }
  });
  EXPECT_EQ(Cajas(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Clases, Traspasos,
                         ::testing::Values(Traspaso{"A", "PFTE_"}, Traspaso{"B", "PJTE_"}, Traspaso{"C", nullptr},
                                           Traspaso{"", nullptr}),
                         [](const auto& i) { return std::string(*i.param.clase ? i.param.clase : "Ninguna"); });

// A declaration that says both domiciles are one opens ticked, copying
// nothing; unticked and saved, it says so no longer.
TEST_F(OtrosDatos, TheTickShowsTheStoredMarkWithoutCopyingAndAnUntickIsSaved) {
  auto datos = DeClase(*this, "B",
                       {{"DOM_SOC_OBL", "S"}, {"PJTE_SIG", "CL"}, {"PJTE_VIA", "OTRA"}, {"PJTE_PRO", "ÁLAVA"},
                        {"PJTE_MUN", "VITORIA"}, {"PJTE_CPO", "01002"}, {"PJTE_FJ", "SOCIEDAD ANÓNIMA"},
                        {"PJTE_FECHA_CIERRE", "31-12-2003"}});
  auto f = Abrir("F_OTR_DAT_CEN", datos);
  Mostrar(*f, [&] {
    EXPECT_TRUE(Marcado(*f, 0));
    EXPECT_EQ(Texto(*f, "txt", 12), "OTRA");
    Pulsar(*f, "chk", 0);
    Pulsar(*f, "cmd", 0);
  });
  ASSERT_TRUE(Grabado(*f)) << (Cajas().empty() ? "" : Cajas().front());
  auto d = Releer();
  EXPECT_EQ(Valor(d, "DOM_SOC_OBL"), "N");
  EXPECT_EQ(Valor(d, "PJTE_VIA"), "OTRA");
}

// The census check asks a non-resident company for its closing date; its
// boxes are on the foreign panel, so the section can be saved.
TEST_F(OtrosDatos, ANonResidentCompanyEntersItsClosingDate) {
  auto datos = DeClase(*this, "C", {{"PJEX_DOMI", "RUE DE LA PAIX 1 PARIS"}, {"PJEX_PAIS", "FRANCIA"},
                                    {"PJEX_FJ", "SOCIETE ANONYME"}});
  auto f = Abrir("F_OTR_DAT_CEN", datos);
  Mostrar(*f, [&] {
    Pulsar(*f, "cmd", 0);
    ASSERT_TRUE(f->loaded());
    EXPECT_TRUE(f->control("Text", 0)->widget()->isVisible());
    Teclear(*f, 0, "30");
    Teclear(*f, 1, "6");
    Enfocar(*f, "txt", 24);
    Pulsar(*f, "cmd", 0);
  });
  EXPECT_TRUE(Grabado(*f));
  ASSERT_FALSE(Cajas().empty());
  EXPECT_EQ(Cajas().front(), "Harreldun|Falta un dato obligatorio:\nFecha de cierre del ejercicio");
  EXPECT_EQ(Valor(Releer(), "PJTE_FECHA_CIERRE"), "30-06-2003");
}

// A day the month lacks is a wrong date, not a missing one: the declaration
// holds it as typed, the check names it and the day box gets the focus.
TEST_F(OtrosDatos, AClosingDateThatIsNoDateIsRefused) {
  auto datos = DeClase(*this, "B");
  auto f = Abrir("F_OTR_DAT_CEN", datos);
  std::string foco;
  Mostrar(*f, [&] {
    Teclear(*f, 0, "31");
    Teclear(*f, 1, "2");
    Enfocar(*f, "txt", 22);
    Pulsar(*f, "cmd", 0);
    foco = Foco(*f);
  });
  EXPECT_FALSE(Grabado(*f));
  EXPECT_EQ(Cajas(), std::vector<std::string>{"Harreldun|La fecha de cierre del ejercicio social no es una fecha "
                                              "válida:\nFecha de cierre del ejercicio"});
  EXPECT_EQ(Casilla(datos, "PJTE_FECHA_CIERRE"), "31/2/2003");
  EXPECT_EQ(foco, "Text(0)");
}

TEST_F(OtrosDatos, ValidationErrorsFocusTheirFieldAndCancelSavesNothing) {
  auto datos = DeClase(*this, "B", {{"DOM_SOC_OBL", "N"}, {"PJTE_FECHA_CIERRE", "31-12-2003"}});
  auto f = Abrir("F_OTR_DAT_CEN", datos);
  std::string foco;
  Mostrar(*f, [&] {
    Pulsar(*f, "cmd", 0);
    foco = Foco(*f);
  });
  EXPECT_FALSE(Grabado(*f));
  EXPECT_EQ(Cajas(),
            std::vector<std::string>{"Harreldun|Falta un dato obligatorio:\nDomicilio social: siglas"});
  EXPECT_EQ(foco, "txt(11)");
  for (bool cierre : {false, true}) {
    SCOPED_TRACE(cierre ? "close box" : "Cancelar");
    auto g = Abrir("F_OTR_DAT_CEN", datos);
    Mostrar(*g, [&] {
      Pulsar(*g, "chk", 0);
      if (!cierre) Pulsar(*g, "cmd", 1);
    });
    EXPECT_FALSE(Grabado(*g));
    EXPECT_EQ(Valor(Releer(), "DOM_SOC_OBL"), "N");
  }
}

}  // namespace
}  // namespace pan_test
