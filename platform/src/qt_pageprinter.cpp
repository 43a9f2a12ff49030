// The page printer on a real printer or into PDF files: the Qt edge.
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <charconv>

#include "platform/box.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/qt.h"
#include "platform/system.h"
#include "platform/text.h"

namespace plat {

namespace {

[[noreturn]] void deviceFailure() { throw Error(kPrinterError, "Error de impresora"); }

QString qtPath(const std::string& file) { return toQ(fs::fromNative(fs::native(file))); }

std::uint32_t le32(const std::string& b, size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// Dots per inch the picture's header gives, 96 when it gives none. A bitmap's
// header is read here: Qt fills a missing resolution with the screen's.
void pictureDpi(const std::string& file, const QImage& img, double* dx, double* dy) {
  *dx = *dy = 96;
  auto bytes = fs::readFile(file);
  if (bytes && bytes->size() >= 46 && bytes->compare(0, 2, "BM") == 0 && le32(*bytes, 14) >= 40) {
    auto x = static_cast<std::int32_t>(le32(*bytes, 38)), y = static_cast<std::int32_t>(le32(*bytes, 42));
    if (x > 0) *dx = x * 0.0254;
    if (y > 0) *dy = y * 0.0254;
    return;
  }
  QImage none(1, 1, QImage::Format_Mono);
  if (img.dotsPerMeterX() > 0 && img.dotsPerMeterX() != none.dotsPerMeterX()) *dx = img.dotsPerMeterX() * 0.0254;
  if (img.dotsPerMeterY() > 0 && img.dotsPerMeterY() != none.dotsPerMeterY()) *dy = img.dotsPerMeterY() * 0.0254;
}

}  // namespace

bool printerInstalled(const std::string& deviceName) {
  const QString name = toQ(deviceName);
  for (const QString& n : QPrinterInfo::availablePrinterNames())
    if (n == name) return true;
  return false;
}

// Qt's PDF writer does not report a failed write: a document is whole when
// its end says where its cross-reference table begins and it begins there.
bool pdfWhole(const std::string& file) {
  const auto bytes = fs::readFile(file);
  if (!bytes) return false;
  const std::string& b = *bytes;
  const size_t eof = b.rfind("%%EOF");
  const size_t start = b.rfind("startxref");
  if (eof == std::string::npos || start == std::string::npos || start > eof) return false;
  for (size_t i = eof + 5; i < b.size(); ++i)
    if (b[i] != '\r' && b[i] != '\n') return false;
  size_t at = 0;
  const char* p = b.data() + start + 9;
  while (p < b.data() + eof && (*p == '\r' || *p == '\n' || *p == ' ')) ++p;
  auto r = std::from_chars(p, b.data() + eof, at);
  return r.ec == std::errc() && b.compare(at, 4, "xref") == 0;
}

struct QtPagePrinter::Impl {
  // Target.
  bool pdf = false;
  std::string pdfPath;  // as given after "PDF:"
  std::string device;   // "" the default printer
  int pdfDocs = 0;      // documents that reached a file
  // Settings.
  QFont font = windowsFont("Courier New", 8);
  int orientation = 1;
  // The open document.
  std::unique_ptr<QPrinter> printer;
  std::unique_ptr<QPainter> painter;
  std::string tempFile;
  bool pageOpen = false;
  int pagesInDoc = 0;
  int pagesDone = 0;
  double scale = 1;  // device dots a twip
  // Measurement without a document.
  std::unique_ptr<QPrinter> measure;

  QPaintDevice* measuring() {
    if (printer) return printer.get();
    if (!measure) {
      measure = std::make_unique<QPrinter>(QPrinter::HighResolution);
      measure->setOutputFormat(QPrinter::PdfFormat);
    }
    return measure.get();
  }

  QPageLayout::Orientation qtOrientation() const {
    return orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
  }

  void abandon() {
    if (painter) {
      if (painter->isActive()) painter->end();
      painter.reset();
    }
    printer.reset();
    if (!tempFile.empty()) fs::removeFile(tempFile);
    tempFile.clear();
    pageOpen = false;
    pagesInDoc = 0;
  }

  void beginDocument() {
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (pdf) {
      printer->setOutputFormat(QPrinter::PdfFormat);
      tempFile = sys::tempFileName(fs::parentOf(pdfPath).empty() ? "." : fs::parentOf(pdfPath), "~PD");
      printer->setOutputFileName(qtPath(tempFile));
    } else if (!device.empty()) {
      // The queue may have gone since it was chosen.
      if (!printerInstalled(device)) {
        abandon();
        deviceFailure();
      }
      printer->setPrinterName(toQ(device));
    }
    printer->setFullPage(true);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(qtOrientation());
    printer->setDocName(toQ(applicationTitle()));
    painter = std::make_unique<QPainter>();
    if (!painter->begin(printer.get())) {
      abandon();
      deviceFailure();
    }
    painter->setBackgroundMode(Qt::TransparentMode);
    scale = printer->resolution() / 1440.0;
    pageOpen = true;
    pagesInDoc = 1;
  }

