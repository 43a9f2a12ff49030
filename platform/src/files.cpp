#include "platform/files.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <random>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "platform/text.h"

namespace plat::fs {
namespace stdfs = std::filesystem;

namespace {

std::mutex gProgramMutex;
std::string gProgramFolder;

bool nativeExists(const stdfs::path& p) {
  std::error_code ec;
  return stdfs::exists(stdfs::symlink_status(p, ec)) || stdfs::exists(p, ec);
}

}  // namespace

// ---- Names under another spelling --------------------------------------------------
//
// Finding a name without regard to case means reading its folder. So that a
// crowded folder (the temporary folder of a workstation after a year) does
// not make every new file cost a read of it, the names of a folder read once
// are kept with an inotify watch on it: the kernel reports every name any
// process of this machine creates, renames or deletes there, and those
// reports are applied before each answer. Only folders on local file systems
// are kept (a network share's changes made by other machines are not
// reported); any other folder, or no inotify, is read at every lookup.

namespace {

std::string folded(const std::string& nativeName) { return UCase(fromUtf8(nativeName)); }

// The first entry of the folder whose name folds to `wanted`, read now.
bool scanFolder(const stdfs::path& folder, const std::string& wanted, std::string& found) {
  std::error_code ec;
  for (stdfs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (folded(name) == wanted) {
      found = std::move(name);
      return true;
    }
  }
  return false;
}

bool reportsEveryChange(const stdfs::path& folder) {
  struct statfs sf{};
  if (::statfs(folder.c_str(), &sf) != 0) return false;
  switch (static_cast<std::uint32_t>(sf.f_type)) {
    case 0xEF53u:      // ext2/3/4
    case 0x01021994u:  // tmpfs
    case 0x858458F6u:  // ramfs
    case 0x58465342u:  // xfs
    case 0x9123683Eu:  // btrfs
    case 0xF2F52010u:  // f2fs
    case 0x2FC12FC1u:  // zfs
    case 0x794C7630u:  // overlayfs
      return true;
    default:
      return false;
  }
}

class FolderNames {
 public:
  // -1: the folder cannot be kept (read it); 0: no such name; 1: found.
  int lookup(const stdfs::path& folder, const std::string& wanted, std::string& found) {
    struct stat st{};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return -1;
    std::lock_guard<std::mutex> l(mutex_);
    if (!start()) return -1;
    applyReports();
    Folder* f = nullptr;
    for (auto& [wd, k] : folders_)
      if (k.dev == st.st_dev && k.ino == st.st_ino) f = &k;
    if (!f && !(f = keep(folder, st))) return -1;
    f->used = ++clock_;
    auto it = f->names.find(wanted);
    if (it == f->names.end() || it->second.empty()) return 0;
    found = it->second.front();
    // Never answer a name that is not there.
    struct stat fst{};
    if (::lstat((folder / found).c_str(), &fst) != 0) {
      forget(f->wd);
      return -1;
    }
    return 1;
  }

  static FolderNames& instance() {
    static FolderNames* names = new FolderNames;  // used until the very end
    return *names;
  }

 private:
  struct Folder {
    int wd = -1;
    dev_t dev{};
    ino_t ino{};
    std::uint64_t used = 0;
    std::unordered_map<std::string, std::vector<std::string>> names;  // folded -> as on disk

    void add(const std::string& name) {
      auto& v = names[folded(name)];
      if (std::find(v.begin(), v.end(), name) == v.end()) v.push_back(name);
    }
    void remove(const std::string& name) {
      auto it = names.find(folded(name));
      if (it == names.end()) return;
      it->second.erase(std::remove(it->second.begin(), it->second.end(), name), it->second.end());
      if (it->second.empty()) names.erase(it);
    }
  };

  static constexpr size_t kFolders = 16;
  static constexpr std::uint32_t kMask =
      IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_ONLYDIR;

