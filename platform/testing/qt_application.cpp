// Built into every test program that reaches the Qt edge: one QApplication
// for the whole run, made before the first test, so window tests need no
// set-up of their own; the answers to Qt's own windows given from the moment
// they are shown; and a watchdog that closes a window left open too long, so
// a test that waits for ever fails with the window's name instead.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <utility>
#include <vector>

#include "platform/error.h"
#include "platform/qt.h"
#include "platform/qt_testing.h"
#include "platform/text.h"

namespace plat::testing {
namespace {

struct Answer {
  std::string expected;
  std::function<bool(QWidget*)> matches;
  std::function<void(QWidget&)> answer;
};

std::vector<Answer>& pending() {
  static std::vector<Answer> answers;
  return answers;
}

std::string describe(QWidget* w) {
  std::string d = w->metaObject()->className();
  if (!w->objectName().isEmpty()) d += " '" + w->objectName().toStdString() + "'";
  if (!w->windowTitle().isEmpty()) d += " titled \"" + w->windowTitle().toStdString() + "\"";
  return d;
}

void runAnswer(const Answer& a, QWidget& w) {
  try {
    a.answer(w);
  } catch (const plat::Error& e) {
    ADD_FAILURE() << "the answer to " << a.expected << " failed: " << plat::toUtf8(e.description());
  } catch (const std::exception& e) {
    ADD_FAILURE() << "the answer to " << a.expected << " failed: " << e.what();
  }
}

// Hands a shown window to the first answer waiting for its kind. The answer
// runs queued, inside the loop the window runs once shown.
class ShowFilter : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Show || !o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    if (!w->isWindow()) return false;
    auto& answers = pending();
    for (auto it = answers.begin(); it != answers.end(); ++it) {
      if (!it->matches(w)) continue;
      Answer a = std::move(*it);
      answers.erase(it);
      QPointer<QWidget> target(w);
      QMetaObject::invokeMethod(
          w, [a = std::move(a), target] { if (target) runAnswer(a, *target); }, Qt::QueuedConnection);
      break;
    }
    return false;
  }
};

// Seconds a modal window or popup may stay open before the watchdog closes it
// (ORVANE_TEST_WINDOW_LIMIT, else 120). Answers come within milliseconds;
// this bounds only a test whose answer never came.
int windowLimitSeconds() {
  static const int limit = [] {
    const char* v = std::getenv("ORVANE_TEST_WINDOW_LIMIT");
    int n = 0;
    if (v && std::from_chars(v, v + std::strlen(v), n).ec == std::errc() && n > 0) return n;
    return 120;
  }();
  return limit;
}

class Watchdog : public QObject {
 public:
  Watchdog() {
    timer_.setInterval(500);
    connect(&timer_, &QTimer::timeout, this, [this] { check(); });
    timer_.start();
  }

 private:
  void check() {
    QWidget* w = QApplication::activePopupWidget();
    if (!w) w = QApplication::activeModalWidget();
    if (w != watched_) {
      watched_ = w;
      since_.restart();
      return;
    }
    if (!w || since_.elapsed() < windowLimitSeconds() * 1000LL) return;
    ADD_FAILURE() << "the window " << describe(w) << " was still open after " << windowLimitSeconds()
                  << " s with nothing answering it: closed so the run can go on";
    since_.restart();
    if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    else w->close();
  }

  QTimer timer_;
  QPointer<QWidget> watched_;
  QElapsedTimer since_;
};

class QtApplication : public ::testing::Environment {
 public:
  void SetUp() override {
    if (QApplication::instance()) return;
    static int argc = 1;
    static char name[] = "orvane-test";
    static char* argv[] = {name, nullptr};
    app_ = new QApplication(argc, argv);
    app_->installEventFilter(&filter_);
    watchdog_ = new Watchdog;
  }
  void TearDown() override {
    delete watchdog_;
    watchdog_ = nullptr;
    delete app_;
    app_ = nullptr;
  }

 private:
  QApplication* app_ = nullptr;
  ShowFilter filter_;
  Watchdog* watchdog_ = nullptr;
};

// An answer no window took means the window the test expected never came.
class UnusedAnswers : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override {
    for (const auto& a : pending()) ADD_FAILURE() << "no " << a.expected << " was shown to take its answer";
    pending().clear();
  }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtApplication);
const bool kListening = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new UnusedAnswers);
  return true;
}();

}  // namespace

namespace detail {
void whenShown(std::string expected, std::function<bool(QWidget*)> matches,
               std::function<void(QWidget&)> answer) {
  pending().push_back({std::move(expected), std::move(matches), std::move(answer)});
}
}  // namespace detail

}  // namespace plat::testing
