// A form's life: its events, modal and modeless showing, the list of loaded
// forms, MDI children, public members by name.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "forms_fixture.h"

namespace {

using forms_test::FormsTest;
using namespace plat::forms;
using Log = std::vector<std::string>;

FormSpec dialog(const std::string& name, FormKind kind = FormKind::Dialog) {
  return FormSpec{name, kind, name + "_", 4800, 2400, 0, 0, 0, false, {},
                  {{"TextBox", "txt", 0, 120, 120, 2000, 285},
                   {"CommandButton", "cmd", 0, 120, 600, 1200, 375, "&Aceptar_"},
                   {"CommandButton", "cmd", 1, 1440, 600, 1200, 375, "&Cancelar"}}};
}

class Vida : public Form {
 public:
  Vida(Log& log, int cancels) : Form(dialog("F_VIDA")), log_(log), cancels_(cancels) {
    exposeProperty("strNombre", [this] { return plat::Variant(name()); }, nullptr);
    exposeProperty("booDatosGrabados", [this] { return plat::Variant(grabados); },
                   [this](const plat::Variant& v) { grabados = plat::CBool(v); });
    on("cmd", Event::Click, [this](std::int32_t i) {
      grabados = i == 0;
      unload();
    });
  }
  bool grabados = false;

 protected:
  void initializeEvent() override { log_.push_back("Initialize"); }
  void loadEvent() override {
    log_.push_back("Load " + control("txt", 0)->get("Name").str());  // controls exist in Load
  }
  void resizeEvent() override { log_.push_back("Resize"); }
  void unloadEvent(std::int16_t& cancel) override {
    log_.push_back("Unload");
    if (cancels_-- > 0) cancel = 1;
  }
  void terminateEvent() override { log_.push_back("Terminate"); }

 private:
  Log& log_;
  int cancels_;
};

class FormLife : public FormsTest {};

TEST_F(FormLife, EventsInitializeLoadResizeUnloadThroughTheCloseBoxAndTerminateOnRelease) {
  Log log;
  auto f = Form::make<Vida>(log, 1);
  EXPECT_EQ(log, (Log{"Initialize"}));
  EXPECT_FALSE(f->loaded());
  showActive(*f);
  EXPECT_EQ(log, (Log{"Initialize", "Load txt", "Resize"}));
  log.clear();
  f->window()->close();  // the close box; this Unload cancels
  EXPECT_TRUE(f->loaded());
  f->window()->close();
  EXPECT_FALSE(f->loaded());
  EXPECT_EQ(log, (Log{"Unload", "Unload"}));
  EXPECT_TRUE(Forms().empty());
  flushDeletes();
  log.clear();
  f.reset();
  EXPECT_EQ(log, (Log{"Terminate"}));
}

TEST_F(FormLife, ModalReturnsAtUnloadAndPublicMembersStayReadableUntilReleased) {
  Log log;
  auto f = Form::make<Vida>(log, 0);
  bool wasShown = false;
  whenModalShown([&](Form& m) {
    wasShown = m.window()->isVisible();
    m.control("txt", 0)->setFocus();
    QTest::keyClicks(m.control("txt", 0)->widget(), "B12345678");
    QTest::mouseClick(m.control("cmd", 0)->widget(), Qt::LeftButton);
  });
  f->showModal();
  EXPECT_TRUE(wasShown);
  EXPECT_FALSE(f->loaded());
  EXPECT_TRUE(plat::CallByName(f, "booDatosGrabados", plat::CallType::Get).boo());
  EXPECT_EQ(plat::CallByName(f, "STRNOMBRE").str(), "F_VIDA");
  EXPECT_EQ(std::count(log.begin(), log.end(), "Terminate"), 0);
  f.reset();
  EXPECT_EQ(log.back(), "Terminate");
}

TEST_F(FormLife, TheLoadedFormsInLoadOrder) {
  auto main = forms_test::makeForm(dialog("MDI", FormKind::MDIForm));
  auto resumen = forms_test::makeForm(dialog("F_RESUMEN", FormKind::MDIChild));
  auto socio = forms_test::makeForm(dialog("F_SOCIO"));
  main->show();
  resumen->show();
  socio->load();
  auto names = [] {
    std::vector<std::string> n;
    for (auto& f : Forms()) n.push_back(f->name());
    return n;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"MDI", "F_RESUMEN", "F_SOCIO"}));
  resumen->unload();
  EXPECT_EQ(names(), (std::vector<std::string>{"MDI", "F_SOCIO"}));
  resumen->show();  // loads again, at the end
  EXPECT_EQ(names(), (std::vector<std::string>{"MDI", "F_SOCIO", "F_RESUMEN"}));
  main->unload();   // the MDI form takes its children with it
  EXPECT_EQ(names(), (std::vector<std::string>{"F_SOCIO"}));
}

TEST_F(FormLife, AnMdiChildLivesInTheMainFormAndSaysSo) {
  auto main = forms_test::makeForm(dialog("MDI", FormKind::MDIForm));
  auto child = forms_test::makeForm(dialog("F_RESUMEN", FormKind::MDIChild));
  main->show();
  child->show();
  EXPECT_TRUE(plat::CallByName(child, "MDIChild", plat::CallType::Get).boo());
  EXPECT_FALSE(plat::CallByName(main, "mdichild", plat::CallType::Get).boo());
  EXPECT_NE(qobject_cast<QMdiSubWindow*>(child->window()->parentWidget()), nullptr);
  EXPECT_EQ(child->window()->window(), main->window());
  EXPECT_DOUBLE_EQ(child->width(), 4800);
  EXPECT_DOUBLE_EQ(child->height(), 2400);
  // A modal MDI child is refused.
  EXPECT_EQ(plat::testing::errorOf([&] { child->showModal(); }), plat::err::kInvalidCall);
}

// A child its load maximised opens filling the main form's client area, its
// design size kept for when it is restored.
TEST_F(FormLife, AnMdiChildMaximisedByItsLoadOpensMaximised) {
  auto main = forms_test::makeForm(dialog("MDI", FormKind::MDIForm));
  auto child = forms_test::makeForm(dialog("F_RESUMEN", FormKind::MDIChild));
  main->show();
  child->load();
  auto* marco = qobject_cast<QMdiSubWindow*>(child->window()->parentWidget());
  ASSERT_TRUE(marco && marco->mdiArea());
  marco->setWindowState(Qt::WindowMaximized);
  child->show();
  EXPECT_TRUE(marco->isMaximized());
  EXPECT_EQ(marco->geometry(), marco->mdiArea()->viewport()->rect());
  marco->showNormal();
  EXPECT_DOUBLE_EQ(child->width(), 4800);
  EXPECT_DOUBLE_EQ(child->height(), 2400);
}

}  // namespace
