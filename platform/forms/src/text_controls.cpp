// Label and text box.
#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <algorithm>
#include <utility>

#include "form_impl.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "forms/keys.h"
#include "forms/looks.h"
#include "platform/error.h"
#include "platform/qt.h"

namespace plat::forms {
namespace {

Qt::Alignment alignmentOf(std::int16_t a) {
  switch (a) {
    case 0: return Qt::AlignLeft | Qt::AlignVCenter;
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: raise(err::kInvalidPropertyValue);
  }
}

// The length a multi-line box's text has for the system: a line break is
// CR LF, two characters.
qsizetype systemLength(const QString& s) { return s.size() + s.count(QChar('\n')); }

// A position in the system's text, from one in the box's, and back; a
// position inside a line break is the break's start.
qsizetype systemPosition(const QString& s, qsizetype pos) { return systemLength(s.left(pos)); }
qsizetype boxPosition(const QString& s, qsizetype pos) {
  qsizetype at = 0;
  for (qsizetype seen = 0; at < s.size(); ++at) {
    seen += s.at(at) == QChar('\n') ? 2 : 1;
    if (seen > pos) break;
  }
  return at;
}

// Windows' text box kept the selection its GotFocus made when a click gave
// it the focus; Qt's puts the caret where the click was. So the press that
// focused the box and finds a selection is kept from the box while the
// button stays still (within the drag distance); a drag selects from the
// press as it would have.
class FocusingClick {
 public:
  enum class Move { Hold, Drag, Free };
  void focusIn(const QFocusEvent& e) { pending_ = e.reason() == Qt::MouseFocusReason; }
  // True when the press is to be kept from the box.
  bool keep(const QMouseEvent& e, bool selected) {
    held_ = std::exchange(pending_, false) && selected && e.button() == Qt::LeftButton &&
            !(e.modifiers() & Qt::ShiftModifier);
    if (held_) at_ = e.position();
    return held_;
  }
  Move move(const QMouseEvent& e) {
    if (!held_) return Move::Free;
    if ((e.position() - at_).manhattanLength() < QApplication::startDragDistance()) return Move::Hold;
    held_ = false;
    return Move::Drag;
  }
  void release() { held_ = pending_ = false; }
  // The kept press, for a drag that starts from it.
  QMouseEvent press(const QMouseEvent& move, const QWidget& w) const {
    return QMouseEvent(QEvent::MouseButtonPress, at_, w.mapToGlobal(at_), Qt::LeftButton, Qt::LeftButton,
                       move.modifiers());
  }

 private:
  bool pending_ = false, held_ = false;
  QPointF at_;
};

class SingleLineEdit : public QLineEdit {
 public:
  explicit SingleLineEdit(QWidget* parent) : QLineEdit(parent) {}

 protected:
  void focusInEvent(QFocusEvent* e) override {
    QLineEdit::focusInEvent(e);
    click_.focusIn(*e);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (click_.keep(*e, hasSelectedText())) return e->accept();
    QLineEdit::mousePressEvent(e);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    switch (click_.move(*e)) {
      case FocusingClick::Move::Hold: return e->accept();
      case FocusingClick::Move::Drag: {
        QMouseEvent press = click_.press(*e, *this);
        QLineEdit::mousePressEvent(&press);
        break;
      }
      case FocusingClick::Move::Free: break;
    }
    QLineEdit::mouseMoveEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    click_.release();
    QLineEdit::mouseReleaseEvent(e);
  }

 private:
  FocusingClick click_;
};

// A multi-line box whose MaxLength counts line breaks as two characters,
// for typed and pasted text alike.
class MultiLineEdit : public QPlainTextEdit {
 public:
  explicit MultiLineEdit(QWidget* parent) : QPlainTextEdit(parent) {}
  std::int32_t maxLength = 0;

 protected:
  qsizetype room() const {
    QString selected = textCursor().selectedText();
    selected.replace(QChar::ParagraphSeparator, QChar('\n'));
    return maxLength - (systemLength(toPlainText()) - systemLength(selected));
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (maxLength > 0) {
      std::int16_t k = keyAsciiOf(*e);
      // Delete types code 127 on some platforms but inserts nothing.
      qsizetype adds = k == 13 ? 2 : ((k >= 32 && k != 127) || k < 0) ? e->text().size() : 0;
      if (e->key() == Qt::Key_Delete) adds = 0;
      if (adds > 0 && adds > room()) return;
    }
    QPlainTextEdit::keyPressEvent(e);
  }
  void focusInEvent(QFocusEvent* e) override {
    QPlainTextEdit::focusInEvent(e);
    click_.focusIn(*e);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (click_.keep(*e, textCursor().hasSelection())) return e->accept();
    QPlainTextEdit::mousePressEvent(e);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    switch (click_.move(*e)) {
      case FocusingClick::Move::Hold: return e->accept();
      case FocusingClick::Move::Drag: {
        QMouseEvent press = click_.press(*e, *viewport());
        QPlainTextEdit::mousePressEvent(&press);
        break;
      }
      case FocusingClick::Move::Free: break;
    }
    QPlainTextEdit::mouseMoveEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    click_.release();
    QPlainTextEdit::mouseReleaseEvent(e);
  }
  void insertFromMimeData(const QMimeData* source) override {
    if (maxLength <= 0 || !source->hasText()) return QPlainTextEdit::insertFromMimeData(source);
    QString text = source->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\r'), QChar('\n'));
    qsizetype left = room(), take = 0;
    for (; take < text.size(); ++take) {
      qsizetype cost = text.at(take) == QChar('\n') ? 2 : 1;
      if (cost > left) break;
      left -= cost;
    }
    textCursor().insertText(text.left(take));
  }

