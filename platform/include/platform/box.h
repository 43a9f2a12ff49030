#pragma once
// The box service: every message box of the system goes through it. The
// programs show real Qt boxes; tests and headless runs record each box and
// answer from a script.
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace plat {

enum class BoxIcon { None, Information, Warning, Critical, Question };
enum class BoxButtons { OK = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
// Values as Windows' MsgBox answered them.
enum class BoxAnswer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// Style bits of Windows' MsgBox.
namespace style {
constexpr int kOKOnly = 0, kOKCancel = 1, kAbortRetryIgnore = 2, kYesNoCancel = 3, kYesNo = 4, kRetryCancel = 5;
constexpr int kCritical = 16, kQuestion = 32, kExclamation = 48, kInformation = 64;
constexpr int kDefaultButton2 = 256, kDefaultButton3 = 512;
}  // namespace style

struct Box {
  std::optional<std::string> title;  // absent: the program's own title
  std::string text;                  // Windows-1252, line breaks kept
  BoxIcon icon = BoxIcon::None;
  BoxButtons buttons = BoxButtons::OK;
  std::optional<int> style;          // the raw style value where one was given
  int defaultButton = 1;             // 1-based
  // Filled when shown.
  BoxAnswer answer = BoxAnswer::OK;
  bool scripted = false;  // the answer came from a script
};

// Shows a box and answers the button pressed.
BoxAnswer showBox(Box box);
// Windows' MsgBox form: text, style bits, optional title.
BoxAnswer MsgBox(const std::string& text, int styleBits = style::kOKOnly,
                 std::optional<std::string> title = std::nullopt);
// The box of a style value: buttons, icon and default button decoded.
Box boxFromStyle(const std::string& text, int styleBits, std::optional<std::string> title);
// The answer a user who does nothing risky gives: Cancel, No or OK (never Retry).
BoxAnswer safeAnswer(BoxButtons buttons);

const char* answerName(BoxAnswer a);
std::optional<BoxAnswer> answerFromName(const std::string& name);
const char* iconName(BoxIcon i);
const char* buttonsName(BoxButtons b);

void setApplicationTitle(const std::string& title);
std::string applicationTitle();

// The language the boxes' buttons speak, the program's chosen one: "E"
// Basque, anything else Spanish ("C").
void setBoxLanguage(const std::string& language);
std::string boxLanguage();
// A button's text as a Windows of that language gives it, "&" before its
// access key.
std::string boxButtonText(BoxAnswer button, const std::string& language);

class BoxProvider {
 public:
  virtual ~BoxProvider() = default;
  virtual BoxAnswer show(Box& box) = 0;
};

// Records every box and answers from its script; unscripted boxes get the safe
// answer. When the environment names ORVANE_BOX_SCRIPT (a file of answer
// names, one per line) and ORVANE_BOX_LOG (a file each box is appended to, one
// line per box: title, text, icon, buttons, answer, scripted|unscripted,
// separated by tabs, UTF-8, line breaks in the text as \n), a child process
// follows them too.
class BoxRecorder : public BoxProvider {
 public:
  BoxAnswer show(Box& box) override;
  void answer(BoxAnswer a);
  void answers(std::initializer_list<BoxAnswer> list);
  std::vector<Box> boxes() const;
  size_t count() const;
  // The last box shown; throws when none was.
  Box last() const;
  // Forgets the boxes and any unused answers.
  void clear();
  // Reads the script and log files named by the environment.
  void loadEnvironment();

 private:
  mutable std::mutex mutex_;
  std::vector<Box> boxes_;
  std::deque<BoxAnswer> script_;
  std::string logFile_;
};

// The process's recorder. It is the provider until another is set.
BoxRecorder& boxRecorder();
void setBoxProvider(std::shared_ptr<BoxProvider> provider);
void useBoxRecorder();
// True when the environment asks for recorded boxes (script or log given).
bool boxesRecordedByEnvironment();

}  // namespace plat
