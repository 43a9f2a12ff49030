// The test programs' own guards: a window nothing answers, and an answer no
// window takes, each fail the test by name instead of hanging the run.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <cstdio>
#include <filesystem>
#include <stdlib.h>

#include "platform/files.h"
#include "platform/qt_testing.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/text.h"

namespace {

class GuardiasQt : public plat::testing::Test {};

// Runs one of the probes below in a child test program; its exit code and
// what it printed.
int sonda(const std::string& prueba, const std::string& salida) {
  std::string self = plat::fs::fromNative(std::filesystem::read_symlink("/proc/self/exe"));
  ::setenv("ORVANE_TEST_WINDOW_LIMIT", "2", 1);
  int rc = plat::sys::runAndWait("/bin/sh", {"-c", "'" + self + "' --gtest_also_run_disabled_tests --gtest_filter=Sonda." +
                                                       prueba + " > '" + salida + "' 2>&1"});
  ::unsetenv("ORVANE_TEST_WINDOW_LIMIT");
  return rc;
}

TEST_F(GuardiasQt, AWindowNothingAnswersIsClosedAndFailsTheTestByName) {
  std::string salida = tmp.file("salida.txt");
  EXPECT_NE(sonda("DISABLED_AWindowNothingAnswers", salida), 0);
  std::string texto = plat::fs::readFile(salida).value_or("");
  EXPECT_NE(texto.find("the window QDialog titled \"Nadie responde\" was still open after 2 s"), std::string::npos)
      << texto;
  EXPECT_NE(texto.find("cerrado"), std::string::npos) << texto;
}

TEST_F(GuardiasQt, AnAnswerNoWindowTakesFailsTheTestByName) {
  std::string salida = tmp.file("salida.txt");
  EXPECT_NE(sonda("DISABLED_AnAnswerNoWindowTakes", salida), 0);
  std::string texto = plat::fs::readFile(salida).value_or("");
  EXPECT_NE(texto.find("no QFileDialog was shown to take its answer"), std::string::npos) << texto;
}

TEST_F(GuardiasQt, AnAnswerRunsInsideTheShownWindowsLoop) {
  int respuesta = -1;
  plat::testing::whenShown<QMessageBox>([&](QMessageBox& m) {
    respuesta = m.isVisible() ? 1 : 0;
    m.accept();
  });
  QMessageBox m;
  m.setText(QStringLiteral("Hola"));
  m.exec();
  EXPECT_EQ(respuesta, 1);
}

// Probes, run only in a child by the tests above.
TEST(Sonda, DISABLED_AWindowNothingAnswers) {
  QDialog d;
  d.setWindowTitle(QStringLiteral("Nadie responde"));
  d.exec();
  std::printf("cerrado\n");
}

TEST(Sonda, DISABLED_AnAnswerNoWindowTakes) {
  plat::testing::whenShown<QFileDialog>([](QFileDialog& d) { d.reject(); });
}

}  // namespace
