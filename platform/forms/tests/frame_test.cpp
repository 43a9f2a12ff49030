// The window around a form: why it unloads, its frame members (the control
// box among them), its icon and where it opens.
#include <gtest/gtest.h>

#include <QImage>
#include <QMdiSubWindow>
#include <QScreen>

#include "forms_fixture.h"
#include "platform/qt.h"

namespace {

using forms_test::FormsTest;
using namespace plat::forms;
using plat::testing::errorOf;
using Log = std::vector<std::string>;

FormSpec plain(const std::string& name, FormKind kind = FormKind::Dialog, std::int16_t startUp = 0,
               plat::forms::Properties properties = {}) {
  return FormSpec{name, kind, name, 4800, 2400, 0, 0, startUp, false, std::move(properties),
                  {{"TextBox", "txt", -1, 120, 120, 2000, 285}}};
}

// Logs each Unload with its mode as "F_NAME 0".
class Motivo : public Form {
 public:
  Motivo(const std::string& name, FormKind kind, Log& log) : Form(plain(name, kind)), log_(log) {}

 protected:
  void unloadEvent(std::int16_t& cancel, std::int16_t unloadMode) override {
    log_.push_back(name() + " " + std::to_string(unloadMode));
  }

 private:
  Log& log_;
};

// A screen written before the mode existed.
class SinMotivo : public Form {
 public:
  explicit SinMotivo(Log& log) : Form(plain("F_VIEJO")), log_(log) {}

 protected:
  void unloadEvent(std::int16_t& cancel) override {
    log_.push_back("Unload");
    cancel = cancels_-- > 0;
  }

 private:
  Log& log_;
  int cancels_ = 1;
};

struct UnloadRow {
  const char* name;
  bool mdi;                                // an MDI form with one child, else a dialog
  std::function<void(Form& top)> act;
  Log expected;
};

class UnloadMode : public FormsTest, public ::testing::WithParamInterface<UnloadRow> {};

TEST_P(UnloadMode, TellsTheCloseBoxFromTheProgramsOwnUnload) {
  const UnloadRow& r = GetParam();
  Log log;
  auto top = Form::make<Motivo>(r.mdi ? "MDI" : "F_DIALOGO", r.mdi ? FormKind::MDIForm : FormKind::Dialog, log);
  showActive(*top);
  std::shared_ptr<Motivo> child;
  if (r.mdi) {
    child = Form::make<Motivo>("F_HIJO", FormKind::MDIChild, log);
    child->show();
  }
  r.act(*top);
  EXPECT_FALSE(top->loaded());
  EXPECT_EQ(log, r.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, UnloadMode,
    ::testing::Values(
        UnloadRow{"CloseBox", false, [](Form& f) { f.window()->close(); }, {"F_DIALOGO 0"}},
        UnloadRow{"Code", false, [](Form& f) { f.unload(); }, {"F_DIALOGO 1"}},
        UnloadRow{"MdiFormByCode", true, [](Form& f) { f.unload(); }, {"F_HIJO 4", "MDI 1"}},
        UnloadRow{"MdiFormCloseBox", true, [](Form& f) { f.window()->close(); }, {"F_HIJO 4", "MDI 0"}},
        UnloadRow{"ChildCloseBoxThenMdiForm", true,
                  [](Form& f) {
                    Forms().back()->window()->parentWidget()->close();  // the child's subwindow
                    f.unload();
                  },
                  {"F_HIJO 0", "MDI 1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormsTest, AnUnloadWithoutTheModeStillRunsAndCancels) {
  Log log;
  auto f = Form::make<SinMotivo>(log);
  showActive(*f);
  EXPECT_FALSE(f->unload());
  EXPECT_TRUE(f->loaded());
  f->window()->close();
  EXPECT_FALSE(f->loaded());
  EXPECT_EQ(log, (Log{"Unload", "Unload"}));
}

struct FrameRow {
  const char* name;
  plat::forms::Properties properties;
  Qt::WindowType type;
  bool minimise, maximise, fixed, frameless;
  bool closeBox = true;  // the close box and the system menu
};

class FrameMembers : public FormsTest, public ::testing::WithParamInterface<FrameRow> {};

TEST_P(FrameMembers, GiveTheWindowItsFrame) {
  const FrameRow& r = GetParam();
  auto f = forms_test::makeForm(plain("F_MARCO", FormKind::Dialog, 0, r.properties));
  showActive(*f);
  QWidget* w = f->window();
  Qt::WindowFlags flags = w->windowFlags();
  EXPECT_EQ(w->windowType(), r.type);
  EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), r.minimise);
  EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), r.maximise);
  EXPECT_EQ(flags.testFlag(Qt::FramelessWindowHint), r.frameless);
  if (!r.frameless) {
    EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), r.closeBox);
    EXPECT_EQ(flags.testFlag(Qt::WindowSystemMenuHint), r.closeBox);
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
  }
  EXPECT_EQ(f->client()->size(), QSize(320, 160));
  EXPECT_EQ(w->minimumSize() == w->maximumSize(), r.fixed);
  // The program's own size still goes, fixed or not.
  f->resize(6000, 4500);
  EXPECT_EQ(f->client()->size(), QSize(400, 300));
  EXPECT_EQ(w->minimumSize() == w->maximumSize(), r.fixed);
  EXPECT_TRUE(w->isVisible());
  for (auto& [member, value] : r.properties) EXPECT_EQ(f->get(member), value) << member;
}

