#include "platform/testing.h"

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/lineprinter.h"
#include "platform/text.h"

namespace plat::testing {

TempDir::TempDir() {
  static std::mt19937_64 rng(std::random_device{}());
  std::filesystem::path base = std::filesystem::temp_directory_path();
  for (;;) {
    auto p = base / ("orvane-test-" + std::to_string(rng()));
    if (std::filesystem::create_directory(p)) {
      path_ = fromUtf8(p.string());
      break;
    }
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(fs::native(path_), ec);
}

std::string TempDir::file(const std::string& name) const { return path_ + "/" + name; }

std::string TempDir::write(const std::string& name, const std::string& bytes) const {
  std::string p = file(name);
  fs::makeDirectories(fs::parentOf(p));
  fs::writeFile(p, bytes);
  return p;
}

void Test::SetUp() {
  useBoxRecorder();
  boxRecorder().clear();
  setBoxLanguage("C");
  std::string cfg = tmp.file("config");
  fs::makeDirectories(cfg);
  ::setenv("XDG_CONFIG_HOME", toUtf8(cfg).c_str(), 1);
  std::string state = tmp.file("state");
  fs::makeDirectories(state);
  ::setenv("XDG_STATE_HOME", toUtf8(state).c_str(), 1);
  // Nothing a test writes beside "the program" lands in the real program folder.
  fs::setProgramFolder(tmp.path());
}

void Test::TearDown() {
  boxRecorder().clear();
  fs::setProgramFolder("");
}

void LineRecorderTest::SetUp() {
  Test::SetUp();
  useLineRecorder();
  lineRecorder().clear();
}

void LineRecorderTest::TearDown() {
  lineRecorder().clear();
  Test::TearDown();
}

long errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.number();
  }
  return 0;
}

std::vector<std::string> boxLines() {
  std::vector<std::string> out;
  for (const auto& b : boxRecorder().boxes()) out.push_back(b.title.value_or("") + " | " + b.text);
  return out;
}

std::string runCommand(const std::string& command) {
  std::string out;
  FILE* f = ::popen(command.c_str(), "r");
  if (!f) return out;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
  ::pclose(f);
  return out;
}

FileSizeLimit::FileSizeLimit(unsigned long bytes) {
  struct rlimit r {};
  ::getrlimit(RLIMIT_FSIZE, &r);
  before_ = r.rlim_cur;
  handler_ = ::signal(SIGXFSZ, SIG_IGN);
  r.rlim_cur = bytes;
  ::setrlimit(RLIMIT_FSIZE, &r);
}

FileSizeLimit::~FileSizeLimit() {
  struct rlimit r {};
  ::getrlimit(RLIMIT_FSIZE, &r);
  r.rlim_cur = before_;
  ::setrlimit(RLIMIT_FSIZE, &r);
  ::signal(SIGXFSZ, handler_);
}

}  // namespace plat::testing
