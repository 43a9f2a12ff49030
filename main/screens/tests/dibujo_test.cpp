// Each screen loaded as its caller opens it, in both languages, kept as a
// picture under the build folder's test/artefacts/screens/ to be looked at.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPixmap>
#include <filesystem>

#include "pantallas_fixture.h"
#include "forms/forms.h"
#include "platform/qt.h"
#include "platform/text.h"

namespace pan_test {
namespace {

// One screen in one language, "C" or "E". The pair also makes up the test's name and the picture's
// file name, so no pair may appear twice in kDibujos.
struct Dibujo {
  const char* formulario;
  const char* idioma;
};

class Dibujos : public Pantallas, public ::testing::WithParamInterface<Dibujo> {};

TEST_P(Dibujos, LoadedScreenIsKeptAsAPicture) {
  const Dibujo& d = GetParam();
  auto declarante = GrabarDeclarante(DeclaranteValido("12345678Z"));
  auto declaracion = GrabarDeclaracion(declarante, "ALTA 2003", {{"EPI_PAN", "186110"}, {"EPI_DES", "Alquiler de viviendas"}});
  auto f = Crear(d.formulario);
  f->let("strIdioma", plat::Variant(std::string(d.idioma)));
  // Datos is a reference to the collection the form itself holds, so what is added here reaches
  // the screen. It has to be filled before Mostrar loads it. F_DECLARANTE gets nothing and so
  // opens for a new declarant.
  auto datos = f->get("Datos").as<plat::Collection>();
  if (std::string(d.formulario) != "F_DECLARANTE") {
    datos->Add(declaracion->Item("DECLARANTE"), std::string("DECLARANTE"));
    // This screen takes an empty REPRESENTANTE where the remaining ones take the stored
    // DECLARACION.
    if (std::string(d.formulario) == "F_REPRESENTANTE")
      datos->Add(plat::Variant(Nuevo("REPRESENTANTE")), std::string("REPRESENTANTE"));
    else
      datos->Add(declaracion->Item("DECLARACION"), std::string("DECLARACION"));
  }
  Mostrar(*f, [&] {
    // Tick boxes captioned in the screen's language.
    for (const auto& c : f->controls()) {
      if (plat::forms::TypeName(c) != "chkSiNo") continue;
      std::vector<std::string> titulos;
      for (auto* casilla : c->widget()->findChildren<QCheckBox*>()) titulos.push_back(plat::fromQ(casilla->text()));
      // The order counts as well as the words: the "yes" half must be found before the "no" half.
      EXPECT_EQ(titulos, (std::string(d.idioma) == "E" ? std::vector<std::string>{"Bai", "Ez"}
                                                        : std::vector<std::string>{"Sí", "No"}))
          << c->name();
    }
    QPixmap foto = f->window()->grab();
    // A failed ASSERT leaves only this lambda; the check for boxes after Mostrar still runs.
    ASSERT_FALSE(foto.isNull());
    auto carpeta = std::filesystem::path(ORVANE_TEST_PROGRAM_DIR).parent_path() / "test" / "artefacts" / "screens";
    std::filesystem::create_directories(carpeta);
    // For example F_SOCIO-E.png; a later run overwrites it.
    auto fichero = carpeta / (std::string(d.formulario) + "-" + d.idioma + ".png");
    EXPECT_TRUE(foto.save(QString::fromStdString(fichero.string()), "PNG"));
  });
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
}

const Dibujo kDibujos[] = {
    {"F_DECLARANTE", "C"},
    {"F_DECLARANTE", "E"},
    {"F_REPRESENTANTE", "C"},
    {"F_REPRESENTANTE", "E"},
    {"F_SOCIO", "C"},
    {"F_SOCIO", "E"},
    {"F_PARTICIPE", "C"},
    {"F_PARTICIPE", "E"},
    {"F_ACT_ECON", "C"},
    {"F_ACT_ECON", "E"},
    {"F_ATR_REN", "C"},
    {"F_ATR_REN", "E"},
};

INSTANTIATE_TEST_SUITE_P(Pantallas, Dibujos, ::testing::ValuesIn(kDibujos),
                         [](const ::testing::TestParamInfo<Dibujo>& i) {
                           // Joined with an underscore, as F_SOCIO_E, because gtest accepts no
                           // hyphen in a test name.
                           return std::string(i.param.formulario) + "_" + i.param.idioma;
                         });

}  // namespace
}  // namespace pan_test
