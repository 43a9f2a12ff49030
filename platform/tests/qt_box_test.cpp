// The Qt boxes as a user meets them: the buttons of each style, with the
// texts a Windows of the chosen language gives its boxes, each answering its
// own value.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/box.h"
#include "platform/qt.h"
#include "platform/qt_testing.h"
#include "platform/testing.h"

namespace {

class QtBoxes : public plat::testing::Test {
 protected:
  void SetUp() override {
    plat::testing::Test::SetUp();
    plat::installQtBoxes();
  }
  void TearDown() override {
    plat::setBoxLanguage("C");
    plat::useBoxRecorder();
    plat::testing::Test::TearDown();
  }

  // Shows the box; once it is up, reads its buttons and presses the one with
  // the given text.
  plat::BoxAnswer Pulsar(int estilo, const std::string& texto, std::vector<std::string>& botones,
                         const std::string& foto = {}) {
    plat::testing::whenShown<QMessageBox>([&](QMessageBox& m) {
      if (!foto.empty()) {
        const auto carpeta = std::filesystem::path(ORVANE_TEST_PROGRAM_DIR).parent_path() / "test" / "artefacts";
        std::filesystem::create_directories(carpeta);
        m.grab().save(QString::fromStdString((carpeta / foto).string()), "PNG");
      }
      QAbstractButton* elegido = nullptr;
      for (QAbstractButton* b : m.buttons()) {
        botones.push_back(plat::fromQ(b->text()));
        if (botones.back() == texto) elegido = b;
      }
      if (elegido) elegido->click();
      else m.reject();
    });
    return plat::MsgBox("¿Desea continuar?", estilo, "Prueba");
  }
};

TEST_F(QtBoxes, ButtonsSpeakTheChosenLanguageAndAnswerTheirOwnValue) {
  if (plat::boxesRecordedByEnvironment()) GTEST_SKIP() << "the environment asks for recorded boxes";
  using plat::BoxAnswer;
  namespace s = plat::style;
  struct Caso {
    const char* idioma;
    int estilo;
    std::vector<std::string> botones;
    std::vector<BoxAnswer> respuestas;
  };
  const Caso casos[] = {
      {"C", s::kOKOnly, {"Aceptar"}, {BoxAnswer::OK}},
      {"C", s::kOKCancel, {"Aceptar", "Cancelar"}, {BoxAnswer::OK, BoxAnswer::Cancel}},
      {"C", s::kAbortRetryIgnore, {"&Anular", "&Reintentar", "&Omitir"},
       {BoxAnswer::Abort, BoxAnswer::Retry, BoxAnswer::Ignore}},
      {"C", s::kYesNoCancel, {"&Sí", "&No", "Cancelar"}, {BoxAnswer::Yes, BoxAnswer::No, BoxAnswer::Cancel}},
      {"C", s::kYesNo, {"&Sí", "&No"}, {BoxAnswer::Yes, BoxAnswer::No}},
      {"C", s::kRetryCancel, {"&Reintentar", "Cancelar"}, {BoxAnswer::Retry, BoxAnswer::Cancel}},
      {"E", s::kOKOnly, {"Ados"}, {BoxAnswer::OK}},
      {"E", s::kOKCancel, {"Ados", "Utzi"}, {BoxAnswer::OK, BoxAnswer::Cancel}},
      {"E", s::kAbortRetryIgnore, {"&Abortatu", "&Saiatu berriro", "&Ez ikusi"},
       {BoxAnswer::Abort, BoxAnswer::Retry, BoxAnswer::Ignore}},
      {"E", s::kYesNoCancel, {"&Bai", "&Ez", "Utzi"}, {BoxAnswer::Yes, BoxAnswer::No, BoxAnswer::Cancel}},
      {"e", s::kYesNo, {"&Bai", "&Ez"}, {BoxAnswer::Yes, BoxAnswer::No}},
      {"E", s::kRetryCancel, {"&Saiatu berriro", "Utzi"}, {BoxAnswer::Retry, BoxAnswer::Cancel}},
  };
  for (const Caso& c : casos)
    for (size_t i = 0; i < c.botones.size(); ++i) {
      SCOPED_TRACE(std::string(c.idioma) + ", style " + std::to_string(c.estilo) + ", " + c.botones[i]);
      plat::setBoxLanguage(c.idioma);
      std::vector<std::string> botones;
      const std::string foto = i == 0 && c.estilo == s::kYesNoCancel
                                   ? std::string("caja_") + (std::string(c.idioma) == "E" ? "eu" : "es") + ".png"
                                   : std::string();
      EXPECT_EQ(Pulsar(c.estilo, c.botones[i], botones, foto), c.respuestas[i]);
      std::vector<std::string> esperados = c.botones;
      std::sort(esperados.begin(), esperados.end());
      std::sort(botones.begin(), botones.end());
      EXPECT_EQ(botones, esperados);
    }
}

}  // namespace
