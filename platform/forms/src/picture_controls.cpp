// Picture box, image and line.
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

#include "form_impl.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "forms/looks.h"
#include "platform/error.h"
#include "platform/files.h"

namespace plat::forms {
namespace {

constexpr long kInvalidPicture = 481;

class LineWidget : public QWidget {
 public:
  explicit LineWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
  }
  QPoint from, to;
  QColor color = Qt::black;
  int width = 1;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(QPen(color, width));
    p.drawLine(from, to);
  }
};

}  // namespace

QPixmap detail::readPicture(const std::string& path) {
  if (!fs::isFile(path)) raise(plat::err::kFileNotFound);
  QPixmap pm(QFile::decodeName(QByteArray::fromStdString(fs::native(path).string())));
  if (pm.isNull()) raise(kInvalidPicture, "Imagen no válida");
  return pm;
}

PictureBox::PictureBox(const Init& init, bool image)
    : StyledControl(init), picture_(new QLabel(init.parent)), image_(image) {
  picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  if (image) picture_->setFocusPolicy(Qt::NoFocus);
  setWidget(picture_);
  setBorderStyle(image ? 0 : 1);
  exposeStyled();
  exposeProperty("Picture", [this] { return Variant(path_); },
                 [this](const Variant& v) { setPicture(CStr(v)); });
  exposeProperty("BorderStyle", [this] { return Variant(border_); },
                 [this](const Variant& v) { setBorderStyle(CInt(v)); });
  if (image)
    exposeProperty("Stretch", [this] { return Variant(stretch_); }, [this](const Variant& v) {
      stretch_ = CBool(v);
      picture_->setScaledContents(stretch_);
    });
}

void PictureBox::setPicture(const std::string& path) {
  if (path.empty()) {
    picture_->setPixmap(QPixmap());
    path_.clear();
    return;
  }
  picture_->setPixmap(detail::readPicture(path));
  path_ = path;
}

void PictureBox::setBorderStyle(std::int16_t b) {
  if (b != 0 && b != 1) raise(err::kInvalidPropertyValue);
  border_ = b;
  picture_->setFrameShape(b ? QFrame::Box : QFrame::NoFrame);
}

Line::Line(const Init& init) : Control(init), line_(new LineWidget(init.parent)) {
  setWidget(line_);
  exposeIdentity();
  exposeProperty("Visible", [this] { return Variant(visible()); },
                 [this](const Variant& v) { setVisible(CBool(v)); });
  struct End { const char* name; double Line::*field; };
  for (End e : {End{"X1", &Line::x1_}, End{"Y1", &Line::y1_}, End{"X2", &Line::x2_}, End{"Y2", &Line::y2_}}) {
    auto field = e.field;
    exposeProperty(e.name, [this, field] { return Variant(this->*field); }, [this, field](const Variant& v) {
      this->*field = CDbl(v);
      place();
    });
  }
  exposeProperty("BorderColor", [this] { return Variant(color_); }, [this](const Variant& v) {
    color_ = CLng(v);
    place();
  });
  exposeProperty("BorderWidth", [this] { return Variant(static_cast<std::int16_t>(penWidth_)); },
                 [this](const Variant& v) {
                   std::int16_t w = CInt(v);
                   if (w < 1) raise(err::kInvalidPropertyValue);
                   penWidth_ = w;
                   place();
                 });
}

void Line::move(double left, double top, double width, double height) {
  setEnds(left, top, left + width, top + height);
}

void Line::setEnds(double x1, double y1, double x2, double y2) {
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  place();
}

// The widget covers the line's box, widened by the pen so that a level or
// upright line still shows.
void Line::place() {
  auto* w = static_cast<LineWidget*>(line_);
  int ax = pixelsFromTwips(x1_), ay = pixelsFromTwips(y1_), bx = pixelsFromTwips(x2_), by = pixelsFromTwips(y2_);
  int pad = penWidth_;
  int left = std::min(ax, bx) - pad, top = std::min(ay, by) - pad;
  w->setGeometry(left, top, std::abs(bx - ax) + 2 * pad + 1, std::abs(by - ay) + 2 * pad + 1);
  w->from = QPoint(ax - left, ay - top);
  w->to = QPoint(bx - left, by - top);
  w->color = toQColor(color_);
  w->width = penWidth_;
  w->update();
}

}  // namespace plat::forms
