/*
 * Replays recorded print documents as real PDF files, measures their size in bytes and deletes
 * them. Each placed item goes from its twip position to 1200 dpi device dots and is drawn either
 * as text or as a picture. Pictures come from a cache that fills on first use and outlives each
 * run, so later runs with the same object measure drawing without file reading or parsing. A
 * separate helper counts pages in PDF text.
 */
#pragma once
// The anchor of the print benchmarks: a bare QPdfWriter and QPainter drawing
// what a print placed, as the page recorder kept it (the sheets and the
// texts, at the same places). Each picture is loaded once: a sheet's lines
// through QSvgRenderer and its captions as text, since Qt's renderer alone
// would draw every caption as outlines.
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <charconv>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/pageprinter.h"
#include "platform/qt.h"

namespace bench {

inline QString rutaQt(const std::string& ruta) { return QString::fromStdString(plat::fs::native(ruta).string()); }

// Pages of a PDF file: its page objects.
inline long paginasPdf(const std::string& pdf) {
  // The search text is 11 characters long, so the character at i + 11 tells a page from the page
  // tree: "/Type /Pages" has an s there and is not counted. A match at the very end of the data
  // counts as a page.
  long n = 0;
  for (size_t i = pdf.find("/Type /Page"); i != std::string::npos; i = pdf.find("/Type /Page", i + 1))
    if (i + 11 >= pdf.size() || pdf[i + 11] != 's') ++n;
  return n;
}

class HojasDesnudas {
 public:
  using Documento = plat::RecordingPagePrinter::Document;

