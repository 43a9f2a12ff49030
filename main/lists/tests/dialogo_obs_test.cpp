// The observations dialog on its real window, over a declaration stored
// through the entity classes: what Cancel and Accept write, a failed save,
// line breaks typed and pasted, and the records the lines become.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>

#include "dialogos_fixture.h"
#include "entities/clsDeclaracion.h"
#include "forms/controls.h"
#include "forms/forms.h"
#include "lists/F_OBS.h"
#include "platform/qt.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "shell/VarGlobal.h"

namespace dlg_test {
namespace {

using plat::ColRef;
using plat::Collection;
using plat::forms::Form;

constexpr const char* kObservaciones = "SELECT OBSERVACIONES FROM DECLARACIONES";

class Obs : public Dialogos {
 protected:
  void SetUp() override {
    Dialogos::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so without this check the
    // lines below would run on a start that never finished.
    if (HasFatalFailure()) return;
    // "antes" is the baseline: tests that expect nothing written look for it again in memory and
    // in the table. Clearing the boxes afterwards leaves only those raised by the dialog itself.
    datos = Declaracion(Declarante("12345678Z", "ETXEBERRIA"), "D1", {{"OBSERVACIONES", "antes"}});
    boxes().clear();
  }
  // Builds the dialog without loading it. The language and both records must be in place before
  // load, show or showModal, because loading is what puts them on the screen.
  std::shared_ptr<F_OBS> Dialogo(const char* idioma = "C") {
    auto f = Form::make<F_OBS>();
    f->strIdioma() = idioma;
    f->Datos()->Add(plat::Variant(datos->Item("DECLARANTE")), std::string("DECLARANTE"));
    f->Datos()->Add(plat::Variant(datos->Item("DECLARACION")), std::string("DECLARACION"));
    return f;
  }
  static plat::forms::TextBox& Caja(Form& f) { return *f.controlAs<plat::forms::TextBox>("txt", 0); }
  static QPlainTextEdit* Edicion(Form& f) { return Caja(f).plainTextEdit(); }
  // Button 0 accepts and button 1 cancels.
  static void Pulsar(Form& f, int i) { QTest::mouseClick(f.control("cmd", i)->widget(), Qt::LeftButton); }
  // Reads the test's own collection and not the dialog's Datos, so it tells whether an edit
  // reached the caller's data.
  std::string Memoria() const { return Valor(datos->ItemAs<Collection>("DECLARACION"), "OBSERVACIONES"); }
  // Runs the steps inside the dialog's modal loop; the steps close it.
  static void Mostrar(F_OBS& f, std::function<void(Form&)> pasos) {
    // The hook has to be set before showModal, which returns only once the dialog has closed;
    // steps placed after that call would come too late.
    plat::forms::whenModalShown([pasos = std::move(pasos)](Form& d) {
      pasos(d);
      // Steps that forget to close the dialog would leave showModal waiting forever, so the dialog
      // is unloaded here and the test is marked as failed.
      if (!d.loaded()) return;
      ADD_FAILURE() << "the dialog stayed open";
      d.unload();
    });
    f.showModal();
  }

