// The Qt boxes as a user meets them: the buttons of each style, with the
// texts a Spanish Windows gives its boxes, each answering its own value.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <algorithm>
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
    plat::useBoxRecorder();
    plat::testing::Test::TearDown();
  }

  // Shows the box; once it is up, reads its buttons and presses the one with
  // the given text.
  plat::BoxAnswer Pulsar(int estilo, const std::string& texto, std::vector<std::string>& botones) {
    plat::testing::whenShown<QMessageBox>([&](QMessageBox& m) {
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

TEST_F(QtBoxes, ButtonsSayWhatASpanishWindowsSaysAndAnswerTheirOwnValue) {
  if (plat::boxesRecordedByEnvironment()) GTEST_SKIP() << "the environment asks for recorded boxes";
  using plat::BoxAnswer;
  namespace s = plat::style;
  struct Caso {
    int estilo;
    std::vector<std::string> botones;
    std::vector<BoxAnswer> respuestas;
  };
  const Caso casos[] = {
      {s::kOKOnly, {"Aceptar"}, {BoxAnswer::OK}},
      {s::kOKCancel, {"Aceptar", "Cancelar"}, {BoxAnswer::OK, BoxAnswer::Cancel}},
      {s::kAbortRetryIgnore, {"&Anular", "&Reintentar", "&Omitir"},
       {BoxAnswer::Abort, BoxAnswer::Retry, BoxAnswer::Ignore}},
      {s::kYesNoCancel, {"&Sí", "&No", "Cancelar"}, {BoxAnswer::Yes, BoxAnswer::No, BoxAnswer::Cancel}},
      {s::kYesNo, {"&Sí", "&No"}, {BoxAnswer::Yes, BoxAnswer::No}},
      {s::kRetryCancel, {"&Reintentar", "Cancelar"}, {BoxAnswer::Retry, BoxAnswer::Cancel}},
  };
  for (const Caso& c : casos)
    for (size_t i = 0; i < c.botones.size(); ++i) {
      SCOPED_TRACE("style " + std::to_string(c.estilo) + ", " + c.botones[i]);
      std::vector<std::string> botones;
      EXPECT_EQ(Pulsar(c.estilo, c.botones[i], botones), c.respuestas[i]);
      std::vector<std::string> esperados = c.botones;
      std::sort(esperados.begin(), esperados.end());
      std::sort(botones.begin(), botones.end());
      EXPECT_EQ(botones, esperados);
    }
}

}  // namespace