  // Draws each document into a PDF file of `carpeta`, then removes it;
  // answers the bytes the files held.
  double imprimir(const std::vector<Documento>& documentos, const std::string& carpeta) {
    double bytes = 0;
    int n = 0;
    for (const auto& d : documentos) {
      // A document without pages makes no file and takes no number.
      if (d.pages.empty()) continue;
      // This scope must close before the size is read: the painter is destroyed first, then the
      // writer, which completes the file.
      const std::string f = plat::fs::join(carpeta, "desnudo-" + std::to_string(++n) + ".pdf");
      {
        QPdfWriter w(rutaQt(f));
        w.setResolution(kPpp);
        w.setPageSize(QPageSize(QPageSize::A4));
        w.setPageMargins(QMarginsF(0, 0, 0, 0));
        // The first page's orientation has to be set before the painter opens, because that starts
        // the page. Later pages set theirs just before newPage for the same reason.
        w.setPageOrientation(d.pages.front().orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
        QPainter p(&w);
        bool primera = true;
        for (const auto& pagina : d.pages) {
          if (!primera) {
            w.setPageOrientation(pagina.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
            w.newPage();
          }
          primera = false;
          for (const auto& e : pagina.items) dibujar(p, w, e);
        }
      }
      std::error_code ec;
      bytes += static_cast<double>(std::filesystem::file_size(plat::fs::native(f), ec));
      plat::fs::removeFile(f);
    }
    return bytes;
  }

 private:
  static constexpr int kPpp = 1200;
  // 1200 / 1440, so an item at 720 twips (half an inch) lands at dot 600.
  static constexpr double kEscala = kPpp / 1440.0;  // dots a twip

  // A caption lifted out of an SVG; its position and font size stay in the drawing's own units
  // until dibujar scales them.
  struct Rotulo {
    QPointF en;
    QFont letra;
    QColor color;
    QString texto;
  };
  // Holds either lineas with rotulos, or mapa. With neither, nothing is drawn.
  struct Imagen {
    std::unique_ptr<QSvgRenderer> lineas;
    std::vector<Rotulo> rotulos;
    QImage mapa;
    double ancho = 0, alto = 0;  // inches
  };

  // Reads the leading number and ignores what follows, so "12px" gives 12; text that does not
  // start with a number gives otro.
  static double numero(const QString& s, double otro = 0) {
    const std::string t = s.toStdString();
    double v = otro;
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
  }
  // Without a known suffix the value counts as pixels at 96 to the inch: "192" gives 2, and
  // "50.8mm" gives 2 as well.
  static double pulgadas(const QString& s) {
    const double v = numero(s);
    if (s.endsWith(QLatin1String("mm"))) return v / 25.4;
    if (s.endsWith(QLatin1String("cm"))) return v / 2.54;
    if (s.endsWith(QLatin1String("in"))) return v;
    if (s.endsWith(QLatin1String("pt"))) return v / 72;
    return v / 96;
  }

  // The generator's sheets put every caption in one <text> element in the
  // drawing's own units, under no transform.
  static Imagen cargarSvg(const std::string& bytes) {
    Imagen i;
    QString svg = QString::fromStdString(bytes);
    // Matches only when width comes before height in the root tag; otherwise both captures are
    // empty and the size is 0.
    static const QRegularExpression raiz(QStringLiteral("<svg[^>]*width=\"([^\"]*)\"[^>]*height=\"([^\"]*)\""));
    const auto r = raiz.match(svg);
    i.ancho = pulgadas(r.captured(1));
    i.alto = pulgadas(r.captured(2));
    static const QRegularExpression texto(QStringLiteral("<text([^>]*)>([^<]*)</text>"));
    static const QRegularExpression atributo(QStringLiteral("([a-z-]+)=\"([^\"]*)\""));
    for (auto it = texto.globalMatch(svg); it.hasNext();) {
      const auto m = it.next();
      std::map<QString, QString> a;
      for (auto at = atributo.globalMatch(m.captured(1)); at.hasNext();) {
        const auto x = at.next();
        a[x.captured(1)] = x.captured(2);
      }
      QFont f(a[QStringLiteral("font-family")]);
      // Pixel size rather than points, so the painter's scale enlarges the letters along with the
      // drawing. Fractions are cut off, and 1 is the minimum since Qt rejects a pixel size of 0.
      f.setPixelSize(std::max(1, static_cast<int>(numero(a[QStringLiteral("font-size")], 12))));
      f.setWeight(numero(a[QStringLiteral("font-weight")], 400) >= 600 ? QFont::Bold : QFont::Normal);
      f.setItalic(a[QStringLiteral("font-style")] == QLatin1String("italic"));
      QString t = m.captured(2);
      t.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
      // The ampersand goes last, so "&amp;lt;" ends as the literal "&lt;" and is not decoded
      // twice.
      t.replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&amp;"), QLatin1String("&"));
      i.rotulos.push_back({QPointF(numero(a[QStringLiteral("x")]), numero(a[QStringLiteral("y")])), f,
                           QColor(a[QStringLiteral("fill")]), t});
    }
    // Captions leave the SVG before it is parsed, or the renderer would draw them a second time.
    svg.replace(texto, QString());
    i.lineas = std::make_unique<QSvgRenderer>(svg.toUtf8());
    return i;
  }

  // Never null: an unreadable file is remembered as an empty Imagen and not tried again. The
  // pointer stays valid as more pictures are added, since map elements do not move.
  const Imagen* imagen(const std::string& fichero) {
    auto it = imagenes_.find(fichero);
    if (it != imagenes_.end()) return &it->second;
    const auto bytes = plat::fs::readFile(fichero);
    Imagen i;
    if (bytes && bytes->find("<svg") != std::string::npos) {
      i = cargarSvg(*bytes);
    } else if (bytes) {
      i.mapa.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<int>(bytes->size()));
      if (!i.mapa.isNull()) {
        // Dots per metre times 0.0254 gives dots per inch; an image 600 pixels wide at 11811 per
        // metre is about 2 inches. Without a stored resolution, 96 is used.
        i.ancho = i.mapa.width() / (i.mapa.dotsPerMeterX() > 0 ? i.mapa.dotsPerMeterX() * 0.0254 : 96.0);
        i.alto = i.mapa.height() / (i.mapa.dotsPerMeterY() > 0 ? i.mapa.dotsPerMeterY() * 0.0254 : 96.0);
      }
    }
    return &(imagenes_[fichero] = std::move(i));
  }

  void dibujar(QPainter& p, QPdfWriter& w, const plat::RecordingPagePrinter::Item& e) {
    if (!e.picture) {
      const QFont f = plat::windowsFont(e.font, e.size);
      p.setFont(f);
      p.setPen(Qt::black);
      // The recorded y is the top of the text while drawText wants the baseline, hence the ascent,
      // measured on the writer so that it is in its dots.
      p.drawText(QPointF(e.x * kEscala, e.y * kEscala + QFontMetricsF(f, &w).ascent()), plat::toQ(e.text));
      return;
    }
    const Imagen* i = imagen(e.text);
    const QRectF donde(e.x * kEscala, e.y * kEscala, i->ancho * kPpp, i->alto * kPpp);
    if (i->lineas && i->lineas->isValid()) {
      i->lineas->render(&p, donde);
      const QRectF caja = i->lineas->viewBoxF();
      if (caja.width() <= 0 || caja.height() <= 0) return;
      p.save();
      p.translate(donde.topLeft());
      // Maps viewBox units to dots: a box 800 wide shown 8 inches wide covers 9600 dots, a scale
      // of 12, so a caption at x 100 falls 1200 dots from the left edge. The save and restore
      // around it keep later items in page dots.
      p.scale(donde.width() / caja.width(), donde.height() / caja.height());
      p.translate(-caja.topLeft());
      for (const auto& r : i->rotulos) {
        p.setFont(r.letra);
        p.setPen(r.color);
        p.drawText(r.en, r.texto);
      }
      p.restore();
    } else if (!i->mapa.isNull()) {
      p.drawImage(donde, i->mapa);
    }
  }

  // Keyed by the path as recorded; a file changed after its first use is not read again.
  std::map<std::string, Imagen> imagenes_;
};

}  // namespace bench
