#pragma once
// System services the programs once took from Windows.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plat::sys {

// A new empty file named folder + prefix (its first three characters) + four
// hex digits + ".TMP", created owner-only (the group's in a folder a group
// shares, plat::fs::sharedByGroup); `unique` 0 picks a free number,
// any other value uses that number (and does not create the file). Raises on failure.
std::string tempFileName(const std::string& folder, const std::string& prefix, unsigned unique = 0);
// A new empty folder named folder + prefix (its first three characters) + six
// random characters, created owner-only (0700); its path ends in "/". Raises on
// failure.
std::string tempFolderName(const std::string& folder, const std::string& prefix);

std::string computerName();
void sleepMs(long milliseconds);

// Starts a program with its arguments (no shell) and waits for its end.
// Answers its exit code, or -1 when it could not be started or did not end normally.
int runAndWait(const std::string& program, const std::vector<std::string>& args);
// The same, calling `whileWaiting` about every 20 ms until the program ends.
int runAndWait(const std::string& program, const std::vector<std::string>& args,
               const std::function<void()>& whileWaiting);
// Starts a program with its arguments (no shell) and returns at once; the
// child is reaped when it ends. False when it could not be started.
bool startProcess(const std::string& program, const std::vector<std::string>& args);

// Limits of a child that reads what may be hostile input.
struct Limits {
  long seconds = 60;                    // wall clock, and the processor time too
  std::uint64_t memoryBytes = 512u << 20;  // address space
  std::uint64_t fileBytes = 64u << 20;   // any one file it writes
  std::size_t outputBytes = 1u << 20;    // standard output and error together
};
// How a limited child ended.
struct Outcome {
  enum class End { Exited, Signal, Time, Output, NotStarted };
  End end = End::NotStarted;
  int code = -1;          // exit code (Exited) or signal number (Signal)
  std::string out, err;   // the first bytes of each (64 KiB at most)
};
// Runs a program (no shell) under the limits, standard input from /dev/null,
// its output and error read through pipes; calls whileWaiting every few
// milliseconds until it ends. A child over its time or output is killed; one
// over its file size ends by SIGXFSZ (End::Output). Under AddressSanitizer,
// whose shadow memory needs the whole address space, the memory limit is
// given to the child's sanitizer (hard_rss_limit_mb, malloc_limit_mb) instead.
Outcome runLimited(const std::string& program, const std::vector<std::string>& args, const Limits& limits,
                   const std::function<void()>& whileWaiting = {});

// Short path names do not exist here: the path itself.
inline std::string shortPathName(const std::string& path) { return path; }

// An exclusive claim on a file, as a Windows process holding a file open
// exclusively: no other claim (in this process or another) gets it while held.
// The file is opened without truncating, locked, checked to be still the file
// the path names, and only then truncated. A file it makes is owner-only, or
// the group's in a folder a group shares (plat::fs::sharedByGroup).
class FileClaim {
 public:
  FileClaim() = default;
  ~FileClaim();
  FileClaim(const FileClaim&) = delete;
  FileClaim& operator=(const FileClaim&) = delete;
  FileClaim(FileClaim&& o) noexcept;
  FileClaim& operator=(FileClaim&& o) noexcept;

  // Creates the file when missing. False when someone else holds it or it
  // cannot be opened. With truncate false the content is kept.
  bool claim(const std::string& path, bool truncate = true);
  void release();
  bool held() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }
  // Writes to the held file (at its end).
  bool write(const std::string& bytes);

 private:
  int fd_ = -1;
  std::string path_;
};

// True when someone holds a claim on the file (the stand-in for "an open file
// cannot be deleted"). A missing file is not held.
bool isFileHeld(const std::string& path);

}  // namespace plat::sys
