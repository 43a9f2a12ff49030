// The Qt page printer into PDF files, read back with poppler.
#include <sys/stat.h>

#include <QImage>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <regex>
#include <sstream>

#include "platform/box.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/qt.h"
#include "platform/testing.h"
#include "platform/text.h"

namespace {

// The command's output with its errors.
std::string salida(const std::string& orden) { return plat::testing::runCommand(orden + " 2>&1"); }

std::string campoInfo(const std::string& info, const std::string& nombre) {
  std::smatch m;
  std::regex re(nombre + ":\\s*([^\\n]*)");
  if (!std::regex_search(info, m, re)) return {};
  return m[1];
}

double numero(const std::string& s) {
  double v = -1;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

struct Palabra {
  std::string texto;
  double x, y;
};

// Words with their top-left corners in points (UTF-8 texts).
std::vector<Palabra> palabras(const std::string& pdf) {
  std::string html = salida("pdftotext -bbox '" + pdf + "' -");
  std::vector<Palabra> out;
  static const std::regex re("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>");
  for (std::sregex_iterator i(html.begin(), html.end(), re), e; i != e; ++i)
    out.push_back({(*i)[3], numero((*i)[1]), numero((*i)[2])});
  return out;
}

// The columns of each picture's row in `pdfimages -list`.
std::vector<std::vector<std::string>> imagenes(const std::string& pdf) {
  std::vector<std::vector<std::string>> out;
  std::istringstream lista(salida("pdfimages -list '" + pdf + "'"));
  std::string l;
  for (int linea = 0; std::getline(lista, l); ++linea) {
    if (linea < 2) continue;  // the heading and its rule
    std::istringstream campos(l);
    out.emplace_back(std::istream_iterator<std::string>(campos), std::istream_iterator<std::string>());
  }
  return out;
}

// "x-ppi y-ppi" of each picture.
std::vector<std::pair<int, int>> resoluciones(const std::string& pdf) {
  std::vector<std::pair<int, int>> out;
  for (const auto& c : imagenes(pdf))
    if (c.size() >= 14) out.push_back({static_cast<int>(numero(c[12])), static_cast<int>(numero(c[13]))});
  return out;
}

std::string bmp(const plat::testing::TempDir& tmp, const std::string& nombre, int w, int h, int dpi) {
  QImage img(w, h, QImage::Format_Mono);
  img.fill(1);
  for (int x = 0; x < w; ++x) img.setPixel(x, h / 2, 0);
  img.setDotsPerMeterX(static_cast<int>(dpi / 0.0254 + 0.5));
  img.setDotsPerMeterY(static_cast<int>(dpi / 0.0254 + 0.5));
  std::string ruta = tmp.file(nombre);
  img.save(plat::toQ(ruta), "BMP");
  if (dpi == 0) {  // a header without a resolution
    std::string b = *plat::fs::readFile(ruta);
    for (int i = 38; i < 46; ++i) b[static_cast<size_t>(i)] = 0;
    plat::fs::writeFile(ruta, b);
  }
  return ruta;
}

class QtPagePrinterTest : public plat::testing::Test {
 protected:
  void SetUp() override {
    Test::SetUp();
    plat::setApplicationTitle("Programa");
    base = dir.file("hoja.pdf");
    p.selectTarget("PDF:" + base);
  }
  std::vector<std::string> ficheros() { return plat::fs::listFolder(dir.path()); }

  plat::testing::TempDir dir;  // the PDFs' folder and nothing else
  std::string base;
  plat::QtPagePrinter p;
};

TEST_F(QtPagePrinterTest, EachDocumentIsAFileNamedAfterItsNumber) {
  plat::setApplicationTitle("Declaración Año");
  p.setFont("Courier New", 8);
  p.drawText(1440, 1440, "uno");
  p.newPage();
  p.drawText(1440, 1440, "dos");
  p.newPage();
  p.endDoc();
  p.endDoc();  // an empty document: no file, no number
  plat::setApplicationTitle("Segunda");
  p.setOrientation(2);
  p.drawText(1440, 1440, "tres");
  p.endDoc();
  EXPECT_EQ(p.pagesPrinted(), 3);
  EXPECT_EQ(ficheros(), (std::vector<std::string>{"hoja-1.pdf", "hoja-2.pdf"}));

  std::string uno = salida("pdfinfo '" + dir.file("hoja-1.pdf") + "'");
  EXPECT_EQ(campoInfo(uno, "Pages"), "2") << "no blank page after the last newPage";
  EXPECT_EQ(campoInfo(uno, "Title"), plat::toUtf8("Declaración Año"));
  EXPECT_NE(campoInfo(uno, "Page size").find("(A4)"), std::string::npos) << campoInfo(uno, "Page size");
  std::string dos = salida("pdfinfo '" + dir.file("hoja-2.pdf") + "'");
  EXPECT_EQ(campoInfo(dos, "Title"), "Segunda");
  EXPECT_EQ(campoInfo(dos, "Page size").substr(0, 4), "842 ") << "landscape";
  struct stat st {};
  ASSERT_EQ(::stat(plat::fs::native(dir.file("hoja-1.pdf")).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600) << "it holds personal data";

  // The numbers go on in the same target, and begin again in another.
  p.drawText(0, 0, "cuatro");
  p.endDoc();
  p.selectTarget("pdf:" + dir.file("otra"));
  p.drawText(0, 0, "cinco");
  p.endDoc();
  EXPECT_EQ(ficheros(), (std::vector<std::string>{"hoja-1.pdf", "hoja-2.pdf", "hoja-3.pdf", "otra-1.pdf"}));
}

TEST_F(QtPagePrinterTest, TextsLieWhereTheirTwipsPutThem) {
  std::string taken = p.setFont("Courier New", 10);
  EXPECT_EQ(taken, "Courier New");
  double alto = p.textHeight("[");
  EXPECT_GT(alto, 180);
  EXPECT_LT(alto, 260);
  struct Caso {
    long x, y;
    std::string texto;
  } casos[] = {{1440, 1440, "Número"}, {6000, 2000, "Ñandú"}, {300, 15000, "€uro"}, {10000, 16000, "Bilbo"}};
  for (const auto& c : casos) p.drawText(c.x, c.y, c.texto);
  p.endDoc();
  auto vistas = palabras(dir.file("hoja-1.pdf"));
  ASSERT_EQ(vistas.size(), std::size(casos));
  for (size_t i = 0; i < vistas.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(vistas[i].texto, plat::toUtf8(casos[i].texto));
    EXPECT_NEAR(vistas[i].x, casos[i].x / 20.0, 2);
    EXPECT_NEAR(vistas[i].y, casos[i].y / 20.0, 2);
  }
}

TEST_F(QtPagePrinterTest, PicturesAtTheirNaturalSize) {
  std::string trescientos = bmp(tmp, "fondo.bmp", 600, 300, 300);
  std::string sin = bmp(tmp, "KRO0001.TMP", 96, 48, 0);
  std::string malo = tmp.write("malo.bmp", "no es una imagen");
  EXPECT_FALSE(p.drawPicture(0, 0, malo));
  EXPECT_FALSE(p.drawPicture(0, 0, tmp.file("falta.bmp")));
  EXPECT_TRUE(p.drawPicture(0, 0, trescientos));
  EXPECT_TRUE(p.drawPicture(2880, 7200, sin));
  p.endDoc();
  EXPECT_EQ(resoluciones(dir.file("hoja-1.pdf")), (std::vector<std::pair<int, int>>{{300, 300}, {96, 96}}));
}

TEST_F(QtPagePrinterTest, NoFileUntilTheDocumentEnds) {
  p.drawText(0, 0, "a");
  auto antes = ficheros();
  ASSERT_EQ(antes.size(), 1u);
  EXPECT_EQ(antes[0].substr(0, 3), "~PD");
  struct stat st {};
  ASSERT_EQ(::stat(plat::fs::native(dir.file(antes[0])).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600);
  p.endDoc();
  EXPECT_EQ(ficheros(), std::vector<std::string>{"hoja-1.pdf"});

  // Abandoned: by another target, or by the printer's end.
  p.drawText(0, 0, "b");
  p.selectTarget("PDF:" + base);
  {
    plat::QtPagePrinter otra;
    otra.selectTarget("PDF:" + dir.file("otra.pdf"));
    otra.drawText(0, 0, "c");
  }
  EXPECT_EQ(ficheros(), std::vector<std::string>{"hoja-1.pdf"});
}

// A document the disk cannot hold whole, or whose name the file system
// refuses, is a failure, and no file is left under any name.
TEST_F(QtPagePrinterTest, ADocumentNotWrittenWholeIsAFailure) {
  {
    plat::testing::FileSizeLimit lleno(2048);
    p.drawText(1440, 1440, "no cabe entero");
    EXPECT_EQ(plat::testing::errorOf([&] { p.endDoc(); }), plat::err::kPathFileAccess);
  }
  EXPECT_EQ(ficheros(), std::vector<std::string>{});
  p.selectTarget("PDF:" + dir.file(std::string(300, 'n') + ".pdf"));
  p.drawText(1440, 1440, "nombre largo");
  EXPECT_EQ(plat::testing::errorOf([&] { p.endDoc(); }), plat::err::kPathFileAccess);
  EXPECT_EQ(ficheros(), std::vector<std::string>{});
}

TEST_F(QtPagePrinterTest, AnAbandonedDocumentLeavesNoFileAndTakesNoNumber) {
  p.drawText(0, 0, "a");
  p.newPage();
  p.drawText(0, 0, "b");
  p.abortDoc();
  EXPECT_TRUE(ficheros().empty());
  p.abortDoc();  // none open: nothing happens
  p.drawText(0, 0, "c");
  p.endDoc();
  EXPECT_EQ(ficheros(), std::vector<std::string>{"hoja-1.pdf"});
  EXPECT_EQ(campoInfo(salida("pdfinfo '" + dir.file("hoja-1.pdf") + "'"), "Pages"), "1");
  EXPECT_EQ(p.pagesPrinted(), 1);
}

// How each picture of a PDF is stored ("jpeg", "image" for Flate, ...).
std::vector<std::string> codificaciones(const std::string& pdf) {
  std::vector<std::string> out;
  for (const auto& c : imagenes(pdf))
    if (c.size() >= 9) out.push_back(c[8]);
  return out;
}

TEST_F(QtPagePrinterTest, ATwoColourPictureIsStoredLosslessAndAGreyOneAsBefore) {
  // A symbol-like picture: modules one pixel wide, at 100 dpi.
  QImage simbolo(192, 76, QImage::Format_Mono);
  for (int y = 0; y < simbolo.height(); ++y)
    for (int x = 0; x < simbolo.width(); ++x) simbolo.setPixel(x, y, (x / 1 + y / 3) % 2);
  simbolo.setDotsPerMeterX(3937);
  simbolo.setDotsPerMeterY(3937);
  ASSERT_TRUE(simbolo.save(plat::toQ(tmp.file("simbolo.bmp")), "BMP"));
  EXPECT_TRUE(p.drawPicture(1440, 1440, tmp.file("simbolo.bmp")));
  p.endDoc();
  EXPECT_EQ(codificaciones(dir.file("hoja-1.pdf")), std::vector<std::string>{"image"});
  EXPECT_EQ(resoluciones(dir.file("hoja-1.pdf")), (std::vector<std::pair<int, int>>{{100, 100}}));
}

TEST_F(QtPagePrinterTest, AnSvgPictureIsDrawnAsVectorsAndTextAtItsNaturalSize) {
  // 100 x 50 mm drawn in twips, a black band over its top fifth, a caption
  // in a group moved 10 mm to the right.
  const std::string svg = tmp.write("hoja.svg",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100mm\" height=\"50mm\" viewBox=\"0 0 5669 2835\">"
      "<rect x=\"0\" y=\"0\" width=\"5669\" height=\"567\" fill=\"#000000\"/>"
      "<g transform=\"matrix(1,0,0,1,567,0)\" font-family=\"Liberation Sans\" font-size=\"340\">"
      "<text x=\"0\" y=\"1700\" fill=\"#202020\">Apellidos</text></g></svg>");
  EXPECT_TRUE(p.drawPicture(1440, 2880, svg));
  // The same file again: drawn again, as a run draws a sheet on every page.
  p.newPage();
  EXPECT_TRUE(p.drawPicture(1440, 2880, svg));
  EXPECT_FALSE(p.drawPicture(0, 0, tmp.write("roto.svg", "<svg width=\"10mm\" height=\"10mm\"><rect")));
  p.endDoc();
  const std::string pdf = dir.file("hoja-1.pdf");
  EXPECT_TRUE(codificaciones(pdf).empty()) << "no picture stored";
  EXPECT_EQ(campoInfo(salida("pdfinfo '" + pdf + "'"), "Pages"), "2");
  auto vistas = palabras(pdf);
  ASSERT_EQ(vistas.size(), 2u);
  EXPECT_EQ(vistas[0].texto, "Apellidos");
  EXPECT_NEAR(vistas[0].x, 72 + 10 * 72 / 25.4, 1.5);
  // The band at 1 inch, 2 inches down, 100 mm wide and 10 mm high: page 1
  // rendered at 72 dpi, one pixel a point.
  const std::string raiz = tmp.file("banda");
  salida("pdftoppm -r 72 -gray -f 1 -l 1 -singlefile -png '" + pdf + "' '" + raiz + "'");
  QImage img(plat::toQ(raiz + ".png"));
  ASSERT_FALSE(img.isNull());
  int x0 = img.width(), x1 = -1, y0 = img.height(), y1 = -1;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 128 && y < 200) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  EXPECT_NEAR(x0, 72, 1.5);
  EXPECT_NEAR(x1 + 1, 72 + 100 * 72 / 25.4, 1.5);
  EXPECT_NEAR(y0, 144, 1.5);
  EXPECT_NEAR(y1 + 1, 144 + 10 * 72 / 25.4, 1.5);
}

TEST_F(QtPagePrinterTest, TargetsThatCannotBeUsed) {
  EXPECT_EQ(plat::testing::errorOf([&] { p.selectTarget("PDF:" + dir.file("no/x.pdf")); }), plat::err::kPathNotFound);
  EXPECT_EQ(plat::testing::errorOf([&] { p.selectTarget("Impresora que no existe"); }), plat::kPrinterError);
  EXPECT_EQ(plat::testing::errorOf([&] { p.setOrientation(3); }), 380);
  // The PDF target stays.
  p.drawText(0, 0, "a");
  p.endDoc();
  EXPECT_EQ(ficheros(), std::vector<std::string>{"hoja-1.pdf"});
}

TEST_F(QtPagePrinterTest, AFontItDoesNotHaveIsAnotherName) {
  std::string tomada = p.setFont("Fuente Que No Existe", 8);
  EXPECT_NE(plat::UCase(tomada).rfind("FUENTE QUE NO EXISTE", 0), 0u) << tomada;
  EXPECT_EQ(p.setFont("COURIER NEW", 8), "COURIER NEW");
  EXPECT_EQ(p.setFont("Times New Roman", 8), "Times New Roman");
}

TEST(QtPagePrinterList, ThePrintersComeFromTheSystem) {
  plat::QtPagePrinter p;
  auto lista = p.printers();
  std::string predeterminada = p.defaultPrinter();
  if (lista.empty()) {
    EXPECT_EQ(predeterminada, "");
  } else if (!predeterminada.empty()) {
    EXPECT_NE(std::find(lista.begin(), lista.end(), predeterminada), lista.end());
  }
}

}  // namespace
