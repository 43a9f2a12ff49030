#include "platform/box.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "platform/text.h"

namespace plat {
namespace {

std::mutex gMutex;
std::shared_ptr<BoxProvider> gProvider;
std::string gTitle = "Orvane";
std::string gLanguage = "C";

std::string escapeLine(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (c == '\\') out += "\\\\";
    else out += c;
  }
  return out;
}

}  // namespace

const char* answerName(BoxAnswer a) {
  switch (a) {
    case BoxAnswer::OK: return "OK";
    case BoxAnswer::Cancel: return "Cancel";
    case BoxAnswer::Abort: return "Abort";
    case BoxAnswer::Retry: return "Retry";
    case BoxAnswer::Ignore: return "Ignore";
    case BoxAnswer::Yes: return "Yes";
    case BoxAnswer::No: return "No";
  }
  return "OK";
}

std::optional<BoxAnswer> answerFromName(const std::string& name) {
  for (int i = 1; i <= 7; ++i) {
    auto a = static_cast<BoxAnswer>(i);
    if (equalsNoCase(Trim(name), answerName(a))) return a;
  }
  return std::nullopt;
}

const char* iconName(BoxIcon i) {
  switch (i) {
    case BoxIcon::None: return "none";
    case BoxIcon::Information: return "information";
    case BoxIcon::Warning: return "warning";
    case BoxIcon::Critical: return "critical";
    case BoxIcon::Question: return "question";
  }
  return "none";
}

const char* buttonsName(BoxButtons b) {
  switch (b) {
    case BoxButtons::OK: return "OK";
    case BoxButtons::OKCancel: return "OKCancel";
    case BoxButtons::AbortRetryIgnore: return "AbortRetryIgnore";
    case BoxButtons::YesNoCancel: return "YesNoCancel";
    case BoxButtons::YesNo: return "YesNo";
    case BoxButtons::RetryCancel: return "RetryCancel";
  }
  return "OK";
}

BoxAnswer safeAnswer(BoxButtons buttons) {
  switch (buttons) {
    case BoxButtons::OK: return BoxAnswer::OK;
    case BoxButtons::OKCancel: return BoxAnswer::Cancel;
    case BoxButtons::AbortRetryIgnore: return BoxAnswer::Abort;
    case BoxButtons::YesNoCancel: return BoxAnswer::Cancel;
    case BoxButtons::YesNo: return BoxAnswer::No;
    case BoxButtons::RetryCancel: return BoxAnswer::Cancel;
  }
  return BoxAnswer::OK;
}

void setApplicationTitle(const std::string& title) {
  std::lock_guard<std::mutex> l(gMutex);
  gTitle = title;
}

std::string applicationTitle() {
  std::lock_guard<std::mutex> l(gMutex);
  return gTitle;
}

void setBoxLanguage(const std::string& language) {
  std::lock_guard<std::mutex> l(gMutex);
  gLanguage = UCase(Trim(language)) == "E" ? "E" : "C";
}

std::string boxLanguage() {
  std::lock_guard<std::mutex> l(gMutex);
  return gLanguage;
}

std::string boxButtonText(BoxAnswer button, const std::string& language) {
  const bool eus = UCase(Trim(language)) == "E";
  switch (button) {
    case BoxAnswer::OK: return eus ? "Ados" : "Aceptar";
    case BoxAnswer::Cancel: return eus ? "Utzi" : "Cancelar";
    case BoxAnswer::Abort: return eus ? "&Abortatu" : "&Anular";
    case BoxAnswer::Retry: return eus ? "&Saiatu berriro" : "&Reintentar";
    case BoxAnswer::Ignore: return eus ? "&Ez ikusi" : "&Omitir";
    case BoxAnswer::Yes: return eus ? "&Bai" : "&Sí";
    case BoxAnswer::No: return eus ? "&Ez" : "&No";
  }
  return {};
}

