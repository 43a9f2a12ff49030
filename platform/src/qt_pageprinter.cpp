// The page printer on a real printer or into PDF files: the Qt edge.
#include <QBuffer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTransform>
#include <QXmlStreamReader>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <charconv>
#include <map>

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
void pictureDpi(const std::string& bytes, const QImage& img, double* dx, double* dy) {
  *dx = *dy = 96;
  if (bytes.size() >= 46 && bytes.compare(0, 2, "BM") == 0 && le32(bytes, 14) >= 40) {
    auto x = static_cast<std::int32_t>(le32(bytes, 38)), y = static_cast<std::int32_t>(le32(bytes, 42));
    if (x > 0) *dx = x * 0.0254;
    if (y > 0) *dy = y * 0.0254;
    return;
  }
  QImage none(1, 1, QImage::Format_Mono);
  if (img.dotsPerMeterX() > 0 && img.dotsPerMeterX() != none.dotsPerMeterX()) *dx = img.dotsPerMeterX() * 0.0254;
  if (img.dotsPerMeterY() > 0 && img.dotsPerMeterY() != none.dotsPerMeterY()) *dy = img.dotsPerMeterY() * 0.0254;
}

bool isSvg(const std::string& bytes) {
  const std::string head = bytes.substr(0, 1024);
  return head.find("<svg") != std::string::npos;
}

// A length of the SVG root's attribute in inches; 0 when missing, relative
// or not understood. Plain numbers and px count 96 an inch, as in CSS.
double svgInches(const std::string& bytes, const std::string& attribute) {
  const size_t root = bytes.find("<svg");
  if (root == std::string::npos) return 0;
  const size_t end = bytes.find('>', root);
  const std::string tag = bytes.substr(root, end == std::string::npos ? std::string::npos : end - root);
  size_t at = 0;
  for (;;) {
    at = tag.find(attribute, at);
    if (at == std::string::npos) return 0;
    // A whole attribute name, not the end of another ("stroke-width").
    if (at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' || tag[at - 1] == '\r')) break;
    at += attribute.size();
  }
  size_t i = at + attribute.size();
  while (i < tag.size() && (tag[i] == ' ' || tag[i] == '=')) ++i;
  if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return 0;
  ++i;
  double v = 0;
  auto r = std::from_chars(tag.data() + i, tag.data() + tag.size(), v);
  if (r.ec != std::errc{} || v <= 0) return 0;
  std::string unit;
  for (const char* c = r.ptr; c < tag.data() + tag.size() && std::isalpha(static_cast<unsigned char>(*c)); ++c) unit += *c;
  if (unit == "mm") return v / 25.4;
  if (unit == "cm") return v / 2.54;
  if (unit == "in") return v;
  if (unit == "pt") return v / 72;
  if (unit == "pc") return v / 6;
  if (unit.empty() || unit == "px") return v / 96;
  return 0;
}

// A text of an SVG drawing, in the drawing's own units.
struct SvgText {
  QTransform transform;
  QFont font;
  QColor colour;
  QPointF at;  // the baseline's start
  QString text;
};

QTransform svgTransform(const QString& t) {
  // The generator writes every transform as a matrix.
  static const QRegularExpression matrix(QStringLiteral("matrix\\(([^)]*)\\)"));
  const auto m = matrix.match(t);
  if (!m.hasMatch()) return {};
  std::vector<double> v;
  const std::string args = m.captured(1).toStdString();
  for (size_t i = 0; i < args.size() && v.size() < 6;) {
    while (i < args.size() && (args[i] == ',' || args[i] == ' ')) ++i;
    double x = 0;
    auto r = std::from_chars(args.data() + i, args.data() + args.size(), x);
    if (r.ec != std::errc{}) break;
    v.push_back(x);
    i = static_cast<size_t>(r.ptr - args.data());
  }
  if (v.size() != 6) return {};
  return QTransform(v[0], v[1], v[2], v[3], v[4], v[5]);
}

double svgNumber(const QStringView s, double fallback) {
  const std::string t = s.toString().toStdString();
  double x = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), x);
  return r.ec == std::errc{} ? x : fallback;
}

