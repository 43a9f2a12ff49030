// The three screens loaded over a filled declaration, in both languages,
// kept as pictures under the build folder's test/artefacts/screens/.
#include <QPixmap>
#include <filesystem>

#include "forms/forms.h"
#include "platform/text.h"
#include "secciones3_fixture.h"

namespace pan_test {
namespace {

// Loads a form by name in a given language over one declaration filled with texts, marks and
// amounts, checks its captions and writes its picture to disk. Each parameter pairs a form with a
// language, and the pair also names the picture and the test. The captions are read and the window
// grabbed inside the callback of Mostrar, while the form is up. Pictures are not compared with
// anything, so a changed layout passes.
struct Dibujo {
  const char* formulario;
  const char* idioma;
};

class Dibujos3 : public Secciones3, public ::testing::WithParamInterface<Dibujo> {};

TEST_P(Dibujos3, LoadedScreenIsKeptAsAPicture) {
  const Dibujo& d = GetParam();
  auto datos = Declaracion({{"EPI_COD", "161210"}, {"EPI_PAN", "161210"}, {"EPI_DES", "Comercio al por mayor"},
                            {"RIC_RACT", "S"}, {"IVA_ALTA_REXP", "S"}, {"LIM_A30_FECHA", "15-06-2003"},
                            {"CTA_TITULAR", "GARCIA LOPEZ ANA"}, {"CTA_BANCO", "BANCO DE PRUEBAS"},
                            {"CODENT", "2100"}, {"CODSUC", "0418"}, {"DIGCON", "45"}, {"NUMCTA", "0200051332"}},
                           {{"EXP_EJ_ANT", "98765.43"}, {"EXP_EJ_ACT", "123456789.12"}, {"VOL_EJ_ACT", "-1500"}});
  auto f = Abrir(d.formulario, datos, d.idioma);
  Mostrar(*f, [&] {
    // Nothing keeps its design text.
    for (const auto& c : f->controls()) {
      std::string t;
      // A control without a caption leaves the text empty, and the empty test comes first because
      // back() on an empty string is undefined.
      plat::silently([&] { t = plat::CStr(c->get("Caption")); });
      EXPECT_FALSE(!t.empty() && (t.back() == '_' || t.find('#') != std::string::npos)) << c->name() << ": " << t;
    }
    QPixmap foto = f->window()->grab();
    ASSERT_FALSE(foto.isNull());
    auto carpeta = std::filesystem::path(ORVANE_TEST_PROGRAM_DIR).parent_path() / "test" / "artefacts" / "screens";
    // An existing folder is no error here, so later runs write over the same names, such as
    // F_RETEN-C.png.
    std::filesystem::create_directories(carpeta);
    auto fichero = carpeta / (std::string(d.formulario) + "-" + d.idioma + ".png");
    EXPECT_TRUE(foto.save(QString::fromStdString(fichero.string()), "PNG"));
  });
  EXPECT_EQ(Cajas(), std::vector<std::string>{});
}

const Dibujo kDibujos[] = {{"F_RETEN", "C"},   {"F_RETEN", "E"},  {"F_OTR_IMP", "C"},
                           {"F_OTR_IMP", "E"}, {"F_EXPORT", "C"}, {"F_EXPORT", "E"}};

INSTANTIATE_TEST_SUITE_P(Pantallas, Dibujos3, ::testing::ValuesIn(kDibujos),
                         [](const ::testing::TestParamInfo<Dibujo>& i) {
                           return std::string(i.param.formulario) + "_" + i.param.idioma;
                         });

}  // namespace
}  // namespace pan_test
