// Key preview, Enter as Tab, the Tab order and the buttons' keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "forms_fixture.h"

namespace {

using forms_test::FormsTest;
using namespace plat::forms;
using Log = std::vector<std::string>;

FormSpec fields(bool preview) {
  return FormSpec{"F_TECLAS", FormKind::Dialog, "Teclas", 6000, 3000, 0, 0, 0, preview, {},
                  {{"TextBox", "txt", 0, 120, 120, 2000, 285},
                   {"TextBox", "txt", 1, 120, 500, 2000, 285, "", {{"TabStop", false}}},
                   {"TextBox", "txt", 2, 120, 900, 2000, 285},
                   {"TextBox", "txtObs", -1, 2400, 120, 2000, 900, "", {{"MultiLine", true}}},
                   {"CommandButton", "cmd", 0, 120, 1500, 1200, 375, "&Aceptar_", {{"Default", true}}},
                   {"CommandButton", "cmd", 1, 1440, 1500, 1200, 375, "&Cancelar"}}};
}

// A screen that previews keys: Enter moves on as Tab does; it sees every
// typed character first.
class Pantalla : public Form {
 public:
  explicit Pantalla(bool preview) : Form(fields(preview)) {}
  std::vector<std::int16_t> seen;
  std::function<void(std::int16_t&)> rule;

 protected:
  void keyPressEvent(std::int16_t& k) override {
    seen.push_back(k);
    if (rule) rule(k);
  }
};

void enterAsTab(std::int16_t& k) {
  if (k == 13) {
    sendTab();
    k = 0;
  }
}

// Sends one typed character the way the window system does.
void type(QWidget* w, QString text, int key = 0) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
}

std::string focusedName() {
  QWidget* w = QApplication::focusWidget();
  return w ? w->objectName().toStdString() : "";
}

class Keys : public FormsTest {};

TEST_F(Keys, EnterAsTabUnderKeyPreviewMovesTheFocusLeavesTheTextAndFiresNoButton) {
  auto f = Form::make<Pantalla>(true);
  f->rule = enterAsTab;
  Log clicks;
  f->on("cmd", Event::Click, [&](std::int32_t i) { clicks.push_back(std::to_string(i)); });
  showActive(*f);
  auto txt0 = f->control("txt", 0);
  txt0->let("Text", "abc");
  txt0->setFocus();
  QTest::keyClick(txt0->widget(), Qt::Key_Return);
  EXPECT_EQ(focusedName(), "txt(2)");  // txt(1) is out of the Tab order
  EXPECT_EQ(txt0->get("Text").str(), "abc");
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(f->seen, (std::vector<std::int16_t>{13}));

  // In a multi-line box too the Enter moves on instead of breaking the line.
  auto obs = f->control("txtObs");
  obs->setFocus();
  QTest::keyClick(obs->widget(), Qt::Key_Return);
  EXPECT_EQ(obs->get("Text").str(), "");
  EXPECT_EQ(focusedName(), "cmd(0)");
}

TEST_F(Keys, PreviewSeesWindows1252CodesAndMayCancelOrReplaceThem) {
  auto f = Form::make<Pantalla>(true);
  f->rule = [](std::int16_t& k) {
    if (k == 'x') k = 0;
    if (k == 'a') k = 'A';
  };
  showActive(*f);
  auto txt = f->control("txt", 0);
  txt->setFocus();
  type(txt->widget(), QStringLiteral("a"), Qt::Key_A);
  type(txt->widget(), QStringLiteral("x"), Qt::Key_X);
  type(txt->widget(), QString(QChar(0x00F1)));  // ñ
  type(txt->widget(), QString(QChar(0x20AC)));  // €
  EXPECT_EQ(f->seen, (std::vector<std::int16_t>{'a', 'x', 241, 128}));
  EXPECT_EQ(txt->get("Text").str(), "Añ€");
}

