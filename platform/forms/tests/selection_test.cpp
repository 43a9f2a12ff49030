// A text box's selection: SelStart and SelLength by name, and the selection
// a GotFocus handler makes, which stays however the focus came, a click
// included.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include "forms_fixture.h"

namespace {

using forms_test::FormsTest;
using namespace plat::forms;
using plat::testing::errorOf;

FormSpec selectionForm() {
  return FormSpec{"F_SELECCION", FormKind::Dialog, "", 6000, 3000, 0, 0, 0, false, {},
                  {{"TextBox", "txt", 0, 120, 120, 2000, 285},
                   {"TextBox", "txt", 1, 120, 600, 2000, 285},
                   {"TextBox", "txtObs", -1, 2400, 120, 3000, 1500, "", {{"MultiLine", true}}}}};
}

class Selection : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    f_ = forms_test::makeForm(selectionForm());
    showActive(*f_);
  }
  static std::int32_t number(const ControlRef& c, const char* member) { return plat::CLng(c->get(member)); }
  std::shared_ptr<Form> f_;
};

TEST_F(Selection, StartAndLengthByNameStopAtTheTextsEnd) {
  struct Row {
    const char* name;
    const char* box;
    std::string text;
    std::int32_t start, length;  // as set, SelStart first
    std::int32_t readStart, readLength;
    QString selected;  // what the box shows selected
  };
  const Row rows[] = {
      {"a caret alone", "txt", "abcdef", 2, 0, 2, 0, ""},
      {"three from the third", "txt", "abcdef", 2, 3, 2, 3, "cde"},
      {"a length beyond the end", "txt", "abcdef", 2, 99, 2, 4, "cdef"},
      {"a start beyond the end", "txt", "abcdef", 99, 1, 6, 0, ""},
      {"the whole text", "txt", "abcdef", 0, 6, 0, 6, "abcdef"},
      // A line break counts two, as Text reads it.
      {"after a line break", "txtObs", "ab\r\ncd", 4, 2, 4, 2, "cd"},
      {"across a line break", "txtObs", "ab\r\ncd", 1, 4, 1, 4, QStringLiteral("b\u2029c")},
      {"all of a multi-line text", "txtObs", "ab\r\ncd", 0, 99, 0, 6, QStringLiteral("ab\u2029cd")},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ControlRef c = std::string(r.box) == "txt" ? f_->control("txt", 0) : f_->control(r.box);
    c->let("Text", r.text);
    c->let("SelStart", r.start);
    EXPECT_EQ(number(c, "SelLength"), 0);  // a new start selects nothing
    c->let("SelLength", r.length);
    EXPECT_EQ(number(c, "SelStart"), r.readStart);
    EXPECT_EQ(number(c, "SelLength"), r.readLength);
    auto box = std::dynamic_pointer_cast<TextBox>(c);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->lineEdit() ? box->lineEdit()->selectedText() : box->plainTextEdit()->textCursor().selectedText(),
              r.selected);
  }
  for (const char* member : {"SelStart", "SelLength"}) {
    SCOPED_TRACE(member);
    EXPECT_EQ(errorOf([&] { f_->control("txt", 0)->let(member, -1); }), err::kInvalidPropertyValue);
  }
}

struct FocusRow {
  const char* name;
  const char* box;
  std::function<void(Form&, QWidget* editor)> focus;
};

class SelectedOnFocus : public Selection, public ::testing::WithParamInterface<FocusRow> {};