  bool start() {
    if (fd_ >= 0) return true;
    if (tried_) return false;
    tried_ = true;
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) return false;
    // A forked child shares the descriptor: it would take the parent's
    // reports. The child starts again with its own.
    static bool atFork = false;
    if (!atFork) {
      atFork = true;
      ::pthread_atfork([] { instance().mutex_.lock(); }, [] { instance().mutex_.unlock(); },
                       [] {
                         FolderNames& n = instance();
                         if (n.fd_ >= 0) ::close(n.fd_);
                         n.fd_ = -1;
                         n.tried_ = false;
                         n.folders_.clear();
                         n.mutex_.unlock();
                       });
    }
    return true;
  }

  void forget(int wd) {
    if (folders_.erase(wd)) ::inotify_rm_watch(fd_, wd);
  }

  void forgetAll() {
    for (auto& [wd, f] : folders_) ::inotify_rm_watch(fd_, wd);
    folders_.clear();
  }

  void applyReports() {
    alignas(inotify_event) char buf[16384];
    for (;;) {
      const ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n <= 0) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) forgetAll();  // cannot trust what is kept
        return;
      }
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        if (e->mask & IN_Q_OVERFLOW) {
          forgetAll();
          continue;
        }
        auto it = folders_.find(e->wd);
        if (it == folders_.end()) continue;
        if (e->mask & (IN_IGNORED | IN_DELETE_SELF | IN_UNMOUNT)) {
          forget(e->wd);
          continue;
        }
        if (e->len == 0) continue;
        const std::string name(e->name);
        if (e->mask & (IN_CREATE | IN_MOVED_TO)) it->second.add(name);
        else if (e->mask & (IN_DELETE | IN_MOVED_FROM)) it->second.remove(name);
      }
    }
  }

  Folder* keep(const stdfs::path& folder, const struct stat& st) {
    if (!reportsEveryChange(folder)) return nullptr;
    const int wd = ::inotify_add_watch(fd_, folder.c_str(), kMask);
    if (wd < 0) return nullptr;
    struct stat again{};
    if (::stat(folder.c_str(), &again) != 0 || again.st_dev != st.st_dev || again.st_ino != st.st_ino) {
      if (!folders_.count(wd)) ::inotify_rm_watch(fd_, wd);
      return nullptr;
    }
    if (folders_.size() >= kFolders && !folders_.count(wd)) {
      auto oldest = std::min_element(folders_.begin(), folders_.end(),
                                     [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
      forget(oldest->first);
    }
    Folder& f = folders_[wd];
    f = Folder{};
    f.wd = wd;
    f.dev = st.st_dev;
    f.ino = st.st_ino;
    // Watched first, read second: what changes while reading is reported
    // and applied after.
    std::error_code ec;
    stdfs::directory_iterator it(folder, ec);
    if (ec) {
      forget(wd);
      return nullptr;
    }
    for (stdfs::directory_iterator end; !ec && it != end; it.increment(ec)) f.add(it->path().filename().string());
    if (ec) {
      forget(wd);
      return nullptr;
    }
    applyReports();
    auto kept = folders_.find(wd);
    return kept == folders_.end() ? nullptr : &kept->second;
  }

  std::mutex mutex_;
  int fd_ = -1;
  bool tried_ = false;
  std::uint64_t clock_ = 0;
  std::unordered_map<int, Folder> folders_;  // by watch
};

// The entry of `folder` whose name folds to `wanted`.
bool findInFolder(const stdfs::path& folder, const std::string& wanted, std::string& found) {
  const int kept = FolderNames::instance().lookup(folder, wanted, found);
  if (kept >= 0) return kept == 1;
  return scanFolder(folder, wanted, found);
}

}  // namespace

stdfs::path native(const std::string& path) {
  stdfs::path given(toUtf8(path));
  if (path.empty() || nativeExists(given)) return given;
  stdfs::path result;
  bool resolving = true;
  for (const auto& part : given) {
    stdfs::path next = result / part;
    if (!resolving || part == "/" || part == "." || part == ".." || nativeExists(next)) {
      result = next;
      continue;
    }
    // Look for the name under another spelling.
    std::string name;
    if (findInFolder(result.empty() ? stdfs::path(".") : result, UCase(fromUtf8(part.string())), name)) {
      result /= name;
    } else {
      result = next;
      resolving = false;  // nothing below a missing folder exists
    }
  }
  return result;
}

