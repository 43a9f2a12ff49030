// The declaration list: a new declaration named in its dialog, stored with
// its header values and opened at once in the summary screen; the summary
// opened on the selected row; the way back to the declarant list; and what
// happens when the declaration to open is not there.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "lists/VentanasListas.h"
#include "listas_fixture.h"
#include "objects/clsgestorObjetos.h"
#include "platform/qt.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "shell/Identificadores.h"
#include "shell/VarGlobal.h"
#include "validation/clsGestorValidar036.h"

namespace lst_test {
namespace {

using plat::ColRef;
using plat::Collection;
using plat::forms::Form;

constexpr const char* kGrid = "grdDeclaraciones";
// Boxes are compared as one string, the title, a bar and then the text, so a wrong title fails a
// test as surely as a wrong message.
const std::string kNoSeAbre = "Resumen Declaración|No se ha podido abrir la declaración.";

class Declaraciones : public Listas {
 protected:
  void SetUp() override {
    Listas::SetUp();
    // A fatal failure in the base SetUp does not stop this function by itself; going on would
    // store a declarant on an unfinished start.
    if (HasFatalFailure()) return;
    declarante = Declarante("12345678Z", "ANA ETXEBERRIA");
  }

  // Nueva, the name typed into the dialog and then Aceptar (or Cancelar);
  // p_Dialogo sees the dialog after the click.
  void Nueva(const std::shared_ptr<Form>& f, const std::string& p_strNombre, bool p_booAceptar = true,
             std::function<void(Form&)> p_Dialogo = nullptr) {
    // Set before the click on Nueva further down, because that click opens the dialog's modal loop
    // and returns only when the dialog has closed.
    plat::forms::whenModalShown([=](Form& d) {
      // The control's widget wraps the real editor, a child line edit named "txt"; the keys must
      // go to that child.
      auto* edit = d.control("txt", 0)->widget()->findChild<QLineEdit*>(QStringLiteral("txt"));
      ASSERT_TRUE(edit);
      edit->setFocus();
      Escribir(edit, p_strNombre);
      QTest::mouseClick(d.control("cmd", p_booAceptar ? 0 : 1)->widget(), Qt::LeftButton);
      // The dialog may already be unloaded at this point, so callbacks read loaded() instead of
      // taking it as open.
      if (p_Dialogo) p_Dialogo(d);
      // A refused name leaves the dialog open. Cancelling it here ends the modal loop, without
      // which the click on Nueva would never return.
      if (d.loaded()) QTest::mouseClick(d.control("cmd", 1)->widget(), Qt::LeftButton);
    });
    Pulsar(f, 0);
  }

  // Null when the summary is not open, which is how the tests check that it was not opened.
  std::shared_ptr<PantallaPrueba> Resumen() {
    return std::dynamic_pointer_cast<PantallaPrueba>(Abierta(ids::kResumen));
  }
  static std::string Nombre(const ColRef& datos) {
    return Valor(datos->ItemAs<Collection>("DECLARACION"), "NOMBRE_DECLARACION");
  }
  // Sorted by name and not by insertion: storing UNO and then DOS gives DOS, UNO. The NIF is the
  // one stored in SetUp.
  std::vector<std::string> Nombres() {
    return Filas("SELECT NOMBRE_DEC FROM DECLARACIONES WHERE NIF_DEC = '12345678Z' ORDER BY 1");
  }

