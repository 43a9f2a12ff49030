// The program's pictures, drawn here so that no binary picture lives in the
// sources: plain shapes in calm colours and nothing that resembles the
// emblem of a real body. The sheets of the print module are drawn here too,
// from their layout (sheets.cpp), in Liberation Sans.
#include <QBuffer>
#include <QByteArray>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cmath>
#include <cstdlib>
#include <future>
#include <string>
#include <tuple>
#include <vector>

#include "datagen.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/text.h"

namespace datagen {
namespace {

const QColor kNavy(0x2E, 0x4A, 0x62);
const QColor kTeal(0x3C, 0x8D, 0x93);
const QColor kPaper(0xFB, 0xFC, 0xFD);
const QColor kLine(0x9F, 0xB3, 0xC4);
const QColor kSand(0xD9, 0xA4, 0x41);

// A page with a folded corner and ruled lines, drawn in a 48-unit square.
void drawPage(QPainter& p, bool detailed) {
  QPainterPath page;
  page.moveTo(12, 6);
  page.lineTo(30, 6);
  page.lineTo(38, 14);
  page.lineTo(38, 42);
  page.lineTo(12, 42);
  page.closeSubpath();
  p.setPen(QPen(kNavy.darker(130), 1.5));
  p.setBrush(kPaper);
  p.drawPath(page);
  QPainterPath fold;
  fold.moveTo(30, 6);
  fold.lineTo(30, 14);
  fold.lineTo(38, 14);
  p.setBrush(kLine.lighter(120));
  p.drawPath(fold);
  p.setPen(QPen(kLine, detailed ? 2.0 : 3.0, Qt::SolidLine, Qt::RoundCap));
  const int rows = detailed ? 4 : 2;
  for (int i = 0; i < rows; ++i) {
    double y = detailed ? 20 + i * 5 : 22 + i * 8;
    p.drawLine(QPointF(17, y), QPointF(i == rows - 1 ? 27 : 33, y));
  }
}

// The program icon: a ruled page over a navy tile, a teal tick at its foot.
void drawIcon(QPainter& p, int size) {
  p.scale(size / 48.0, size / 48.0);
  p.setPen(Qt::NoPen);
  p.setBrush(kNavy);
  p.drawRoundedRect(QRectF(1, 1, 46, 46), 9, 9);
  drawPage(p, size >= 32);
  p.setPen(QPen(kTeal, size >= 32 ? 3.5 : 5.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  QPainterPath tick;
  tick.moveTo(22, 37);
  tick.lineTo(27, 41);
  tick.lineTo(42, 27);
  p.drawPath(tick);
}

// The lists' emblem: two stacked pages on a round teal ground.
void drawEmblem(QPainter& p, int size) {
  p.scale(size / 48.0, size / 48.0);
  p.setPen(Qt::NoPen);
  p.setBrush(kTeal);
  p.drawEllipse(QRectF(1, 1, 46, 46));
  p.setBrush(kPaper.darker(112));
  p.setPen(QPen(kNavy, 1.5));
  p.drawRect(QRectF(17, 10, 20, 26));
  p.translate(-4, 2);
  drawPage(p, size >= 32);
}

// The splash background: a soft gradient, plain where the window writes its
// title (top), the application and year (middle) and its progress line
// (bottom); quiet hills and a rule only in the bands between them.
void drawSplash(QPainter& p, int w, int h) {
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0.0, QColor(0xF4, 0xF7, 0xFA));
  g.setColorAt(1.0, QColor(0xDF, 0xE8, 0xEF));
  p.fillRect(QRect(0, 0, w, h), g);
  p.setPen(QPen(kTeal, 1.2));
  p.drawLine(QPointF(40, 56), QPointF(w - 40, 56));
  p.setPen(Qt::NoPen);
  p.setBrush(kSand);
  p.drawEllipse(QPointF(w / 2.0, 56), 3, 3);
  QColor back = kLine;
  back.setAlpha(90);
  QColor front = kTeal;
  front.setAlpha(70);
  for (const auto& [colour, top, depth] : {std::tuple{back, 262.0, 16.0}, std::tuple{front, 276.0, 12.0}}) {
    QPainterPath hill;
    hill.moveTo(0, 300);
    hill.lineTo(0, top);
    hill.cubicTo(w * 0.3, top - depth, w * 0.6, top + depth, w, top - depth / 2);
    hill.lineTo(w, 300);
    hill.closeSubpath();
    p.setBrush(colour);
    p.drawPath(hill);
  }
  p.setPen(QPen(kNavy.lighter(150), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
}

// A printer: grey body, the sheet going in at the top and coming out below.
void drawPrinter(QPainter& p, int size) {
  if (const auto* d = dynamic_cast<QImage*>(p.device())) p.translate((d->width() - size) / 2.0, (d->height() - size) / 2.0);
  p.scale(size / 16.0, size / 16.0);
  p.setPen(QPen(kNavy, 1));
  p.setBrush(kPaper);
  p.drawRect(QRectF(4.5, 1.5, 7, 5));
  p.setBrush(QColor(0x8A, 0x96, 0xA3));
  p.drawRoundedRect(QRectF(1.5, 5.5, 13, 6), 1.5, 1.5);
  p.setBrush(kPaper);
  p.drawRect(QRectF(4.5, 9.5, 7, 5));
  p.setPen(QPen(kLine, 1));
  p.drawLine(QPointF(6, 11.5), QPointF(10, 11.5));
  p.drawLine(QPointF(6, 13), QPointF(9, 13));
  p.setPen(Qt::NoPen);
  p.setBrush(kTeal);
  p.drawEllipse(QPointF(12.5, 7.5), 0.9, 0.9);
}

QByteArray png(const Picture& pic) {
  QImage img(pic.width, pic.height, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    std::string n = pic.name;
    if (n == "inicio.png") drawSplash(p, pic.width, pic.height);
    else if (n.rfind("icono-", 0) == 0) drawIcon(p, pic.width);
    else if (n.rfind("escudo", 0) == 0) drawEmblem(p, pic.width);
    else drawPrinter(p, std::min(pic.width, pic.height));
  }
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  if (!img.save(&buf, "PNG")) plat::raise(plat::err::kInvalidCall, std::string(pic.name) + ": no se puede codificar");
  return bytes;
}

}  // namespace

const std::vector<Picture>& pictures() {
  static const std::vector<Picture> all = {
      {"inicio.png", 283, 316},  {"escudo.png", 21, 21},   {"escudo@2x.png", 42, 42},
      {"icono-16.png", 16, 16},  {"icono-32.png", 32, 32}, {"icono-48.png", 48, 48},
      {"imprimir.png", 16, 16},  {"imprimir-resumen.png", 24, 20}};
  return all;
}

void drawPictures(const std::string& folder) {
  plat::fs::makeDirectories(folder);
  for (const auto& pic : pictures()) {
    QByteArray bytes = png(pic);
    std::string path = plat::fs::join(folder, pic.name);
    std::string data(bytes.constData(), static_cast<size_t>(bytes.size()));
    auto old = plat::fs::readFile(path);
    if (old && *old == data) continue;  // keeps the file's time when nothing changed
    if (!plat::fs::writeFile(path, data))
      plat::raise(plat::err::kInvalidCall, path + ": no se puede escribir");
  }
}

// --- the print module's sheets and icon ---------------------------------------

namespace {

// Fonts need a Qt application; a build step has no display.
void ensureGuiApplication() {
  if (QGuiApplication::instance()) return;
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "orvane_datagen";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  (void)app;
}

constexpr int kPageW = 11906, kPageH = 16838;  // A4 in twips
const QColor kInk(0x20, 0x20, 0x20);
const QColor kBand(0xD6, 0xD6, 0xD6);
const QColor kRule(0x9A, 0x9A, 0x9A);

// Sizes in twips: the painter draws in twips.
QFont sans(double twips, bool bold = false, bool italic = false) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(twips))));
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

// System texts (Windows-1252) to Qt at the edge.
QString q(const std::string& text) { return QString::fromUtf8(plat::toUtf8(text).c_str()); }

// A text shrunk (to seven tenths) and then cut to fit its width.
void fitted(QPainter& p, const QRectF& r, const QString& text, double size, bool bold, bool italic,
            int flags = Qt::AlignLeft | Qt::AlignVCenter) {
  QFont f = sans(size, bold, italic);
  for (double s = size; s >= size * 0.7; s -= size * 0.05) {
    f = sans(s, bold, italic);
    if (QFontMetricsF(f).horizontalAdvance(text) <= r.width()) break;
  }
  p.setFont(f);
  p.drawText(r, flags | Qt::TextSingleLine, QFontMetricsF(f).elidedText(text, Qt::ElideRight, r.width()));
}

// "number  text" with the number in bold; the number as the screens show it.
void numbered(QPainter& p, QRectF r, long box, const QString& text, double size, bool italic) {
  if (box > 0) {
    QFont b = sans(size, true);
    QString n = QString::number(box);
    p.setFont(b);
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, n);
    double w = QFontMetricsF(b).horizontalAdvance(n) + size * 0.4;
    r.setLeft(r.left() + w);
  }
  fitted(p, r, text, size, false, italic);
}

QString both(const SheetElement& e) {
  if (e.desEus.empty() || e.desEus == e.desCas) return q(e.desCas);
  return q(e.desCas) + QStringLiteral(" / ") + q(e.desEus);
}

void frame(QPainter& p, const Rect& r, double pen = 9.6) {
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(kInk, pen));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(r.x, r.y, r.w, r.h));
  p.setRenderHint(QPainter::Antialiasing, true);
}