Box boxFromStyle(const std::string& text, int styleBits, std::optional<std::string> title) {
  Box b;
  b.text = text;
  b.title = std::move(title);
  b.style = styleBits;
  int buttons = styleBits & 7;
  b.buttons = buttons <= 5 ? static_cast<BoxButtons>(buttons) : BoxButtons::OK;
  switch (styleBits & 0x70) {
    case style::kCritical: b.icon = BoxIcon::Critical; break;
    case style::kQuestion: b.icon = BoxIcon::Question; break;
    case style::kExclamation: b.icon = BoxIcon::Warning; break;
    case style::kInformation: b.icon = BoxIcon::Information; break;
    default: b.icon = BoxIcon::None; break;
  }
  if (styleBits & style::kDefaultButton3) b.defaultButton = 3;
  else if (styleBits & style::kDefaultButton2) b.defaultButton = 2;
  return b;
}

BoxAnswer MsgBox(const std::string& text, int styleBits, std::optional<std::string> title) {
  return showBox(boxFromStyle(text, styleBits, std::move(title)));
}

BoxAnswer showBox(Box box) {
  std::shared_ptr<BoxProvider> p;
  {
    std::lock_guard<std::mutex> l(gMutex);
    p = gProvider;
  }
  if (!p) return boxRecorder().show(box);
  return p->show(box);
}

BoxRecorder& boxRecorder() {
  static BoxRecorder* r = [] {
    auto* rec = new BoxRecorder;
    rec->loadEnvironment();
    return rec;
  }();
  return *r;
}

void setBoxProvider(std::shared_ptr<BoxProvider> provider) {
  std::lock_guard<std::mutex> l(gMutex);
  gProvider = std::move(provider);
}

void useBoxRecorder() { setBoxProvider(nullptr); }

bool boxesRecordedByEnvironment() {
  const char* s = std::getenv("ORVANE_BOX_SCRIPT");
  const char* g = std::getenv("ORVANE_BOX_LOG");
  return (s && *s) || (g && *g);
}

void BoxRecorder::loadEnvironment() {
  std::lock_guard<std::mutex> l(mutex_);
  if (const char* s = std::getenv("ORVANE_BOX_SCRIPT"); s && *s) {
    std::ifstream in(s);
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (auto a = answerFromName(line)) script_.push_back(*a);
    }
  }
  if (const char* g = std::getenv("ORVANE_BOX_LOG"); g && *g) logFile_ = g;
}

BoxAnswer BoxRecorder::show(Box& box) {
  std::lock_guard<std::mutex> l(mutex_);
  if (!box.title) box.title = applicationTitle();
  if (!script_.empty()) {
    box.answer = script_.front();
    script_.pop_front();
    box.scripted = true;
  } else {
    box.answer = safeAnswer(box.buttons);
    box.scripted = false;
  }
  boxes_.push_back(box);
  if (!logFile_.empty()) {
    std::ofstream out(logFile_, std::ios::app | std::ios::binary);
    out << toUtf8(escapeLine(*box.title)) << '\t' << toUtf8(escapeLine(box.text)) << '\t'
        << iconName(box.icon) << '\t' << buttonsName(box.buttons) << '\t' << answerName(box.answer)
        << '\t' << (box.scripted ? "scripted" : "unscripted") << '\n';
  }
  return box.answer;
}

void BoxRecorder::answer(BoxAnswer a) {
  std::lock_guard<std::mutex> l(mutex_);
  script_.push_back(a);
}

void BoxRecorder::answers(std::initializer_list<BoxAnswer> list) {
  std::lock_guard<std::mutex> l(mutex_);
  for (auto a : list) script_.push_back(a);
}

std::vector<Box> BoxRecorder::boxes() const {
  std::lock_guard<std::mutex> l(mutex_);
  return boxes_;
}

size_t BoxRecorder::count() const {
  std::lock_guard<std::mutex> l(mutex_);
  return boxes_.size();
}

Box BoxRecorder::last() const {
  std::lock_guard<std::mutex> l(mutex_);
  if (boxes_.empty()) throw std::logic_error("no box was shown");
  return boxes_.back();
}

void BoxRecorder::clear() {
  std::lock_guard<std::mutex> l(mutex_);
  boxes_.clear();
  script_.clear();
}

}  // namespace plat
