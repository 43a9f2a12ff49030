#pragma once
// The window checks of windows_test.cpp, for every window library: a test
// file of its own instantiates WindowChecks and CaptionsUncovered over its
// windows (INSTANTIATE_TEST_SUITE_P(<Library>, WindowChecks, ValuesIn(...))),
// each window made and loaded in the language given.
#if defined(ORVANE_HAVE_TEMBREL) && defined(ORVANE_HAVE_MARLOX) && defined(ORVANE_HAVE_TORMUND) && \
    defined(ORVANE_HAVE_ORVANE_SHELL)

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>
#include <functional>

#include "data_files.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "forms/forms.h"
#include "objects/clsgestorObjetos.h"
#include "platform/qt.h"
#include "platform/testing.h"
#include "screen_rules.h"
#include "screens/clsDefinicionPantalla.h"
#include "shell/VarGlobal.h"
#include "shell/controles.h"

namespace datatest {

struct Window {
  const char* screen;
  // Makes the window and runs its load in the language given.
  std::function<std::shared_ptr<plat::forms::Form>(const std::string& idioma)> open;
  // Closes it as its user does, for a window that refuses a plain unload;
  // empty: unloads it.
  std::function<void(plat::forms::Form&)> close{};
};

inline void closeWindow(const Window& w, plat::forms::Form& f) {
  if (w.close) w.close(f);
  else f.unload();
}

// The toolkit's type for each TIPOCONTROL.
inline std::string kindOf(const std::string& tipo) {
  static const std::map<std::string, std::string> kinds = {
      {"LABEL", "Label"},           {"BOTON", "CommandButton"}, {"FRAME", "Frame"},
      {"OPTION", "OptionButton"},   {"CHECK", "CheckBox"},      {"MENU", "Menu"},
      {"TEXTBOX", "TextBox"},       {"CUSTOM_TEXTBOX", "ctlTextBox"}, {"CUSTOM_SINO", "chkSiNo"},
      {"COMBO", "ComboBox"}};
  auto it = kinds.find(tipo);
  return it == kinds.end() ? "?" : it->second;
}

inline std::string captionOf(const plat::ObjectRef& c) {
  try {
    std::vector<plat::Variant> a;
    return plat::CStr(plat::CallByName(c, "Caption", plat::CallType::Get, a));
  } catch (const plat::Error&) {
    return "";  // a control without a caption
  }
}

// A caption as a button, frame or tick box shows it: "&x" underlines x,
// "&&" is "&".
inline QString withoutMnemonic(const QString& s) {
  QString out;
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s.at(i) == QLatin1Char('&') && i + 1 < s.size()) ++i;
    out += s.at(i);
  }
  return out;
}

// Where a control paints its caption, in its own pixels, and why the
// caption is cut there (empty when it shows whole). Labels, buttons,
// frames, tick boxes and options; any other widget paints none.
struct CaptionPlace {
  QRect text;
  std::string cut;
};

inline CaptionPlace placeCaption(const QWidget* w) {
  CaptionPlace p;
  if (!w) return p;  // a menu entry
  const QFontMetrics fm(w->font());
  auto fits = [&](const QSize& need, const QRect& room, const char* what) {
    if (need.width() > room.width())
      p.cut = std::string(what) + " wider than its room (" + std::to_string(need.width()) + " > " +
              std::to_string(room.width()) + " px)";
    else if (need.height() > room.height())
      p.cut = std::string(what) + " taller than its room (" + std::to_string(need.height()) + " > " +
              std::to_string(room.height()) + " px)";
  };
  if (const auto* l = qobject_cast<const QLabel*>(w)) {
    if (l->text().isEmpty()) return p;
    // The room QLabel draws its text in: inside the border, the margin and,
    // on a bordered label, half an "x" on the aligned sides.
    QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const Qt::Alignment align = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
    int indent = l->indent();
    if (indent < 0 && l->frameWidth() > 0) indent = fm.horizontalAdvance(QLatin1Char('x')) / 2;
    if (indent > 0) {
      if (align & Qt::AlignLeft) room.setLeft(room.left() + indent);
      if (align & Qt::AlignRight) room.setRight(room.right() - indent);
      if (align & Qt::AlignTop) room.setTop(room.top() + indent);
      if (align & Qt::AlignBottom) room.setBottom(room.bottom() - indent);
    }
    // A wrapping label breaks between words only: a word wider than the
    // label is cut, and so are the lines below its height.
    const int flags = static_cast<int>(align) | (l->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect need = fm.boundingRect(QRect(room.left(), room.top(), room.width(), 1 << 20), flags, l->text());
    p.text = QStyle::alignedRect(l->layoutDirection(), align, need.size(), room);
    fits(need.size(), room, l->wordWrap() ? "wrapped text" : "text");
  } else if (const auto* b = qobject_cast<const QPushButton*>(w)) {
    const QString shown = withoutMnemonic(b->text());
    if (shown.isEmpty()) return p;
    QStyleOptionButton o;
    o.initFrom(b);
    o.text = b->text();
    if (b->isDefault()) o.features |= QStyleOptionButton::DefaultButton;
    if (b->autoDefault()) o.features |= QStyleOptionButton::AutoDefaultButton;
    const QRect room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b);
    QSize need(fm.horizontalAdvance(shown), fm.height());
    if (!b->icon().isNull()) need.rwidth() += b->iconSize().width() + 4;
    p.text = QStyle::alignedRect(b->layoutDirection(), Qt::AlignCenter, need, room);
    fits(need, room, "button caption");
  } else if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
    if (g->title().isEmpty()) return p;
    QStyleOptionGroupBox o;
    o.initFrom(g);
    o.text = g->title();
    o.lineWidth = 1;
    o.midLineWidth = 0;
    o.textAlignment = g->alignment();
    o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g->isFlat()) o.features |= QStyleOptionFrame::Flat;
    p.text = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
    if (!g->rect().contains(p.text))
      p.cut = "frame caption wider than its frame (" + std::to_string(p.text.right() + 1) + " > " +
              std::to_string(g->width()) + " px)";
  } else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
    const auto* a = static_cast<const QAbstractButton*>(w);
    const QString shown = withoutMnemonic(a->text());
    if (shown.isEmpty()) return p;
    QStyleOptionButton o;
    o.initFrom(a);
    o.text = a->text();
    // What the mark leaves.
    const QRect room = a->style()->subElementRect(
        qobject_cast<const QCheckBox*>(w) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &o, a);
    const QSize need(fm.horizontalAdvance(shown), fm.height());
    p.text = QStyle::alignedRect(a->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter, need, room);
    fits(need, room, "caption beside the mark");
  }
  return p;
}

