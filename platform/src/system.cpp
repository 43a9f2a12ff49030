#include "platform/system.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/text.h"

extern char** environ;

namespace plat::sys {

std::string tempFileName(const std::string& folder, const std::string& prefix, unsigned unique) {
  std::string base = folder;
  if (!base.empty() && base.back() != '/') base += '/';
  std::string pre = Left(prefix, 3);
  auto nameFor = [&](unsigned n) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04X", n & 0xFFFF);
    return base + pre + hex + ".TMP";
  };
  if (unique != 0) return nameFor(unique);
  static std::mt19937 rng(static_cast<unsigned>(
      std::chrono::steady_clock::now().time_since_epoch().count() ^ (::getpid() << 16)));
  unsigned start = rng() & 0xFFFF;
  for (unsigned k = 0; k < 0x10000; ++k) {
    unsigned n = (start + k) & 0xFFFF;
    if (n == 0) continue;
    std::string name = nameFor(n);
    int fd = ::open(fs::native(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      return name;
    }
    if (errno != EEXIST) break;
  }
  raise(err::kPathFileAccess);
}

std::string tempFolderName(const std::string& folder, const std::string& prefix) {
  std::string base = folder;
  if (!base.empty() && base.back() != '/') base += '/';
  // mkdtemp makes the folder 0700 and never reuses an existing name.
  std::string pattern = fs::native(base + Left(prefix, 3)).string() + "XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (::mkdtemp(buf.data()) == nullptr) raise(err::kPathFileAccess);
  std::string made(buf.data());
  return base + fromUtf8(made.substr(made.size() - 9)) + "/";
}

std::string computerName() {
  char buf[256] = {0};
  if (::gethostname(buf, sizeof buf - 1) != 0) return "";
  std::string name = fromUtf8(buf);
  size_t dot = name.find('.');
  if (dot != std::string::npos) name = name.substr(0, dot);
  return UCase(name);
}

void sleepMs(long ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

namespace {
// Starts the program with its arguments (UTF-8 on the command line); false
// when it cannot be started.
bool spawn(const std::string& program, const std::vector<std::string>& args, pid_t& pid) {
  std::string prog = fs::native(program).string();
  std::vector<std::string> argv = {prog};
  for (const auto& a : args) argv.push_back(toUtf8(a));
  std::vector<char*> ptrs;
  for (auto& a : argv) ptrs.push_back(a.data());
  ptrs.push_back(nullptr);
  return posix_spawn(&pid, prog.c_str(), nullptr, nullptr, ptrs.data(), environ) == 0;
}
}  // namespace

int runAndWait(const std::string& program, const std::vector<std::string>& args) {
  pid_t pid;
  if (!spawn(program, args, pid)) return -1;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return -1;
}

int runAndWait(const std::string& program, const std::vector<std::string>& args,
               const std::function<void()>& whileWaiting) {
  pid_t pid;
  if (!spawn(program, args, pid)) return -1;
  int status = 0;
  for (;;) {
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) break;
    if (r < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (whileWaiting) whileWaiting();
    sleepMs(20);
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return -1;
}

bool startProcess(const std::string& program, const std::vector<std::string>& args) {
  pid_t pid;
  if (!spawn(program, args, pid)) return false;
  // Nobody waits for the child, so a thread of its own reaps it.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

FileClaim::~FileClaim() { release(); }

FileClaim::FileClaim(FileClaim&& o) noexcept : fd_(o.fd_), path_(std::move(o.path_)) { o.fd_ = -1; }

FileClaim& FileClaim::operator=(FileClaim&& o) noexcept {
  if (this != &o) {
    release();
    fd_ = o.fd_;
    path_ = std::move(o.path_);
    o.fd_ = -1;
  }
  return *this;
}

bool FileClaim::claim(const std::string& path, bool truncate) {
  release();
  auto p = fs::native(path);
  int fd = ::open(p.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  struct flock fl{};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
    ::close(fd);
    return false;
  }
  // The path may have been removed or replaced between open and lock.
  struct stat a{}, b{};
  if (::fstat(fd, &a) != 0 || ::stat(p.c_str(), &b) != 0 || a.st_dev != b.st_dev ||
      a.st_ino != b.st_ino) {
    ::close(fd);
    return false;
  }
  if (truncate && ::ftruncate(fd, 0) != 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  path_ = path;
  return true;
}

void FileClaim::release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  path_.clear();
}

bool FileClaim::write(const std::string& bytes) {
  if (fd_ < 0) return false;
  ::lseek(fd_, 0, SEEK_END);
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool isFileHeld(const std::string& path) {
  auto p = fs::native(path);
  int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct flock fl{};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  bool held = ::fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
  ::close(fd);
  return held;
}

}  // namespace plat::sys
