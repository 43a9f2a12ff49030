#include "platform/lineprinter.h"

#include <cstdio>
#include <memory>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/qt.h"
#include "platform/testing.h"
#include "platform/text.h"

namespace {

using plat::RecordingLinePrinter;

using plat::testing::LineRecorderTest;

TEST_F(LineRecorderTest, DocumentsKeepTheirLinesFontsAndEnd) {
  auto& p = plat::linePrinter();
  p.setFont("Courier New", 8);
  p.printLine("uno");
  p.setFont("Arial", 10);
  p.printLine("dos");
  p.endDoc();
  p.endDoc();  // nothing printed: an empty document, still ended
  p.printLine("tres");

  auto docs = plat::lineRecorder().documents();
  ASSERT_EQ(docs.size(), 3u);
  ASSERT_EQ(docs[0].lines.size(), 2u);
  EXPECT_EQ(docs[0].lines[0].text, "uno");
  EXPECT_EQ(docs[0].lines[0].font, "Courier New");
  EXPECT_EQ(docs[0].lines[0].size, 8);
  EXPECT_EQ(docs[0].lines[1].font, "Arial");
  EXPECT_TRUE(docs[0].ended);
  EXPECT_TRUE(docs[1].lines.empty());
  EXPECT_TRUE(docs[1].ended);
  EXPECT_FALSE(docs[2].ended);
  EXPECT_EQ(docs[2].lines[0].text, "tres");
}

TEST_F(LineRecorderTest, LinesKeepTheBoldAndOrientationSetBeforeThem) {
  auto& p = plat::linePrinter();
  EXPECT_EQ(p.orientation(), plat::kPortrait);
  p.setOrientation(plat::kLandscape);
  p.setBold(true);
  p.printLine("negrita");
  p.setFont("Courier New", 9);  // a new font keeps the weight
  p.printLine("sigue");
  p.setBold(false);
  p.setOrientation(plat::kPortrait);
  p.printLine("normal");
  for (int code : {0, 3, -1}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(plat::testing::errorOf([&] { p.setOrientation(code); }), 380);
  }
  EXPECT_EQ(p.orientation(), plat::kPortrait);

  auto lines = plat::lineRecorder().documents().at(0).lines;
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[0].bold);
  EXPECT_EQ(lines[0].orientation, plat::kLandscape);
  EXPECT_TRUE(lines[1].bold);
  EXPECT_FALSE(lines[2].bold);
  EXPECT_EQ(lines[2].orientation, plat::kPortrait);
}

TEST_F(LineRecorderTest, FailingPrinterRaisesAndPrintsNothing) {
  plat::lineRecorder().setFailing(true);
  try {
    plat::linePrinter().printLine("x");
    FAIL() << "no error";
  } catch (const plat::Error& e) {
    EXPECT_EQ(e.number(), plat::kPrinterError);
  }
  EXPECT_TRUE(plat::lineRecorder().documents().empty());
}

using plat::testing::runCommand;

TEST_F(LineRecorderTest, QtPrinterBreaksPagesAndKeepsTheText) {
  std::string pdf = tmp.file("listado.pdf");
  {
    plat::QtLinePrinter p(pdf);
    for (int i = 1; i <= 200; ++i) {
      p.setFont("Courier New", 8);
      p.printLine("Línea " + std::to_string(i));
    }
    p.endDoc();
    EXPECT_GT(p.pagesPrinted(), 1);
    std::string info = runCommand("pdfinfo '" + plat::toUtf8(pdf) + "' | sed -n 's/^Pages: *//p'");
    EXPECT_EQ(info, std::to_string(p.pagesPrinted()) + "\n");
  }
  std::string text = runCommand("pdftotext -layout '" + plat::toUtf8(pdf) + "' -");
  EXPECT_NE(text.find(plat::toUtf8("Línea 1\n")), std::string::npos);
  EXPECT_NE(text.find(plat::toUtf8("Línea 200")), std::string::npos);
  std::string fonts = runCommand("pdffonts '" + plat::toUtf8(pdf) + "'");
  EXPECT_NE(fonts.find("LiberationMono"), std::string::npos) << fonts;
}

// Width and height of each page in points, as pdfinfo gives them.
std::string pageSizes(const std::string& pdf) {
  return runCommand("pdfinfo -f 1 -l 9 '" + plat::toUtf8(pdf) + "' | sed -n 's/^Page *[0-9]* size: *\\([0-9.]*\\) x \\([0-9.]*\\).*/\\1x\\2/p'");
}

TEST_F(LineRecorderTest, QtPrinterSetsBoldLinesAndTurnsPages) {
  std::string pdf = tmp.file("apaisado.pdf");
  {
    plat::QtLinePrinter p(pdf);
    p.setOrientation(plat::kLandscape);
    p.setFont("Courier New", 10);
    p.setBold(true);
    p.printLine("Cabecera");
    p.setBold(false);
    p.printLine("Detalle");
    // From the next page on.
    p.setOrientation(plat::kPortrait);
    for (int i = 1; i <= 80; ++i) p.printLine("Línea " + std::to_string(i));
    p.endDoc();
    EXPECT_EQ(p.pagesPrinted(), 2);
  }
  EXPECT_EQ(pageSizes(pdf), "842x595\n595x842\n");
  std::string fonts = runCommand("pdffonts '" + plat::toUtf8(pdf) + "'");
  EXPECT_NE(fonts.find("LiberationMono-Bold"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("LiberationMono "), std::string::npos) << fonts;
  std::string text = runCommand("pdftotext -layout '" + plat::toUtf8(pdf) + "' -");
  EXPECT_NE(text.find("Cabecera\nDetalle\n"), std::string::npos) << text;
}

TEST_F(LineRecorderTest, QtPrinterEndWithoutLinesWritesNothing) {
  std::string pdf = tmp.file("vacio.pdf");
  plat::QtLinePrinter p(pdf);
  p.endDoc();
  EXPECT_EQ(p.pagesPrinted(), 0);
  EXPECT_FALSE(plat::fs::exists(pdf));
}

TEST_F(LineRecorderTest, QtPrinterRefusesAPrinterThatIsNotInstalled) {
  plat::QtLinePrinter p;
  p.selectPrinter("No hay tal impresora");
  try {
    p.printLine("x");
    FAIL() << "printed";
  } catch (const plat::Error& e) {
    EXPECT_EQ(e.number(), plat::kPrinterError);
  }
  EXPECT_EQ(p.pagesPrinted(), 0);
}

}  // namespace
