#include "platform/lineprinter.h"

#include "platform/error.h"

namespace plat {

namespace {
std::shared_ptr<LinePrinter>& current() {
  static std::shared_ptr<LinePrinter> p;
  return p;
}
}  // namespace

void checkOrientation(int code) {
  if (code != kPortrait && code != kLandscape) raise(380, "El valor de la propiedad no es válido");
}

RecordingLinePrinter& lineRecorder() {
  static auto r = std::make_shared<RecordingLinePrinter>();
  return *r;
}

void useLineRecorder() {
  // The recorder lives for the whole process; share it without owning it.
  current() = std::shared_ptr<LinePrinter>(&lineRecorder(), [](LinePrinter*) {});
}

LinePrinter& linePrinter() {
  if (!current()) useLineRecorder();
  return *current();
}

void setLinePrinter(std::shared_ptr<LinePrinter> printer) { current() = std::move(printer); }

void RecordingLinePrinter::setFont(const std::string& windowsFontName, double pointSize) {
  std::lock_guard<std::mutex> lock(mutex_);
  font_ = windowsFontName;
  size_ = pointSize;
}

void RecordingLinePrinter::setBold(bool bold) {
  std::lock_guard<std::mutex> lock(mutex_);
  bold_ = bold;
}

void RecordingLinePrinter::setOrientation(int code) {
  checkOrientation(code);
  std::lock_guard<std::mutex> lock(mutex_);
  orientation_ = code;
}

int RecordingLinePrinter::orientation() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return orientation_;
}

void RecordingLinePrinter::selectPrinter(const std::string& deviceName) {
  std::lock_guard<std::mutex> lock(mutex_);
  printer_ = deviceName;
}

void RecordingLinePrinter::printLine(const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (failing_) throw Error(kPrinterError, "Error de impresora");
  if (!open_) {
    docs_.emplace_back();
    docs_.back().printer = printer_;
    open_ = true;
  }
  docs_.back().lines.push_back(Line{text, font_, size_, bold_, orientation_});
}

void RecordingLinePrinter::endDoc() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!open_) docs_.emplace_back();
  docs_.back().ended = true;
  open_ = false;
}

std::vector<RecordingLinePrinter::Document> RecordingLinePrinter::documents() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return docs_;
}

void RecordingLinePrinter::setFailing(bool failing) {
  std::lock_guard<std::mutex> lock(mutex_);
  failing_ = failing;
}

void RecordingLinePrinter::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  docs_.clear();
  open_ = false;
  failing_ = false;
  font_.clear();
  size_ = 0;
  bold_ = false;
  orientation_ = kPortrait;
  printer_.clear();
}

}  // namespace plat
