// The sheets' captions as their pictures draw them: each at the size its
// kind is drawn in, within the room its layout row gives it. The picture
// shrinks a caption that does not fit, down to seven tenths, then cuts it:
// a caption shrunk or cut is a layout fault.
#if defined(ORVANE_HAVE_PLATFORM_QT)

#include <QFont>
#include <QFontMetricsF>
#include <string>
#include <vector>

#include "data_files.h"
#include "datagen.h"
#include "platform/files.h"
#include "platform/qt.h"
#include "platform/testing.h"

namespace {

// The pictures' font, sized in twips.
QFont sans(double twips, bool bold, bool italic) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(static_cast<int>(twips + 0.5));
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

struct Caption {
  QString text;
  double room, size;
  bool bold, italic;
};

QString both(const datagen::SheetElement& e) {
  if (e.desEus.empty() || e.desEus == e.desCas) return plat::toQ(e.desCas);
  return plat::toQ(e.desCas) + QStringLiteral(" / ") + plat::toQ(e.desEus);
}

// A box number goes before the text in bold, with four tenths of the size
// after it.
double numberWidth(long box, double size) {
  if (box <= 0) return 0;
  return QFontMetricsF(sans(size, true, false)).horizontalAdvance(QString::number(box)) + size * 0.4;
}

// What an element writes beside, above or in its frame.
std::vector<Caption> captionsOf(const datagen::Sheet& s, const datagen::SheetElement& e) {
  std::vector<Caption> out;
  auto beside = [&](double width) {
    out.push_back({plat::toQ(e.desCas), width - numberWidth(e.box, 90), 90, false, false});
    if (!e.desEus.empty() && e.desEus != e.desCas) out.push_back({plat::toQ(e.desEus), width, 90, false, true});
  };
  if (e.kind == "BANDA") {
    out.push_back({both(e), e.r.w - 120.0, 130, true, false});
  } else if (e.kind == "TEXTO") {
    out.push_back({both(e), static_cast<double>(e.r.w), e.r.h * 0.7, true, false});
  } else if (e.kind == "COLUMNA") {
    out.push_back({plat::toQ(e.desCas), static_cast<double>(e.r.w), 90, true, false});
    out.push_back({plat::toQ(e.desEus), static_cast<double>(e.r.w), 90, false, true});
  } else if (e.kind == "TITULO") {
    out.push_back({plat::toQ(e.desCas), static_cast<double>(e.r.w), e.r.h * 0.38, true, false});
    out.push_back({plat::toQ(e.desEus), static_cast<double>(e.r.w), e.r.h * 0.38, false, true});
  } else if (e.kind == "HOJA") {
    // "Hoja 2 / 2. orria": the sheet's number in both languages.
    const QString n = QString::number(std::stoi(s.page.substr(2)));
    out.push_back({plat::toQ(e.desCas) + " " + n + QStringLiteral(" / ") + n + ". " + plat::toQ(e.desEus),
                   static_cast<double>(e.r.w), e.r.h * 0.6, true, false});
  } else if (e.kind == "ROTULO") {
    beside(e.r.w);
  } else if (e.kind == "CASILLA" || e.kind == "MIEMBRO" || e.kind == "MARCO" || e.kind == "BARRAS") {
    if (e.caption == 'A') {
      const double width = std::max(e.r.w, e.captionWidth);
      out.push_back({both(e), width - numberWidth(e.box, 95), 95, false, false});
    } else if (e.caption == 'D') {
      beside(e.captionWidth);
    }
  }
  return out;
}

class SheetCaptions : public plat::testing::Test {};

TEST_F(SheetCaptions, EveryCaptionShowsWholeAtItsSize) {
  const std::string source = plat::fromUtf8(ORVANE_DATA_SOURCE_DIR);
  datagen::Model main, print;
  datagen::readModel(plat::fs::join(source, "model/OBJETOS.tsv"), main, print);
  const auto sheets = datagen::readSheets(plat::fs::join(source, "sheets"), print);
  ASSERT_FALSE(sheets.empty());
  for (const auto& s : sheets)
    for (const auto& e : s.elements)
      for (const Caption& c : captionsOf(s, e)) {
        const double need = QFontMetricsF(sans(c.size, c.bold, c.italic)).horizontalAdvance(c.text);
        EXPECT_LE(need, c.room) << e.where << " " << e.property << ": " << plat::toUtf8(plat::fromQ(c.text))
                                << " needs " << need << " twips";
      }
}

}  // namespace

#endif
