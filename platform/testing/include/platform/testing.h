#pragma once
// Test helpers shared by every test program: temporary folders and a clean
// box recorder per test.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/box.h"

namespace plat::testing {

// A fresh folder under the temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  // The folder, Windows-1252, without a final "/".
  const std::string& path() const { return path_; }
  // path() + "/" + name.
  std::string file(const std::string& name) const;
  // Writes a file under the folder (bytes as given) and answers its path.
  std::string write(const std::string& name, const std::string& bytes) const;

 private:
  std::string path_;
};

// Base fixture: the box recorder is the provider and starts empty; the
// Windows folder ($XDG_CONFIG_HOME) and the program folder point into a
// temporary folder.
class Test : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  BoxRecorder& boxes() { return boxRecorder(); }
  TempDir tmp;
};

// The line recorder is the line printer, empty at the start and at the end.
class LineRecorderTest : public Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// The number of the plat::Error that f raises, 0 when it raises none.
long errorOf(const std::function<void()>& f);

// "title | text" of every box shown, for readable assertions.
std::vector<std::string> boxLines();

// What a shell command writes to its standard output ("" when it cannot be
// started); append " 2>&1" for its errors too.
std::string runCommand(const std::string& command);

// While it lives, no file of this process grows past `bytes`: a write past
// it fails with EFBIG instead of ending the process, as on a disk that has
// just filled up.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(unsigned long bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  unsigned long before_;
  void (*handler_)(int);
};

}  // namespace plat::testing