// The texts of an SVG drawing, and the drawing without them. Qt's SVG
// renderer would turn every caption into outlines, which a PDF then holds as
// shapes, not as text; so the texts are drawn here, as text.
std::vector<SvgText> takeSvgTexts(std::string& svg) {
  struct State {
    QTransform transform;
    QString family = QStringLiteral("Sans Serif");
    double size = 12;
    int weight = 400;
    bool italic = false;
    QColor fill = Qt::black;
  };
  std::vector<SvgText> out;
  std::vector<State> stack{State{}};
  auto apply = [](State s, const QXmlStreamAttributes& a) {
    if (a.hasAttribute(QStringLiteral("transform"))) s.transform = svgTransform(a.value(QStringLiteral("transform")).toString()) * s.transform;
    if (a.hasAttribute(QStringLiteral("font-family"))) s.family = a.value(QStringLiteral("font-family")).toString();
    if (a.hasAttribute(QStringLiteral("font-size"))) s.size = svgNumber(a.value(QStringLiteral("font-size")), s.size);
    if (a.hasAttribute(QStringLiteral("font-weight"))) s.weight = static_cast<int>(svgNumber(a.value(QStringLiteral("font-weight")), s.weight));
    if (a.hasAttribute(QStringLiteral("font-style"))) s.italic = a.value(QStringLiteral("font-style")) == QStringLiteral("italic");
    if (a.hasAttribute(QStringLiteral("fill"))) {
      QColor c(a.value(QStringLiteral("fill")).toString());
      if (c.isValid()) s.fill = c;
    }
    return s;
  };
  QXmlStreamReader xml(QByteArray::fromRawData(svg.data(), static_cast<qsizetype>(svg.size())));
  while (!xml.atEnd()) {
    auto token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      State s = apply(stack.back(), xml.attributes());
      if (xml.name() == QStringLiteral("text")) {
        const double x = svgNumber(xml.attributes().value(QStringLiteral("x")), 0);
        const double y = svgNumber(xml.attributes().value(QStringLiteral("y")), 0);
        SvgText t;
        t.transform = s.transform;
        t.font = QFont(s.family);
        t.font.setPixelSize(std::max(1, static_cast<int>(std::lround(s.size))));
        t.font.setWeight(static_cast<QFont::Weight>(std::clamp(s.weight, 1, 1000)));
        t.font.setItalic(s.italic);
        t.colour = s.fill;
        t.at = QPointF(x, y);
        t.text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        out.push_back(std::move(t));
        continue;  // readElementText consumed the end
      }
      stack.push_back(s);
    } else if (token == QXmlStreamReader::EndElement) {
      if (stack.size() > 1) stack.pop_back();
    }
  }
  if (xml.hasError()) return {};
  // The drawing without its texts, for the renderer.
  std::string rest;
  rest.reserve(svg.size());
  for (size_t i = 0;;) {
    const size_t a = svg.find("<text", i);
    if (a == std::string::npos) {
      rest.append(svg, i, std::string::npos);
      break;
    }
    rest.append(svg, i, a - i);
    const size_t gt = svg.find('>', a);
    if (gt != std::string::npos && svg[gt - 1] == '/') {
      i = gt + 1;
      continue;
    }
    const size_t b = svg.find("</text>", a);
    if (b == std::string::npos) break;
    i = b + 7;
  }
  svg = std::move(rest);
  return out;
}

