// Process-wide pieces of the layer: which widget belongs to which control and
// form, the focus tracker and the key filter on the application.
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <unordered_map>

#include "form_impl.h"
#include "form_window.h"
#include "platform/text.h"

namespace plat::forms::detail {
namespace {

std::unordered_map<QWidget*, Control*>& controlWidgets() {
  static std::unordered_map<QWidget*, Control*> m;
  return m;
}

std::unordered_map<QWidget*, Form*>& formWindows() {
  static std::unordered_map<QWidget*, Form*> m;
  return m;
}

class ApplicationHooks : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (replaying_) return false;
    if (e->type() == QEvent::InputMethod) {
      auto* w = qobject_cast<QWidget*>(o);
      Form* f = w && w == QApplication::focusWidget() ? formOf(w) : nullptr;
      return f && FormWindowEvents::inputMethod(*f, w, static_cast<QInputMethodEvent*>(e));
    }
    if (e->type() != QEvent::KeyPress) return false;
    auto* w = qobject_cast<QWidget*>(o);
    // A key event climbs to the parents when ignored; take it once, where it
    // was aimed.
    if (!w || (QApplication::focusWidget() ? w != QApplication::focusWidget() : !w->isWindow()))
      return false;
    Form* f = formOf(w);
    if (!f) return false;
    return FormWindowEvents::keyPress(*f, w, static_cast<QKeyEvent*>(e));
  }
  static bool replaying_;
};

bool ApplicationHooks::replaying_ = false;

}  // namespace

void registerWidget(QWidget* w, Control* c) { controlWidgets()[w] = c; }
void unregisterWidget(QWidget* w) { controlWidgets().erase(w); }
void registerForm(QWidget* window, Form* f) { formWindows()[window] = f; }
void unregisterForm(QWidget* window) { formWindows().erase(window); }

Control* controlOf(QWidget* w) {
  for (; w; w = w->parentWidget()) {
    auto it = controlWidgets().find(w);
    if (it != controlWidgets().end()) return it->second;
    if (formWindows().count(w)) return nullptr;
  }
  return nullptr;
}

Form* formOf(QWidget* w) {
  for (; w; w = w->parentWidget()) {
    auto it = formWindows().find(w);
    if (it != formWindows().end()) return it->second;
  }
  return nullptr;
}

void dispatchEvent(Form& f, const Control& c, Event e) { FormWindowEvents::dispatchEvent(f, c, e); }

void dispatchKey(Form& f, const Control& c, std::int16_t& keyAscii) {
  FormWindowEvents::dispatchKey(f, c, keyAscii);
}



void installApplicationHooks() {
  static bool done = false;
  if (done) return;
  done = true;
  static ApplicationHooks hooks;
  qApp->installEventFilter(&hooks);
  QObject::connect(qApp, &QApplication::focusChanged, &hooks, [](QWidget*, QWidget* now) {
    Form* f = formOf(now);
    if (f) FormWindowEvents::focusMoved(*f, controlOf(now));
  });
}

// A KeyPress handler that changed the code types the new character instead.
void replayKey(QWidget* receiver, std::int16_t keyAscii, const QKeyEvent& original) {
  QString text = QChar(static_cast<char16_t>(cp1252ToUnicode(static_cast<unsigned char>(keyAscii))));
  int key = keyAscii == 13 ? Qt::Key_Return : keyAscii == 8 ? Qt::Key_Backspace : 0;
  QKeyEvent ev(QEvent::KeyPress, key, original.modifiers(), text);
  ApplicationHooks::replaying_ = true;
  QApplication::sendEvent(receiver, &ev);
  ApplicationHooks::replaying_ = false;
}

void replayInputMethod(QWidget* receiver, const QString& commit, const QInputMethodEvent& original) {
  QInputMethodEvent ev(original.preeditString(), original.attributes());
  ev.setCommitString(commit, original.replacementStart(), original.replacementLength());
  ApplicationHooks::replaying_ = true;
  QApplication::sendEvent(receiver, &ev);
  ApplicationHooks::replaying_ = false;
}

}  // namespace plat::forms::detail
