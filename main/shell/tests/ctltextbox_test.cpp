// The formatted text box driven as the user drives it: keys, paste, drop,
// composed text and focus moves, on a shown form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

#include "forms/forms.h"
#include "platform/qt.h"
#include "platform/qt_testing.h"
#include "shell/ctlTextBox.h"
#include "shell_fixture.h"

namespace {

using namespace plat::forms;
using plat::Variant;
using Props = std::vector<std::pair<std::string, Variant>>;

class CtlTextBox : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    f_ = showForm(FormSpec{"F_PRUEBA", FormKind::Dialog, "Prueba", 7200, 2400, 0, 0, 0, false, {},
                           {{"ctlTextBox", "txtCampo", -1, 120, 120, 2760, 345},
                            {"TextBox", "txtOtro", -1, 120, 600, 2000, 285}}});
    for (Event e : {Event::Change, Event::GotFocus, Event::LostFocus})
      f_->on("txtCampo", e, [this, e](std::int32_t) { eventos_.push_back(nombre(e)); });
    usar(f_->control("txtCampo"));
    // The form shows with the focus on its first control.
    f_->control("txtOtro")->setFocus();
    eventos_.clear();
  }
  static std::string nombre(Event e) {
    return e == Event::Change ? "Change" : e == Event::GotFocus ? "GotFocus" : "LostFocus";
  }
  void usar(ControlRef c) {
    ctl_ = std::move(c);
    edit_ = ctl_->widget()->findChild<QLineEdit*>(QStringLiteral("txt"));
    ASSERT_NE(edit_, nullptr);
  }
  // A fresh box of its own for one row of a table.
  void nuevaCasilla(std::int32_t fila, const Props& props) {
    usar(f_->addControl({"ctlTextBox", "txtFila", fila, 120, 1100, 2760, 345}));
    for (auto& [m, v] : props) ctl_->let(m, v);
    ctl_->setFocus();
  }
  // Sends each character as a key typing it, outside Latin-1 too.
  void teclear(const QString& s) {
    for (QChar ch : s) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(edit_, &press);
    }
  }
  std::string texto() { return ctl_->get("Text").str(); }
  std::string interior() { return plat::fromQ(edit_->text()); }
  QColor base(QPalette::ColorGroup g = QPalette::Active) { return edit_->palette().color(g, QPalette::Base); }
  QColor letra() { return edit_->palette().color(QPalette::Active, QPalette::Text); }

  std::shared_ptr<Form> f_;
  ControlRef ctl_;
  QLineEdit* edit_ = nullptr;
  std::vector<std::string> eventos_;
};

TEST_F(CtlTextBox, MembersByName) {
  EXPECT_EQ(TypeName(ctl_), "ctlTextBox");
  for (const char* soloLet :
       {"strFormato", "lngMaxLength", "booSigno", "booMayusculas", "strToolTipText", "intAlineacion"}) {
    SCOPED_TRACE(soloLet);
    EXPECT_EQ(plat::testing::errorOf([&] { ctl_->get(soloLet); }), plat::err::kNoSuchMember);
  }
  EXPECT_EQ(plat::testing::errorOf([&] { ctl_->let("strCaracteresAceptados", "x"); }), plat::err::kNoSuchMember);
  EXPECT_EQ(plat::testing::errorOf([&] { ctl_->get("txt"); }), plat::err::kNoSuchMember);
  // The public variables, with their initial values.
  struct Row { const char* name; Variant initial, set; };
  for (const Row& r : {Row{"strValorGotFocus", "", "x"}, Row{"lngNumeroMaximoDigitos", 0, 9},
                       Row{"lngDecimales", 0, 2}, Row{"booCualquierCaracter", true, false},
                       Row{"booAlfabeticos", false, true}, Row{"booDigitos", false, true},
                       Row{"booEspacios", false, true}, Row{"strOtrosCaracteres", "", "-/"},
                       Row{"strProhibidos", "", "%"}}) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(ctl_->get(r.name), r.initial);
    ctl_->let(r.name, r.set);
    EXPECT_EQ(ctl_->get(r.name), r.set);
  }
  ctl_->let("strFormato", " importe ");
  ctl_->let("booSigno", true);
  EXPECT_EQ(ctl_->get("strCaracteresAceptados").str(), "0123456789,.-");
  ctl_->let("strCodigo", " 12.5x ");
  EXPECT_EQ(ctl_->get("strCodigo").str(), "12.5X");
  EXPECT_EQ(ctl_->get("lngCodigo"), Variant(12));
  EXPECT_EQ(ctl_->get("lngBackColor"), Variant(0xFFFFFF));
  EXPECT_EQ(ctl_->get("booTabStop"), Variant(true));
  ctl_->let("booTabStop", false);
  EXPECT_EQ(edit_->focusPolicy(), Qt::ClickFocus);
  EXPECT_EQ(ctl_->get("TabStop"), Variant(false));
}

