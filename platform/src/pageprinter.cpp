#include "platform/pageprinter.h"

#include <unistd.h>

#include <charconv>

#include "platform/box.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/text.h"

namespace plat {

namespace {
std::shared_ptr<PagePrinter>& current() {
  static std::shared_ptr<PagePrinter> p;
  return p;
}

std::string number(double v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string key(const std::string& fontName) { return UCase(Trim(fontName)); }

// What the recorder takes for a picture it could load: a file that starts
// like one of the formats a printer's picture reader knows.
bool looksLikePicture(const std::string& file) {
  auto bytes = fs::readFile(file);
  if (!bytes || bytes->size() < 8) return false;
  const std::string& b = *bytes;
  return b.compare(0, 2, "BM") == 0 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 ||
         b.compare(0, 3, "\xff\xd8\xff") == 0 || b.compare(0, 4, "GIF8") == 0 ||
         b.compare(0, 4, "II*\0", 4) == 0 || b.compare(0, 4, "MM\0*", 4) == 0 ||
         b.substr(0, 1024).find("<svg") != std::string::npos;
}
}  // namespace

PagePrinter& pagePrinter() {
  if (!current()) usePageRecorder();
  return *current();
}

void setPagePrinter(std::shared_ptr<PagePrinter> printer) { current() = std::move(printer); }

std::vector<std::string> printers() { return pagePrinter().printers(); }
std::string defaultPrinterName() { return pagePrinter().defaultPrinter(); }

bool pdfTarget(const std::string& target, std::string* path) {
  std::string t = Trim(target);
  if (t.size() < 4 || UCase(t.substr(0, 4)) != "PDF:") return false;
  if (path) *path = Trim(t.substr(4));
  return true;
}

std::string pdfDocumentFile(const std::string& path, int n) {
  std::string base = path;
  if (base.size() >= 4 && UCase(base.substr(base.size() - 4)) == ".PDF") base.resize(base.size() - 4);
  return base + "-" + std::to_string(n) + ".pdf";
}

void checkPdfFolder(const std::string& path) {
  if (path.empty()) raise(err::kBadFileName, "Falta el nombre del fichero PDF");
  std::string folder = fs::parentOf(path);
  if (folder.empty()) folder = ".";
  if (!fs::isDirectory(folder)) raise(err::kPathNotFound, "No se encuentra la carpeta '" + folder + "'");
  if (::access(fs::native(folder).c_str(), W_OK | X_OK) != 0)
    raise(err::kPermissionDenied, "No se puede escribir en la carpeta '" + folder + "'");
}

RecordingPagePrinter& pageRecorder() {
  static auto r = std::make_shared<RecordingPagePrinter>();
  return *r;
}

void usePageRecorder() {
  // The recorder lives for the whole process; share it without owning it.
  current() = std::shared_ptr<PagePrinter>(&pageRecorder(), [](PagePrinter*) {});
}

std::vector<std::string> RecordingPagePrinter::printers() {
  std::lock_guard lock(mutex_);
  return printers_;
}

std::string RecordingPagePrinter::defaultPrinter() {
  std::lock_guard lock(mutex_);
  return default_;
}

void RecordingPagePrinter::selectTarget(const std::string& target) {
  std::lock_guard lock(mutex_);
  calls_.push_back("target " + target);
  std::string path;
  if (pdfTarget(target, &path)) {
    checkPdfFolder(path);
  } else if (!target.empty()) {
    bool found = false;
    for (const auto& p : printers_) found = found || p == target;
    if (!found) raise(kPrinterError, "No está instalada la impresora '" + target + "'");
  }
  if (docOpen_) docs_.pop_back();  // abandoned
  docOpen_ = pageOpen_ = false;
  target_ = target;
}

std::string RecordingPagePrinter::setFont(const std::string& name, double size) {
  std::lock_guard lock(mutex_);
  auto it = taken_.find(key(name));
  std::string taken = it == taken_.end() ? name : it->second;
  calls_.push_back("font " + name + " " + number(size) + " -> " + taken);
  font_ = taken;
  size_ = size;
  return taken;
}

double RecordingPagePrinter::textHeight(const std::string&) {
  std::lock_guard lock(mutex_);
  return height_ >= 0 ? height_ : size_ * 22.5;
}

void RecordingPagePrinter::output(Item item) {
  if (failing_) throw Error(kPrinterError, "Error de impresora");
  if (!docOpen_) {
    Document d;
    d.name = applicationTitle();
    d.target = target_;
    docs_.push_back(std::move(d));
    docOpen_ = true;
    pageOpen_ = false;
  }
  if (!pageOpen_) {
    docs_.back().pages.push_back(Page{orientation_, {}});
    pageOpen_ = true;
  }
  docs_.back().pages.back().items.push_back(std::move(item));
}

void RecordingPagePrinter::drawText(long x, long y, const std::string& text) {
  std::lock_guard lock(mutex_);
  calls_.push_back("text " + std::to_string(x) + " " + std::to_string(y) + " " + text);
  output(Item{false, x, y, text, font_, size_});
}

bool RecordingPagePrinter::drawPicture(long x, long y, const std::string& file) {
  std::lock_guard lock(mutex_);
  bool ok = looksLikePicture(file);
  calls_.push_back((ok ? "picture " : "nopicture ") + std::to_string(x) + " " + std::to_string(y) + " " + file);
  if (failing_) throw Error(kPrinterError, "Error de impresora");
  if (!ok) return false;
  output(Item{true, x, y, file, {}, 0});
  return true;
}

void RecordingPagePrinter::setOrientation(int code) {
  std::lock_guard lock(mutex_);
  calls_.push_back("orientation " + std::to_string(code));
  if (code != 1 && code != 2) raise(380, "El valor de la propiedad no es válido");
  orientation_ = code;
}

int RecordingPagePrinter::orientation() const {
  std::lock_guard lock(mutex_);
  return orientation_;
}

void RecordingPagePrinter::newPage() {
  std::lock_guard lock(mutex_);
  calls_.push_back("newpage");
  pageOpen_ = false;
}

void RecordingPagePrinter::endDoc() {
  std::lock_guard lock(mutex_);
  calls_.push_back("enddoc");
  if (!docOpen_) return;
  docOpen_ = pageOpen_ = false;
  if (failing_) {
    docs_.pop_back();
    throw Error(kPrinterError, "Error de impresora");
  }
  docs_.back().ended = true;
}

void RecordingPagePrinter::abortDoc() {
  std::lock_guard lock(mutex_);
  calls_.push_back("abortdoc");
  if (docOpen_) docs_.pop_back();
  docOpen_ = pageOpen_ = false;
}

void RecordingPagePrinter::setPrinters(std::vector<std::string> names, std::string defaultName) {
  std::lock_guard lock(mutex_);
  printers_ = std::move(names);
  default_ = std::move(defaultName);
}

void RecordingPagePrinter::setFontTaken(const std::string& requested, const std::string& taken) {
  std::lock_guard lock(mutex_);
  taken_[key(requested)] = taken;
}

void RecordingPagePrinter::setTextHeight(double twips) {
  std::lock_guard lock(mutex_);
  height_ = twips;
}

void RecordingPagePrinter::setFailing(bool failing) {
  std::lock_guard lock(mutex_);
  failing_ = failing;
}

std::vector<std::string> RecordingPagePrinter::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

std::vector<RecordingPagePrinter::Document> RecordingPagePrinter::documents() const {
  std::lock_guard lock(mutex_);
  return docs_;
}

std::string RecordingPagePrinter::target() const {
  std::lock_guard lock(mutex_);
  return target_;
}

void RecordingPagePrinter::clear() {
  std::lock_guard lock(mutex_);
  calls_.clear();
  docs_.clear();
  docOpen_ = pageOpen_ = failing_ = false;
  printers_.clear();
  default_.clear();
  target_.clear();
  taken_.clear();
  height_ = -1;
  font_.clear();
  size_ = 0;
  orientation_ = 1;
}

}  // namespace plat