// The part of a caption's rows its letters cover: the font's line less
// what the letters shown leave empty above and below (a caption without
// descenders may touch what lies under its line).
inline QRect inkOf(const QWidget* w, const QRect& text) {
  QString shown;
  if (const auto* l = qobject_cast<const QLabel*>(w)) shown = l->text();
  else if (const auto* g = qobject_cast<const QGroupBox*>(w)) shown = withoutMnemonic(g->title());
  else if (const auto* a = qobject_cast<const QAbstractButton*>(w)) shown = withoutMnemonic(a->text());
  shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
  const QFontMetrics fm(w->font());
  const QRect tight = fm.tightBoundingRect(shown);  // from the baseline
  return text.adjusted(0, std::max(0, fm.ascent() + tight.top()), 0,
                       -std::max(0, fm.descent() - tight.bottom() - 1));
}

// Why the caption a control shows is cut on screen, empty when it shows
// whole: cut inside the control (placeCaption), or, while it shows, running
// out of the frame holding it or of the form's client area.
inline std::string captionCut(const QWidget* w, const QWidget* client) {
  const CaptionPlace p = placeCaption(w);
  if (!p.cut.empty() || p.text.isEmpty() || !w->isVisibleTo(client)) return p.cut;
  const QRect ink = inkOf(w, p.text);
  for (const QWidget* a = w->parentWidget(); a; a = a->parentWidget()) {
    const QRect there(w->mapTo(a, ink.topLeft()), ink.size());
    if (!a->rect().contains(there))
      return "caption runs out of " + plat::fromQ(a->objectName().isEmpty() ? a->metaObject()->className()
                                                                            : a->objectName());
    if (a == client || a->isWindow()) break;
  }
  return "";
}

// The control beside a showing caption that its letters run under or over,
// and by how much, empty when none: a plain label covers only its letters,
// any other control its whole box.
inline std::string captionCovered(const QWidget* w, const QWidget* client) {
  const CaptionPlace p = placeCaption(w);
  const QWidget* parent = w ? w->parentWidget() : nullptr;
  if (p.text.isEmpty() || !parent || !w->isVisibleTo(client)) return "";
  const QRect ink = inkOf(w, p.text);
  const QRect mine(w->mapToParent(ink.topLeft()), ink.size());
  // A frame's caption also lies under what the frame holds.
  std::vector<std::pair<const QObject*, QRect>> others;
  for (const QObject* o : parent->children()) others.push_back({o, mine});
  if (qobject_cast<const QGroupBox*>(w))
    for (const QObject* o : w->children()) others.push_back({o, ink});
  for (const auto& [o, place] : others) {
    const auto* other = qobject_cast<const QWidget*>(o);
    if (!other || other == w || other->isWindow() || !other->isVisibleTo(client)) continue;
    QRect theirs = other->geometry();
    if (const auto* l = qobject_cast<const QLabel*>(other);
        l && l->frameWidth() == 0 && !l->autoFillBackground() && l->pixmap().isNull()) {
      const QRect t = placeCaption(l).text;
      theirs = t.isEmpty() ? QRect() : QRect(l->mapToParent(inkOf(l, t).topLeft()), inkOf(l, t).size());
    }
    if (const QRect both = place.intersected(theirs); !both.isEmpty())
      return plat::fromQ(other->objectName().isEmpty() ? other->metaObject()->className() : other->objectName()) +
             " by " + std::to_string(both.width()) + " x " + std::to_string(both.height()) + " px";
  }
  return "";
}

class WindowChecks : public plat::testing::Test, public ::testing::WithParamInterface<Window> {
 protected:
  void SetUp() override {
    plat::testing::Test::SetUp();
    RegistrarControlesEntrada();
    bdl = std::make_shared<clsInterfazAlmacDAO36>();
    ASSERT_TRUE(bdl->booConectar(programFile("Orvane_BDL.MDB"), false, true));
    goGestorObjetos = std::make_shared<clsgestorObjetos>();
    ASSERT_TRUE(goGestorObjetos->booCargarGestorObjetos(bdl));
    goGestorPantallas = std::make_shared<clsGestorPantallas>();
    ASSERT_TRUE(goGestorPantallas->booCargarGestorPantallas(bdl));
    boxes().clear();
  }
  void TearDown() override {
    for (auto& f : plat::forms::Forms()) f->unload();
    goGestorPantallas.reset();
    goGestorObjetos.reset();
    bdl->CerrarBD();
    plat::testing::Test::TearDown();
  }
  std::shared_ptr<clsInterfazAlmacDAO36> bdl;
};

// The same windows, each caption showing clear of the controls beside it
// (captionCovered): a library's file instantiates it beside WindowChecks.
class CaptionsUncovered : public WindowChecks {};

inline std::string WindowName(const ::testing::TestParamInfo<Window>& i) { return i.param.screen; }

}  // namespace datatest

#endif
