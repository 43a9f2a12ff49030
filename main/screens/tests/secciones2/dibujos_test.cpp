// The activity-heading screen and the VAT pages loaded as the summary opens
// them, in both languages, kept as pictures under the build folder's
// test/artefacts/screens/ to be looked at.
#include <gtest/gtest.h>

#include <QPixmap>
#include <filesystem>

#include "secciones2.h"

namespace sec2_test {
namespace {

// The test stores one declaration per form and language, opens the form over it and grabs the
// window inside the step callback, while the screen is still up. The picture goes to a PNG named
// after the row, such as F_IVA1-C.png. It is not compared with a reference: what is checked is a
// non-null grab, a written file and no message box.
struct Dibujo {
  const char* formulario;
  const char* idioma;
};

class Dibujos : public Secciones, public ::testing::WithParamInterface<Dibujo> {};

TEST_P(Dibujos, LoadedScreenIsKeptAsAPicture) {
  const Dibujo& d = GetParam();
  // Heading 490000 under a NIF request makes the heading screen show its free description, so the
  // picture includes that box filled in.
  Declaracion(PersonaFisica(), {{"INI_DEC", "S"}, {"INI_ADQ_BIE", "S"}, {"SOL_NIF", "S"}, {"EPI_COD", "490000"},
                                {"EPI_PAN", "490000"}, {"EPI_DES", "CRIA DE CARACOLES"}});
  Abrir(
      d.formulario,
      [&](plat::forms::Form& f) {
        QPixmap foto = f.window()->grab();
        ASSERT_FALSE(foto.isNull());
        auto carpeta = std::filesystem::path(ORVANE_TEST_PROGRAM_DIR).parent_path() / "test" / "artefacts" / "screens";
        // QPixmap::save does not create missing folders; an existing folder is no error here.
        std::filesystem::create_directories(carpeta);
        auto fichero = carpeta / (std::string(d.formulario) + "-" + d.idioma + ".png");
        EXPECT_TRUE(foto.save(QString::fromStdString(fichero.string()), "PNG"));
      },
      d.idioma);
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
}

const Dibujo kDibujos[] = {
    {"F_EPIGRAFES", "C"}, {"F_EPIGRAFES", "E"}, {"F_IVA1", "C"}, {"F_IVA1", "E"}, {"F_IVA2", "C"}, {"F_IVA2", "E"},
};

INSTANTIATE_TEST_SUITE_P(Secciones2, Dibujos, ::testing::ValuesIn(kDibujos),
                         [](const ::testing::TestParamInfo<Dibujo>& i) {
                           // GoogleTest accepts letters, digits and underscores in a row name,
                           // hence "_" here where the file name has "-".
                           return std::string(i.param.formulario) + "_" + i.param.idioma;
                         });

}  // namespace
}  // namespace sec2_test