// The screens' rule: on getting the focus the whole text is selected, so
// what the user types replaces it.
TEST_P(SelectedOnFocus, TypedTextReplacesTheSelectionTheFocusHandlerMade) {
  const FocusRow& r = GetParam();
  const bool obs = std::string(r.box) == "txtObs";
  ControlRef c = obs ? f_->control("txtObs") : f_->control("txt", 1);
  auto box = std::dynamic_pointer_cast<TextBox>(c);
  QWidget* editor = box->lineEdit() ? static_cast<QWidget*>(box->lineEdit()) : box->plainTextEdit();
  const std::string name = c->name();
  f_->on(name, Event::GotFocus, [c](std::int32_t i) {
    if (i != c->index()) return;
    c->let("SelStart", 0);
    c->let("SelLength", static_cast<std::int32_t>(c->get("Text").str().size()));
  });
  f_->on(name, Event::LostFocus, [c](std::int32_t i) {
    if (i != c->index()) return;
    c->let("SelStart", 0);
    c->let("SelLength", 0);
  });
  c->let("Text", "31");
  f_->control("txt", 0)->setFocus();
  r.focus(*f_, editor);
  ASSERT_EQ(QApplication::focusWidget(), editor);
  EXPECT_EQ(number(c, "SelStart"), 0);
  EXPECT_EQ(number(c, "SelLength"), 2);
  QTest::keyClicks(editor, "07");
  EXPECT_EQ(c->get("Text").str(), "07");
  // Leaving removes the selection.
  c->let("SelStart", 0);
  c->let("SelLength", 2);
  f_->control("txt", 0)->setFocus();
  EXPECT_EQ(number(c, "SelLength"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SelectedOnFocus,
    ::testing::Values(
        FocusRow{"Click", "txt", [](Form&, QWidget* e) { QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(4, 6)); }},
        FocusRow{"ClickPastTheText", "txt",
                 [](Form&, QWidget* e) { QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, 6)); }},
        FocusRow{"Tab", "txt", [](Form&, QWidget*) { sendTab(); }},
        FocusRow{"Program", "txt", [](Form& f, QWidget*) { f.control("txt", 1)->setFocus(); }},
        FocusRow{"ClickInAMultiLineBox", "txtObs",
                 [](Form&, QWidget* e) {
                   auto* m = static_cast<QPlainTextEdit*>(e);
                   QTest::mouseClick(m->viewport(), Qt::LeftButton, {}, QPoint(40, 40));
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a selection made on focus a click puts the caret where it was, and
// once the box has the focus a click always does.
TEST_F(Selection, AClickPutsTheCaretWhereNoFocusHandlerSelected) {
  ControlRef c = f_->control("txt", 1);
  QLineEdit* e = std::dynamic_pointer_cast<TextBox>(c)->lineEdit();
  c->let("Text", "abcdef");
  c->let("SelStart", 6);
  f_->control("txt", 0)->setFocus();
  QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(2, 6));
  EXPECT_EQ(number(c, "SelStart"), 0);
  EXPECT_EQ(number(c, "SelLength"), 0);
  c->let("SelLength", 6);
  QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(2, 6));
  EXPECT_EQ(number(c, "SelLength"), 0);
}

// A drag that starts with the focusing press selects from where it began,
// not from the start of the selection made on focus.
TEST_F(Selection, ADragFromTheFocusingPressSelectsFromThePress) {
  ControlRef c = f_->control("txt", 1);
  QLineEdit* e = std::dynamic_pointer_cast<TextBox>(c)->lineEdit();
  const std::string text = "abcdefghijklmnopqrst";
  f_->on("txt", Event::GotFocus, [c, text](std::int32_t i) {
    if (i == 1) c->let("SelLength", static_cast<std::int32_t>(text.size()));
  });
  c->let("Text", text);
  c->let("SelStart", 0);
  f_->control("txt", 0)->setFocus();
  const QPoint press(20, 6), end(e->width() - 4, 6);
  const int from = e->cursorPositionAt(press), to = e->cursorPositionAt(end);
  ASSERT_GT(from, 0);
  ASSERT_GT(to, from);
  QTest::mousePress(e, Qt::LeftButton, {}, press);
  EXPECT_EQ(number(c, "SelLength"), static_cast<std::int32_t>(text.size()));
  QMouseEvent move(QEvent::MouseMove, QPointF(end), e->mapToGlobal(QPointF(end)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(e, &move);
  QTest::mouseRelease(e, Qt::LeftButton, {}, end);
  EXPECT_EQ(number(c, "SelStart"), from);
  EXPECT_EQ(number(c, "SelLength"), to - from);
}

}  // namespace