std::string fromNative(const stdfs::path& p) { return fromUtf8(p.string()); }

bool exists(const std::string& path) { return !path.empty() && nativeExists(native(path)); }

bool isFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && stdfs::is_regular_file(native(path), ec);
}

bool isDirectory(const std::string& path) {
  std::error_code ec;
  return !path.empty() && stdfs::is_directory(native(path), ec);
}

bool removeFile(const std::string& path) {
  std::error_code ec;
  auto p = native(path);
  if (stdfs::is_directory(p, ec)) return false;
  return stdfs::remove(p, ec);
}

namespace {
bool makeNativeFolder(const stdfs::path& p);
}

bool makeDirectories(const std::string& path) {
  std::error_code ec;
  auto p = native(path);
  if (stdfs::is_directory(p, ec)) return true;
  // One level at a time, each by its parent's rule.
  stdfs::path made;
  for (const auto& part : p) {
    made /= part;
    if (part.empty() || stdfs::is_directory(made, ec)) continue;
    makeNativeFolder(made);
  }
  return stdfs::is_directory(p, ec);
}

bool renameFile(const std::string& from, const std::string& to) {
  std::error_code ec;
  stdfs::rename(native(from), native(to), ec);
  return !ec;
}

namespace {

// Writes every byte; false on any failed write (EINTR retried).
bool writeAll(int fd, const char* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Copies what is left to read of `in` into `out`; false on any failed read or write.
bool copyDescriptor(int in, int out) {
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (!writeAll(out, buf, static_cast<size_t>(n))) return false;
  }
}

// A new temporary file beside the target, its name in `name`; -1 on failure.
int tempBeside(const stdfs::path& target, std::vector<char>& name) {
  stdfs::path folder = target.parent_path();
  std::string tmpl = (folder.empty() ? stdfs::path(".") : folder).string() + "/.orvane-XXXXXX";
  name.assign(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  return mkstemp(name.data());
}

}  // namespace

bool copyFile(const std::string& from, const std::string& to, bool overwrite) {
  const stdfs::path source = native(from), target = native(to);
  struct stat st{};
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode) || (!overwrite && ::access(target.c_str(), F_OK) == 0)) {
    ::close(in);
    return false;
  }
  // The copy is written under a temporary name and given the real one only
  // once whole, so a full disk never leaves half a file behind.
  std::vector<char> name;
  const int out = tempBeside(target, name);
  if (out < 0) {
    ::close(in);
    return false;
  }
  bool ok = copyDescriptor(in, out);
  ::close(in);
  if (::fchmod(out, st.st_mode & 07777) != 0) ok = false;
  if (::close(out) != 0) ok = false;
  // Without overwrite a link refuses a name taken meanwhile.
  if (ok) ok = overwrite ? ::rename(name.data(), target.c_str()) == 0 : ::link(name.data(), target.c_str()) == 0;
  if (!ok || !overwrite) ::unlink(name.data());
  return ok;
}

std::optional<std::uintmax_t> fileSize(const std::string& path) {
  std::error_code ec;
  auto n = stdfs::file_size(native(path), ec);
  if (ec) return std::nullopt;
  return n;
}

std::vector<std::string> listFolder(const std::string& path) {
  std::vector<std::string> names;
  std::error_code ec;
  for (stdfs::directory_iterator it(native(path), ec), end; !ec && it != end; it.increment(ec))
    names.push_back(fromUtf8(it->path().filename().string()));
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(native(path), std::ios::binary);
  if (!in) return std::nullopt;
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return data;
}

std::optional<std::vector<std::string>> readLines(const std::string& path) {
  auto data = readFile(path);
  if (!data) return std::nullopt;
  std::vector<std::string> lines;
  std::string cur;
  const std::string& d = *data;
  for (size_t i = 0; i < d.size(); ++i) {
    char c = d[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(cur));
      cur.clear();
      if (c == '\r' && i + 1 < d.size() && d[i + 1] == '\n') ++i;
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) lines.push_back(std::move(cur));
  return lines;
}