TEST_F(CtlTextBox, TypedKeysPassTheFieldsRules) {
  struct Row { const char* name; Props props; QString keys; std::string out; };
  const Row rows[] = {
      {"number refuses letters", {{"strFormato", "NUMERO"}}, "1a2,b5", "12,5"},
      {"amount without sign", {{"strFormato", "IMPORTE"}}, "-12", "12"},
      {"amount with sign", {{"strFormato", "IMPORTE"}, {"booSigno", true}}, "-12", "-12"},
      {"integer digits beyond the field",
       {{"strFormato", "IMPORTE"}, {"lngNumeroMaximoDigitos", 6}, {"lngDecimales", 2}}, "123456,789",
       "1234,789"},
      {"code", {{"strFormato", "CODIGO"}}, "12a-3", "123"},
      {"forbidden", {{"strProhibidos", "%"}}, "50%", "50"},
      {"reserved characters", {}, "a<b>|c'd\"e[f]", "abcdef"},
      {"accents and the euro", {}, plat::toQ("canción €5"), "cancion 5"},
      {"outside the code page", {}, QString::fromUtf8(u8"aΩb"), "ab"},
      {"upper case", {{"booMayusculas", true}}, plat::toQ("año x"), "AÑO X"},
      {"letters only", {{"booCualquierCaracter", false}, {"booAlfabeticos", true}}, "ab 1c", "abc"},
      {"maximum length", {{"lngMaxLength", 3}}, "abcd", "abc"},
      {"maximum 0 is no limit", {{"lngMaxLength", 0}}, QString(40, QChar('x')), std::string(40, 'x')},
      {"date takes anything allowed", {{"strFormato", "fecha"}}, "01/02/2003", "01/02/2003"},
  };
  std::int32_t fila = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    nuevaCasilla(fila++, r.props);
    teclear(r.keys);
    EXPECT_EQ(texto(), r.out);
  }
}

TEST_F(CtlTextBox, LineBreaksAreRefusedAndBackspaceAndTabPassInAFullField) {
  ctl_->let("lngMaxLength", 3);
  ctl_->let("Text", "abc");
  ctl_->setFocus();
  edit_->end(false);
  QTest::keyClick(edit_, Qt::Key_Return);
  QTest::keyClick(edit_, Qt::Key_Enter);
  EXPECT_EQ(interior(), "abc");
  QTest::keyClick(edit_, Qt::Key_Backspace);
  EXPECT_EQ(interior(), "ab");
  ctl_->let("Text", "abc");
  edit_->end(false);
  QTest::keyClick(edit_, Qt::Key_Tab);
  EXPECT_EQ(f_->activeControl(), f_->control("txtOtro"));
}

