#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QObject>
#include <QUrl>
#include <filesystem>

#include "help/clsGestorAyuda.h"
#include "platform/files.h"
#include "platform/qt.h"
#include "platform/testing.h"
#include "platform/text.h"

// Stands for the desktop: keeps every "file" URL it is handed, and opens it
// or not as told.
class Escritorio : public QObject {
  Q_OBJECT
 public:
  std::vector<QUrl> urls;
 public slots:
  void abrir(const QUrl& u) { urls.push_back(u); }
};

namespace {

class Ayuda : public plat::testing::Test {
 protected:
  void SetUp() override {
    plat::testing::Test::SetUp();
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &escritorio, "abrir");
  }
  void TearDown() override {
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    plat::testing::Test::TearDown();
  }
  static std::string html() { return std::string(ORVANE_TEST_PROGRAM_DIR) + "/_html"; }
  std::string abierto() const {
    return escritorio.urls.empty() ? "" : plat::fromQ(escritorio.urls.back().toString());
  }
  Escritorio escritorio;
};

TEST_F(Ayuda, OpensTheGeneratedPageOfTheLanguage) {
  clsGestorAyuda g;
  g.strRuta(html());
  for (const char* idioma : {"C", "E"}) {
    SCOPED_TRACE(idioma);
    std::string marcador;
    g.MostrarAyuda("Normativa", idioma, marcador);
    std::string esperado = plat::fs::native(html() + "/Normativa_" + idioma + ".HTML").string();
    EXPECT_EQ(abierto(), "file://" + esperado);
  }
  EXPECT_TRUE(boxes().boxes().empty());
}

TEST_F(Ayuda, ABookmarkBecomesTheFragmentAndBlanksAreNone) {
  clsGestorAyuda g;
  std::string marcador = " Capitulo2 ";
  g.Ayuda(html(), "Normativa", "C", marcador);
  EXPECT_EQ(escritorio.urls.back().fragment().toStdString(), "Capitulo2");
  std::string blancos = "   ";
  g.Ayuda(html(), "Normativa", "C", blancos);
  EXPECT_FALSE(escritorio.urls.back().hasFragment());
}

TEST_F(Ayuda, PagesAreFoundWithoutRegardToCase) {
  tmp.write("normativa_c.html", "<html></html>");
  clsGestorAyuda g;
  std::string m;
  g.Ayuda(tmp.path(), "Normativa", "C", m);
  EXPECT_EQ(abierto(), "file://" + plat::fs::native(tmp.file("normativa_c.html")).string());
}

TEST_F(Ayuda, WhatCannotBeFoundIsNamedInTheLanguageWithoutTitle) {
  tmp.write("Normativa_C.HTML", "<html></html>");
  std::filesystem::create_directory(plat::fs::native(tmp.file("_html")));
  tmp.write("Secreto_C.HTML", "fuera");
  std::filesystem::create_symlink(plat::fs::native(tmp.file("Secreto_C.HTML")),
                                  plat::fs::native(tmp.file("_html/Enlace_C.HTML")));
  struct Row {
    const char *name, *carpeta, *tema, *idioma, *texto;
  };
  for (Row r : {Row{"missing page", "", "Falta", "C", "No se encuentra la página de ayuda <c>/Falta_C.HTML"},
                Row{"missing page in Basque", "", "Falta", "E", "Ez da aurkitu laguntza-orria: <c>/Falta_E.HTML"},
                Row{"separator in the topic", "_html", "../Secreto", "C",
                    "No se encuentra la página de ayuda <c>/../Secreto_C.HTML"},
                Row{"separator in the language", "", "Normativa", "C/../x",
                    "No se encuentra la página de ayuda <c>/Normativa_C/../x.HTML"},
                Row{"link out of the folder", "_html", "Enlace", "E", "Ez da aurkitu laguntza-orria: <c>/Enlace_E.HTML"},
                Row{"blank topic", "", "", "C", "No se encuentra la página de ayuda <c>/_C.HTML"}}) {
    SCOPED_TRACE(r.name);
    boxes().clear();
    std::string carpeta = *r.carpeta ? tmp.file(r.carpeta) : tmp.path();
    std::string m;
    clsGestorAyuda().Ayuda(carpeta, r.tema, r.idioma, m);
    ASSERT_EQ(boxes().count(), 1u);
    EXPECT_EQ(boxes().last().text, plat::Replace(r.texto, "<c>", carpeta));
    EXPECT_EQ(boxes().last().title.value_or(""), plat::applicationTitle());  // the program's title
    EXPECT_EQ(boxes().last().icon, plat::BoxIcon::None);
  }
  EXPECT_TRUE(escritorio.urls.empty());
}

TEST_F(Ayuda, ARefusedOpenHasNoAssociation) {
  tmp.write("Normativa_C.HTML", "<html></html>");
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  // Offscreen, nothing opens a file: the desktop refuses.
  tmp.write("Normativa_E.HTML", "<html></html>");
  for (const char* idioma : {"C", "E"}) {
    SCOPED_TRACE(idioma);
    boxes().clear();
    std::string m;
    clsGestorAyuda().Ayuda(tmp.path(), "Normativa", idioma, m);
    ASSERT_EQ(boxes().count(), 1u);
    const std::string pagina = tmp.path() + "/Normativa_" + idioma + ".HTML";
    EXPECT_EQ(boxes().last().text,
              std::string(idioma) == "E"
                  ? "Mahaigain honetan ez dago HTML orriak irekitzeko programarik; ezin da laguntza-orri hau ireki: " +
                        pagina
                  : "No hay en este escritorio ningún programa que abra páginas HTML; no se puede abrir la página de "
                    "ayuda " + pagina);
    EXPECT_EQ(boxes().last().title.value_or(""), plat::applicationTitle());
  }
}

}  // namespace

#include "ayuda_test.moc"