bool writeFile(const std::string& path, const std::string& bytes) {
  stdfs::path target = native(path);
  std::vector<char> buf;
  int fd = tempBeside(target, buf);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes.data(), bytes.size());
  // Keep the target's permissions when it exists, else the usual 0644.
  struct stat st{};
  if (::stat(target.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
  else ::fchmod(fd, 0644);
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(buf.data(), target.c_str()) != 0) ok = false;
  if (!ok) ::unlink(buf.data());
  return ok;
}

bool appendFile(const std::string& path, const std::string& bytes) {
  // Unbuffered, so that a write the disk refuses is seen here, and the close
  // too (a network file system may report it only then).
  const int fd = ::open(native(path).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  struct stat st{};
  const bool measured = ::fstat(fd, &st) == 0;
  bool ok = measured && writeAll(fd, bytes.data(), bytes.size());
  // A refused append takes back what part of it was written.
  if (!ok && measured) (void)::ftruncate(fd, st.st_size);
  if (::close(fd) != 0) ok = false;
  return ok;
}

std::string windowsFolder() {
  std::string base;
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) base = x;
  else if (const char* h = std::getenv("HOME"); h && *h) base = std::string(h) + "/.config";
  else base = "/tmp";
  std::string folder = fromUtf8(base) + "/orvane";
  makeDirectories(folder);
  return folder;
}

std::string tempFolder() {
  std::string t = "/tmp";
  if (const char* x = std::getenv("TMPDIR"); x && *x) t = fromUtf8(x);
  if (t.back() != '/') t += '/';
  return t;
}

std::string programFolder() {
  {
    std::lock_guard<std::mutex> l(gProgramMutex);
    if (!gProgramFolder.empty()) return gProgramFolder;
  }
  if (const char* e = std::getenv("ORVANE_PROGRAM_DIR"); e && *e) return RTrim(fromUtf8(e));
  std::error_code ec;
  auto exe = stdfs::read_symlink("/proc/self/exe", ec);
  if (ec) return fromNative(stdfs::current_path(ec));
  return fromNative(exe.parent_path());
}

void setProgramFolder(const std::string& folder) {
  std::lock_guard<std::mutex> l(gProgramMutex);
  gProgramFolder = folder;
  while (gProgramFolder.size() > 1 && gProgramFolder.back() == '/') gProgramFolder.pop_back();
}

std::string join(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  std::string out = a;
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  size_t s = b.find_first_not_of('/');
  return out + (out == "/" ? "" : "/") + (s == std::string::npos ? "" : b.substr(s));
}

std::string parentOf(const std::string& path) {
  size_t p = path.find_last_of('/');
  if (p == std::string::npos) return "";
  if (p == 0) return "/";
  return path.substr(0, p);
}

std::string nameOf(const std::string& path) {
  size_t p = path.find_last_of('/');
  return p == std::string::npos ? path : path.substr(p + 1);
}

}  // namespace plat::fs