  DatosDeclaracion datos;
};

TEST_F(Obs, LoadShowsTheDeclaration) {
  auto f = Dialogo();
  f->load();
  EXPECT_EQ(Caja(*f).text(), "antes");
  EXPECT_EQ(plat::CStr(f->control("lblDat", 0)->get("Caption")), "12345678Z");
  EXPECT_EQ(plat::CStr(f->control("lblDat", 1)->get("Caption")), "ETXEBERRIA");
  EXPECT_EQ(plat::CStr(f->control("lblDat", 2)->get("Caption")), "D1");
  EXPECT_EQ(Caja(*f).maxLength(), 2250);
  EXPECT_TRUE(boxes().boxes().empty()) << Cajas().front();
  f->unload();
}

TEST_F(Obs, CancelWritesNothing) {
  // The close box and the button are separate ways out and must give the same result. Each round
  // builds a new dialog, since the previous one has been unloaded.
  for (bool cruz : {false, true}) {
    SCOPED_TRACE(cruz ? "close box" : "Cancelar");
    auto f = Dialogo();
    Mostrar(*f, [&](Form& d) {
      Caja(d).setText("cambiada");
      if (cruz)
        d.window()->close();
      else
        Pulsar(d, 1);
    });
    EXPECT_FALSE(f->loaded());
    EXPECT_FALSE(f->DatosGrabados());
    // The caller reads it by name: Empty means nothing was saved.
    EXPECT_TRUE(plat::CallByName(f, "DatosGrabados").isEmpty());
    EXPECT_EQ(Memoria(), "antes");
    EXPECT_EQ(Filas(kObservaciones), std::vector<std::string>{"antes"});
  }
  EXPECT_TRUE(boxes().boxes().empty());
}

// Accept without a change still saves what memory holds: the stored row
// that another hand changed gets the dialog's text back.
TEST_F(Obs, AcceptSavesEvenWithoutChanges) {
  // Changes the row after datos was read, so memory holds "antes" and the table "otra". Finding
  // "antes" in the table afterwards proves that Accept wrote, although the text was never edited.
  Sql("UPDATE DECLARACIONES SET OBSERVACIONES = 'otra'");
  auto f = Dialogo();
  Mostrar(*f, [&](Form& d) { Pulsar(d, 0); });
  EXPECT_FALSE(f->loaded());
  // Compares references: after a save the dialog hands back its own Datos collection, not another
  // one with equal contents.
  EXPECT_EQ(f->DatosGrabados(), f->Datos());
  EXPECT_EQ(plat::CallByName(f, "DatosGrabados").as<Collection>(), f->Datos());
  EXPECT_EQ(Filas(kObservaciones), std::vector<std::string>{"antes"});
  EXPECT_TRUE(boxes().boxes().empty()) << Cajas().front();
}

TEST_F(Obs, FailedSaveKeepsTheDialogAndItsText) {
  // The trigger aborts any UPDATE of the table, so the save fails in the database itself while
  // reading still works.
  Sql("CREATE TRIGGER FALLA BEFORE UPDATE ON DECLARACIONES BEGIN SELECT RAISE(ABORT, 'refused'); END");
  auto f = Dialogo();
  bool abierta = false;
  std::string texto;
  Mostrar(*f, [&](Form& d) {
    Edicion(d)->setFocus();
    // The typed letters have to follow the stored text, which gives "antes" + "nueva" =
    // "antesnueva".
    Edicion(d)->moveCursor(QTextCursor::End);
    QTest::keyClicks(Edicion(d), "nueva");
    Pulsar(d, 0);
    // The state is noted between the two clicks, because the second one closes the dialog and this
    // moment can't be observed after showModal.
    abierta = d.loaded();
    EXPECT_FALSE(boxes().boxes().empty());
    texto = Caja(d).text();
    EXPECT_FALSE(f->DatosGrabados());
    // With the trigger gone, the same dialog must save on a second Accept, without the text being
    // typed again.
    Sql("DROP TRIGGER FALLA");
    boxes().clear();
    Pulsar(d, 0);
  });
  EXPECT_TRUE(abierta);
  EXPECT_EQ(texto, "antesnueva");
  EXPECT_FALSE(f->loaded());
  EXPECT_TRUE(f->DatosGrabados());
  EXPECT_EQ(Filas(kObservaciones), std::vector<std::string>{"antesnueva"});
}

TEST_F(Obs, EnterStartsANewLine) {
  auto f = Dialogo();
  std::string texto;
  bool abierta = false;
  Mostrar(*f, [&](Form& d) {
    Caja(d).setText("");
    Edicion(d)->setFocus();
    QTest::keyClicks(Edicion(d), "uno");
    QTest::keyClick(Edicion(d), Qt::Key_Return);
    QTest::keyClicks(Edicion(d), "dos");
    texto = Caja(d).text();
    // Return must stay in the editor: a default button taking the key would close the dialog or
    // move the focus. Both are read before unload, which ends them.
    abierta = d.loaded() && QApplication::focusWidget() == Edicion(d);
    d.unload();
  });
  // The break reads back as CR LF, two characters, whichever way the editor keeps it.
  EXPECT_EQ(texto, "uno\r\ndos");
  EXPECT_TRUE(abierta);
}

// The binding's length, a line break counted as two, for keys and paste.
TEST_F(Obs, TypingAndPastingStopAtTheMaximum) {
  auto f = Dialogo();
  f->show();
  // 2246 characters leave room for exactly 4 before the maximum of 2250.
  const std::string casi(2246, 'x');
  struct Caso {
    const char* nombre;
    bool pegar;
    const char* entrada;
    const char* resultado;  // what follows the 2246 characters
  };
  // With 4 places free, "ab" and a break fill them (2 + 2) and "cd" is dropped. After "abc" one
  // place is left, too few for a break, so the input ends there: no half break is kept, and "cd"
  // does not slip in behind it.
  const Caso casos[] = {
      {"typed letters", false, "abcdef", "abcd"},
      {"typed break", false, "ab\ncd", "ab\r\n"},
      {"pasted letters", true, "abcdef", "abcd"},
      {"pasted break", true, "ab\r\ncd", "ab\r\n"},
      {"pasted break that does not fit", true, "abc\ncd", "abc"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Caja(*f).setText(casi);
    Edicion(*f)->setFocus();
    Edicion(*f)->moveCursor(QTextCursor::End);
    if (c.pegar) {
      QApplication::clipboard()->setText(plat::toQ(c.entrada));
      Edicion(*f)->paste();
    } else {
      // The keys go one at a time so that a line feed in the input can be sent as the Return key.
      for (const char* p = c.entrada; *p; ++p) {
        if (*p == '\n')
          QTest::keyClick(Edicion(*f), Qt::Key_Return);
        else
          QTest::keyClick(Edicion(*f), *p);
      }
    }
    EXPECT_EQ(Caja(*f).text(), casi + c.resultado);
    // The texts are plain ASCII, so the size in bytes equals the number of characters.
    EXPECT_LE(Caja(*f).text().size(), 2250u);
  }
  f->unload();
}

TEST_F(Obs, TypedLinesBecomeSeparateRecords) {
  auto f = Dialogo();
  Mostrar(*f, [&](Form& d) {
    Caja(d).setText("");
    Edicion(d)->setFocus();
    QTest::keyClicks(Edicion(d), "PRIMERA LINEA");
    QTest::keyClick(Edicion(d), Qt::Key_Return);
    QTest::keyClicks(Edicion(d), "SEGUNDA");
    Pulsar(d, 0);
  });
  ASSERT_TRUE(f->DatosGrabados());
  // The control characters are swapped for visible marks, so the comparison also shows their
  // order, CR before LF.
  EXPECT_EQ(Filas("SELECT replace(replace(OBSERVACIONES, char(13), '<CR>'), char(10), '<LF>') FROM DECLARACIONES"),
            std::vector<std::string>{"PRIMERA LINEA<CR><LF>SEGUNDA"});
  // As the print request reads it back from the database.
  ColRef leido = Collection::create();
  ValoresObjeto declarante = datos->ItemAs<Collection>("DECLARANTE");
  ASSERT_TRUE(clsDeclaracion().booBAS_MEM(leido, declarante, "D1"));
  ValoresObjeto declaracion = leido->ItemAs<Collection>("DECLARACION");
  ColRef registros = Collection::create();
  ASSERT_TRUE(clsDeclaracion().booMEM_IMP(declaracion, registros, "R19"));
  // Two records and no empty one between them: CR LF counts as a single break.
  ASSERT_EQ(registros->Count(), 2);
  // Each record starts with the prefix passed to booMEM_IMP, followed directly by the text of its
  // line. Trim keeps surrounding blanks out of the comparison.
  EXPECT_EQ(plat::Trim(plat::CStr(registros->Item(1L))), "R19PRIMERA LINEA");
  EXPECT_EQ(plat::Trim(plat::CStr(registros->Item(2L))), "R19SEGUNDA");
}

class ObsFoto : public Obs, public ::testing::WithParamInterface<const char*> {};

// The text has accented letters and a break, and the picture's name ends in the language letter,
// as in "dialogo_obs_E".
TEST_P(ObsFoto, BothLanguages) {
  auto f = Dialogo(GetParam());
  f->show();
  Caja(*f).setText("Primera línea\r\nSegunda línea");
  EXPECT_TRUE(boxes().boxes().empty()) << Cajas().front();
  Foto(f->window(), std::string("dialogo_obs_") + GetParam());
  f->unload();
}

// The generator turns the letters into readable test names: "E" gives Euskera, anything else
// Castellano.
INSTANTIATE_TEST_SUITE_P(Idiomas, ObsFoto, ::testing::Values("C", "E"),
                         [](const auto& i) { return std::string(i.param[0] == 'E' ? "Euskera" : "Castellano"); });

}  // namespace
}  // namespace dlg_test
