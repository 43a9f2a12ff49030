#include "platform/system.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
    const auto p = fs::native(name);
    int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, fs::newFileMode(p.parent_path()));
    if (fd >= 0) {
      const bool ok = fs::settleFile(fd, p.parent_path());
      if (::close(fd) == 0 && ok) return name;
      ::unlink(p.c_str());
      break;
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

namespace {

constexpr std::size_t kKept = 64u << 10;

// The child's environment: ours, with its sanitizer told the memory limit
// and to leave crashes to the kernel, so that they end the child by signal.
std::vector<std::string> childEnvironment(const Limits& limits) {
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) env.emplace_back(*e);
#if defined(__SANITIZE_ADDRESS__)
  const std::string mb = std::to_string(limits.memoryBytes >> 20);
  std::string asan = "ASAN_OPTIONS=";
  for (auto it = env.begin(); it != env.end(); ++it)
    if (it->rfind("ASAN_OPTIONS=", 0) == 0) {
      asan = *it + ":";
      env.erase(it);
      break;
    }
  env.push_back(asan + "hard_rss_limit_mb=" + mb + ":malloc_limit_mb=" + mb +
                ":allocator_may_return_null=1:handle_segv=0:handle_sigbus=0:handle_abort=0:handle_sigfpe=0"
                ":handle_sigill=0:detect_leaks=0");
#else
  (void)limits;
#endif
  return env;
}

void setLimit(int resource, std::uint64_t value, std::uint64_t hard) {
  struct rlimit r {};
  r.rlim_cur = static_cast<rlim_t>(value);
  r.rlim_max = static_cast<rlim_t>(hard);
  (void)::setrlimit(resource, &r);
}

// What reads a pipe of the child until it closes.
struct Pipe {
  int fd = -1;
  std::string* kept = nullptr;
  bool read(std::size_t& total) {
    char buf[4096];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n > 0) {
        total += static_cast<std::size_t>(n);
        if (kept->size() < kKept) kept->append(buf, std::min(static_cast<std::size_t>(n), kKept - kept->size()));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno == EAGAIN) return true;
      ::close(fd);
      fd = -1;
      return false;
    }
  }
};

}  // namespace

Outcome runLimited(const std::string& program, const std::vector<std::string>& args, const Limits& limits,
                   const std::function<void()>& whileWaiting) {
  Outcome o;
  std::string prog = fs::native(program).string();
  std::vector<std::string> argv = {prog};
  for (const auto& a : args) argv.push_back(toUtf8(a));
  std::vector<char*> av;
  for (auto& a : argv) av.push_back(a.data());
  av.push_back(nullptr);
  std::vector<std::string> env = childEnvironment(limits);
  std::vector<char*> ev;
  for (auto& e : env) ev.push_back(e.data());
  ev.push_back(nullptr);
  int out[2], err[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return o;
  if (::pipe2(err, O_CLOEXEC) != 0) {
    ::close(out[0]);
    ::close(out[1]);
    return o;
  }
  const int nul = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Only async-signal-safe calls from here to exec.
    if (nul >= 0) ::dup2(nul, 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGXFSZ, SIG_DFL);
    ::signal(SIGXCPU, SIG_DFL);
    ::signal(SIGPIPE, SIG_DFL);
#if !defined(__SANITIZE_ADDRESS__)
    setLimit(RLIMIT_AS, limits.memoryBytes, limits.memoryBytes);
#endif
    // SIGXCPU at the soft limit; the hard one, a second later, kills.
    const auto seconds = static_cast<std::uint64_t>(limits.seconds);
    setLimit(RLIMIT_CPU, seconds, seconds + 1);
    setLimit(RLIMIT_FSIZE, limits.fileBytes, limits.fileBytes);
    setLimit(RLIMIT_CORE, 0, 0);
    ::execve(prog.c_str(), av.data(), ev.data());
    ::_exit(127);
  }
  if (nul >= 0) ::close(nul);
  ::close(out[1]);
  ::close(err[1]);
  Pipe pipes[2] = {{out[0], &o.out}, {err[0], &o.err}};
  if (pid < 0) {
    for (auto& p : pipes) ::close(p.fd);
    return o;
  }
  for (auto& p : pipes) ::fcntl(p.fd, F_SETFL, O_NONBLOCK);
  const auto start = std::chrono::steady_clock::now();
  std::size_t total = 0;
  bool killed = false;
  int status = 0;
  for (;;) {
    pollfd fds[2];
    int n = 0;
    for (auto& p : pipes)
      if (p.fd >= 0) fds[n++] = pollfd{p.fd, POLLIN, 0};
    if (n > 0)
      ::poll(fds, static_cast<nfds_t>(n), 20);
    else
      sleepMs(20);
    for (auto& p : pipes)
      if (p.fd >= 0) p.read(total);
    if (whileWaiting) whileWaiting();
    const pid_t w = ::waitpid(pid, &status, WNOHANG);
    if (w == pid) break;
    if (w < 0 && errno != EINTR) {
      status = -1;
      break;
    }
    if (killed) continue;
    if (total > limits.outputBytes) {
      o.end = Outcome::End::Output;
    } else if (std::chrono::steady_clock::now() - start > std::chrono::seconds(limits.seconds)) {
      o.end = Outcome::End::Time;
    } else {
      continue;
    }
    ::kill(pid, SIGKILL);
    killed = true;
  }
  for (auto& p : pipes)
    if (p.fd >= 0) {
      p.read(total);
      if (p.fd >= 0) ::close(p.fd);
    }
  if (killed) return o;
  if (status != -1 && WIFEXITED(status)) {
    o.end = WEXITSTATUS(status) == 127 && o.err.empty() && o.out.empty() ? Outcome::End::NotStarted
                                                                          : Outcome::End::Exited;
    o.code = WEXITSTATUS(status);
  } else if (status != -1 && WIFSIGNALED(status)) {
    o.code = WTERMSIG(status);
    o.end = o.code == SIGXFSZ ? Outcome::End::Output : o.code == SIGXCPU ? Outcome::End::Time : Outcome::End::Signal;
  } else {
    o.end = Outcome::End::NotStarted;
  }
  return o;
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
  const auto folder = p.has_parent_path() ? p.parent_path() : std::filesystem::path(".");
  int fd = ::open(p.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, fs::newFileMode(folder));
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
  // Others of the group reuse the slot once its holder is gone.
  if ((truncate && ::ftruncate(fd, 0) != 0) || !fs::settleFile(fd, folder)) {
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
