#pragma once
// System services the programs once took from Windows.
#include <functional>
#include <string>
#include <vector>

namespace plat::sys {

// A new empty file named folder + prefix (its first three characters) + four
// hex digits + ".TMP", created owner-only; `unique` 0 picks a free number,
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

// Short path names do not exist here: the path itself.
inline std::string shortPathName(const std::string& path) { return path; }

// An exclusive claim on a file, as a Windows process holding a file open
// exclusively: no other claim (in this process or another) gets it while held.
// The file is opened without truncating, locked, checked to be still the file
// the path names, and only then truncated.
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
