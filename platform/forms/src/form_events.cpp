// The form's events: window close and resize, control events to the form's
// handlers, key preview, focus changes.
#include <QCloseEvent>
#include <QFile>
#include <QPixmap>

#include "form_impl.h"
#include "form_window.h"
#include "forms/controls.h"
#include "forms/keys.h"
#include "forms/looks.h"
#include "platform/box.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/text.h"

namespace plat::forms {

bool FormWindowEvents::eventFilter(QObject* o, QEvent* e) {
  Form::Impl& d = *form_.d_;
  if (!d.loaded || d.unloading) return false;
  if (e->type() == QEvent::Close && o == d.frame) {
    // The close box unloads the form, unless its Unload cancels.
    if (form_.unloadAs(unload_mode::kFormControlMenu)) {
      e->accept();
      return false;
    }
    e->ignore();
    return true;
  }
  if (e->type() == QEvent::Move && o == d.frame && !d.moveable && d.shownOnce) {
    const QPoint placed(pixelsFromTwips(d.left), pixelsFromTwips(d.top));
    const QPoint now = d.frame->pos();
    if (now == placed) {
      d.refusedMove = QPoint(INT_MIN, INT_MIN);
    } else if (now != d.refusedMove) {
      d.refusedMove = now;
      d.frame->move(placed);
    }
    return false;
  }
  if (e->type() == QEvent::Resize && o == d.window) {
    form_.layoutClient();
    return false;
  }
  if (e->type() == QEvent::Resize && o == d.client && d.window->isVisible())
    plat::trapped(applicationTitle(), [&] { form_.resizeEvent(); });
  return false;
}

void FormWindowEvents::dispatchEvent(Form& f, const Control& c, Event e) {
  auto it = f.d_->handlers.find({UCase(c.name()), e});
  if (it == f.d_->handlers.end()) return;
  Handler h = it->second;
  std::int32_t index = c.index();
  plat::trapped(applicationTitle(), [&] { h(index); });
}

void FormWindowEvents::dispatchKey(Form& f, const Control& c, std::int16_t& keyAscii) {
  auto it = f.d_->keyHandlers.find(UCase(c.name()));
  if (it == f.d_->keyHandlers.end()) return;
  KeyHandler h = it->second;
  std::int32_t index = c.index();
  plat::trapped(applicationTitle(), [&] { h(index, keyAscii); });
}

namespace {

// Enter presses the focused button, else the default button; Escape the
// cancel button. Buttons are neither unless a form sets Default or Cancel.
bool pressButton(Form& f, Control* focused, std::int16_t key) {
  if (key == 13) {
    if (auto* b = dynamic_cast<CommandButton*>(focused)) {
      b->click();
      return true;
    }
    if (auto* t = dynamic_cast<TextBox*>(focused); t && t->multiLine()) return false;
  }
  for (auto& c : f.controls()) {
    auto* b = dynamic_cast<CommandButton*>(c.get());
    if (!b || !b->widget() || !b->widget()->isVisible() || !b->widget()->isEnabled()) continue;
    if ((key == 13 && b->isDefault()) || (key == 27 && b->isCancel())) {
      b->click();
      return true;
    }
  }
  return false;
}

}  // namespace

std::int16_t FormWindowEvents::typedKey(Form& f, Control* focused, std::int16_t key) {
  if (f.d_->keyPreview || !focused)
    plat::trapped(applicationTitle(), [&] { f.keyPressEvent(key); });
  if (key != 0 && focused) dispatchKey(f, *focused, key);
  return key;
}

bool FormWindowEvents::keyPress(Form& f, QWidget* receiver, QKeyEvent* e) {
  std::int16_t key = keyAsciiOf(*e);
  // Tab moves the focus and never reaches KeyPress; keys that type nothing
  // or fall outside the code page pass untouched.
  if (key <= 0 || key == 9) return false;
  const std::int16_t typed = key;
  Control* focused = detail::controlOf(receiver);
  key = typedKey(f, focused, key);
  if (key == 0) return true;
  if ((key == 13 || key == 27) && f.d_->loaded && pressButton(f, focused, key)) return true;
  if (key != typed) {
    detail::replayKey(receiver, key, *e);
    return true;
  }
  return false;
}

// What an input method commits (a dead key's letter, a composed one) was
// typed: each character meets KeyPress as its key would, and the box gets
// what KeyPress leaves. Characters outside the code page pass untouched.
bool FormWindowEvents::inputMethod(Form& f, QWidget* receiver, QInputMethodEvent* e) {
  const QString commit = e->commitString();
  if (commit.isEmpty()) return false;
  Control* focused = detail::controlOf(receiver);
  QString kept;
  for (char32_t cp : commit.toUcs4()) {
    const int b = unicodeToCp1252(cp);
    if (b <= 0 || b == 9) {
      kept += QString::fromUcs4(&cp, 1);
      continue;
    }
    const std::int16_t key = typedKey(f, focused, static_cast<std::int16_t>(b));
    if (key != 0) kept += QChar(static_cast<char16_t>(cp1252ToUnicode(static_cast<unsigned char>(key))));
  }
  if (kept == commit) return false;
  detail::replayInputMethod(receiver, kept, *e);
  return true;
}

void FormWindowEvents::focusMoved(Form& f, Control* now) {
  Form::Impl& d = *f.d_;
  if (!d.loaded || d.unloading || now == d.focused) return;
  Control* old = d.focused;
  d.focused = now;
  // The field left finishes its LostFocus (boxes included) before anything
  // else runs: the clicked button's Click comes after.
  if (old) {
    plat::trapped(applicationTitle(), [&] { old->lostFocusEvent(); });
    dispatchEvent(f, *old, Event::LostFocus);
  }
  if (now && d.focused == now) {
    plat::trapped(applicationTitle(), [&] { now->gotFocusEvent(); });
    if (d.focused == now) dispatchEvent(f, *now, Event::GotFocus);
  }
}

void Form::exposeFormMembers() {
  exposeProperty("Name", [this] { return Variant(name()); }, nullptr);
  exposeProperty("Caption", [this] { return Variant(caption()); },
                 [this](const Variant& v) { setCaption(CStr(v)); });
  exposeProperty("Tag", [this] { return Variant(d_->tag); }, [this](const Variant& v) { d_->tag = CStr(v); });
  exposeProperty("MDIChild", [this] { return Variant(isMDIChild()); }, nullptr);
  exposeProperty("KeyPreview", [this] { return Variant(keyPreview()); },
                 [this](const Variant& v) { setKeyPreview(CBool(v)); });
  exposeProperty("BorderStyle", [this] { return Variant(borderStyle()); },
                 [this](const Variant& v) { setBorderStyle(CInt(v)); });
  exposeProperty("MinButton", [this] { return Variant(minButton()); },
                 [this](const Variant& v) { setMinButton(CBool(v)); });
  exposeProperty("MaxButton", [this] { return Variant(maxButton()); },
                 [this](const Variant& v) { setMaxButton(CBool(v)); });
  exposeProperty("ControlBox", [this] { return Variant(controlBox()); },
                 [this](const Variant& v) { setControlBox(CBool(v)); });
  exposeProperty("ShowInTaskbar", [this] { return Variant(showInTaskbar()); },
                 [this](const Variant& v) { setShowInTaskbar(CBool(v)); });
  exposeProperty("Moveable", [this] { return Variant(moveable()); },
                 [this](const Variant& v) { setMoveable(CBool(v)); });
  exposeProperty("Icon", [this] { return Variant(d_->iconPath); }, [this](const Variant& v) {
    std::string path = CStr(v);
    QIcon icon;
    if (!path.empty()) icon = QIcon(detail::readPicture(path));
    setIcon(icon);
    d_->iconPath = path;
  });
  exposeProperty("Width", [this] { return Variant(width()); },
                 [this](const Variant& v) { resize(CDbl(v), height()); });
  exposeProperty("Height", [this] { return Variant(height()); },
                 [this](const Variant& v) { resize(width(), CDbl(v)); });
  exposeProperty("Left", [this] { return Variant(left()); },
                 [this](const Variant& v) { moveTo(CDbl(v), top()); });
  exposeProperty("Top", [this] { return Variant(top()); },
                 [this](const Variant& v) { moveTo(left(), CDbl(v)); });
  exposeProperty("Visible", [this] { return Variant(d_->frame && d_->frame->isVisible()); },
                 [this](const Variant& v) { CBool(v) ? show() : hide(); });
  expose("Show", [this](std::vector<Variant>& a) {
    if (!a.empty() && CLng(a[0]) == 1) showModal(a.size() > 1 ? a[1].as<Form>().get() : nullptr);
    else show();
    return Variant();
  });
  expose("Hide", [this](std::vector<Variant>&) {
    hide();
    return Variant();
  });
  expose("SetFocus", [this](std::vector<Variant>&) {
    if (!d_->frame || !d_->frame->isVisible()) raise(plat::err::kInvalidCall);
    d_->frame->activateWindow();
    return Variant();
  });
}

}  // namespace plat::forms
