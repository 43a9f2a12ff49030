// The input controls on a sample screen, rendered offscreen in Spanish and
// Basque to pictures a developer can look at (test/artefacts/ in the build
// folder), with their captions checked to fit.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPixmap>
#include <filesystem>
#include <functional>

#include "forms/forms.h"
#include "platform/files.h"
#include "shell/F_ATTCON.h"
#include "shell/F_DEBUG.h"
#include "shell_fixture.h"

namespace {

using namespace plat::forms;

// ShellTest already brings the gtest base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class Muestra : public shell_test::ShellTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(Muestra, InputControlsRenderWithTheirCaptionsInside) {
  const std::string idioma = GetParam();
  const bool eus = idioma == "E";
  // Controls that share a name are told apart by the index after it, and -1 marks a control
  // without one. The four chk controls cover the states S, N, unanswered and disabled.
  auto f = showForm(FormSpec{
      "F_MUESTRA", FormKind::Dialog, eus ? "Aitorpena" : "Declaración", 5400, 2300, 0, 0, 0, false, {},
      {{"Label", "lbl", 0, 120, 165, 1500, 255, eus ? "IFZ" : "NIF"},
       {"ctlTextBox", "txtNif", -1, 1680, 120, 2760, 345, "", {{"Text", "12345678Z"}}},
       {"Label", "lbl", 1, 120, 585, 1500, 255, eus ? "Zenbatekoa" : "Importe"},
       {"ctlTextBox", "txtImporte", -1, 1680, 540, 2760, 345, "",
        {{"intAlineacion", std::int16_t{1}}, {"Text", "1.234,56"}}},
       {"Label", "lbl", 2, 120, 1005, 1500, 255, eus ? "Blokeatua" : "Bloqueado"},
       {"ctlTextBox", "txtBloqueado", -1, 1680, 960, 2760, 345, "",
        {{"Text", "Etxeberria Núñez"}, {"Enabled", false}, {"lngBackColor", std::int32_t{0xC0FFFF}}}},
       {"Label", "lbl", 3, 120, 1425, 1500, 255, eus ? "Bazkidea" : "Socio"},
       {"chkSiNo", "chk", 0, 1680, 1410, 1260, 300, "", {{"strIdioma", idioma}, {"Text", "S"}}},
       {"chkSiNo", "chk", 1, 3120, 1410, 1260, 300, "", {{"strIdioma", idioma}, {"Text", "N"}}},
       {"Label", "lbl", 4, 120, 1845, 1500, 255, eus ? "Erantzunik ez" : "Sin respuesta"},
       {"chkSiNo", "chk", 2, 1680, 1830, 1260, 300, "", {{"strIdioma", idioma}}},
       {"chkSiNo", "chk", 3, 3120, 1830, 1260, 300, "", {{"strIdioma", idioma}, {"Enabled", false}}}}});
  // Set before the picture is taken, so the focus is in a known field.
  f->control("txtNif")->setFocus();
  for (std::int32_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    QWidget* marco = f->control("chk", i)->widget();
    // Searched inside each control's own widget, because the same two object names occur in all
    // four.
    auto* si = marco->findChild<QCheckBox*>(QStringLiteral("Chk(0)"));
    auto* no = marco->findChild<QCheckBox*>(QStringLiteral("Chk(1)"));
    // sizeHint is the width Qt needs for the caption in the current font and style; a narrower box
    // would cut the text. This is what makes the longer wording of either language fail here.
    EXPECT_LE(si->sizeHint().width(), si->width());
    EXPECT_LE(no->sizeHint().width(), no->width());
    EXPECT_LE(si->geometry().right(), no->geometry().left());
    EXPECT_LE(no->geometry().right(), marco->width());
  }
  for (const char* n : {"txtNif", "txtImporte", "txtBloqueado"}) {
    auto* edit = f->control(n)->widget()->findChild<QLineEdit*>(QStringLiteral("txt"));
    EXPECT_LE(edit->fontMetrics().height(), edit->height()) << n;
  }
  QPixmap shot = f->window()->grab();
  // Stops here on an empty picture, since saving it could not succeed.
  ASSERT_FALSE(shot.isNull());
  auto dir = std::filesystem::path(ORVANE_TEST_PROGRAM_DIR).parent_path() / "test" / "artefacts";
  std::filesystem::create_directories(dir);
  // The language code is part of the name, so the second run does not overwrite the picture of the
  // first.
  auto file = dir / ("shell_inputs_" + idioma + ".png");
  ASSERT_TRUE(shot.save(QString::fromStdString(file.string()), "PNG"));
  // Only a minimum size is checked. The pixels are compared with nothing; judging the look is left
  // to whoever opens the picture.
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

// The shell's windows carry the icon the program folder ships (the error
// list: errores_test).
class Iconos : public shell_test::ShellTest {};

TEST_F(Iconos, WindowsCarryTheProgramIcon) {
  // Comes before either window is created, so that the icon can be found in this folder.
  plat::fs::setProgramFolder(ORVANE_TEST_PROGRAM_DIR);
  // Holds functions instead of forms, so that each window is created within its own turn of the
  // loop, under its own trace name.
  const std::pair<const char*, std::function<std::shared_ptr<Form>()>> ventanas[] = {
      {"F_ATTCON", [] { return Form::make<F_ATTCON>(); }},
      {"F_DEBUG", [] { return Form::make<F_DEBUG>(); }},
  };
  for (const auto& [nombre, crear] : ventanas) {
    SCOPED_TRACE(nombre);
    auto f = crear();
    f->show();
    EXPECT_FALSE(f->window()->windowIcon().isNull());
    // f still owns the form after unload, so loaded() can be asked.
    f->unload();
    EXPECT_FALSE(f->loaded());
  }
}

// The generator replaces gtest's numeric suffixes with readable names. They must be unique and
// limited to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Idiomas, Muestra, ::testing::Values("C", "E"),
                         [](const auto& info) { return std::string(info.param[0] == 'E' ? "Euskera" : "Castellano"); });

}  // namespace
