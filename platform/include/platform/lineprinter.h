#pragma once
// The printer that plain listings go to: a font, lines one after another from
// the top of the page (a full page goes on on the next one), and the end of
// the document. The programs print on a Qt printer (installQtLinePrinter in
// platform/qt.h); tests and headless runs record the documents (lineRecorder).
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace plat {

// The error number a printer failure is raised with.
constexpr long kPrinterError = 482;

// Page orientation codes, as the Windows toolkit's printer object numbered them.
constexpr int kPortrait = 1;
constexpr int kLandscape = 2;
// Raises 380 for a code that is neither.
void checkOrientation(int code);

class LinePrinter {
 public:
  virtual ~LinePrinter() = default;
  // Font of the lines printed from now on: a Windows font name and its size
  // in points.
  virtual void setFont(const std::string& windowsFontName, double pointSize) = 0;
  // Bold or not for the lines printed from now on; setFont leaves it alone.
  virtual void setBold(bool bold) = 0;
  // kPortrait or kLandscape for the pages begun from now on: set before a
  // document's first line, its first page. Raises 380 for any other code.
  virtual void setOrientation(int code) = 0;
  virtual int orientation() const = 0;
  // The printer of the documents begun from now on: a device name of the
  // installed printers (plat::printers()), "" the default printer. A printer
  // that cannot be used fails the document's first line.
  virtual void selectPrinter(const std::string& deviceName) = 0;
  // Prints one Windows-1252 line and moves to the next; the first line of a
  // document starts it. Raises kPrinterError when the printer fails.
  virtual void printLine(const std::string& text) = 0;
  // Ends the document and hands it to the printer; a later line starts a new
  // one.
  virtual void endDoc() = 0;
};

// The process's current printer; the recorder until another is set.
LinePrinter& linePrinter();
void setLinePrinter(std::shared_ptr<LinePrinter> printer);

// Keeps every document printed on it.
class RecordingLinePrinter : public LinePrinter {
 public:
  struct Line {
    std::string text;
    std::string font;  // the Windows font name set for the line
    double size = 0;
    bool bold = false;
    int orientation = kPortrait;  // the orientation set when the line was printed
  };
  struct Document {
    std::vector<Line> lines;
    bool ended = false;
    std::string printer;  // the device name selected when it began
  };

  void setFont(const std::string& windowsFontName, double pointSize) override;
  void setBold(bool bold) override;
  void setOrientation(int code) override;
  int orientation() const override;
  void selectPrinter(const std::string& deviceName) override;
  void printLine(const std::string& text) override;
  void endDoc() override;

  // Ended documents in order, then the open one if any. An endDoc with no
  // line printed gives an empty ended document.
  std::vector<Document> documents() const;
  // While set, every printLine raises kPrinterError and prints nothing.
  void setFailing(bool failing);
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Document> docs_;
  bool open_ = false;
  bool failing_ = false;
  std::string font_;
  double size_ = 0;
  bool bold_ = false;
  int orientation_ = kPortrait;
  std::string printer_;
};

// The process's recorder, and making it the current printer.
RecordingLinePrinter& lineRecorder();
void useLineRecorder();

}  // namespace plat
