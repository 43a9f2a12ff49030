#pragma once
// The window checks of windows_test.cpp, for every window library: a test
// file of its own instantiates WindowChecks over its windows
// (INSTANTIATE_TEST_SUITE_P(<Library>, WindowChecks, ValuesIn(...))), each
// window made and loaded in the language given.
#if defined(ORVANE_HAVE_TEMBREL) && defined(ORVANE_HAVE_MARLOX) && defined(ORVANE_HAVE_TORMUND) && \
    defined(ORVANE_HAVE_ORVANE_SHELL)

#include <QFontMetrics>
#include <QWidget>
#include <functional>

#include "data_files.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "forms/forms.h"
#include "objects/clsgestorObjetos.h"
#include "platform/qt.h"
#include "platform/testing.h"
#include "screen_rules.h"
#include "screens/clsDefinicionPantalla.h"
#include "shell/VarGlobal.h"
#include "shell/controles.h"

namespace datatest {

struct Window {
  const char* screen;
  // Makes the window and runs its load in the language given.
  std::function<std::shared_ptr<plat::forms::Form>(const std::string& idioma)> open;
};

// The toolkit's type for each TIPOCONTROL.
inline std::string kindOf(const std::string& tipo) {
  static const std::map<std::string, std::string> kinds = {
      {"LABEL", "Label"},           {"BOTON", "CommandButton"}, {"FRAME", "Frame"},
      {"OPTION", "OptionButton"},   {"CHECK", "CheckBox"},      {"MENU", "Menu"},
      {"TEXTBOX", "TextBox"},       {"CUSTOM_TEXTBOX", "ctlTextBox"}, {"CUSTOM_SINO", "chkSiNo"},
      {"COMBO", "ComboBox"}};
  auto it = kinds.find(tipo);
  return it == kinds.end() ? "?" : it->second;
}

inline std::string captionOf(const plat::ObjectRef& c) {
  try {
    std::vector<plat::Variant> a;
    return plat::CStr(plat::CallByName(c, "Caption", plat::CallType::Get, a));
  } catch (const plat::Error&) {
    return "";  // a control without a caption
  }
}

class WindowChecks : public plat::testing::Test, public ::testing::WithParamInterface<Window> {
 protected:
  void SetUp() override {
    plat::testing::Test::SetUp();
    RegistrarControlesEntrada();
    bdl = std::make_shared<clsInterfazAlmacDAO36>();
    ASSERT_TRUE(bdl->booConectar(programFile("Orvane_BDL.MDB"), false, true));
    goGestorObjetos = std::make_shared<clsgestorObjetos>();
    ASSERT_TRUE(goGestorObjetos->booCargarGestorObjetos(bdl));
    goGestorPantallas = std::make_shared<clsGestorPantallas>();
    ASSERT_TRUE(goGestorPantallas->booCargarGestorPantallas(bdl));
    boxes().clear();
  }
  void TearDown() override {
    for (auto& f : plat::forms::Forms()) f->unload();
    goGestorPantallas.reset();
    goGestorObjetos.reset();
    bdl->CerrarBD();
    plat::testing::Test::TearDown();
  }
  std::shared_ptr<clsInterfazAlmacDAO36> bdl;
};

inline std::string WindowName(const ::testing::TestParamInfo<Window>& i) { return i.param.screen; }

}  // namespace datatest

#endif
