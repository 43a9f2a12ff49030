#pragma once
// The layer's inside view of a form: its window events (close box, resize)
// and the steps the application hooks run on it.
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QObject>

#include "forms/form.h"

namespace plat::forms {

class FormWindowEvents : public QObject {
 public:
  explicit FormWindowEvents(Form& f) : form_(f) {}
  bool eventFilter(QObject* o, QEvent* e) override;

  static void dispatchEvent(Form& f, const Control& c, Event e);
  static void dispatchKey(Form& f, const Control& c, std::int16_t& keyAscii);
  static bool keyPress(Form& f, QWidget* receiver, QKeyEvent* e);
  static bool inputMethod(Form& f, QWidget* receiver, QInputMethodEvent* e);
  static void focusMoved(Form& f, Control* now);

 private:
  // The preview's and the control's KeyPress for one typed character; the
  // code they leave (0: cancelled).
  static std::int16_t typedKey(Form& f, Control* focused, std::int16_t key);
  Form& form_;
};

}  // namespace plat::forms
