// The Yes/No box: the exclusion of its two boxes, its captions, its enabled
// states and exactly one Click per assignment of Text and per user click.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>

#include "forms/forms.h"
#include "platform/qt.h"
#include "shell_fixture.h"

namespace {

using namespace plat::forms;
using plat::Variant;

// Holds one chkSiNo control on a form, next to a text box the focus can move to. Index 0 is the
// Yes box and index 1 the No box throughout.
class ChkSiNo : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    f_ = showForm(FormSpec{"F_PRUEBA", FormKind::Dialog, "Prueba", 4800, 1200, 0, 0, 0, false, {},
                           {{"chkSiNo", "chkSocio", -1, 120, 120, 1260, 300},
                            {"TextBox", "txtOtro", -1, 120, 600, 2000, 285}}});
    f_->on("chkSocio", Event::Click, [this](std::int32_t) { ++clicks_; });
    ctl_ = f_->control("chkSocio");
    for (int i = 0; i < 2; ++i) {
      // The boxes are found by their object names, Chk(0) and Chk(1), and the pointers are valid
      // only while the control's widget lives. A missing box is a fatal failure, so gtest skips
      // the test body instead of running it on a null pointer.
      chk_[i] = ctl_->widget()->findChild<QCheckBox*>(QStringLiteral("Chk(%1)").arg(i));
      ASSERT_NE(chk_[i], nullptr);
    }
  }
  // A click on the box itself, as the user makes it.
  void pulsar(int i) {
    // Aims at the centre of the indicator, because a check box does not react to a click on the
    // empty space beyond its text.
    QStyleOptionButton opt;
    opt.initFrom(chk_[i]);
    QRect r = chk_[i]->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, chk_[i]);
    QTest::mouseClick(chk_[i], Qt::LeftButton, Qt::NoModifier, r.center());
  }
  std::string texto() { return ctl_->get("Text").str(); }
  std::string titulos() { return plat::fromQ(chk_[0]->text() + "/" + chk_[1]->text()); }
  // Yes ticked, No ticked, Yes enabled, No enabled.
  std::string estado() {
    auto b = [](bool v) { return v ? '1' : '0'; };
    // The braces build the string from four characters: "0101" is No ticked, Yes disabled and No
    // enabled.
    return {b(chk_[0]->isChecked()), b(chk_[1]->isChecked()), b(chk_[0]->isEnabled()), b(chk_[1]->isEnabled())};
  }

  std::shared_ptr<Form> f_;
  ControlRef ctl_;
  QCheckBox* chk_[2] = {};
  int clicks_ = 0;
};

TEST_F(ChkSiNo, TextAssignmentTicksAndClicksOnce) {
  struct Row { const char* in; const char* text; const char* state; };
  // Blanks and case do not matter, but what remains must be exactly S or N: "SI" is not cut to "S"
  // and leaves the control unanswered, "_". The rows share one control, so each starts from the
  // state the previous one left.
  for (const Row& r : {Row{"S", "S", "1010"}, Row{" s ", "S", "1010"}, Row{"n", "N", "0101"},
                       Row{"N", "N", "0101"}, Row{"", "_", "0011"}, Row{"_", "_", "0011"},
                       Row{"X", "_", "0011"}, Row{"SI", "_", "0011"}}) {
    SCOPED_TRACE(std::string("'") + r.in + "'");
    clicks_ = 0;
    ctl_->let("Text", r.in);
    EXPECT_EQ(texto(), r.text);
    EXPECT_EQ(estado(), r.state);
    EXPECT_EQ(clicks_, 1);
  }
}

TEST_F(ChkSiNo, TheCurrentValueStillClicks) {
  ctl_->let("Text", "S");
  ctl_->let("Text", "S");
  ctl_->let("Text", "_");
  ctl_->let("Text", "_");
  EXPECT_EQ(clicks_, 4);
}

TEST_F(ChkSiNo, UserClicksTickOneAnswerAtATime) {
  pulsar(0);
  EXPECT_EQ(texto(), "S");
  EXPECT_EQ(estado(), "1010");
  EXPECT_EQ(clicks_, 1);
  pulsar(1);  // disabled while Yes is ticked
  EXPECT_EQ(texto(), "S");
  EXPECT_EQ(clicks_, 1);
  // Clicking the ticked box again withdraws the answer and enables the other box.
  pulsar(0);
  EXPECT_EQ(texto(), "_");
  EXPECT_EQ(estado(), "0011");
  EXPECT_EQ(clicks_, 2);
  pulsar(1);
  EXPECT_EQ(texto(), "N");
  EXPECT_EQ(estado(), "0101");
  EXPECT_EQ(clicks_, 3);
  // The space bar on the focused box is a click too.
  chk_[1]->setFocus();
  QTest::keyClick(chk_[1], Qt::Key_Space);
  EXPECT_EQ(texto(), "_");
  EXPECT_EQ(clicks_, 4);
}

