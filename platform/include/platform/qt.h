#pragma once
// The edge between the system's Windows-1252 texts and Qt. Only the programs'
// windows and the platform layer include this header.
#include <QFont>
#include <QString>
#include <memory>
#include <string>
#include <string_view>

#include "platform/lineprinter.h"
#include "platform/pageprinter.h"

namespace plat {

QString toQ(std::string_view cp1252);
std::string fromQ(const QString& s);

// The Debian font that stands in for a Windows font name ("MS Sans Serif",
// "Arial", "Small Fonts" -> Liberation Sans; "Courier New" -> Liberation Mono; "Times New
// Roman" -> Liberation Serif); other names pass through.
std::string fontFamilyFor(const std::string& windowsFontName);
QFont windowsFont(const std::string& windowsFontName, double pointSize, bool bold = false,
                  bool italic = false);

// True when a screen can be shown (a display, or Qt's offscreen platform).
bool displayAvailable();

// Makes the box service show real Qt boxes (unless the environment asks for
// recorded boxes). Needs a QApplication.
void installQtBoxes();

// True when a print queue of exactly this name is installed. QPrinter takes
// an unknown name and prints on the default queue instead, so a printer
// chosen by name is checked here before anything is printed.
bool printerInstalled(const std::string& deviceName);

// Prints on a QPrinter through QPainter, the Windows font mapped by
// plat::windowsFont. Needs a QGuiApplication.
class QtLinePrinter : public LinePrinter {
 public:
  // The system's default printer, or a PDF file when pdfFile is given.
  explicit QtLinePrinter(std::string pdfFile = {});
  ~QtLinePrinter() override;
  void setFont(const std::string& windowsFontName, double pointSize) override;
  void setBold(bool bold) override;
  void setOrientation(int code) override;
  int orientation() const override;
  void selectPrinter(const std::string& deviceName) override;
  void printLine(const std::string& text) override;
  void endDoc() override;
  // Pages of the documents ended so far.
  int pagesPrinted() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

// Makes a QtLinePrinter on the default printer the current printer.
void installQtLinePrinter();

// Draws pages on a QPrinter at high resolution, A4, full page (origin at the
// paper's top-left corner), or into PDF files; installed printers through
// QPrinterInfo. Texts in the font plat::windowsFont maps; the font name taken
// is the requested one when Qt used its stand-in. Needs a QGuiApplication.
class QtPagePrinter : public PagePrinter {
 public:
  QtPagePrinter();
  ~QtPagePrinter() override;  // abandons an open document
  std::vector<std::string> printers() override;
  std::string defaultPrinter() override;
  void selectTarget(const std::string& target) override;
  std::string setFont(const std::string& windowsFontName, double pointSize) override;
  double textHeight(const std::string& text) override;
  void drawText(long x, long y, const std::string& text) override;
  bool drawPicture(long x, long y, const std::string& file) override;
  void setOrientation(int code) override;
  int orientation() const override;
  void newPage() override;
  void endDoc() override;
  void abortDoc() override;
  // Pages of the documents ended so far.
  int pagesPrinted() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

// Makes a QtPagePrinter on the default printer the current page printer.
void installQtPagePrinter();

}  // namespace plat