TEST_F(CtlTextBox, AFullFieldTakesAKeyOnlyOverASelection) {
  ctl_->let("lngMaxLength", 3);
  ctl_->let("Text", "abc");
  // The focus selects the whole text: a key replaces it.
  ctl_->setFocus();
  EXPECT_EQ(edit_->selectedText(), QStringLiteral("abc"));
  QTest::keyClicks(edit_, "x");
  EXPECT_EQ(interior(), "x");
  // A click leaves no selection: a full field refuses every key.
  ctl_->let("Text", "abc");
  f_->control("txtOtro")->setFocus();
  QTest::mouseClick(edit_, Qt::LeftButton, Qt::NoModifier, QPoint(2, edit_->height() / 2));
  ASSERT_EQ(f_->activeControl(), ctl_);
  EXPECT_FALSE(edit_->hasSelectedText());
  QTest::keyClicks(edit_, "y");
  EXPECT_EQ(interior(), "abc");
  edit_->setSelection(1, 1);
  QTest::keyClicks(edit_, "yz");
  EXPECT_EQ(interior(), "ayc");
}

TEST_F(CtlTextBox, PastedTextPassesTheSameRules) {
  ctl_->let("strFormato", "NUMERO");
  ctl_->let("lngNumeroMaximoDigitos", 4);
  ctl_->setFocus();
  QApplication::clipboard()->setText(QStringLiteral("12|a\r\n345"));
  QTest::keyClick(edit_, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(interior(), "1234");
  ctl_->let("Text", "");
  QTest::keyClick(edit_, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(interior(), "1234");
  // Nothing taken leaves the selection as it was.
  edit_->selectAll();
  QApplication::clipboard()->setText(QStringLiteral("abc"));
  QTest::keyClick(edit_, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(interior(), "1234");
  EXPECT_EQ(edit_->selectedText(), QStringLiteral("1234"));
}

TEST_F(CtlTextBox, TheContextMenusPasteIsFiltered) {
  ctl_->let("strFormato", "CODIGO");
  ctl_->setFocus();
  QApplication::clipboard()->setText(QStringLiteral("4a5|6"));
  bool pegado = false, respondido = false;
  plat::testing::whenShown<QMenu>([&](QMenu& menu) {
    for (QAction* a : menu.actions())
      if (esPegar(*a)) {
        a->trigger();
        pegado = true;
      }
    menu.close();
    respondido = true;
  });
  QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(2, 2), edit_->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(edit_, &e);
  // The menu pops up without a loop of its own: its answer comes with the events.
  ASSERT_TRUE(QTest::qWaitFor([&] { return respondido; }, 30000));
  ASSERT_TRUE(pegado);
  EXPECT_EQ(interior(), "456");
}

TEST_F(CtlTextBox, DroppedTextPassesTheSameRules) {
  ctl_->let("strFormato", "NUMERO");
  ctl_->let("Text", "9");
  QMimeData datos;
  datos.setText(QStringLiteral("1x2>3"));
  QDragEnterEvent entra(QPoint(2, 2), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(edit_, &entra);
  QDropEvent e(QPointF(edit_->width() - 2, 2), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(edit_, &e);
  EXPECT_EQ(interior(), "9123");
  QMimeData nada;
  nada.setText(QStringLiteral("abc"));
  QDragEnterEvent otra(QPoint(2, 2), Qt::CopyAction, &nada, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(edit_, &otra);
  QDropEvent rechazado(QPointF(2, 2), Qt::CopyAction, &nada, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(edit_, &rechazado);
  EXPECT_FALSE(rechazado.isAccepted());
  EXPECT_EQ(interior(), "9123");
}

TEST_F(CtlTextBox, ComposedTextPassesTheSameRules) {
  ctl_->let("booMayusculas", true);
  ctl_->setFocus();
  QInputMethodEvent e(QString(), {});
  e.setCommitString(QString::fromUtf8(u8"ñá|bΩ"));
  QApplication::sendEvent(edit_, &e);
  EXPECT_EQ(interior(), "ÑAB");
}

TEST_F(CtlTextBox, TextSetByTheProgramIsTrimmedButNotFiltered) {
  ctl_->let("strFormato", "NUMERO");
  ctl_->let("lngNumeroMaximoDigitos", 5);
  ctl_->let("lngMaxLength", 3);
  ctl_->let("Text", " 12345678|a ");
  EXPECT_EQ(interior(), "12345678|a");
  ctl_->let("Text", "   ");
  EXPECT_EQ(interior(), "");
  EXPECT_EQ(texto(), "");
}

// Dropping the leading digits of a number the program put in would change
// its magnitude without a word: it is kept.
TEST_F(CtlTextBox, LeavingKeepsAnOverLongIntegerPartAndCutsDecimals) {
  ctl_->let("strFormato", "IMPORTE");
  ctl_->let("lngNumeroMaximoDigitos", 6);
  ctl_->let("lngDecimales", 2);
  struct Row { const char* in; const char* out; };
  for (const Row& r : {Row{"12345678", "12345678"}, Row{"1.234,891", "1234,89"}, Row{"12345,678", "12345,67"},
                       Row{"1.234,89", "1.234,89"}, Row{"-,555", "-0,55"}}) {
    SCOPED_TRACE(r.in);
    ctl_->let("Text", r.in);
    ctl_->setFocus();
    f_->control("txtOtro")->setFocus();
    EXPECT_EQ(interior(), r.out);
  }
}

TEST_F(CtlTextBox, ChangeComesForEveryNewTextAndTheRebuildRunsBeforeLostFocus) {
  ctl_->let("strFormato", "IMPORTE");
  ctl_->let("lngNumeroMaximoDigitos", 6);
  ctl_->let("lngDecimales", 2);
  ctl_->let("Text", "1,2");
  ctl_->let("Text", " 1,2 ");
  EXPECT_EQ(eventos_, (std::vector<std::string>{"Change"}));
  eventos_.clear();
  ctl_->setFocus();
  edit_->end(false);
  QTest::keyClicks(edit_, "34");
  f_->control("txtOtro")->setFocus();
  EXPECT_EQ(eventos_, (std::vector<std::string>{"GotFocus", "Change", "Change", "Change", "LostFocus"}));
  EXPECT_EQ(interior(), "1,23");
}

TEST_F(CtlTextBox, FocusShowsWhiteOnBlueAndRemembersTheText) {
  ctl_->let("Text", "abc");
  EXPECT_EQ(base(), QColor(255, 255, 255));
  ctl_->setFocus();
  EXPECT_EQ(base(), QColor(0, 0, 255));
  EXPECT_EQ(letra(), QColor(255, 255, 255));
  EXPECT_EQ(ctl_->get("lngBackColor"), Variant(0xFF0000));
  EXPECT_EQ(ctl_->get("strValorGotFocus").str(), "abc");
  edit_->end(false);
  QTest::keyClicks(edit_, " ");
  f_->control("txtOtro")->setFocus();
  EXPECT_EQ(base(), QColor(255, 255, 255));
  EXPECT_EQ(letra(), QColor(0, 0, 0));
  EXPECT_FALSE(edit_->hasSelectedText());
  EXPECT_EQ(edit_->cursorPosition(), 0);
  // Enfocar gives the focus and runs the same steps; the inner text is kept
  // untrimmed.
  std::vector<Variant> none;
  ctl_->invoke("Enfocar", none);
  EXPECT_EQ(f_->activeControl(), ctl_);
  EXPECT_EQ(ctl_->get("strValorGotFocus").str(), "abc ");
  EXPECT_EQ(edit_->selectedText(), QStringLiteral("abc "));
}

TEST_F(CtlTextBox, TheFirstFieldOfAShownFormHasGainedTheFocus) {
  f_->unload();
  auto f = showForm(FormSpec{"F_OTRA", FormKind::Dialog, "Otra", 4000, 1200, 0, 0, 0, false, {},
                             {{"ctlTextBox", "txtPrimero", -1, 120, 120, 2760, 345, "", {{"Text", "abc"}}}}});
  usar(f->control("txtPrimero"));
  ASSERT_EQ(f->activeControl(), ctl_);
  EXPECT_EQ(base(), QColor(0, 0, 255));
  EXPECT_EQ(ctl_->get("strValorGotFocus").str(), "abc");
}

// A box or another window taking the focus is no focus change of the field:
// nothing is cut, the colours stay, and coming back gains nothing.
TEST_F(CtlTextBox, AnotherWindowTakingTheFocusIsNoFocusChange) {
  ctl_->let("strFormato", "NUMERO");
  ctl_->let("lngNumeroMaximoDigitos", 3);
  ctl_->let("Text", "1,55");
  ctl_->setFocus();
  edit_->end(false);
  auto otra = showForm(FormSpec{"F_OTRA", FormKind::Dialog, "Otra", 3000, 900, 0, 0, 0, false, {},
                                {{"TextBox", "txt", -1, 120, 120, 2000, 285}}});
  EXPECT_EQ(interior(), "1,55");
  EXPECT_EQ(base(), QColor(0, 0, 255));
  ctl_->let("strValorGotFocus", "antes");
  QApplication::setActiveWindow(f_->window()->window());
  ASSERT_TRUE(QTest::qWaitForWindowActive(f_->window()->window()));
  EXPECT_EQ(f_->activeControl(), ctl_);
  EXPECT_EQ(ctl_->get("strValorGotFocus").str(), "antes");
  EXPECT_EQ(eventos_, (std::vector<std::string>{"Change", "GotFocus"}));
  // The focus moved on while the window was away: leaving runs when it is back.
  QApplication::setActiveWindow(otra->window()->window());
  ASSERT_TRUE(QTest::qWaitForWindowActive(otra->window()->window()));
  f_->control("txtOtro")->widget()->setFocus();  // the window stays inactive
  EXPECT_EQ(base(), QColor(0, 0, 255));
  QApplication::setActiveWindow(f_->window()->window());
  ASSERT_TRUE(QTest::qWaitForWindowActive(f_->window()->window()));
  EXPECT_EQ(base(), QColor(255, 255, 255));
  EXPECT_EQ(interior(), "1");
}

TEST_F(CtlTextBox, ADisabledFieldKeepsTheColourItIsGiven) {
  ctl_->let("Enabled", false);
  EXPECT_FALSE(edit_->isEnabled());
  EXPECT_EQ(base(QPalette::Disabled), QColor(255, 255, 255));
  ctl_->let("lngBackColor", 0xC0FFFF);
  EXPECT_EQ(base(QPalette::Disabled), QColor(255, 255, 192));
  EXPECT_EQ(ctl_->get("lngBackColor"), Variant(0xC0FFFF));
  EXPECT_EQ(ctl_->get("Enabled"), Variant(false));
  QPixmap shot = ctl_->widget()->grab();
  EXPECT_EQ(shot.toImage().pixelColor(shot.width() / 2, shot.height() / 2), QColor(255, 255, 192));
  ctl_->let("Enabled", true);
  EXPECT_TRUE(edit_->isEnabled());
  EXPECT_EQ(base(), QColor(255, 255, 255));
}

TEST_F(CtlTextBox, TheInnerBoxFillsTheControl) {
  ctl_->let("Width", 3000.0);
  ctl_->let("Height", 450.0);
  EXPECT_EQ(edit_->geometry(), QRect(0, -1, 200, 30));
  EXPECT_FALSE(edit_->hasFrame());
}

TEST_F(CtlTextBox, AlignmentAndToolTip) {
  ctl_->let("intAlineacion", std::int16_t{1});
  EXPECT_EQ(edit_->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  ctl_->let("intAlineacion", "2");
  EXPECT_EQ(edit_->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  // Failures inside the member are ignored.
  ctl_->let("intAlineacion", 7);
  ctl_->let("intAlineacion", "derecha");
  EXPECT_EQ(edit_->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  ctl_->let("strToolTipText", "Número de identificación");
  EXPECT_EQ(plat::fromQ(edit_->toolTip()), "Número de identificación");
  EXPECT_EQ(ctl_->get("ToolTipText").str(), "Número de identificación");
  EXPECT_TRUE(boxes().boxes().empty());
}

}  // namespace
