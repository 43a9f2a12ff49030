// The activity-heading screen: its lists, the own-headings filter and the
// loaded section, the free description of the other activities, the four
// acceptance checks and what accepting writes and saves.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QKeyEvent>
#include <QListWidget>

#include "forms/controls.h"
#include "platform/qt.h"
#include "secciones2.h"
#include "validation/clsGestorValidar036.h"

namespace sec2_test {
namespace {

// Drives the activity-heading screen through its own controls and checks lists, focus, message
// boxes and the saved declaration. A screen test first stores a declaration with Declaracion, then
// hands its steps to Abrir, which runs them while the screen is open and returns whether it saved;
// what was written is checked after that through Dec and Grabada. The two presenter tests need no
// screen. Two of the screen tests edit the heading table that goGestorValidar holds in memory, the
// same table the lists are built from. Loops that store several declarations delete the declarants
// between rows.
constexpr const char* kOtras = "490000";

// The list and text helpers go through pantalla, so they need a screen opened by Abrir first. List
// rows count from 0.
class Epigrafes : public Secciones {
 protected:
  // The cast is to a reference: with another form open it throws std::bad_cast instead of giving
  // null.
  F_EPIGRAFES& Pantalla() { return dynamic_cast<F_EPIGRAFES&>(*pantalla); }
  std::vector<std::string> Lineas(const char* lista) {
    auto l = pantalla->controlAs<plat::forms::ListBox>(lista);
    std::vector<std::string> v;
    for (std::int32_t i = 0; i < l->listCount(); ++i) v.push_back(l->list(i));
    return v;
  }
  std::int32_t Seleccion(const char* lista) { return pantalla->controlAs<plat::forms::ListBox>(lista)->listIndex(); }
  // Events are processed before returning, so whatever the new selection queued has run by the
  // next check.
  void Elegir(const char* lista, std::int32_t i) {
    pantalla->controlAs<plat::forms::ListBox>(lista)->setListIndex(i);
    QCoreApplication::processEvents();
  }
  // The line of a heading by its code, -1 when it is not listed.
  std::int32_t Linea(const std::string& codigo) {
    auto v = Lineas("lstEpigrafes");
    // The code and its two blanks must open the line: rfind from position 0 looks nowhere else. A
    // shorter code such as "4900" therefore does not match the line of 490000, nor does a number
    // inside a description.
    for (std::size_t i = 0; i < v.size(); ++i)
      if (v[i].rfind(codigo + "  ", 0) == 0) return static_cast<std::int32_t>(i);
    return -1;
  }
  QLineEdit* Descripcion() { return pantalla->controlAs<plat::forms::TextBox>("txt", 0)->lineEdit(); }
  // A heading of the table as the validation library holds it.
  static ColRef Epigrafe(std::int32_t seccion, const std::string& codigo) {
    // Sections count from 1 here, one more than their row in lstSecciones. The result is the
    // table's own entry, not a copy: a change made through it appears the next time the list is
    // built.
    return goGestorValidar->colTablas()
        ->ItemAs<plat::Collection>("EPIGRAFES")
        ->ItemAs<plat::Collection>(seccion)
        ->ItemAs<plat::Collection>("LISTA")
        ->ItemAs<plat::Collection>(codigo);
  }
};

TEST(AjustarTexto, TrimsThenPadsOrCutsToTheWidth) {
  struct Caso {
    const char* nombre;
    std::string texto;
    std::int32_t ancho;
    std::string esperado;
  };
  // Blanks go before the width is applied. "  abc  " at width 5 becomes "abc" and then "abc  ";
  // cutting first would have kept the leading blanks and lost the padding.
  const Caso casos[] = {
      {"padded", "abc", 6, "abc   "},
      {"blanks dropped first", "  abc  ", 5, "abc  "},
      {"cut", "abcdefgh", 5, "abcde"},
      {"exact", "abcde", 5, "abcde"},
      {"empty flag", "", 5, "     "},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(PresentadorEpigrafes::AjustarTexto(c.texto, c.ancho), c.esperado);
  }
}

TEST(FiltroDescripcion, TypedKeysByTheirWindows1252Codes) {
  struct Caso {
    const char* nombre;
    std::int16_t tecla, esperado;
  };
  // A result of 0 drops the key. Letters come back in upper case, 0xF1 as 0xD1 included, while
  // 0xE1 is dropped rather than stripped of its accent. Backspace and tab pass unchanged so that
  // they keep working in the box.
  const Caso casos[] = {
      {"lower case raised", 'a', 'A'},        {"blank", ' ', ' '},
      {"digit", '7', '7'},                    {"n tilde raised", 0xF1, 0xD1},
      {"N tilde", 0xD1, 0xD1},                {"accented vowel", 0xE1, 0},
      {"less than", '<', 0},                  {"greater than", '>', 0},
      {"brackets", '[', 0},                   {"closing bracket", ']', 0},
      {"apostrophe", '\'', 0},                {"bar", '|', 0},
      {"double quote", '"', 0},               {"line feed", 10, 0},
      {"carriage return", 13, 0},             {"backspace", 8, 8},
      {"tab", 9, 9},                          {"delete code", 127, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(PresentadorEpigrafes::intFiltrarTecla(c.tecla), c.esperado);
  }
}

TEST_F(Epigrafes, SectionsAndHeadingsAreListedInTheFixedPitchFontWithPaddedColumns) {
  Declaracion(PersonaFisica());
  Abrir("F_EPIGRAFES", [&](plat::forms::Form& f) {
    auto secciones = Lineas("lstSecciones");
    ASSERT_EQ(secciones.size(), 4u);
    EXPECT_EQ(secciones[3], " 4  Sección 4ª: Otras situaciones del declarante");
    EXPECT_EQ(Seleccion("lstSecciones"), 0);
    Elegir("lstSecciones", 3);
    const std::string descripcion = "Actividades agrícolas, ganaderas, forestales o pesqueras no sujetas al IAE";
    // Cut to 70; modules "X", simplified regime empty.
    ASSERT_GT(descripcion.size(), 70u);
    EXPECT_EQ(Lineas("lstEpigrafes").at(0), "410000  " + descripcion.substr(0, 70) + "  X         ");
    // 6 for the code, 2 blanks, 70 of description, 2 blanks and 10 for the two flags make 90.
    EXPECT_EQ(Lineas("lstEpigrafes").at(0).size(), 90u);
    // Padding with blanks lines the columns up only if all characters are equally wide. QFontInfo
    // tells the font really in use, where QFont would tell the one asked for.
    for (const char* lista : {"lstSecciones", "lstEpigrafes"})
      EXPECT_TRUE(QFontInfo(f.control(lista)->widget()->font()).fixedPitch()) << lista;
    // Null means no override cursor is left on the stack, so the hourglass set for the listing has
    // been taken off.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  });
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
}

TEST_F(Epigrafes, OtherActivitiesIsTheSecondToLastHeadingOfTheOwnSection) {
  // One cause hides the territory's own headings and the other lists them; the place of 490000,
  // counted from the end, must hold under both.
  for (const char* causa : {"INI_DEC", "MOD_OTROS_DATOS"}) {
    SCOPED_TRACE(causa);
    Declaracion(PersonaFisica(), {{causa, "S"}});
    Abrir("F_EPIGRAFES", [&](plat::forms::Form&) {
      Elegir("lstSecciones", 3);
      auto v = Lineas("lstEpigrafes");
      ASSERT_GE(v.size(), 2u);
      // Rows count from 0, so in a list of 10 lines the second to last is row 8.
      EXPECT_EQ(Linea(kOtras), static_cast<std::int32_t>(v.size()) - 2);
    });
    Sql("DELETE FROM DECLARANTES");
  }
}

TEST_F(Epigrafes, OwnHeadingsListedOnlyUnderTheirCauses) {
  // No heading of the delivered table is the territory's own: one is marked here.
  Epigrafe(1, "186110")->Remove("PROPIO");
  Epigrafe(1, "186110")->Add(Variant(std::string("X")), std::string("PROPIO"));
  // The lower-case mark is the control: this heading must stay listed under the four causes.
  Epigrafe(1, "186120")->Remove("PROPIO");
  Epigrafe(1, "186120")->Add(Variant(std::string("x")), std::string("PROPIO"));
  struct Caso {
    const char* causa;
    bool listado;
  };
  // A start of activity hides the marked heading; the change and the two requests list it.
  for (const Caso& c : {Caso{"INI_DEC", false}, Caso{"MOD_OTROS_DATOS", true}, Caso{"SOL_NIF", true},
                        Caso{"SOL_OTROS_MOT", true}}) {
    SCOPED_TRACE(c.causa);
    Declaracion(PersonaFisica(), {{c.causa, "S"}});
    Abrir("F_EPIGRAFES", [&](plat::forms::Form&) {
      EXPECT_EQ(Linea("186110") >= 0, c.listado);
      // Only an upper-case "X" hides a heading.
      EXPECT_GE(Linea("186120"), 0);
    });
    Sql("DELETE FROM DECLARANTES");
  }
}

TEST_F(Epigrafes, TheLoadedSectionIsNotRebuiltAndTheHourglassAlwaysGoes) {
  Declaracion(PersonaFisica());
  Abrir("F_EPIGRAFES", [&](plat::forms::Form&) {
    const auto antes = Lineas("lstEpigrafes");
    // The first six characters of a line are its code. The altered description serves as a marker:
    // it can show up only in a list built after this point.
    ColRef e = Epigrafe(1, Lineas("lstEpigrafes").front().substr(0, 6));
    e->Remove("CDES_LARGA");
    e->Add(Variant(std::string("CAMBIADO")), std::string("CDES_LARGA"));
    // A click on the section already loaded must leave the old lines in place. Going to another
    // section and back does build the list again, and then the marker appears.
    Pantalla().presentador().ClickSeccion();
    EXPECT_EQ(Lineas("lstEpigrafes"), antes);
    Elegir("lstSecciones", 1);
    Elegir("lstSecciones", 0);
    EXPECT_NE(Lineas("lstEpigrafes").front().find("CAMBIADO"), std::string::npos);
    // A section whose headings cannot be read: its boxes, and the pointer back.
    goGestorValidar->colTablas()->ItemAs<plat::Collection>("EPIGRAFES")->ItemAs<plat::Collection>(3)->Remove("LISTA");
    // Row 2 is section 3, whose LISTA has just been removed.
    Elegir("lstSecciones", 2);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  });
  ASSERT_FALSE(Cajas().empty());
  // An entry of Cajas is the box's title, a bar and its text; the part before the bar is compared.
  EXPECT_EQ(Cajas().front().substr(0, Cajas().front().find('|')), "ListadoEpigrafesFiltrado");
}

TEST_F(Epigrafes, FreeDescriptionShownForARequestedNifTypedFilteredAndEmptiedByAnotherHeading) {
  Declaracion(PersonaFisica(), {{"SOL_NIF", "S"}});
  Abrir("F_EPIGRAFES", [&](plat::forms::Form& f) {
    EXPECT_FALSE(Propiedad(f, "txt", 0, "Visible"));
    // Row 3 is section 4, the one that holds 490000. The box appears with the section but stays
    // disabled until that heading is chosen.
    Elegir("lstSecciones", 3);
    EXPECT_TRUE(Propiedad(f, "txt", 0, "Visible"));
    EXPECT_TRUE(Propiedad(f, "lbl", 1, "Visible"));
    EXPECT_FALSE(Propiedad(f, "txt", 0, "Enabled"));
    Elegir("lstEpigrafes", Linea(kOtras));
    EXPECT_TRUE(Propiedad(f, "txt", 0, "Enabled"));
    f.control("txt", 0)->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(plat::CLng(f.control("txt", 0)->get("BackColor")), 0xFF0000);
    // Sent as real keystrokes so that they pass through the key filter: the angle brackets, quotes
    // and bar are lost and the rest is raised, leaving "VENTA DE PAN".
    QTest::keyClicks(Descripcion(), plat::toQ("venta <de> \"pan\"|"));
    // Outside ASCII, as a keyboard sends them: the n with tilde, an accented vowel.
    for (const char* c : {"ñ", "\xE1"}) {
      // The event carries no key code, just the text, which is what the line edit inserts. The
      // first one adds a capital Ñ, the second nothing.
      QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, plat::toQ(c));
      QApplication::sendEvent(Descripcion(), &tecla);
    }
    QTest::keyClick(Descripcion(), Qt::Key_Return);
    EXPECT_EQ(Texto(f, "txt", 0), "VENTA DE PANÑ");
    // Leaving 490000 must empty the text as well as disable the box, or a description would remain
    // beside a heading it does not belong to.
    Elegir("lstEpigrafes", 0);
    EXPECT_EQ(Texto(f, "txt", 0), "");
    EXPECT_FALSE(Propiedad(f, "txt", 0, "Enabled"));
  });
}

// Pasted text goes through the typed keys' filter, so no "|" or line break
// reaches the description's fixed-width records.
TEST_F(Epigrafes, PastedDescriptionIsFilteredCharacterByCharacterAndHeldToForty) {
  Declaracion(PersonaFisica(), {{"SOL_NIF", "S"}});
  Abrir("F_EPIGRAFES", [&](plat::forms::Form& f) {
    Elegir("lstSecciones", 3);
    Elegir("lstEpigrafes", Linea(kOtras));
    f.control("txt", 0)->setFocus();
    QCoreApplication::processEvents();
    // A paste and a drop both insert the text at the cursor as the user's edit.
    auto pegar = [&](const std::string& texto) {
      // With everything selected, insert replaces the earlier text, so one paste does not add to
      // the previous one.
      Descripcion()->selectAll();
      Descripcion()->insert(plat::toQ(texto));
      return Texto(f, "txt", 0);
    };
    EXPECT_EQ(pegar(std::string(50, 'a')), std::string(40, 'A'));
    // The í is dropped, not turned into I, and so are the bar, the quotes, the line break and the
    // angle brackets. Nothing takes their place, so the words on either side join up.
    EXPECT_EQ(pegar("cría|de \"caracoles\"\r\n<y>"), "CRADE CARACOLESY");
    // Setting the button's Value to True presses it: the filtered text is accepted and saved here.
    f.control("cmd", 0)->let("Value", Variant(true));
  });
  EXPECT_EQ(Dec("EPI_DES"), "CRADE CARACOLESY");
  EXPECT_EQ(Grabada()->Item("EPI_DES").str(), "CRADE CARACOLESY");
}

TEST_F(Epigrafes, EveryCheckRunsInOrderAfterAFailureAndTheFocusEndsOnTheLast) {
  Declaracion(Sociedad(), {{"INI_DEC", "S"}});
  Abrir("F_EPIGRAFES", [&](plat::forms::Form& f) {
    // A company in the professional section, with no heading chosen and the territory question
    // unanswered, fails three checks in one press.
    Elegir("lstSecciones", 1);
    Pulsar(f, "cmd", 0);
    ASSERT_NE(pantalla->activeControl(), nullptr);
    EXPECT_EQ(pantalla->activeControl()->name(), "ctlSino");
    EXPECT_TRUE(f.loaded());
  });
  const std::string titulo = "Actividades", secciones = "Secciones";
  // The order of the boxes is the order of the checks. Each failure moves the focus, so it rests
  // on ctlSino, the control of the last one.
  EXPECT_EQ(Cajas(), (std::vector<std::string>{titulo + "|" + ObtenerMensaje("PAN", 11, "C"),
                                               secciones + "|" + ObtenerMensaje("PAN", 43, "C"),
                                               titulo + "|" + ObtenerMensaje("PAN", 17, "C")}));
  EXPECT_EQ(boxes().boxes().front().icon, plat::BoxIcon::Information);
}

TEST_F(Epigrafes, MissingDescriptionAndProfessionalHeadingRefusedWithTheirFocus) {
  struct Caso {
    const char* nombre;
    Valores declarante;
    std::int32_t seccion;
    bool otras;
    std::int32_t mensaje;
    const char* foco;
  };
  // A row breaks one check and satisfies the others, so exactly one box is expected. SOL_NIF is
  // neither a start nor a change, which keeps the territory question out of it.
  const Caso casos[] = {
      {"description missing", PersonaFisica(), 3, true, 29, "txt"},
      {"professional heading of a company", Sociedad(), 1, false, 43, "lstSecciones"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The count of boxes below is for this row alone, so those of the row before must go.
    boxes().clear();
    Declaracion(c.declarante, {{"SOL_NIF", "S"}});
    Abrir("F_EPIGRAFES", [&](plat::forms::Form& f) {
      Elegir("lstSecciones", c.seccion);
      Elegir("lstEpigrafes", c.otras ? Linea(kOtras) : 0);
      Pulsar(f, "cmd", 0);
      ASSERT_NE(pantalla->activeControl(), nullptr);
      EXPECT_EQ(pantalla->activeControl()->name(), c.foco);
    });
    ASSERT_EQ(Cajas().size(), 1u);
    EXPECT_NE(Cajas().front().find(ObtenerMensaje("PAN", c.mensaje, "C")), std::string::npos);
    Sql("DELETE FROM DECLARANTES");
  }
}

TEST_F(Epigrafes, TerritoryAnswerWrittenAsShownAskedOrForced) {
  struct Caso {
    const char* nombre;
    Valores declarante, declaracion;
    bool visible, habilitado;
    const char* mostrado;
    const char* grabado;
  };
  // The answer written can differ from the one shown: a hidden question is written "N" even while
  // it holds "S". Outside the territory an unanswered question is set to "S" and locked, but a
  // saved "N" is kept and can still be changed.
  const Caso casos[] = {
      {"hidden without start or change", PersonaFisica(), {{"MARCA_QRN", "S"}}, false, true, "S", "N"},
      {"outside the territory unanswered", PersonaFisica("MADRID"), {{"INI_DEC", "S"}}, true, false, "S", "S"},
      {"a saved No outside the territory", PersonaFisica("MADRID"), {{"MOD_DATOS", "S"}, {"MARCA_QRN", "N"}},
       true, true, "N", "N"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Declaracion(c.declarante, c.declaracion);
    EXPECT_TRUE(Abrir("F_EPIGRAFES", [&](plat::forms::Form& f) {
      EXPECT_EQ(Propiedad(f, "ctlSino", 0, "Visible"), c.visible);
      EXPECT_EQ(Propiedad(f, "lbl", 0, "Visible"), c.visible);
      EXPECT_EQ(Propiedad(f, "ctlSino", 0, "Enabled"), c.habilitado);
      EXPECT_EQ(Texto(f, "ctlSino", 0), c.mostrado);
      // A heading has to be chosen for accepting to get past the checks and write the answer.
      Elegir("lstEpigrafes", 0);
      Pulsar(f, "cmd", 0);
    }));
    EXPECT_EQ(Dec("MARCA_QRN"), c.grabado);
    EXPECT_EQ(Grabada()->Item("MARCA_QRN").str(), c.grabado);
    Sql("DELETE FROM DECLARANTES");
  }
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
}

TEST_F(Epigrafes, DoubleClickAcceptsAndSavesTheHeadingAsText) {
  Declaracion(PersonaFisica());
  ColRef e;
  EXPECT_TRUE(Abrir("F_EPIGRAFES", [&](plat::forms::Form& f) {
    Elegir("lstSecciones", 0);
    const std::int32_t i = Linea("186110");
    ASSERT_GE(i, 0);
    auto* lista = f.controlAs<plat::forms::ListBox>("lstEpigrafes")->listWidget();
    // The signal sent below does not move the selection by itself, so the row is chosen first, as
    // the first click of a double click would do.
    Elegir("lstEpigrafes", i);
    // The list's own double-click signal, as the view gives it for a row.
    emit lista->itemDoubleClicked(lista->item(i));
  }));
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
  // The screen has closed by now, but pantalla still holds the form and its flag can be read.
  EXPECT_TRUE(plat::CBool(pantalla->get("booAceptar")));
  auto grabada = Grabada();
  EXPECT_EQ(grabada->Item("EPI_COD").str(), "186110");
  EXPECT_EQ(grabada->Item("EPI_PAN").str(), "186110");
  EXPECT_EQ(grabada->Item("EPI_DES").str(), "Alquiler de viviendas");
  EXPECT_EQ(Dec("EPI_COD"), "186110");
}

TEST_F(Epigrafes, ReopeningOtherActivitiesSelectsItAndShowsItsDescription) {
  // No section is given: the screen has to find row 3 from the heading's code.
  Declaracion(PersonaFisica(), {{"SOL_NIF", "S"}, {"EPI_COD", kOtras}, {"EPI_DES", "CRIA DE CARACOLES"}});
  Abrir("F_EPIGRAFES", [&](plat::forms::Form& f) {
    EXPECT_EQ(Seleccion("lstSecciones"), 3);
    EXPECT_EQ(Seleccion("lstEpigrafes"), Linea(kOtras));
    EXPECT_EQ(Texto(f, "txt", 0), "CRIA DE CARACOLES");
    EXPECT_TRUE(Propiedad(f, "txt", 0, "Enabled"));
    EXPECT_TRUE(Propiedad(f, "txt", 0, "Visible"));
  });
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
}

// A window manager that draws a close box all the same closes the screen
// through it as Cancelar does.
TEST_F(Epigrafes, NoCloseBoxAndNeitherACloseNorCancelSavesAnything) {
  Declaracion(PersonaFisica());
  for (bool cierre : {true, false}) {
    SCOPED_TRACE(cierre ? "close from the window system" : "cancel");
    EXPECT_FALSE(Abrir("F_EPIGRAFES", [&](plat::forms::Form& f) {
      EXPECT_FALSE(f.keyPreview());
      // The frame keeps its title but offers neither a close box nor a system menu.
      const Qt::WindowFlags marco = f.window()->windowFlags();
      EXPECT_FALSE(marco.testFlag(Qt::WindowCloseButtonHint));
      EXPECT_FALSE(marco.testFlag(Qt::WindowSystemMenuHint));
      EXPECT_TRUE(marco.testFlag(Qt::WindowTitleHint));
      // With a heading chosen there is something to lose: the empty EPI_COD afterwards shows that
      // leaving did not write it.
      Elegir("lstEpigrafes", 0);
      if (cierre) f.window()->close();
      else Pulsar(f, "cmd", 1);
      EXPECT_FALSE(f.loaded());
    }));
    EXPECT_EQ(Dec("EPI_COD"), "");
  }
}

}  // namespace
}  // namespace sec2_test

namespace sec2_test {
namespace {

// The checks passed before the save: booAceptar stays set when the save
// fails on a declaration another connection deleted, and the screen stays.
TEST_F(Epigrafes, FailedSaveKeepsTheScreenOpenWithTheChecksPassed) {
  Declaracion(PersonaFisica());
  EXPECT_FALSE(Abrir("F_EPIGRAFES", [&](plat::forms::Form& f) {
    Elegir("lstEpigrafes", 0);
    // The row goes while the screen is open, after it has loaded, so the checks still pass and it
    // is the save that fails.
    Sql("DELETE FROM DECLARACIONES");
    Pulsar(f, "cmd", 0);
    EXPECT_TRUE(f.loaded());
    EXPECT_TRUE(plat::CBool(f.get("booAceptar")));
    // booAceptar tells that the checks passed, DatosGrabados that the save did; left empty, it
    // makes Abrir report that nothing was saved.
    EXPECT_TRUE(f.get("DatosGrabados").isEmpty());
  }));
}

}  // namespace
}  // namespace sec2_test
