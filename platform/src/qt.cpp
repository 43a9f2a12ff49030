#include "platform/qt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdlib>
#include <memory>

#include "platform/box.h"
#include "platform/text.h"

namespace plat {

QString toQ(std::string_view s) {
  QString out;
  out.reserve(static_cast<qsizetype>(s.size()));
  for (unsigned char c : s) out.append(QChar(static_cast<char16_t>(cp1252ToUnicode(c))));
  return out;
}

std::string fromQ(const QString& s) {
  std::string out;
  out.reserve(static_cast<size_t>(s.size()));
  for (QChar c : s) {
    if (c.isSurrogate()) {
      if (c.isHighSurrogate()) out += '?';
      continue;
    }
    int b = unicodeToCp1252(c.unicode());
    out += b < 0 ? '?' : static_cast<char>(b);
  }
  return out;
}

std::string fontFamilyFor(const std::string& name) {
  std::string n = UCase(Trim(name));
  if (n == "MS SANS SERIF" || n == "ARIAL" || n == "MS SHELL DLG" || n == "TAHOMA" || n == "VERDANA" ||
      n == "SMALL FONTS")
    return "Liberation Sans";
  if (n == "COURIER NEW" || n == "COURIER") return "Liberation Mono";
  if (n == "TIMES NEW ROMAN" || n == "MS SERIF") return "Liberation Serif";
  return name;
}

QFont windowsFont(const std::string& name, double pointSize, bool bold, bool italic) {
  QFont f(toQ(fontFamilyFor(name)));
  if (pointSize > 0) f.setPointSizeF(pointSize);
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

bool displayAvailable() {
  auto set = [](const char* v) {
    const char* e = std::getenv(v);
    return e && *e;
  };
  if (set("QT_QPA_PLATFORM")) return true;
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

namespace {

class QtBoxProvider : public BoxProvider {
 public:
  BoxAnswer show(Box& box) override {
    QMessageBox m;
    m.setWindowTitle(toQ(box.title ? *box.title : applicationTitle()));
    m.setText(toQ(box.text));
    switch (box.icon) {
      case BoxIcon::None: m.setIcon(QMessageBox::NoIcon); break;
      case BoxIcon::Information: m.setIcon(QMessageBox::Information); break;
      case BoxIcon::Warning: m.setIcon(QMessageBox::Warning); break;
      case BoxIcon::Critical: m.setIcon(QMessageBox::Critical); break;
      case BoxIcon::Question: m.setIcon(QMessageBox::Question); break;
    }
    // The buttons speak the program's chosen language, as the users'
    // Windows of that language would; Qt without a translator would not.
    struct B { QMessageBox::StandardButton qt; BoxAnswer answer; };
    const B ok{QMessageBox::Ok, BoxAnswer::OK}, cancel{QMessageBox::Cancel, BoxAnswer::Cancel},
        abort{QMessageBox::Abort, BoxAnswer::Abort}, retry{QMessageBox::Retry, BoxAnswer::Retry},
        ignore{QMessageBox::Ignore, BoxAnswer::Ignore}, yes{QMessageBox::Yes, BoxAnswer::Yes},
        no{QMessageBox::No, BoxAnswer::No};
    const std::string language = boxLanguage();
    std::vector<B> buttons;
    switch (box.buttons) {
      case BoxButtons::OK: buttons = {ok}; break;
      case BoxButtons::OKCancel: buttons = {ok, cancel}; break;
      case BoxButtons::AbortRetryIgnore: buttons = {abort, retry, ignore}; break;
      case BoxButtons::YesNoCancel: buttons = {yes, no, cancel}; break;
      case BoxButtons::YesNo: buttons = {yes, no}; break;
      case BoxButtons::RetryCancel: buttons = {retry, cancel}; break;
    }
    QMessageBox::StandardButtons all;
    for (auto& b : buttons) all |= b.qt;
    m.setStandardButtons(all);
    for (auto& b : buttons)
      if (QAbstractButton* q = m.button(b.qt)) q->setText(toQ(boxButtonText(b.answer, language)));
    size_t def = static_cast<size_t>(box.defaultButton - 1);
    if (def < buttons.size()) m.setDefaultButton(buttons[def].qt);
    m.setEscapeButton(buttons.back().qt);
    int r = m.exec();
    box.answer = safeAnswer(box.buttons);
    for (auto& b : buttons)
      if (r == b.qt) box.answer = b.answer;
    return box.answer;
  }
};

}  // namespace

void installQtBoxes() {
  if (boxesRecordedByEnvironment()) {
    useBoxRecorder();
    return;
  }
  setBoxProvider(std::make_shared<QtBoxProvider>());
}

}  // namespace plat