void caption(QPainter& p, const SheetElement& e, long dy) {
  p.setPen(kInk);
  if (e.caption == 'A') {
    QRectF r(e.r.x, e.r.y + dy - 130, std::max(e.r.w, e.captionWidth), 125);
    numbered(p, r, e.box, both(e), 95, false);
  } else if (e.caption == 'D') {
    QRectF r(e.r.x + e.r.w + 60, e.r.y + dy, e.captionWidth, e.r.h);
    QRectF top(r.x(), r.y(), r.width(), r.height() / 2), bottom(r.x(), r.y() + r.height() / 2, r.width(), r.height() / 2);
    numbered(p, top, e.box, q(e.desCas), 90, false);
    if (!e.desEus.empty() && e.desEus != e.desCas) fitted(p, bottom, q(e.desEus), 90, false, true);
  }
}

void drawElement(QPainter& p, const Sheet& s, const SheetElement& e) {
  QRectF r(e.r.x, e.r.y, e.r.w, e.r.h);
  p.setPen(kInk);
  if (e.kind == "BANDA") {
    p.fillRect(r, kBand);
    fitted(p, r.adjusted(60, 0, -60, 0), both(e), 130, true, false);
  } else if (e.kind == "TEXTO") {
    fitted(p, r, both(e), r.height() * 0.7, true, false);
  } else if (e.kind == "COLUMNA") {
    fitted(p, QRectF(r.x(), r.y(), r.width(), r.height() / 2), q(e.desCas), 90, true, false, Qt::AlignCenter);
    fitted(p, QRectF(r.x(), r.y() + r.height() / 2, r.width(), r.height() / 2), q(e.desEus), 90, false, true,
           Qt::AlignCenter);
  } else if (e.kind == "TITULO") {
    fitted(p, QRectF(r.x(), r.y(), r.width(), r.height() / 2), q(e.desCas), r.height() * 0.38, true, false);
    fitted(p, QRectF(r.x(), r.y() + r.height() / 2, r.width(), r.height() / 2), q(e.desEus), r.height() * 0.38, false,
           true);
  } else if (e.kind == "HOJA") {
    int n = std::atoi(s.page.c_str() + 2);
    QString t = q(e.desCas) + " " + QString::number(n) + QStringLiteral(" / ") + QString::number(n) + ". " + q(e.desEus);
    fitted(p, r, t, r.height() * 0.6, true, false, Qt::AlignRight | Qt::AlignVCenter);
  } else if (e.kind == "EMBLEMA") {
    p.save();
    p.translate(r.x(), r.y());
    drawEmblem(p, static_cast<int>(std::min(r.width(), r.height())));
    p.restore();
  } else if (e.kind == "RAYA") {
    p.setPen(QPen(kInk, 7));
    p.drawLine(QPointF(r.x(), r.y()), QPointF(r.x() + r.width(), r.y()));
  } else if (e.kind == "ROTULO") {
    SheetElement d = e;
    d.caption = 'D';
    d.captionWidth = e.r.w;
    d.r.w = -60;
    caption(p, d, 0);
  } else if (e.kind == "CASILLA" || e.kind == "MARCO" || e.kind == "BARRAS") {
    frame(p, e.r);
    caption(p, e, 0);
    if (e.kind == "BARRAS") {
      // Where the symbol lands: the largest one-block symbol at its natural size.
      p.setRenderHint(QPainter::Antialiasing, false);
      p.setPen(QPen(kRule, 4.8, Qt::DashLine));
      p.drawRect(QRectF(e.r.x + 150, e.r.y + 150, 8395, 1094));
      p.setRenderHint(QPainter::Antialiasing, true);
    }
  } else if (e.kind == "MIEMBRO") {
    for (long k = 0; k < e.members; ++k) {
      frame(p, {e.r.x, e.r.y + k * e.pitch, e.r.w, e.r.h});
      caption(p, e, k * e.pitch);
    }
  } else if (e.kind == "HUECO") {
    for (long k = 0; k < e.members; ++k) {
      Rect slot{e.r.x, e.r.y + k * e.pitch, e.r.w, e.r.h};
      frame(p, slot, 4.8);
      p.setPen(kInk);
      fitted(p, QRectF(slot.x, slot.y, 360, slot.h), QString::number(k + 1), 200, true, false, Qt::AlignCenter);
      p.setPen(QPen(kRule, 4.8));
      p.drawLine(QPointF(slot.x + 370, slot.y), QPointF(slot.x + 370, slot.y + slot.h));
    }
  } else if (e.kind == "LINEAS") {
    frame(p, e.r);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(kRule, 4.8));
    for (long i = 1; i * 200 < e.r.h; ++i)
      p.drawLine(QPointF(e.r.x, e.r.y + i * 200.0), QPointF(e.r.x + e.r.w, e.r.y + i * 200.0));
    p.setRenderHint(QPainter::Antialiasing, true);
  }
}

