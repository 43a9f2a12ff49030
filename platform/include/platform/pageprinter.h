#pragma once
// The printer that sheets are drawn on: texts and pictures at positions in
// twips from the paper's top-left corner, pages and documents. The programs
// print on Qt (installQtPagePrinter in platform/qt.h); tests and headless runs
// record every call (pageRecorder).
//
// A page begins at its first output and a document at the first output after
// the previous one ended, so ending a document right after newPage sends no
// blank page. A document is named after plat::applicationTitle() as it stands
// when the document's first output is drawn.
//
// Target "PDF:<path>" (any case, blanks around it ignored) writes each
// document to its own file: <path without ".pdf">-<n>.pdf, n counting the
// documents that reached the file in this target from 1; its Title is the
// document's name. The file is written under a temporary owner-only name in
// the same folder and renamed when the document ends; a document that fails
// or is abandoned leaves no file and takes no number.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/lineprinter.h"  // kPrinterError

namespace plat {

class PagePrinter {
 public:
  virtual ~PagePrinter() = default;

  // Device names of the installed printers, in the system's order.
  virtual std::vector<std::string> printers() = 0;
  // The default printer's device name; "" when there is none.
  virtual std::string defaultPrinter() = 0;

  // Where the next document goes: "" the default printer, "PDF:<path>" PDF
  // files, otherwise the installed printer of that exact device name. Raises
  // when the target cannot be used (no such printer, a PDF folder that is
  // missing or not writable); the previous target then stays. Otherwise an
  // open document is abandoned.
  virtual void selectTarget(const std::string& target) = 0;

  // Font of the texts drawn from now on (bold off); answers the Windows name
  // of the font the printer took: the requested name when it has that font or
  // its stand-in, another name when it had to use something else.
  virtual std::string setFont(const std::string& windowsFontName, double pointSize) = 0;
  // Height in twips of the text in the current font.
  virtual double textHeight(const std::string& text) = 0;
  // Draws a Windows-1252 text with the top of its line cell at (x, y), on a
  // transparent background. Raises kPrinterError when the device fails.
  virtual void drawText(long x, long y, const std::string& text) = 0;
  // Draws the picture file (format read from its content) with its top-left
  // corner at (x, y) at its natural size (pixels over the resolution its
  // header gives, 96 dpi when none; an SVG drawing at the width and height
  // its root gives). False, drawing nothing, when the picture cannot be
  // loaded; raises kPrinterError when the device fails.
  virtual bool drawPicture(long x, long y, const std::string& file) = 0;
  // 1 portrait, 2 landscape; pages begun from now on. Raises for other codes.
  virtual void setOrientation(int code) = 0;
  virtual int orientation() const = 0;
  // Ends the current page; the next output begins a new one.
  virtual void newPage() = 0;
  // Ends the document and hands it over; nothing happens when none is open.
  // Raises kPrinterError when the device fails (the document is then lost).
  virtual void endDoc() = 0;
  // Abandons the open document: nothing of it is handed over (a PDF target's
  // file is not written, a queue's job is not sent); nothing happens when
  // none is open.
  virtual void abortDoc() = 0;
};

// The process's current page printer; the recorder until another is set.
PagePrinter& pagePrinter();
void setPagePrinter(std::shared_ptr<PagePrinter> printer);

// The current page printer's installed printers and default printer.
std::vector<std::string> printers();
std::string defaultPrinterName();

// A target text that asks for PDF output: the path after "PDF:" (trimmed);
// false for any other target.
bool pdfTarget(const std::string& target, std::string* path = nullptr);
// The file of document n of a PDF target's path.
std::string pdfDocumentFile(const std::string& path, int n);
// Raises unless documents of a PDF target's path can be written in its folder.
void checkPdfFolder(const std::string& path);

// Keeps every call and every document drawn on it.
class RecordingPagePrinter : public PagePrinter {
 public:
  struct Item {
    bool picture = false;
    long x = 0, y = 0;
    std::string text;  // the text, or the picture's file
    std::string font;  // the font name taken, for texts
    double size = 0;
  };
  struct Page {
    int orientation = 1;
    std::vector<Item> items;
  };
  struct Document {
    std::string name;    // the application title at its first output
    std::string target;  // the target it went to
    std::vector<Page> pages;
    bool ended = false;
  };

  std::vector<std::string> printers() override;
  std::string defaultPrinter() override;
  void selectTarget(const std::string& target) override;
  std::string setFont(const std::string& windowsFontName, double pointSize) override;
  double textHeight(const std::string& text) override;
  void drawText(long x, long y, const std::string& text) override;
  bool drawPicture(long x, long y, const std::string& file) override;
  void setOrientation(int code) override;
  int orientation() const override;
  void newPage() override;
  void endDoc() override;
  void abortDoc() override;

  // The installed printers and the default one (none until set).
  void setPrinters(std::vector<std::string> names, std::string defaultName = {});
  // The font name the printer takes when asked for a name (compared trimmed
  // and upper-cased); a name not set is taken as asked.
  void setFontTaken(const std::string& requested, const std::string& taken);
  // The height answered by textHeight; until set, 22.5 twips a point.
  void setTextHeight(double twips);
  // While set, every output and endDoc raise kPrinterError.
  void setFailing(bool failing);

  // Every call in order, one text each: "font <asked> <size> -> <taken>",
  // "text <x> <y> <text>", "picture <x> <y> <file>", "nopicture <x> <y> <file>",
  // "orientation <code>", "newpage", "enddoc", "abortdoc", "target <target>".
  std::vector<std::string> calls() const;
  // Ended documents in order, then the open one if any; an abandoned one is
  // not kept.
  std::vector<Document> documents() const;
  std::string target() const;
  void clear();

 private:
  void output(Item item);  // holds the lock
  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
  std::vector<Document> docs_;
  bool docOpen_ = false, pageOpen_ = false, failing_ = false;
  std::vector<std::string> printers_;
  std::string default_, target_;
  std::map<std::string, std::string> taken_;
  double height_ = -1;
  std::string font_;
  double size_ = 0;
  int orientation_ = 1;
};

// The process's recorder, and making it the current page printer.
RecordingPagePrinter& pageRecorder();
void usePageRecorder();

}  // namespace plat