const auto kStyle = [](int v) { return plat::Variant(static_cast<std::int16_t>(v)); };

INSTANTIATE_TEST_SUITE_P(
    Styles, FrameMembers,
    ::testing::Values(
        FrameRow{"FixedDialog", {{"BorderStyle", kStyle(3)}}, Qt::Dialog, false, false, true, false},
        FrameRow{"FixedDialogOffTheTaskBar", {{"BorderStyle", kStyle(3)}, {"ShowInTaskbar", false}}, Qt::Tool,
                 false, false, true, false},
        FrameRow{"SizableWithoutMinimise", {{"MinButton", false}}, Qt::Dialog, false, true, false, false},
        FrameRow{"FixedSingleWithoutMaximise", {{"BorderStyle", kStyle(1)}, {"MaxButton", false}}, Qt::Dialog,
                 true, false, true, false},
        FrameRow{"None", {{"BorderStyle", kStyle(0)}}, Qt::Dialog, false, false, true, true},
        FrameRow{"SizableToolWindow", {{"BorderStyle", kStyle(5)}}, Qt::Tool, false, false, false, false},
        // Without the control box the buttons it holds go too.
        FrameRow{"FixedSingleWithoutControlBox", {{"BorderStyle", kStyle(1)}, {"ControlBox", false}}, Qt::Dialog,
                 false, false, true, false, false},
        FrameRow{"SizableWithoutControlBox", {{"ControlBox", false}}, Qt::Dialog, false, false, false, false,
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// A close the window system sends all the same is the close box's Unload:
// the form decides whether to go.
TEST_F(FormsTest, WithoutTheControlBoxACloseStillComesAsTheCloseBox) {
  Log log;
  auto f = Form::make<Motivo>("F_SIN_CAJA", FormKind::Dialog, log);
  f->setControlBox(false);
  showActive(*f);
  EXPECT_FALSE(f->window()->windowFlags().testFlag(Qt::WindowCloseButtonHint));
  f->window()->close();
  EXPECT_FALSE(f->loaded());
  EXPECT_EQ(log, (Log{"F_SIN_CAJA 0"}));
}

TEST_F(FormsTest, AnMdiChildWithoutTheControlBoxHasNoCloseBox) {
  auto mdi = forms_test::makeForm(plain("MDI", FormKind::MDIForm));
  showActive(*mdi);
  auto child = forms_test::makeForm(plain("F_HIJO", FormKind::MDIChild, 0, {{"ControlBox", false}}));
  child->show();
  auto* sub = qobject_cast<QMdiSubWindow*>(child->window()->parentWidget());
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->windowType(), Qt::SubWindow);
  EXPECT_FALSE(sub->windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(sub->windowFlags().testFlag(Qt::WindowSystemMenuHint));
  EXPECT_TRUE(sub->windowFlags().testFlag(Qt::WindowTitleHint));
  EXPECT_EQ(sub->systemMenu(), nullptr);  // nor on a right click on the title
  EXPECT_FALSE(child->get("ControlBox").boo());
  child->let("ControlBox", true);
  EXPECT_TRUE(sub->windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

TEST_F(FormsTest, FrameMembersLeftAloneKeepThePlainDialogAndReadTheDefaults) {
  QWidget bare(nullptr, Qt::Window | Qt::Dialog);
  auto f = forms_test::makeForm(plain("F_MARCO"));
  showActive(*f);
  EXPECT_EQ(f->window()->windowFlags(), bare.windowFlags());
  EXPECT_EQ(f->get("BorderStyle"), kStyle(2));
  EXPECT_TRUE(f->get("MinButton").boo());
  EXPECT_TRUE(f->get("MaxButton").boo());
  EXPECT_TRUE(f->get("ControlBox").boo());
  EXPECT_TRUE(f->get("ShowInTaskbar").boo());
  EXPECT_EQ(errorOf([&] { f->let("BorderStyle", kStyle(6)); }), err::kInvalidPropertyValue);
  EXPECT_EQ(f->borderStyle(), 2);
  EXPECT_EQ(f->window()->windowFlags(), bare.windowFlags());
  EXPECT_NE(f->window()->minimumSize(), f->window()->maximumSize());
}

TEST_F(FormsTest, FrameMembersSetBeforeLoadLastAcrossAnUnload) {
  auto f = forms_test::makeForm(plain("F_MARCO"));
  f->setShowInTaskbar(false);
  QPixmap pm(16, 16);
  pm.fill(Qt::red);
  f->setIcon(QIcon(pm));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    showActive(*f);
    EXPECT_EQ(f->window()->windowType(), Qt::Tool);
    EXPECT_EQ(f->window()->windowIcon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    f->unload();
    flushDeletes();
  }
}

TEST_F(FormsTest, TheIconByNameIsAPictureFile) {
  plat::testing::TempDir dir;
  const std::string png = dir.file("icono.png");
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(Qt::blue);
  ASSERT_TRUE(image.save(plat::toQ(png)));
  auto f = forms_test::makeForm(plain("F_ICONO", FormKind::Dialog, 0, {{"Icon", png}}));
  f->load();
  EXPECT_EQ(f->get("Icon").str(), png);
  EXPECT_EQ(f->window()->windowIcon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::blue));
  EXPECT_EQ(errorOf([&] { f->let("Icon", dir.file("falta.ico")); }), plat::err::kFileNotFound);
  EXPECT_EQ(errorOf([&] { f->let("Icon", dir.write("roto.ico", "no es un icono")); }), 481);
  EXPECT_EQ(f->get("Icon").str(), png);
  f->let("Icon", "");
  EXPECT_TRUE(f->window()->windowIcon().isNull());
  EXPECT_EQ(f->get("Icon").str(), "");
}

struct CentreRow {
  const char* name;
  bool modal;
};

class Centring : public FormsTest, public ::testing::WithParamInterface<CentreRow> {};

TEST_P(Centring, StartUpPositionTwoCentresTheWholeWindowWithItsFrame) {
  auto f = forms_test::makeForm(plain("F_CENTRO", FormKind::Dialog, 2));
  QRect frame;
  double left = 0, top = 0;
  auto measure = [&](Form& m) {
    frame = m.window()->frameGeometry();
    left = m.left();
    top = m.top();
  };
  if (GetParam().modal) {
    whenModalShown([&](Form& m) {
      measure(m);
      m.unload();
    });
    f->showModal();
  } else {
    showActive(*f);
    measure(*f);
  }
  ASSERT_NE(frame.size(), QSize(320, 160));  // the frame is there
  EXPECT_EQ(frame.center(), QGuiApplication::primaryScreen()->availableGeometry().center());
  EXPECT_DOUBLE_EQ(left, twipsFromPixels(frame.x()));
  EXPECT_DOUBLE_EQ(top, twipsFromPixels(frame.y()));
}

// Moveable false: a move by the window system (the user dragging the title)
// is undone, while the program still moves the window; a moveable one stays
// where it is put either way.
TEST_F(FormsTest, AWindowThatCannotBeMovedGoesBackToItsPlace) {
  auto settle = [] {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  };
  for (bool moveable : {false, true}) {
    SCOPED_TRACE(moveable ? "moveable" : "not moveable");
    auto f = forms_test::makeForm(plain("F_FIJO", FormKind::Dialog, 2, {{"Moveable", moveable}}));
    showActive(*f);
    EXPECT_EQ(f->get("Moveable").boo(), moveable);
    const QPoint placed = f->window()->pos();
    f->window()->move(placed + QPoint(40, 30));
    settle();
    EXPECT_EQ(f->window()->pos(), moveable ? placed + QPoint(40, 30) : placed);
    const double left = f->left() + 600;
    f->moveTo(left, f->top());
    settle();
    EXPECT_EQ(f->window()->x(), pixelsFromTwips(left));
    EXPECT_DOUBLE_EQ(f->left(), left);
    f->unload();
    flushDeletes();
  }
}

INSTANTIATE_TEST_SUITE_P(Shows, Centring, ::testing::Values(CentreRow{"Modeless", false}, CentreRow{"Modal", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
