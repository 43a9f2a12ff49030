#pragma once
// Answering Qt's own dialogs, menus and boxes in tests: from the moment they
// are shown, never by timing. Only test programs that reach the Qt edge
// include this header (they get its code with their QApplication).
#include <QWidget>
#include <functional>
#include <string>

namespace plat::testing {

namespace detail {
void whenShown(std::string expected, std::function<bool(QWidget*)> matches,
               std::function<void(QWidget&)> answer);
}

// Runs answer once, on the next shown window of class T, with the first events
// after its show: inside a dialog's own loop; a popped-up menu's answer needs
// the events processed (QTest::qWaitFor on what it does). An answer not taken by the end
// of the test fails it, naming T. A window left open too long is closed by the
// test program's watchdog, failing the test with its name, so a run never hangs.
template <class T>
void whenShown(std::function<void(T&)> answer) {
  detail::whenShown(
      T::staticMetaObject.className(), [](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
      [answer = std::move(answer)](QWidget& w) { answer(*qobject_cast<T*>(&w)); });
}

}  // namespace plat::testing