 private:
  FocusingClick click_;
};

}  // namespace

Label::Label(const Init& init) : StyledControl(init), label_(new QLabel(init.parent)) {
  label_->setTextFormat(Qt::PlainText);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setWidget(label_);
  exposeStyled();
  exposeProperty("Caption", [this] { return Variant(caption()); },
                 [this](const Variant& v) { setCaption(CStr(v)); });
  exposeProperty("Alignment", [this] { return Variant(alignment_); }, [this](const Variant& v) {
    std::int16_t a = CInt(v);
    label_->setAlignment((alignmentOf(a) & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
    alignment_ = a;
  });
  exposeProperty("WordWrap", [this] { return Variant(label_->wordWrap()); }, [this](const Variant& v) {
    label_->setWordWrap(CBool(v));
    fitText();
  });
  exposeProperty("AutoSize", [this] { return Variant(autoSize()); },
                 [this](const Variant& v) { setAutoSize(CBool(v)); });
  exposeProperty("BorderStyle", [this] { return Variant(border_); }, [this](const Variant& v) {
    std::int16_t b = CInt(v);
    if (b != 0 && b != 1) raise(err::kInvalidPropertyValue);
    border_ = b;
    label_->setFrameStyle(b ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
  });
}

void Label::setAutoSize(bool on) {
  autoSize_ = on;
  fitText();
}

void Label::fontChanged() { fitText(); }

void Label::fitText() {
  if (!autoSize_ || !widget()) return;
  QFontMetrics fm(label_->font());
  const QString text = label_->text();
  QSize s;
  if (label_->wordWrap()) {
    int w = std::max(1, label_->width());
    s = QSize(label_->width(), fm.boundingRect(QRect(0, 0, w, 1 << 20), Qt::TextWordWrap, text).height());
  } else {
    s = fm.size(0, text);
  }
  s.setHeight(std::max(s.height(), fm.height()));
  // The size in twips only changes when the pixels do, so that a label set
  // by the table reads back its own figures.
  double w = pixelsFromTwips(width()) == s.width() ? width() : twipsFromPixels(s.width());
  double h = pixelsFromTwips(height()) == s.height() ? height() : twipsFromPixels(s.height());
  move(left(), top(), w, h);
}

std::string Label::caption() const { return caption_; }

// A label shows "&x" as x (Windows underlined it) and "&&" as "&".
void Label::setCaption(const std::string& s) {
  caption_ = s;
  std::string shown;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '&' && i + 1 < s.size()) ++i;
    shown += s[i];
  }
  label_->setText(toQ(shown));
  fitText();
}

TextBox::TextBox(const Init& init, bool multi) : StyledControl(init), parent_(init.parent) {
  setMultiLine(multi);
  exposeStyled();
  exposeProperty("Text", [this] { return Variant(text()); }, [this](const Variant& v) { setText(CStr(v)); });
  exposeProperty("MaxLength", [this] { return Variant(maxLength()); },
                 [this](const Variant& v) { setMaxLength(CLng(v)); });
  exposeProperty("Alignment", [this] { return Variant(alignment_); },
                 [this](const Variant& v) { setAlignment(CInt(v)); });
  exposeProperty("MultiLine", [this] { return Variant(multiLine()); },
                 [this](const Variant& v) { setMultiLine(CBool(v)); });
  exposeProperty("ScrollBars", [this] { return Variant(scrollBars_); },
                 [this](const Variant& v) { setScrollBars(CInt(v)); });
  exposeProperty("SelStart", [this] { return Variant(selStart()); },
                 [this](const Variant& v) { setSelStart(CLng(v)); });
  exposeProperty("SelLength", [this] { return Variant(selLength()); },
                 [this](const Variant& v) { setSelLength(CLng(v)); });
  exposeProperty("BorderStyle", [this] { return Variant(borderStyle()); },
                 [this](const Variant& v) { setBorderStyle(CInt(v)); });
  exposeProperty("Locked", [this] { return Variant(locked()); }, [this](const Variant& v) { setLocked(CBool(v)); });
}

// The table gives MultiLine after the box exists: the inner editor is
// replaced, keeping what was set on it.
void TextBox::setMultiLine(bool on) {
  if (on == (multi_ != nullptr) && (line_ || multi_)) return;
  QWidget* old = widget();
  QWidget* parent = old ? old->parentWidget() : parent_;
  std::string keep = old ? text() : std::string();
  QWidget* w;
  if (on) {
    auto* m = new MultiLineEdit(parent);
    m->setTabChangesFocus(true);
    m->maxLength = maxLength_;
    multi_ = m;
    line_ = nullptr;
    QObject::connect(m, &QPlainTextEdit::textChanged, m, [this] { raiseEvent(Event::Change); });
    w = m;
  } else {
    line_ = new SingleLineEdit(parent);
    multi_ = nullptr;
    line_->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
    QObject::connect(line_, &QLineEdit::textChanged, line_, [this] { raiseEvent(Event::Change); });
    w = line_;
  }
  if (old) {
    w->setGeometry(old->geometry());
    w->setToolTip(old->toolTip());
    w->setPalette(old->palette());
    w->setFont(old->font());
    w->setAutoFillBackground(old->autoFillBackground());
    w->setEnabled(enabled());
    w->setVisible(visible());
    w->setFocusPolicy(old->focusPolicy());
    w->stackUnder(old);
    delete old;
  }
  setWidget(w);
  if (!keep.empty()) setText(keep);
  setAlignment(alignment_);
  setScrollBars(scrollBars_);
  setBorderStyle(border_);
  setLocked(locked_);
}

void TextBox::setBorderStyle(std::int16_t b) {
  if (b != 0 && b != 1) raise(err::kInvalidPropertyValue);
  border_ = b;
  if (line_) line_->setFrame(b == 1);
  if (multi_) multi_->setFrameShape(b ? QFrame::StyledPanel : QFrame::NoFrame);
}

void TextBox::setLocked(bool on) {
  locked_ = on;
  if (line_) line_->setReadOnly(on);
  if (multi_) multi_->setReadOnly(on);
}

void TextBox::setAlignment(std::int16_t a) {
  Qt::Alignment q = alignmentOf(a);
  alignment_ = a;
  if (line_) line_->setAlignment(q);
  if (multi_) {
    QTextOption o = multi_->document()->defaultTextOption();
    o.setAlignment(q & Qt::AlignHorizontal_Mask);
    multi_->document()->setDefaultTextOption(o);
  }
}

void TextBox::setScrollBars(std::int16_t s) {
  if (s < 0 || s > 3) raise(err::kInvalidPropertyValue);
  scrollBars_ = s;
  if (!multi_) return;
  multi_->setHorizontalScrollBarPolicy((s & 1) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  multi_->setVerticalScrollBarPolicy((s & 2) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  multi_->setLineWrapMode((s & 1) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
}

std::string TextBox::text() const {
  if (line_) return fromQ(line_->text());
  if (!multi_) return {};
  QString t = multi_->toPlainText();
  t.replace(QChar('\n'), QStringLiteral("\r\n"));
  return fromQ(t);
}

void TextBox::setText(const std::string& s) {
  if (line_) {
    line_->setText(toQ(s));
    return;
  }
  QString t = toQ(s);
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QChar('\r'), QChar('\n'));
  if (t == multi_->toPlainText()) return;
  multi_->setPlainText(t);
}

std::int32_t TextBox::selStart() const {
  if (line_) return line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
  if (!multi_) return 0;
  return static_cast<std::int32_t>(systemPosition(multi_->toPlainText(), multi_->textCursor().selectionStart()));
}

std::int32_t TextBox::selLength() const {
  if (line_) return line_->selectionLength();
  if (!multi_) return 0;
  const QString t = multi_->toPlainText();
  const QTextCursor c = multi_->textCursor();
  return static_cast<std::int32_t>(systemPosition(t, c.selectionEnd()) - systemPosition(t, c.selectionStart()));
}

void TextBox::setSelStart(std::int32_t n) {
  if (n < 0) raise(err::kInvalidPropertyValue);
  if (line_) return line_->setCursorPosition(std::min<int>(n, static_cast<int>(line_->text().size())));
  if (!multi_) return;
  QTextCursor c = multi_->textCursor();
  c.setPosition(static_cast<int>(boxPosition(multi_->toPlainText(), n)));
  multi_->setTextCursor(c);
}

void TextBox::setSelLength(std::int32_t n) {
  if (n < 0) raise(err::kInvalidPropertyValue);
  const std::int32_t start = selStart();
  if (line_) {
    const int length = std::min<int>(n, static_cast<int>(line_->text().size()) - start);
    if (length > 0) line_->setSelection(start, length);
    else line_->setCursorPosition(start);
    return;
  }
  if (!multi_) return;
  const QString t = multi_->toPlainText();
  QTextCursor c = multi_->textCursor();
  c.setPosition(static_cast<int>(boxPosition(t, start)));
  c.setPosition(static_cast<int>(boxPosition(t, static_cast<qsizetype>(start) + n)), QTextCursor::KeepAnchor);
  multi_->setTextCursor(c);
}

void TextBox::setMaxLength(std::int32_t n) {
  if (n < 0) raise(err::kInvalidPropertyValue);
  maxLength_ = n;
  if (line_) line_->setMaxLength(n > 0 ? n : 32767);
  if (multi_) static_cast<MultiLineEdit*>(multi_)->maxLength = n;
}

}  // namespace plat::forms