  // Where the next output goes: the open page, or a new one.
  void output() {
    if (!painter) {
      beginDocument();
      return;
    }
    if (pageOpen) return;
    if (printer->pageLayout().orientation() != qtOrientation()) printer->setPageOrientation(qtOrientation());
    if (!printer->newPage()) {
      abandon();
      deviceFailure();
    }
    pageOpen = true;
    ++pagesInDoc;
  }
};

QtPagePrinter::QtPagePrinter() : d_(std::make_unique<Impl>()) {}

QtPagePrinter::~QtPagePrinter() { d_->abandon(); }

std::vector<std::string> QtPagePrinter::printers() {
  std::vector<std::string> names;
  for (const QString& n : QPrinterInfo::availablePrinterNames()) names.push_back(fromQ(n));
  return names;
}

std::string QtPagePrinter::defaultPrinter() { return fromQ(QPrinterInfo::defaultPrinterName()); }

void QtPagePrinter::selectTarget(const std::string& target) {
  std::string path;
  bool pdf = pdfTarget(target, &path);
  if (pdf) {
    checkPdfFolder(path);
  } else if (!target.empty()) {
    if (!printerInstalled(target)) raise(kPrinterError, "No está instalada la impresora '" + target + "'");
  }
  d_->abandon();
  d_->pdf = pdf;
  if (pdf && (d_->pdfPath != path)) d_->pdfDocs = 0;
  d_->pdfPath = pdf ? path : std::string();
  d_->device = pdf ? std::string() : target;
}

std::string QtPagePrinter::setFont(const std::string& windowsFontName, double pointSize) {
  d_->font = windowsFont(windowsFontName, pointSize);
  QString used = QFontInfo(d_->font).family();
  // The stand-in is the font asked for; anything else is another font.
  if (used.compare(toQ(fontFamilyFor(windowsFontName)), Qt::CaseInsensitive) == 0) return windowsFontName;
  return fromQ(used);
}

double QtPagePrinter::textHeight(const std::string&) {
  QPaintDevice* dev = d_->measuring();
  QFontMetricsF m(d_->font, dev);
  return m.height() * 1440.0 / dev->logicalDpiY();
}

void QtPagePrinter::drawText(long x, long y, const std::string& text) {
  d_->output();
  d_->painter->setFont(d_->font);
  QFontMetricsF m(d_->font, d_->printer.get());
  d_->painter->drawText(QPointF(x * d_->scale, y * d_->scale + m.ascent()), toQ(text));
}

bool QtPagePrinter::drawPicture(long x, long y, const std::string& file) {
  QImageReader reader(qtPath(file));
  reader.setDecideFormatFromContent(true);
  QImage img = reader.read();
  if (img.isNull()) return false;
  double dx = 96, dy = 96;
  pictureDpi(file, img, &dx, &dy);
  d_->output();
  double dpi = d_->printer->resolution();
  QRectF where(x * d_->scale, y * d_->scale, img.width() * dpi / dx, img.height() * dpi / dy);
  d_->painter->drawImage(where, img);
  return true;
}

void QtPagePrinter::setOrientation(int code) {
  if (code != 1 && code != 2) raise(380, "El valor de la propiedad no es válido");
  d_->orientation = code;
}

int QtPagePrinter::orientation() const { return d_->orientation; }

void QtPagePrinter::newPage() { d_->pageOpen = false; }

void QtPagePrinter::endDoc() {
  if (!d_->painter) return;
  bool ok = d_->painter->end();
  d_->painter.reset();
  d_->printer.reset();
  if (!ok) {
    d_->abandon();
    deviceFailure();
  }
  if (d_->pdf) {
    std::string file = pdfDocumentFile(d_->pdfPath, d_->pdfDocs + 1);
    if (!pdfWhole(d_->tempFile) || !fs::renameFile(d_->tempFile, file)) {
      d_->abandon();
      raise(err::kPathFileAccess, "No se puede escribir el fichero '" + file + "'");
    }
    ++d_->pdfDocs;
    d_->tempFile.clear();
  }
  d_->pagesDone += d_->pagesInDoc;
  d_->pagesInDoc = 0;
  d_->pageOpen = false;
}

int QtPagePrinter::pagesPrinted() const { return d_->pagesDone; }

void installQtPagePrinter() { setPagePrinter(std::make_shared<QtPagePrinter>()); }

}  // namespace plat