// A Spanish keyboard's letters as the window system sends them: the key
// code of the capital, the letter in the text, a dead key's letter often
// committed by the input method instead. Each reaches the preview and the
// control's KeyPress as its Windows-1252 code, and the box gets what they
// leave.
TEST_F(Keys, LettersReachKeyPressAsTheirCodesFromAKeyOrAnInputMethod) {
  auto f = Form::make<Pantalla>(true);
  f->rule = [](std::int16_t& k) {
    if (k == 'x') k = 0;
    if (k == 'a') k = 'A';
  };
  std::vector<std::int16_t> control;
  f->onKey("txt", [&](std::int32_t, std::int16_t& k) {
    control.push_back(k);
    if (k == '1') k = 0;
  });
  showActive(*f);
  auto txt = f->control("txt", 0);
  QWidget* w = txt->widget();
  txt->setFocus();
  struct Row {
    const char* name;
    int key;           // a key press with this code; -1: an input method's commit
    QString text;
    std::vector<std::int16_t> seen;
    QString shown;
  };
  const Row rows[] = {
      {"capital A acute", Qt::Key_Aacute, QStringLiteral("\u00C1"), {193}, QStringLiteral("\u00C1")},
      {"capital N tilde", Qt::Key_Ntilde, QStringLiteral("\u00D1"), {209}, QStringLiteral("\u00D1")},
      {"small n tilde, the same key", Qt::Key_Ntilde, QStringLiteral("\u00F1"), {241}, QStringLiteral("\u00F1")},
      {"capital U diaeresis", Qt::Key_Udiaeresis, QStringLiteral("\u00DC"), {220}, QStringLiteral("\u00DC")},
      {"A acute committed", -1, QStringLiteral("\u00C1"), {193}, QStringLiteral("\u00C1")},
      {"a text committed at once", -1, QStringLiteral("xa1\u00E1"), {'x', 'a', '1', 225}, QStringLiteral("A\u00E1")},
      {"outside the code page", -1, QStringLiteral("\u03A9"), {}, QStringLiteral("\u03A9")},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    txt->let("Text", "");
    f->seen.clear();
    control.clear();
    if (r.key >= 0) {
      type(w, r.text, r.key);
    } else {
      QInputMethodEvent commit;
      commit.setCommitString(r.text);
      QApplication::sendEvent(w, &commit);
    }
    EXPECT_EQ(f->seen, r.seen);
    std::vector<std::int16_t> left;  // what the preview let through
    for (std::int16_t k : r.seen)
      if (k != 'x') left.push_back(k == 'a' ? 'A' : k);
    EXPECT_EQ(control, left);
    EXPECT_EQ(f->controlAs<TextBox>("txt", 0)->lineEdit()->text(), r.shown);
  }
}

TEST_F(Keys, WithoutPreviewTheFormSeesKeysOnlyWhileNoControlHasTheFocus) {
  auto f = Form::make<Pantalla>(false);
  showActive(*f);
  auto txt = f->control("txt", 0);
  txt->setFocus();
  type(txt->widget(), QStringLiteral("q"), Qt::Key_Q);
  EXPECT_TRUE(f->seen.empty());
  EXPECT_EQ(txt->get("Text").str(), "q");

  std::vector<std::int16_t> seen;
  class Vacio : public Form {
   public:
    Vacio(std::vector<std::int16_t>& s)
        : Form(FormSpec{"F_VACIO", FormKind::Dialog, "", 3000, 2000, 0, 0, 0, false, {},
                        {{"Label", "lbl", -1, 0, 0, 1000, 255, "Nada"}}}),
          s_(s) {}
    void keyPressEvent(std::int16_t& k) override { s_.push_back(k); }
    std::vector<std::int16_t>& s_;
  };
  auto v = Form::make<Vacio>(seen);
  showActive(*v);
  ASSERT_EQ(v->activeControl(), nullptr);
  type(v->window(), QStringLiteral("q"), Qt::Key_Q);
  EXPECT_EQ(seen, (std::vector<std::int16_t>{'q'}));
}

TEST_F(Keys, TabStopFalseIsOutOfTheTabOrderButStillTakesAClick) {
  auto f = Form::make<Pantalla>(false);
  Log focus;
  f->on("txt", Event::GotFocus, [&](std::int32_t i) { focus.push_back(std::to_string(i)); });
  showActive(*f);
  f->control("txt", 0)->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(focusedName(), "txt(2)");
  QTest::mouseClick(f->control("txt", 1)->widget(), Qt::LeftButton);
  EXPECT_EQ(focusedName(), "txt(1)");
  EXPECT_EQ(focus, (Log{"0", "2", "1"}));
  EXPECT_FALSE(f->control("txt", 1)->get("TabStop").boo());
}

TEST_F(Keys, SendTabMovesTheFocusAsTabDoes) {
  auto f = Form::make<Pantalla>(false);
  showActive(*f);
  f->control("txt", 2)->setFocus();
  sendTab();
  EXPECT_EQ(focusedName(), "txtObs");
  sendTab();  // a multi-line box gives the Tab on, it does not type it
  EXPECT_EQ(focusedName(), "cmd(0)");
  EXPECT_EQ(f->control("txtObs")->get("Text").str(), "");
}

TEST_F(Keys, ButtonsAreDefaultOrCancelOnlyWhereSetAndEscapeClosesNothing) {
  auto f = forms_test::makeForm(FormSpec{"F_BOTONES", FormKind::Dialog, "", 5000, 2000, 0, 0, 0, false, {},
                                         {{"TextBox", "txt", -1, 120, 120, 2000, 285},
                                          {"CommandButton", "cmd", 0, 120, 600, 1200, 375, "&Aceptar_"},
                                          {"CommandButton", "cmd", 1, 1440, 600, 1200, 375, "&Cancelar"}}});
  Log clicks;
  f->on("cmd", Event::Click, [&](std::int32_t i) { clicks.push_back(std::to_string(i)); });
  showActive(*f);
  f->control("txt")->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(f->loaded());
  EXPECT_TRUE(f->window()->isVisible());

  f->control("cmd", 0)->let("Default", true);
  f->control("cmd", 1)->let("Cancel", true);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(clicks, (Log{"0", "1"}));
  // Enter on a focused button presses that button.
  f->control("cmd", 1)->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(clicks, (Log{"0", "1", "1"}));
}

}  // namespace