// The sheet as a vector drawing in twips: its lines and captions reach the
// PDF and the printer as lines and text, at A4 (the root's size in mm).
QByteArray sheetSvg(const Sheet& s) {
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  {
    QSvgGenerator svg;
    svg.setOutputDevice(&buf);
    svg.setResolution(1440);
    svg.setSize(QSize(kPageW, kPageH));
    svg.setViewBox(QRect(0, 0, kPageW, kPageH));
    svg.setTitle(q("Modelo 036 " + s.page));
    QPainter p;
    if (!p.begin(&svg)) plat::raise(plat::err::kInvalidCall, s.picture() + ": no se puede dibujar");
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (const auto& e : s.elements) drawElement(p, s, e);
    if (!p.end()) plat::raise(plat::err::kInvalidCall, s.picture() + ": no se puede codificar");
  }
  return bytes;
}

void put32(std::string& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void put16(std::string& b, std::uint16_t v) {
  b += static_cast<char>(v & 0xFF);
  b += static_cast<char>(v >> 8);
}

// One icon image as Windows keeps it: a 32-bit DIB, bottom row first, with its mask.
std::string iconDib(int size) {
  QImage img(size, size, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    drawIcon(p, size);
  }
  std::string b;
  put32(b, 40);
  put32(b, static_cast<std::uint32_t>(size));
  put32(b, static_cast<std::uint32_t>(size * 2));
  put16(b, 1);
  put16(b, 32);
  for (int i = 0; i < 6; ++i) put32(b, 0);
  for (int y = size - 1; y >= 0; --y)
    for (int x = 0; x < size; ++x) put32(b, img.pixel(x, y));
  int rowBytes = ((size + 31) / 32) * 4;
  for (int y = size - 1; y >= 0; --y) {
    std::string row(static_cast<size_t>(rowBytes), '\0');
    for (int x = 0; x < size; ++x)
      if (qAlpha(img.pixel(x, y)) == 0) row[static_cast<size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
    b += row;
  }
  return b;
}

}  // namespace

TextMetrics pageTextMetrics() {
  ensureGuiApplication();
  // Measured as the page printer measures on its PDF printer.
  QByteArray sink;
  QBuffer buf(&sink);
  buf.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buf);
  writer.setResolution(1200);
  QFont f(QStringLiteral("Liberation Mono"));
  f.setPointSizeF(8);
  QFontMetricsF m(f, &writer);
  TextMetrics t;
  t.cell = m.height() * 1440.0 / writer.logicalDpiY();
  t.h = static_cast<long>(std::nearbyint(161 - t.cell));
  t.advance = m.horizontalAdvance(QLatin1Char('X')) * 1440.0 / writer.logicalDpiX();
  return t;
}

