#pragma once
// Failures are one exception type carrying a number and a description, as the
// system shows and stores them. A procedure traps its own failures with
// Trap (step by step) or trapped() (the whole operation).
#include <exception>
#include <functional>
#include <string>

namespace plat {

namespace err {
constexpr long kInvalidCall = 5;        // invalid procedure call or argument
constexpr long kOverflow = 6;
constexpr long kOutOfMemory = 7;
constexpr long kSubscript = 9;          // missing position
constexpr long kDivisionByZero = 11;
constexpr long kTypeMismatch = 13;
constexpr long kFileNotFound = 53;
constexpr long kFileAlreadyOpen = 55;
constexpr long kFileExists = 58;
constexpr long kBadFileName = 52;
constexpr long kDiskFull = 61;
constexpr long kPermissionDenied = 70;
constexpr long kPathFileAccess = 75;
constexpr long kPathNotFound = 76;
constexpr long kObjectNotSet = 91;
constexpr long kInvalidNull = 94;
constexpr long kCannotCreateObject = 429;
constexpr long kNoSuchMember = 438;
constexpr long kDuplicateKey = 457;
constexpr long kDuplicateDbKey = 3022;
}  // namespace err

class Error : public std::exception {
 public:
  Error(long number, std::string description);
  explicit Error(long number);
  long number() const noexcept { return number_; }
  // Windows-1252 text.
  const std::string& description() const noexcept { return description_; }
  const char* what() const noexcept override { return description_.c_str(); }

 private:
  long number_;
  std::string description_;
};

// The standard description of an error number (Spanish, as the users' system
// showed it); a generic text for numbers without one. The causes the user can
// remedy (a full disk, a permission denied) are in the user's language
// (plat::boxLanguage).
std::string errorDescription(long number);
// The description of a system error number (errno) where it names a cause
// the user can remedy; the C library's text otherwise.
std::string systemCause(int errnum);

[[noreturn]] void raise(long number);
[[noreturn]] void raise(long number, std::string description);

// Inside a catch block: the caught exception as an Error (foreign exceptions
// get a number of their own: bad_alloc 7, anything else 5 with its text).
Error currentError();

// Shows a trapped failure: information icon, OK button, the description as
// text, the procedure's title.
void showError(const std::string& title, const Error& e);

// Runs the steps of one procedure. A failing step shows its box under the
// procedure's title, marks the procedure failed and lets it go on.
class Trap {
 public:
  explicit Trap(std::string title, bool silent = false)
      : title_(std::move(title)), silent_(silent) {}

  // Runs f whatever happened before; true when it did not fail.
  template <class F>
  bool step(F&& f) {
    try {
      f();
      return true;
    } catch (...) {
      fail(currentError());
      return false;
    }
  }
  // Runs f only while nothing has failed (later steps are skipped).
  template <class F>
  bool then(F&& f) {
    if (failed_) return false;
    return step(std::forward<F>(f));
  }

  void fail(const Error& e);
  bool failed() const { return failed_; }
  bool ok() const { return !failed_; }
  const Error* lastError() const { return hasLast_ ? &last_ : nullptr; }
  const std::string& title() const { return title_; }

 private:
  std::string title_;
  bool silent_;
  bool failed_ = false;
  bool hasLast_ = false;
  Error last_{0, {}};
};

// Traps a whole operation: on failure shows the box and answers false.
template <class F>
bool trapped(const std::string& title, F&& f) {
  Trap t(title);
  return t.step(std::forward<F>(f));
}

// Traps a whole operation without a box (clean-up and network procedures).
template <class F>
bool silently(F&& f) {
  Trap t({}, true);
  return t.step(std::forward<F>(f));
}

}  // namespace plat
