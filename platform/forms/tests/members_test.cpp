// Members by name, the toolkit's type names, and a custom control that
// registers its kind and members the same way.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <map>

#include "forms_fixture.h"
#include "platform/qt.h"

namespace {

using forms_test::FormsTest;
using plat::Variant;
using plat::testing::errorOf;
using namespace plat::forms;
using Log = std::vector<std::string>;

FormSpec everyKind() {
  return FormSpec{"F_TIPOS", FormKind::Dialog, "Tipos", 9000, 6000, 0, 0, 0, false, {},
                  {{"Menu", "mnuArchivo", -1, 0, 0, 0, 0, "&Archivo"},
                   {"Menu", "mnuItem", 0, 0, 0, 0, 0, "&Abrir", {}, "mnuArchivo"},
                   {"Menu", "mnuItem", 1, 0, 0, 0, 0, "-", {}, "mnuArchivo"},
                   {"Menu", "mnuItem", 2, 0, 0, 0, 0, "&Salir", {}, "mnuArchivo"},
                   {"Label", "lbl", -1, 120, 120, 2000, 255, "Etiqueta_"},
                   {"TextBox", "txt", -1, 120, 480, 2000, 285},
                   {"CommandButton", "cmd", -1, 120, 900, 1200, 375, "&Aceptar_"},
                   {"Frame", "fra", -1, 2400, 120, 3000, 2000, "Marco_"},
                   {"CheckBox", "chk", -1, 120, 300, 2000, 255, "Marca", {}, "fra"},
                   {"OptionButton", "opt", 0, 120, 700, 2000, 255, "Sí", {}, "fra"},
                   {"OptionButton", "opt", 1, 120, 1000, 2000, 255, "No", {}, "fra"},
                   {"ComboBox", "cbo", -1, 120, 1400, 2000, 315, "", {{"Style", std::int16_t{2}}}},
                   {"ListBox", "lst", -1, 120, 1900, 2000, 900},
                   {"PictureBox", "pic", -1, 5600, 120, 1500, 1500},
                   {"Image", "img", -1, 7200, 120, 1500, 1500},
                   {"Line", "lin", -1, 120, 3000, 5000, 0}}};
}

class Members : public FormsTest {};

TEST_F(Members, EveryKindAnswersItsToolkitTypeName) {
  auto f = forms_test::makeForm(everyKind());
  f->load();
  Log types;
  for (auto& c : f->controls()) types.push_back(TypeName(c));
  EXPECT_EQ(types, (Log{"Menu", "Menu", "Menu", "Menu", "Label", "TextBox", "CommandButton", "Frame", "CheckBox",
                        "OptionButton", "OptionButton", "ComboBox", "ListBox", "PictureBox", "Image", "Line"}));
  EXPECT_EQ(TypeName(f), "F_TIPOS");
  EXPECT_EQ(TypeName(nullptr), "Nothing");
}

TEST_F(Members, CommonMembersGetAndLetInAnyCase) {
  auto f = forms_test::makeForm(everyKind());
  f->load();
  for (const char* name : {"lbl", "txt", "cmd", "fra", "chk", "cbo", "lst", "pic", "img"}) {
    SCOPED_TRACE(name);
    auto c = f->control(name);
    EXPECT_EQ(c->get("NAME").str(), name);
    c->let("tag", "etiqueta");
    EXPECT_EQ(c->get("Tag").str(), "etiqueta");
    c->let("ToolTipText", "Ayuda ñ");
    EXPECT_EQ(plat::fromQ(c->widget()->toolTip()), "Ayuda ñ");
    EXPECT_EQ(c->get("tooltiptext").str(), "Ayuda ñ");
    c->let("Enabled", false);
    EXPECT_FALSE(c->get("Enabled").boo());
    EXPECT_FALSE(c->widget()->isEnabled());
    c->let("Enabled", true);
    c->let("Visible", false);
    EXPECT_FALSE(c->get("visible").boo());
    c->let("Visible", true);
    c->let("Left", 300.0);
    EXPECT_DOUBLE_EQ(c->get("Left").dbl(), 300);
    EXPECT_TRUE(c->hasMember("SetFocus"));
    EXPECT_TRUE(c->canLet("TabStop"));
  }
}

TEST_F(Members, MissingMemberOrDirectionIs438) {
  auto f = forms_test::makeForm(everyKind());
  f->load();
  struct Row { const char* name; std::string control; std::int32_t index; std::string member; bool let; };
  for (const Row& r : {Row{"label has no Text", "lbl", -1, "Text", false},
                       Row{"text box has no Caption", "txt", -1, "Caption", true},
                       Row{"ListCount is read only", "cbo", -1, "ListCount", true},
                       Row{"Name is read only", "txt", -1, "Name", true},
                       Row{"menu has no Left", "mnuItem", 0, "Left", false},
                       Row{"line has no Caption", "lin", -1, "Caption", false},
                       Row{"no such member", "cmd", -1, "strIdioma", true}}) {
    SCOPED_TRACE(r.name);
    auto c = f->control(r.control, r.index);
    std::vector<Variant> args{Variant("x")};
    if (!r.let) args.clear();
    EXPECT_EQ(errorOf([&] { plat::CallByName(c, r.member, r.let ? plat::CallType::Let : plat::CallType::Get, args); }),
              plat::err::kNoSuchMember);
  }
}

TEST_F(Members, ListMembersByName) {
  auto f = forms_test::makeForm(everyKind());
  f->load();
  for (const char* name : {"cbo", "lst"}) {
    SCOPED_TRACE(name);
    auto c = f->control(name);
    for (auto [text, code] : {std::pair{"Álava", 1}, {"Bizkaia", 48}, {"Gipuzkoa", 20}}) {
      std::vector<Variant> a{Variant(text)};
      c->invoke("additem", a);
      std::vector<Variant> at{c->get("NewIndex")}, put{c->get("NewIndex"), Variant(code)};
      plat::CallByName(c, "ItemData", plat::CallType::Let, put);
      EXPECT_EQ(plat::CallByName(c, "ItemData", plat::CallType::Get, at).lng(), code);
    }
    EXPECT_EQ(c->get("ListCount").lng(), 3);
    EXPECT_EQ(c->get("ListIndex").lng(), -1);
    EXPECT_EQ(c->get("Text").str(), "");
    c->let("ListIndex", 1);
    EXPECT_EQ(c->get("Text").str(), "Bizkaia");
    std::vector<Variant> two{Variant(2)}, nine{Variant(9)};
    EXPECT_EQ(c->get("List", two).str(), "Gipuzkoa");
    EXPECT_EQ(errorOf([&] { c->get("ItemData", nine); }), err::kInvalidPropertyIndex);
    EXPECT_EQ(errorOf([&] { c->let("ListIndex", 3); }), err::kInvalidPropertyValue);
    c->invoke("RemoveItem", two);
    std::vector<Variant> one{Variant(1)};
    EXPECT_EQ(c->get("ItemData", one).lng(), 48);
    c->invoke("Clear", two);
    EXPECT_EQ(c->get("ListCount").lng(), 0);
  }
}

TEST_F(Members, CheckOptionFrameAndMenuMembers) {
  auto f = forms_test::makeForm(everyKind());
  f->load();
  auto chk = f->control("chk");
  EXPECT_EQ(chk->get("Value").integer(), 0);
  EXPECT_EQ(errorOf([&] { chk->let("Value", std::int16_t{3}); }), err::kInvalidPropertyValue);
  // A disabled frame blocks its children, which keep their own setting.
  f->control("fra")->let("Enabled", false);
  EXPECT_TRUE(chk->get("Enabled").boo());
  EXPECT_FALSE(chk->widget()->isEnabled());
  EXPECT_EQ(chk->widget()->parentWidget(), f->control("fra")->widget());
  // Options are exclusive in their container.
  f->control("opt", 0)->let("Value", true);
  f->control("opt", 1)->let("Value", true);
  EXPECT_FALSE(f->control("opt", 0)->get("Value").boo());
  // Menus: arrays, separators, Click with the index.
  auto sep = f->controlAs<Menu>("mnuItem", 1);
  EXPECT_TRUE(sep->action()->isSeparator());
  EXPECT_TRUE(sep->action()->text().isEmpty());
  EXPECT_EQ(sep->get("Caption").str(), "-");
  Log chosen;
  f->on("mnuItem", Event::Click, [&](std::int32_t i) { chosen.push_back(std::to_string(i)); });
  f->controlAs<Menu>("MNUITEM", 2)->choose();
  f->control("mnuItem", 0)->let("Enabled", false);
  f->controlAs<Menu>("mnuItem", 0)->choose();
  EXPECT_EQ(chosen, (Log{"2"}));
  auto top = f->controlAs<Menu>("mnuArchivo");
  ASSERT_NE(top->submenu(), nullptr);
  EXPECT_EQ(top->submenu()->actions().size(), 3);
}

// The looks and the lock a window's table gives its controls by name: the
// member reads back and the widget shows it. A ".png" value names a picture
// the test draws (24 x 20).
struct MemberRow {
  const char* name;
  ControlSpec control;
  std::function<bool(Control&)> shows;
};

class ControlMembers : public FormsTest, public ::testing::WithParamInterface<MemberRow> {};

TEST_P(ControlMembers, ReadBackAndShow) {
  ControlSpec spec = GetParam().control;
  QImage image(24, 20, QImage::Format_RGB32);
  image.fill(Qt::green);
  ASSERT_TRUE(image.save(plat::toQ(tmp.file("dibujo.png"))));
  for (auto& [member, value] : spec.properties)
    if (value.type() == plat::VarType::String && value.str().ends_with(".png")) value = Variant(tmp.file(value.str()));
  auto f = forms_test::makeForm(FormSpec{"F_MIEMBROS", FormKind::Dialog, "", 6000, 3000, 0, 0, 0, false, {}, {spec}});
  f->load();
  auto c = f->control(spec.name);
  std::map<std::string, Variant> last;  // a member given twice keeps the later value
  for (auto& [member, value] : spec.properties) last[member] = value;
  for (auto& [member, value] : last) EXPECT_EQ(c->get(member), value) << member;
  EXPECT_TRUE(GetParam().shows(*c));
}

template <class W>
W* widgetOf(Control& c) {
  return qobject_cast<W*>(c.widget());
}

const auto kInt = [](int v) { return Variant(static_cast<std::int16_t>(v)); };

INSTANTIATE_TEST_SUITE_P(
    Members, ControlMembers,
    ::testing::Values(
        MemberRow{"LabelWithoutBorder", {"Label", "lbl", -1, 0, 0, 2000, 255, "", {{"BorderStyle", kInt(0)}}},
                  [](Control& c) { return widgetOf<QLabel>(c)->frameShape() == QFrame::NoFrame; }},
        MemberRow{"LabelFixedSingle", {"Label", "lbl", -1, 0, 0, 2000, 255, "", {{"BorderStyle", kInt(1)}}},
                  [](Control& c) { return widgetOf<QLabel>(c)->frameWidth() > 0; }},
        MemberRow{"TextBoxFixedSingle", {"TextBox", "txt", -1, 0, 0, 2000, 285, "", {{"BorderStyle", kInt(1)}}},
                  [](Control& c) { return widgetOf<QLineEdit>(c)->hasFrame(); }},
        MemberRow{"TextBoxWithoutBorder", {"TextBox", "txt", -1, 0, 0, 2000, 285, "", {{"BorderStyle", kInt(0)}}},
                  [](Control& c) { return !widgetOf<QLineEdit>(c)->hasFrame(); }},
        // MultiLine given after replaces the inner editor: it keeps the member.
        MemberRow{"MultiLineWithoutBorder",
                  {"TextBox", "txt", -1, 0, 0, 2000, 900, "", {{"BorderStyle", kInt(0)}, {"MultiLine", true}}},
                  [](Control& c) { return widgetOf<QPlainTextEdit>(c)->frameShape() == QFrame::NoFrame; }},
        MemberRow{"TextBoxLocked", {"TextBox", "txt", -1, 0, 0, 2000, 285, "", {{"Locked", true}}},
                  [](Control& c) { return widgetOf<QLineEdit>(c)->isReadOnly(); }},
        MemberRow{"MultiLineLocked",
                  {"TextBox", "txt", -1, 0, 0, 2000, 900, "", {{"Locked", true}, {"MultiLine", true}}},
                  [](Control& c) { return widgetOf<QPlainTextEdit>(c)->isReadOnly(); }},
        MemberRow{"TextBoxUnlocked", {"TextBox", "txt", -1, 0, 0, 2000, 285, "", {{"Locked", true}, {"Locked", false}}},
                  [](Control& c) { return !widgetOf<QLineEdit>(c)->isReadOnly(); }},
        MemberRow{"ButtonPicture", {"CommandButton", "cmd", -1, 0, 0, 1200, 375, "", {{"Picture", "dibujo.png"}}},
                  [](Control& c) {
                    auto* b = widgetOf<QPushButton>(c);
                    return b->iconSize() == QSize(24, 20) &&
                           b->icon().pixmap(24, 20).toImage().pixelColor(12, 10) == QColor(Qt::green);
                  }},
        MemberRow{"ButtonPictureCleared",
                  {"CommandButton", "cmd", -1, 0, 0, 1200, 375, "", {{"Picture", "dibujo.png"}, {"Picture", ""}}},
                  [](Control& c) { return widgetOf<QPushButton>(c)->icon().isNull(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Members, LooksAndPicturesOutsideTheirValuesFail) {
  auto f = forms_test::makeForm(everyKind());
  f->load();
  struct Row { const char* name; std::string control, member; Variant value; long error; };
  for (const Row& r : {Row{"label border 2", "lbl", "BorderStyle", kInt(2), err::kInvalidPropertyValue},
                       Row{"text box border 2", "txt", "BorderStyle", kInt(2), err::kInvalidPropertyValue},
                       Row{"missing picture", "cmd", "Picture", Variant(tmp.file("falta.png")),
                           plat::err::kFileNotFound},
                       Row{"no picture", "cmd", "Picture", Variant(tmp.write("roto.png", "no es una imagen")), 481}}) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(errorOf([&] { f->control(r.control)->let(r.member, r.value); }), r.error);
  }
  EXPECT_EQ(f->control("cmd")->get("Picture").str(), "");
}

TEST_F(Members, UnknownKindInTheTableFails) {
  auto spec = everyKind();
  spec.controls.push_back({"DataGrid", "grd", -1, 0, 0, 100, 100});
  auto f = forms_test::makeForm(spec);
  EXPECT_EQ(errorOf([&] { f->load(); }), plat::err::kInvalidCall);
}

// A custom control: a container of two line edits that takes the focus as a
// whole and answers members of its own, as the shell's input controls do.
class Pareja : public Control {
 public:
  explicit Pareja(const Init& init) : Control(init), box_(new QWidget(init.parent)) {
    auto* l = new QHBoxLayout(box_);
    l->setContentsMargins(0, 0, 0, 0);
    a_ = new QLineEdit(box_);
    b_ = new QLineEdit(box_);
    l->addWidget(a_);
    l->addWidget(b_);
    box_->setFocusProxy(a_);
    setWidget(box_);
    exposeCommon();
    exposeProperty("strValor", [this] { return Variant(plat::fromQ(a_->text() + b_->text())); },
                   [this](const Variant& v) {
                     a_->setText(plat::toQ(plat::CStr(v)));
                     raiseEvent(Event::Change);
                   });
  }
  std::string typeName() const override { return "ctlPareja"; }
  QWidget* box_;
  QLineEdit *a_, *b_;
};

TEST_F(Members, ACustomControlRegistersItsKindAndGetsTheFocusEventsAsAWhole) {
  registerKind("ctlPareja", [](const Control::Init& i) { return std::make_shared<Pareja>(i); });
  auto f = forms_test::makeForm(FormSpec{"F_CUSTOM", FormKind::Dialog, "", 6000, 2000, 0, 0, 0, false, {},
                                         {{"TextBox", "txt", 0, 120, 120, 1500, 285},
                                          {"ctlPareja", "ctl", 0, 1800, 120, 3000, 285, "", {{"strValor", "12"}}},
                                          {"TextBox", "txt", 1, 120, 600, 1500, 285}}});
  showActive(*f);
  Log log;
  f->on("ctl", Event::GotFocus, [&](std::int32_t i) { log.push_back("GotFocus ctl " + std::to_string(i)); });
  f->on("ctl", Event::LostFocus, [&](std::int32_t i) { log.push_back("LostFocus ctl " + std::to_string(i)); });
  f->on("ctl", Event::Change, [&](std::int32_t) { log.push_back("Change ctl"); });
  auto ctl = f->control("CTL", 0);
  EXPECT_EQ(TypeName(ctl), "ctlPareja");
  EXPECT_EQ(plat::CallByName(ctl, "strvalor", plat::CallType::Get).str(), "12");
  f->control("txt", 0)->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // into the first edit
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // the second edit: still inside
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // out
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "txt(1)");
  EXPECT_EQ(log, (Log{"GotFocus ctl 0", "LostFocus ctl 0"}));
  ctl->let("strValor", "3");
  EXPECT_EQ(log.back(), "Change ctl");
}

// A custom control with focus steps of its own that rebuild its value (and
// so raise its Change), as the shell's formatted box does.
class ParejaConPasos : public Pareja {
 public:
  ParejaConPasos(const Init& init, Log& log) : Pareja(init), log_(log) {}

 protected:
  void gotFocusEvent() override { log_.push_back("gotFocusEvent " + name()); }
  void lostFocusEvent() override {
    log_.push_back("lostFocusEvent " + name());
    a_->setText(a_->text() + "0");
    raiseEvent(Event::Change);
  }

 private:
  Log& log_;
};

TEST_F(Members, ACustomControlsFocusStepsRunJustBeforeTheFormsHandlers) {
  Log log;
  registerKind("ctlPasos", [&log](const Control::Init& i) { return std::make_shared<ParejaConPasos>(i, log); });
  FormSpec spec{"F_PASOS", FormKind::Dialog, "", 6000, 2000, 0, 0, 0, false, {},
                {{"TextBox", "txt", -1, 120, 120, 1500, 285},
                 {"ctlPasos", "ctl", -1, 1800, 120, 3000, 285}}};
  auto f = forms_test::makeForm(spec);
  spec.name = "F_OTRA";
  auto other = forms_test::makeForm(spec);
  showActive(*f);
  for (const char* n : {"txt", "ctl"}) {
    std::string name = n;
    f->on(name, Event::GotFocus, [&log, name](std::int32_t) { log.push_back("GotFocus " + name); });
    f->on(name, Event::LostFocus, [&log, name](std::int32_t) { log.push_back("LostFocus " + name); });
  }
  f->on("ctl", Event::Change, [&log](std::int32_t) { log.push_back("Change ctl"); });
  f->control("txt")->setFocus();
  log.clear();
  f->control("ctl")->setFocus();
  f->control("txt")->setFocus();
  EXPECT_EQ(log, (Log{"LostFocus txt", "gotFocusEvent ctl", "GotFocus ctl", "lostFocusEvent ctl", "Change ctl",
                      "LostFocus ctl", "GotFocus txt"}));
  // Another window taking the focus and giving it back is no focus move.
  f->control("ctl")->setFocus();
  log.clear();
  showActive(*other);
  other->control("txt")->setFocus();
  showActive(*f);
  EXPECT_EQ(f->activeControl(), f->control("ctl"));
  EXPECT_EQ(log, Log{});
}

}  // namespace