namespace plat::fs {

namespace {

bool syncPath(const std::string& path, int flags) {
  int fd = ::open(native(path).c_str(), O_RDONLY | O_CLOEXEC | flags);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

bool syncFile(const std::string& path) { return isFile(path) && syncPath(path, 0); }

bool syncFolder(const std::string& path) { return syncPath(path, O_DIRECTORY); }

}  // namespace plat::fs

namespace plat::fs {

std::string stateFolder() {
  std::string base;
  if (const char* x = std::getenv("XDG_STATE_HOME"); x && *x) base = x;
  else if (const char* h = std::getenv("HOME"); h && *h) base = std::string(h) + "/.local/state";
  else base = "/tmp";
  std::string folder = fromUtf8(base) + "/orvane";
  if (!isDirectory(folder) && makeDirectories(folder)) {
    std::error_code ec;
    stdfs::permissions(native(folder), stdfs::perms::owner_all, stdfs::perm_options::replace, ec);
  }
  return folder;
}

}  // namespace plat::fs

namespace plat::fs {

Placed placeNew(const std::string& from, const std::string& to, std::string* error) {
  // An existing file under another spelling is the same name to the system.
  if (exists(to)) return Placed::NameTaken;
  const stdfs::path a = native(from), b = native(to);
  if (::link(a.c_str(), b.c_str()) == 0) {
    ::unlink(a.c_str());
    return Placed::Done;
  }
  int e = errno;
  if (e == EEXIST) return Placed::NameTaken;
  // File systems without hard links (EPERM, ENOTSUP…) may still refuse to
  // rename over a name.
  if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_NOREPLACE) == 0) return Placed::Done;
  const int r = errno;
  if (r == EEXIST) return Placed::NameTaken;
  if (error) *error = fromUtf8(std::strerror(e == EPERM || e == ENOTSUP ? r : e));
  return Placed::Failed;
}

bool copyPermissions(const std::string& from, const std::string& to) {
  std::error_code ec;
  const auto perms = stdfs::status(native(from), ec).permissions();
  if (ec) return false;
  stdfs::permissions(native(to), perms, stdfs::perm_options::replace, ec);
  return !ec;
}

}  // namespace plat::fs

namespace plat::fs {

namespace {

bool hasDefaultAcl(const stdfs::path& folder) {
  return ::getxattr(folder.c_str(), "system.posix_acl_default", nullptr, 0) > 0;
}

stdfs::path folderOf(const stdfs::path& p) {
  stdfs::path f = p.parent_path();
  return f.empty() ? stdfs::path(".") : f;
}

bool makeNativeFolder(const stdfs::path& p) {
  const stdfs::path parent = folderOf(p);
  const bool shared = sharedByGroup(parent);
  if (::mkdir(p.c_str(), shared ? 0770 : 0777) != 0) return false;
  if (!shared) return true;
  struct stat st{};
  if (::stat(parent.c_str(), &st) == 0) (void)::lchown(p.c_str(), static_cast<uid_t>(-1), st.st_gid);
  // A default ACL has set the bits already; elsewhere the umask may have
  // taken the group's. The set-group-ID bit passes on to what is made inside.
  if (!hasDefaultAcl(parent)) (void)::chmod(p.c_str(), 02770);
  return true;
}

}  // namespace

bool sharedByGroup(const stdfs::path& nativeFolder) {
  struct stat st{};
  if (::stat(nativeFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  return (st.st_mode & S_ISGID) != 0 || hasDefaultAcl(nativeFolder);
}

unsigned newFileMode(const stdfs::path& nativeFolder) { return sharedByGroup(nativeFolder) ? 0660 : 0600; }

bool settleFile(int fd, const stdfs::path& nativeFolder) {
  struct stat st{};
  if (::fstat(fd, &st) != 0) return false;
  if (st.st_uid != ::geteuid()) return true;
  struct stat folder{};
  const bool shared = sharedByGroup(nativeFolder);
  if (shared && ::stat(nativeFolder.c_str(), &folder) == 0 && folder.st_gid != st.st_gid &&
      ::fchown(fd, static_cast<uid_t>(-1), folder.st_gid) != 0)
    return false;
  // The bits a default ACL gave a new file stand; a file that had others
  // before gets the group's.
  const mode_t bits = shared ? 0660 : 0600;
  if (shared && hasDefaultAcl(nativeFolder) && (st.st_mode & 07777 & ~bits) == 0) return true;
  return (st.st_mode & 07777) == bits || ::fchmod(fd, bits) == 0;
}

bool settleFile(const std::string& path) {
  const stdfs::path p = native(path);
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  const bool ok = settleFile(fd, folderOf(p));
  ::close(fd);
  return ok;
}

bool makeFolder(const std::string& path) { return !path.empty() && makeNativeFolder(native(path)); }

bool copyContent(const std::string& from, const std::string& to) {
  const int in = ::open(native(from).c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  const int out = ::open(native(to).c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (out < 0) {
    ::close(in);
    return false;
  }
  bool ok = copyDescriptor(in, out);
  ::close(in);
  if (::close(out) != 0) ok = false;
  return ok;
}

}  // namespace plat::fs
