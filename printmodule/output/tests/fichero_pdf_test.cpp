// The payload file and its pictures: the file's bytes, the copy KROPDF.TXT,
// the encoder settings, PDF_BMP_01 read back, no temporary file left, a model
// other than 036 and a payload that needs two blocks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>

#include "platform/dcl.h"
#include "platform/files.h"
#include "platform/pdf417_reader.h"
#include "platform/text.h"
#include "comun.h"
#include "salida.h"
#include "stormlib.h"

namespace salida_test {
namespace {

// Runs clsFicheroPDF on the fixture's declaration and looks at what it leaves behind: the copy in
// the test folder, the picture paths in OTROS, the wrapper's state and the temporary folder.
class Fichero : public Salida {
 protected:
  // A temporary folder of the test's own: other programs use the shared one.
  void SetUp() override {
    // The base goes first, then the folder is made before TMPDIR names it, since temporales()
    // iterates over it and a missing folder would throw.
    Salida::SetUp();
    if (const char* t = std::getenv("TMPDIR")) antesTmp_ = t;
    plat::fs::makeDirectories(tmp.file("tmp"));
    ::setenv("TMPDIR", plat::toUtf8(tmp.file("tmp")).c_str(), 1);
  }
  void TearDown() override {
    // An unset TMPDIR differs from an empty one, so the optional decides between restoring the
    // text and removing the variable.
    if (antesTmp_)
      ::setenv("TMPDIR", antesTmp_->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
    Salida::TearDown();
  }
  std::optional<std::string> antesTmp_;
  bool generar() {
    clsFicheroPDF f;
    preparar(f);
    return f.booObtenerFicheroPDF();
  }
  // A missing copy reads as a visible marker, so it cannot pass for an empty file.
  std::string copia() const { return plat::fs::readFile(tmp.file("KROPDF.TXT")).value_or("<none>"); }
  static std::set<std::string> temporales() {
    std::set<std::string> out;
    const std::string carpeta = plat::fs::tempFolder();
    for (const auto& e : std::filesystem::directory_iterator(plat::fs::native(carpeta)))
      out.insert(e.path().filename().string());
    return out;
  }
  // Each member's values derive from its index, so no two records are alike: member 2 has NIF
  // 10015838X and a raw share of 24690, which is 2.4690.
  void socios(int n) {
    for (int i = 1; i <= n; ++i) {
      auto s = miembro("COLECCION_SOCIOS", "SOCIO");
      poner(s, "SOCIO", "NIF", plat::Variant(std::to_string(10000000 + i * 7919) + "X"));
      poner(s, "SOCIO", "NOM", plat::Variant("SOCIO NUMERO " + std::to_string(i * 37) + " DE LA COMUNIDAD"));
      poner(s, "SOCIO", "VIA", plat::Variant("CALLE " + std::to_string(i * 13)));
      poner(s, "SOCIO", "CUOTA_PAR", plat::Variant(plat::Currency::fromRaw(i * 12345)));
    }
  }
};

TEST_F(Fichero, PayloadFileCopyAndPicture) {
  poner("DECLARANTE", "NOM", plat::Variant("IBAÑEZ MUÑOZ JOSE"));
  poner("DECLARACION", "MOD_SOL_ALT_BAJ", plat::Variant("X"));
  socios(2);
  ASSERT_TRUE(temporales().empty());
  ASSERT_TRUE(generar());
  EXPECT_EQ(codigo->intFormato(), 24);
  EXPECT_EQ(codigo->intNum_Maximo_Bloques(), 1);
  EXPECT_EQ(codigo->intNum_Bloques(), 1);
  // One CR LF line a record, OEM bytes.
  const std::string kro = copia();
  std::vector<std::string> lineas;
  for (size_t i = 0; i < kro.size();) {
    const size_t f = kro.find("\r\n", i);
    // Has to stop the test: going on with npos would wrap i round to 1 and the loop would not end.
    ASSERT_NE(f, std::string::npos) << "every line ends in CR LF";
    lineas.push_back(kro.substr(i, f - i));
    i = f + 2;
  }
  // Fatal, because the lines are indexed next.
  ASSERT_EQ(lineas.size(), 4u);
  EXPECT_EQ(lineas[0].substr(0, 7), "R000036");
  EXPECT_EQ(lineas[1].substr(0, 4), "R001");
  EXPECT_EQ(lineas[2].substr(0, 4), "R004");
  // The literal is split because E is a hex digit and would be read as part of the escape; A5 is Ñ
  // in the OEM code page.
  EXPECT_NE(lineas[0].find("IBA\xA5" "EZ MU\xA5OZ"), std::string::npos);
  EXPECT_EQ(quelvar_test::modo(tmp.file("KROPDF.TXT")), 0600u);
  // The picture gives the compressed payload back.
  const std::string imagen = texto("OTROS", "PDF_BMP_01");
  ASSERT_FALSE(imagen.empty());
  EXPECT_TRUE(plat::fs::isFile(imagen));
  EXPECT_EQ(texto("OTROS", "PDF_BMP_02"), "");
  const auto leido = plat::testing::decodePdf417Picture(imagen);
  ASSERT_TRUE(leido.ok);
  std::vector<std::uint8_t> nuestro, suyo;
  ASSERT_EQ(plat::dcl::explode(leido.bytes, nuestro), plat::dcl::kOk);
  // A second decoder reads the same bytes, so a mistake in plat's own explode cannot hide a bad
  // payload.
  ASSERT_EQ(stormlib::explode(leido.bytes, suyo), 0u);
  EXPECT_EQ(std::string(nuestro.begin(), nuestro.end()), kro);
  EXPECT_EQ(std::string(suyo.begin(), suyo.end()), kro);
  // Only the wrapper's pictures remain, until it goes.
  EXPECT_EQ(temporales(), std::set<std::string>{std::filesystem::path(plat::fs::native(imagen)).filename().string()});
  // Destroying the wrapper deletes its picture, so the path in PDF_BMP_01 is good just as long as
  // codigo lives.
  codigo.reset();
  EXPECT_TRUE(temporales().empty());
  EXPECT_TRUE(boxes().boxes().empty());
  EXPECT_TRUE(codigos().empty());
}

TEST_F(Fichero, AnotherModelBuildsNothing) {
  // Seeded so that an untouched copy can be told from one that was rewritten or removed.
  plat::fs::writeFile(tmp.file("KROPDF.TXT"), "anterior");
  for (const char* m : {"037", ""}) {
    SCOPED_TRACE(m);
    poner("DECLARACION", "MODELO", plat::Variant(m));
    EXPECT_FALSE(generar());
    EXPECT_EQ(copia(), "anterior");
    EXPECT_EQ(texto("OTROS", "PDF_BMP_01"), "");
  }
  EXPECT_TRUE(boxes().boxes().empty());
  EXPECT_TRUE(codigos().empty());
}

TEST_F(Fichero, TheCopyHoldsTheLastDeclaration) {
  ASSERT_TRUE(generar());
  const std::string primera = copia();
  poner("DECLARANTE", "NOM", plat::Variant("OTRA PERSONA"));
  // preparar takes codigo.get() at each call, so the next generar() works with this new wrapper.
  codigo = std::make_unique<clsPDF>();
  ASSERT_TRUE(generar());
  EXPECT_NE(copia(), primera);
  EXPECT_NE(copia().find("OTRA PERSONA"), std::string::npos);
}

// Sound behaviour: a payload without its barcode is reported; the copies print.
TEST_F(Fichero, APayloadOfTwoBlocksIsReported) {
  // Forty members do not fit in one block: the encoder ends with error 30, yet generar() returns
  // true and the copy is written.
  socios(40);
  // The old value shows that a failed encoding leaves the picture property alone.
  poner("OTROS", "PDF_BMP_01", plat::Variant("antes"));
  EXPECT_TRUE(generar());
  EXPECT_EQ(texto("OTROS", "PDF_BMP_01"), "antes");
  EXPECT_EQ(codigo->intError(), 30);
  ASSERT_EQ(codigos(), std::vector<std::string>{"172"});
  EXPECT_EQ(descripciones()[0], mensajes->strMensaje("172", "GRV", "C") + "intError 30");
  EXPECT_NE(copia().find("R004"), std::string::npos);
}

}  // namespace
}  // namespace salida_test