// The control's own Enabled is kept apart from the answer: "0000" becomes "0100" when N is
// assigned and "0101" once the control is enabled again. Assigning Text raises Click even while
// disabled; assigning Enabled does not.
TEST_F(ChkSiNo, ADisabledControlKeepsBothBoxesDisabled) {
  ctl_->let("Enabled", false);
  EXPECT_EQ(ctl_->get("Enabled"), Variant(false));
  EXPECT_EQ(estado(), "0000");
  ctl_->let("Text", "N");
  EXPECT_EQ(estado(), "0100");
  EXPECT_EQ(clicks_, 1);
  // Enabling runs the rule without the event: only the answer's box.
  ctl_->let("Enabled", true);
  EXPECT_EQ(estado(), "0101");
  EXPECT_EQ(clicks_, 1);
  ctl_->let("Enabled", false);
  ctl_->let("Text", "_");
  ctl_->let("Enabled", true);
  EXPECT_EQ(estado(), "0011");
  EXPECT_EQ(clicks_, 2);
  // Disabling leaves the ticks alone.
  ctl_->let("Text", "S");
  ctl_->let("Enabled", false);
  EXPECT_EQ(texto(), "S");
}

TEST_F(ChkSiNo, CaptionsByLanguage) {
  EXPECT_EQ(titulos(), "Sí/No");
  struct Row { const char* in; const char* out; };
  // Basque and Spanish alternate, so an empty or unknown value is seen to set Spanish again and
  // not just to leave it in place.
  for (const Row& r : {Row{"e", "Bai/Ez"}, Row{"C", "Sí/No"}, Row{" E ", "Bai/Ez"}, Row{"", "Sí/No"},
                       Row{"E", "Bai/Ez"}, Row{"X", "Sí/No"}}) {
    SCOPED_TRACE(std::string("'") + r.in + "'");
    ctl_->let("strIdioma", r.in);
    EXPECT_EQ(titulos(), r.out);
  }
}

TEST_F(ChkSiNo, MembersByName) {
  EXPECT_EQ(TypeName(ctl_), "chkSiNo");
  // Both properties can only be assigned; reading one raises an error.
  for (const char* soloLet : {"strIdioma", "strToolTipText"}) {
    SCOPED_TRACE(soloLet);
    EXPECT_EQ(plat::testing::errorOf([&] { ctl_->get(soloLet); }), plat::err::kNoSuchMember);
  }
  ctl_->let("strToolTipText", "¿Es socio?");
  EXPECT_EQ(plat::fromQ(chk_[0]->toolTip()), "¿Es socio?");
  EXPECT_EQ(plat::fromQ(chk_[1]->toolTip()), "¿Es socio?");
  ctl_->let("TabStop", false);
  // ClickFocus takes the boxes out of the Tab order but still lets a click focus them.
  EXPECT_EQ(chk_[0]->focusPolicy(), Qt::ClickFocus);
  EXPECT_EQ(chk_[1]->focusPolicy(), Qt::ClickFocus);
}

TEST_F(ChkSiNo, FocusMovesBetweenItsBoxesAreNoFocusEvents) {
  std::vector<std::string> eventos;
  f_->on("chkSocio", Event::GotFocus, [&](std::int32_t) { eventos.push_back("GotFocus"); });
  f_->on("chkSocio", Event::LostFocus, [&](std::int32_t) { eventos.push_back("LostFocus"); });
  f_->control("txtOtro")->setFocus();
  // Moving to the text box may raise events of its own, so the list is emptied before the part
  // that counts.
  eventos.clear();
  ctl_->setFocus();
  chk_[1]->setFocus(Qt::TabFocusReason);
  f_->control("txtOtro")->setFocus();
  EXPECT_EQ(eventos, (std::vector<std::string>{"GotFocus", "LostFocus"}));
}

// The control takes the focus in whichever box is enabled, so a program's
// SetFocus or a refused check's focus reaches an answered "No" too.
TEST_F(ChkSiNo, FocusLandsOnAnEnabledBox) {
  struct Caso {
    const char* valor;
    int caja;
  };
  for (const Caso& c : {Caso{"_", 0}, Caso{"S", 0}, Caso{"N", 1}}) {
    SCOPED_TRACE(c.valor);
    // The focus leaves the control first, or a box could still hold it from the previous round.
    // With "N" the Yes box is disabled, so box 1 must receive it.
    f_->control("txtOtro")->setFocus();
    ctl_->let("Text", c.valor);
    ctl_->setFocus();
    EXPECT_TRUE(chk_[c.caja]->hasFocus());
  }
}

}  // namespace