void drawSheets(const std::vector<Sheet>& sheets, const std::string& folder) {
  ensureGuiApplication();
  plat::fs::makeDirectories(folder);
  // Each sheet on a thread of its own: painting on images needs no GUI thread.
  std::vector<std::future<QByteArray>> drawn;
  for (const auto& s : sheets) drawn.push_back(std::async(std::launch::async, [&s] { return sheetSvg(s); }));
  for (size_t i = 0; i < sheets.size(); ++i) {
    const Sheet& s = sheets[i];
    QByteArray bytes = drawn[i].get();
    std::string path = plat::fs::join(folder, s.picture());
    std::string data(bytes.constData(), static_cast<size_t>(bytes.size()));
    auto old = plat::fs::readFile(path);
    if (old && *old == data) continue;
    if (!plat::fs::writeFile(path, data)) plat::raise(plat::err::kInvalidCall, path + ": no se puede escribir");
  }
  // The raster pictures of earlier builds are no sheet any more.
  for (const auto& s : sheets) plat::fs::removeFile(plat::fs::join(folder, s.page + ".PNG"));
}

std::string iconFileBytes() {
  const int sizes[] = {16, 32, 48};
  std::vector<std::string> images;
  for (int s : sizes) images.push_back(iconDib(s));
  std::string b;
  put16(b, 0);
  put16(b, 1);
  put16(b, 3);
  std::uint32_t offset = 6 + 16 * 3;
  for (size_t i = 0; i < 3; ++i) {
    b += static_cast<char>(sizes[i]);
    b += static_cast<char>(sizes[i]);
    b += '\0';
    b += '\0';
    put16(b, 1);
    put16(b, 32);
    put32(b, static_cast<std::uint32_t>(images[i].size()));
    put32(b, offset);
    offset += static_cast<std::uint32_t>(images[i].size());
  }
  for (const auto& img : images) b += img;
  return b;
}

}  // namespace datagen