  ColRef declarante;
};

TEST_F(Declaraciones, HeaderShowsTheDeclarantsNameAfterABlank) {
  auto f = AbrirDeclaraciones(declarante);
  EXPECT_EQ(f->controlAs<plat::forms::Label>("lblDat", 0)->caption(), " ANA ETXEBERRIA");
}

TEST_F(Declaraciones, AnAcceptedDeclarationIsStoredListedAndOpened) {
  Declaracion(declarante, "ANTERIOR");
  auto f = AbrirDeclaraciones(declarante);
  ColRef escrito;
  // Keeps a reference to the declaration the dialog filled in. Its date and hour come from the
  // clock, so the stored row can only be compared with these values, not with constants.
  Nueva(f, "  Alta de actividad  ", true, [&](Form& d) {
    escrito = plat::CallByName(d.shared_from_this(), "Datos").as<Collection>()->ItemAs<Collection>("DECLARACION");
  });
  EXPECT_EQ(Cajas(), std::vector<std::string>{});
  // Stored trimmed, with the header's values and types.
  const auto filas = Filas(
      "SELECT NOMBRE_DEC, MODELO, EJERCICIO, typeof(EJERCICIO), FECHA, HORA FROM DECLARACIONES "
      "WHERE NOMBRE_DEC <> 'ANTERIOR'");
  ASSERT_EQ(filas.size(), 1u);
  ASSERT_TRUE(escrito);
  const std::string fecha = Valor(escrito, "FECHA"), hora = Valor(escrito, "HORA");
  // typeof shows that the year was stored as a number; the text "2003" would otherwise look the
  // same in the row.
  EXPECT_EQ(filas[0], "Alta de actividad|036|2003|integer|" + fecha + "|" + hora);
  EXPECT_EQ(escrito->Item("EJERCICIO").type(), plat::VarType::Long);
  // The length is asserted before the positions are read, so a short or empty value stops the test
  // instead of indexing past its end.
  ASSERT_EQ(fecha.size(), 10u);
  EXPECT_EQ(fecha[2], '-');
  EXPECT_EQ(fecha[5], '-');
  ASSERT_EQ(hora.size(), 8u);
  EXPECT_EQ(hora[2], ':');
  EXPECT_EQ(hora[5], ':');

  // Opened in the summary screen, whose load found it in the database; the list is gone.
  auto r = Resumen();
  ASSERT_TRUE(r);
  EXPECT_FALSE(Abierta(ids::kListaDeclaraciones));
  EXPECT_EQ(Nombre(r->Datos), "Alta de actividad");
  EXPECT_EQ(Valor(r->Datos->ItemAs<Collection>("DECLARANTE"), "NIF"), "12345678Z");
  EXPECT_EQ(Valor(r->Datos->ItemAs<Collection>("DECLARACION"), "FECHA"), fecha);
  EXPECT_EQ(Valor(r->Datos->ItemAs<Collection>("DECLARACION"), "HORA"), hora);
  // The year must still be a Long after the trip through the database, as it was in the dialog's
  // memory.
  EXPECT_EQ(r->Datos->ItemAs<Collection>("DECLARACION")->Item("EJERCICIO").type(), plat::VarType::Long);
  EXPECT_EQ(r->cajasAlCargar, std::vector<std::string>{});
}

// The relation tables are chosen before the summary screen loads: without
// one of them the choice's own box comes first.
TEST_F(Declaraciones, TheSummaryGetsTheTablesChosenBeforeItLoads) {
  Declaracion(declarante, "UNO");
  ColRef tablas = goGestorValidar->colTablas();
  // A copy of the tables without KTO_036, with the other keys kept. The collection counts from 1,
  // and an entry without a key is compared as an empty string and so stays in.
  ColRef sinObligatorias = Collection::create();
  for (long i = 1; i <= tablas->Count(); ++i)
    if (plat::UCase(tablas->KeyAt(i).value_or("")) != "KTO_036") sinObligatorias->Add(tablas->Item(i), tablas->KeyAt(i));
  goGestorValidar->colTablas(sinObligatorias);
  auto f = AbrirDeclaraciones(declarante);
  Pulsar(f, 1);
  // The summary has loaded by the time the click returns, so the full set goes back now, ahead of
  // the assertions: a failed one leaves the test at once and would otherwise keep the short set in
  // the global object.
  goGestorValidar->colTablas(tablas);
  auto r = Resumen();
  ASSERT_TRUE(r);
  ASSERT_EQ(r->cajasAlCargar.size(), 1u);
  // rfind from position 0 is a test for the prefix: the box must have this title, whatever its
  // text says.
  EXPECT_EQ(r->cajasAlCargar[0].rfind("Establecer Tablas Validaciones|", 0), 0u) << r->cajasAlCargar[0];
}

TEST_F(Declaraciones, AnEmptyNameIsRefusedAndTheDialogStaysOpen) {
  auto f = AbrirDeclaraciones(declarante);
  bool abierto = false;
  bool foco = false;
  // Three blanks count as an empty name. The state is noted inside the callback because Nueva
  // cancels the open dialog right after it.
  Nueva(f, "   ", true, [&](Form& d) {
    abierto = d.loaded();
    foco = d.activeControl() == d.control("txt", 0);
  });
  EXPECT_TRUE(abierto);
  EXPECT_TRUE(foco);
  EXPECT_EQ(Cajas(), std::vector<std::string>{"Nueva declaración|Debe dar un nombre a la declaración."});
  EXPECT_EQ(Nombres(), std::vector<std::string>{});
  EXPECT_TRUE(f->loaded());
  EXPECT_FALSE(Resumen());
}

TEST_F(Declaraciones, EnterInTheNameMovesOnInsteadOfAccepting) {
  auto f = AbrirDeclaraciones(declarante);
  bool abierto = false;
  std::string foco;
  // The hook is written out here because Nueva would click a button, and this test has to press
  // Return instead.
  plat::forms::whenModalShown([&](Form& d) {
    auto* edit = d.control("txt", 0)->widget()->findChild<QLineEdit*>(QStringLiteral("txt"));
    edit->setFocus();
    Escribir(edit, "UNO");
    QTest::keyClick(edit, Qt::Key_Return);
    abierto = d.loaded();
    // Joins name and index, so button 0 of the "cmd" array reads as "cmd0": Return took the focus
    // to Accept without pressing it.
    if (auto c = d.activeControl()) foco = c->name() + std::to_string(c->index());
    QTest::mouseClick(d.control("cmd", 1)->widget(), Qt::LeftButton);
  });
  Pulsar(f, 0);
  EXPECT_TRUE(abierto);
  EXPECT_EQ(foco, "cmd0");
  EXPECT_EQ(Nombres(), std::vector<std::string>{});
}

TEST_F(Declaraciones, CancelWritesNothingAndTheListStays) {
  Declaracion(declarante, "UNO");
  auto f = AbrirDeclaraciones(declarante);
  Nueva(f, "DOS", false);
  EXPECT_EQ(Nombres(), std::vector<std::string>{"UNO"});
  EXPECT_TRUE(f->loaded());
  EXPECT_FALSE(Resumen());
  EXPECT_EQ(Cajas(), std::vector<std::string>{});
}

TEST_F(Declaraciones, ADuplicateNameIsToldOnceAndTheListStaysAsItWas) {
  Declaracion(declarante, "UNO");
  Declaracion(declarante, "DOS");
  auto f = AbrirDeclaraciones(declarante);
  // A row other than the first is selected, so a list that was rebuilt and went back to its top
  // row would be noticed.
  Seleccionar(f, kGrid, 2);
  const auto antes = Lineas(f, kGrid);
  bool cerrado = false;
  // Unlike an empty name, a duplicate lets the dialog close; the refusal is told in one box and
  // nothing is added to the table.
  Nueva(f, "DOS", true, [&](Form& d) { cerrado = !d.loaded(); });
  EXPECT_TRUE(cerrado);
  EXPECT_EQ(Cajas(),
            std::vector<std::string>{"Harreldun|Ya existe una declaración con ese nombre para este declarante."});
  EXPECT_EQ(Nombres(), (std::vector<std::string>{"DOS", "UNO"}));
  EXPECT_TRUE(f->loaded());
  EXPECT_EQ(Lineas(f, kGrid), antes);
  EXPECT_EQ(FilaSeleccionada(f, kGrid), 2);
  EXPECT_FALSE(Resumen());
}

// The name is found again as the list compares it: trimmed and upper-cased
// over the whole Windows-1252 letter set (the name field takes "ñ" and no
// other letter outside ASCII).
TEST_F(Declaraciones, ANameInLowerCaseOrWithEnyeOpensItsOwnRow) {
  // Gives the list another row, so that opening the wrong one shows up in the name compared below.
  Declaracion(declarante, "AAA PRIMERA");
  for (const char* nombre : {"año señalado", "alta en minusculas", "PEÑA y ñoño"}) {
    SCOPED_TRACE(nombre);
    boxes().clear();
    auto f = AbrirDeclaraciones(declarante);
    Nueva(f, nombre);
    EXPECT_EQ(Cajas(), std::vector<std::string>{});
    auto r = Resumen();
    ASSERT_TRUE(r);
    // Upper case serves only for finding the row; the name itself keeps the letters as they were
    // typed.
    EXPECT_EQ(Nombre(r->Datos), nombre);
    // The summary has to go before the next round, or Resumen could find this one and hide a
    // failed opening.
    r->unload();
  }
}

TEST_F(Declaraciones, ModifyOrADoubleClickOpensThatDeclarationAndClosesTheList) {
  for (const char* n : {"UNO", "DOS", "TRES"}) Declaracion(declarante, n);
  for (bool doble : {false, true}) {
    SCOPED_TRACE(doble ? "double-click" : "Modificar");
    auto f = AbrirDeclaraciones(declarante);
    Seleccionar(f, kGrid, 2);
    // Grid rows count from 1 and the returned lines from 0, so row 2 is element 1; the name is its
    // second field. It is read before opening, because the list closes then, and it saves the test
    // from assuming a sort order.
    const std::string elegida = plat::Split(Lineas(f, kGrid)[1], "|")[1];
    if (doble) DobleClic(f, kGrid, 2);
    else Pulsar(f, 1);
    auto r = Resumen();
    ASSERT_TRUE(r);
    EXPECT_EQ(Nombre(r->Datos), elegida);
    EXPECT_FALSE(Abierta(ids::kListaDeclaraciones));
    // The complete set of child windows: the summary is the only one left, so the list did not
    // stay behind it.
    EXPECT_EQ(Hijas(), std::vector<std::string>{ids::kResumen});
    r->unload();
  }
}

// Another workstation deleted it: no summary, the list stays and drops the row.
TEST_F(Declaraciones, ADeclarationThatCannotBeLoadedIsNotOpened) {
  Declaracion(declarante, "UNO");
  Declaracion(declarante, "DOS");
  auto f = AbrirDeclaraciones(declarante);
  Seleccionar(f, kGrid, 2);
  const std::string elegida = plat::Split(Lineas(f, kGrid)[1], "|")[1];
  // The row disappears after the list has read it, so the grid still offers a declaration the
  // database no longer has.
  Sql("DELETE FROM DECLARACIONES WHERE NOMBRE_DEC = '" + elegida + "'");
  Pulsar(f, 1);
  EXPECT_EQ(Cajas(), std::vector<std::string>{kNoSeAbre});
  EXPECT_FALSE(Resumen());
  EXPECT_TRUE(f->loaded());
  // One line left shows that the list was read again after the failed opening.
  const auto lineas = Lineas(f, kGrid);
  ASSERT_EQ(lineas.size(), 1u);
  EXPECT_EQ(lineas[0].find(elegida), std::string::npos);
}

// Inserted, then gone before the reload: the first row holds another
// declaration, which must not open in its place.
TEST_F(Declaraciones, NuevaOpensOnlyTheDeclarationItCreated) {
  Declaracion(declarante, "UNO");
  // The trigger fires on the CAMBIOS_DOM row written when the declaration is stored and deletes
  // the declaration at that moment. The save itself raises no error, and only the later search
  // finds nothing. The name in the condition leaves UNO untouched.
  Sql("CREATE TRIGGER efimera AFTER INSERT ON CAMBIOS_DOM WHEN NEW.NOMBRE_DEC = 'EFIMERA' "
      "BEGIN DELETE FROM DECLARACIONES WHERE NOMBRE_DEC = 'EFIMERA'; END");
  auto f = AbrirDeclaraciones(declarante);
  Nueva(f, "EFIMERA");
  EXPECT_EQ(Cajas(), std::vector<std::string>{kNoSeAbre});
  EXPECT_FALSE(Resumen());
  EXPECT_TRUE(f->loaded());
  EXPECT_EQ(Nombres(), std::vector<std::string>{"UNO"});
}

// Until the summary screen is registered its absence is told under the
// opening's title, and the list stays.
TEST_F(Declaraciones, ASummaryNotYetThereIsToldAndTheListStays) {
  Declaracion(declarante, "UNO");
  // Registers a factory that raises instead of creating, so the failure comes when the summary is
  // asked for. The text of that error is the second half of the box expected below.
  plat::registerClass(ids::kResumen, []() -> plat::ObjectRef { plat::raise(plat::err::kCannotCreateObject); });
  auto f = AbrirDeclaraciones(declarante);
  Pulsar(f, 1);
  EXPECT_EQ(Cajas(), std::vector<std::string>{"Resumen Declaración|El componente ActiveX no puede crear el objeto"});
  EXPECT_TRUE(f->loaded());
  EXPECT_EQ(Lineas(f, kGrid).size(), 1u);
}

TEST_F(Declaraciones, SalirOpensTheDeclarantListOnThisDeclarant) {
  // With one NIF below and one above 12345678Z, the right row is neither the first nor the last
  // when sorted by NIF, so a default selection can't pass by chance.
  Declarante("11111111H", "PRIMERO");
  Declarante("99999999R", "ULTIMO");
  auto f = AbrirDeclaraciones(declarante);
  Pulsar(f, 4);
  EXPECT_FALSE(f->loaded());
  auto l = Abierta(ids::kListaDeclarantes);
  ASSERT_TRUE(l);
  EXPECT_EQ(Hijas(), std::vector<std::string>{ids::kListaDeclarantes});
  const auto lineas = Lineas(l, "grdDeclarantes");
  // Turns the selected row, counted from 1, into an index from 0. With a selection of 0 the cast
  // wraps to a huge number and at() throws, so the test fails instead of reading outside the
  // lines. The first field is the NIF.
  EXPECT_EQ(plat::Split(lineas.at(static_cast<size_t>(FilaSeleccionada(l, "grdDeclarantes") - 1)), "|")[0],
            "12345678Z");
}

TEST_F(Declaraciones, ComingBackFromTheSummarySelectsTheDeclarationThatWasOpen) {
  for (const char* n : {"UNO", "DOS", "TRES"}) Declaracion(declarante, n);
  // The second argument names the declaration to select, as when the summary hands back the one it
  // had open.
  auto f = AbrirDeclaraciones(declarante, "TRES");
  const auto lineas = Lineas(f, kGrid);
  EXPECT_EQ(plat::Split(lineas.at(static_cast<size_t>(FilaSeleccionada(f, kGrid) - 1)), "|")[1], "TRES");
}

}  // namespace
}  // namespace lst_test