// A picture as loaded, kept while its file holds the same bytes: a run draws
// each sheet on many pages.
struct Picture {
  std::string bytes;
  std::unique_ptr<QSvgRenderer> svg;
  std::vector<SvgText> texts;
  QImage image;
  double width = 0, height = 0;  // inches
};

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
  // Pictures by file.
  std::map<std::string, Picture> pictures;

  // The picture the file holds now; null when it cannot be loaded.
  const Picture* picture(const std::string& file) {
    auto bytes = fs::readFile(file);
    if (!bytes) return nullptr;
    auto it = pictures.find(file);
    if (it != pictures.end() && it->second.bytes == *bytes) return &it->second;
    if (pictures.size() >= 32) pictures.clear();  // barcodes are new files every declaration
    Picture p;
    p.bytes = std::move(*bytes);
    const QByteArray data = QByteArray::fromRawData(p.bytes.data(), static_cast<qsizetype>(p.bytes.size()));
    if (isSvg(p.bytes)) {
      std::string drawing = p.bytes;
      p.texts = takeSvgTexts(drawing);
      p.svg = std::make_unique<QSvgRenderer>(QByteArray(drawing.data(), static_cast<qsizetype>(drawing.size())));
      if (!p.svg->isValid()) return nullptr;
      p.width = svgInches(p.bytes, "width");
      p.height = svgInches(p.bytes, "height");
      if (p.width <= 0 || p.height <= 0) {
        p.width = p.svg->defaultSize().width() / 96.0;
        p.height = p.svg->defaultSize().height() / 96.0;
      }
      if (p.width <= 0 || p.height <= 0) return nullptr;
    } else {
      QBuffer buffer;
      buffer.setData(data);
      buffer.open(QIODevice::ReadOnly);
      QImageReader reader(&buffer);
      reader.setDecideFormatFromContent(true);
      p.image = reader.read();
      if (p.image.isNull()) return nullptr;
      double dx = 96, dy = 96;
      pictureDpi(p.bytes, p.image, &dx, &dy);
      p.width = p.image.width() / dx;
      p.height = p.image.height() / dy;
    }
    auto& kept = pictures[file];
    kept = std::move(p);
    return &kept;
  }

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
  const Picture* pic = d_->picture(file);
  if (!pic) return false;
  d_->output();
  double dpi = d_->printer->resolution();
  QRectF where(x * d_->scale, y * d_->scale, pic->width * dpi, pic->height * dpi);
  QPainter& p = *d_->painter;
  p.save();
  if (pic->svg) {
    // Lines and captions reach the page as vectors and text.
    pic->svg->render(&p, where);
    const QRectF box = pic->svg->viewBoxF();
    if (!pic->texts.empty() && box.width() > 0 && box.height() > 0) {
      QTransform toPage;
      toPage.translate(where.x(), where.y());
      toPage.scale(where.width() / box.width(), where.height() / box.height());
      toPage.translate(-box.x(), -box.y());
      const QTransform base = p.worldTransform();
      for (const SvgText& t : pic->texts) {
        p.setWorldTransform(t.transform * toPage * base);
        p.setFont(t.font);
        p.setPen(t.colour);
        p.drawText(t.at, t.text);
      }
      p.setWorldTransform(base);
    }
  } else {
    // A two-colour picture (the barcode) must not be stored lossy: its
    // modules are a pixel wide.
    p.setRenderHint(QPainter::LosslessImageRendering, pic->image.depth() == 1);
    p.drawImage(where, pic->image);
  }
  p.restore();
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

void QtPagePrinter::abortDoc() {
  if (!d_->painter) return;
  if (!d_->pdf && !d_->printer->abort()) {
    // Qt's queue engine cannot abort: once its painter ends it hands the
    // pages to the queue. Asked for no copies, the print server refuses the
    // job, so nothing of the document is printed.
    constexpr auto kCupsOptions = static_cast<QPrintEngine::PrintEnginePropertyKey>(0xfe00);
    if (QPrintEngine* engine = d_->printer->printEngine())
      engine->setProperty(kCupsOptions, QStringList{QStringLiteral("copies"), QStringLiteral("0")});
  }
  // A PDF's temporary file goes with the document.
  d_->abandon();
}

int QtPagePrinter::pagesPrinted() const { return d_->pagesDone; }

void installQtPagePrinter() { setPagePrinter(std::make_shared<QtPagePrinter>()); }

}  // namespace plat
