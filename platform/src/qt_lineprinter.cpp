// The line printer on a real printer (or a PDF file): the Qt edge.
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/lineprinter.h"
#include "platform/qt.h"

namespace plat {

struct QtLinePrinter::Impl {
  std::string pdfFile;
  std::string device;  // "" the default printer
  std::unique_ptr<QPrinter> printer;
  std::unique_ptr<QPainter> painter;
  std::string fontName = "Courier New";
  double fontSize = 8;
  bool bold = false;
  // Asked for the pages begun from now on; the open page keeps its own.
  int orientation = kPortrait;
  double y = 0;
  int pagesInDoc = 0;
  int pagesDone = 0;

  void begin() {
    if (pdfFile.empty() && !device.empty() && !printerInstalled(device)) throw Error(kPrinterError, "Error de impresora");
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!pdfFile.empty()) {
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(QString::fromStdString(fs::native(pdfFile).string()));
    } else if (!device.empty()) {
      printer->setPrinterName(toQ(device));
      if (!printer->isValid()) {
        printer.reset();
        throw Error(kPrinterError, "Error de impresora");
      }
    }
    applyOrientation();
    painter = std::make_unique<QPainter>();
    if (!painter->begin(printer.get())) {
      painter.reset();
      printer.reset();
      throw Error(kPrinterError, "Error de impresora");
    }
    y = 0;
    pagesInDoc = 1;
  }
  void applyOrientation() {
    printer->setPageOrientation(orientation == kLandscape ? QPageLayout::Landscape
                                                          : QPageLayout::Portrait);
  }
};

QtLinePrinter::QtLinePrinter(std::string pdfFile) : d_(std::make_unique<Impl>()) {
  d_->pdfFile = std::move(pdfFile);
}

QtLinePrinter::~QtLinePrinter() {
  try {
    endDoc();
  } catch (...) {
  }
}

void QtLinePrinter::setFont(const std::string& windowsFontName, double pointSize) {
  d_->fontName = windowsFontName;
  d_->fontSize = pointSize;
}

void QtLinePrinter::setBold(bool bold) { d_->bold = bold; }

void QtLinePrinter::setOrientation(int code) {
  checkOrientation(code);
  d_->orientation = code;
}

int QtLinePrinter::orientation() const { return d_->orientation; }

void QtLinePrinter::selectPrinter(const std::string& deviceName) { d_->device = deviceName; }

void QtLinePrinter::printLine(const std::string& text) {
  if (!d_->painter) d_->begin();
  QFont font = windowsFont(d_->fontName, d_->fontSize, d_->bold);
  d_->painter->setFont(font);
  QFontMetricsF m(font, d_->printer.get());
  double height = d_->printer->pageLayout().paintRectPixels(d_->printer->resolution()).height();
  if (d_->y > 0 && d_->y + m.height() > height) {
    d_->applyOrientation();
    if (!d_->printer->newPage()) throw Error(kPrinterError, "Error de impresora");
    d_->y = 0;
    ++d_->pagesInDoc;
  }
  d_->painter->drawText(QPointF(0, d_->y + m.ascent()), toQ(text));
  d_->y += m.lineSpacing();
}

void QtLinePrinter::endDoc() {
  if (!d_->painter) return;
  d_->painter->end();
  d_->painter.reset();
  d_->printer.reset();
  d_->pagesDone += d_->pagesInDoc;
  d_->pagesInDoc = 0;
}

int QtLinePrinter::pagesPrinted() const { return d_->pagesDone; }

void installQtLinePrinter() { setLinePrinter(std::make_shared<QtLinePrinter>()); }

}  // namespace plat
