#pragma once
// Paths are Windows-1252 texts joined with "/". A name the system gives is
// found without regard to letter case, as on Windows' file system:
// each missing component is looked up case-insensitively in its folder, for
// reading, writing, deleting and existence checks alike.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace plat::fs {

// The on-disk path of a system path (components matched without regard to
// case; components that do not exist are kept as given).
std::filesystem::path native(const std::string& path);
// A native path back as a system text.
std::string fromNative(const std::filesystem::path& p);

bool exists(const std::string& path);
bool isFile(const std::string& path);
bool isDirectory(const std::string& path);
// Deletes a file; false when it did not exist or could not be deleted.
bool removeFile(const std::string& path);
// Creates the folder and its parents; true when it exists afterwards.
bool makeDirectories(const std::string& path);
bool renameFile(const std::string& from, const std::string& to);
// Copies through a temporary file beside the target given the target's name
// once whole (with the source's permissions); without overwrite an existing
// target is kept and the copy fails. False on any failed read, write or close.
bool copyFile(const std::string& from, const std::string& to, bool overwrite = true);
std::optional<std::uintmax_t> fileSize(const std::string& path);
// Names (not paths) of the entries of a folder, sorted.
std::vector<std::string> listFolder(const std::string& path);

// Whole file as bytes; nullopt when it cannot be read.
std::optional<std::string> readFile(const std::string& path);
// Lines without their ends (CR LF, LF or CR); nullopt when unreadable.
std::optional<std::vector<std::string>> readLines(const std::string& path);
// Writes through a temporary file in the same folder renamed over the target,
// so a failure never leaves half a file.
bool writeFile(const std::string& path, const std::string& bytes);
// Appends, creating the file when missing. False when any byte is not
// written or the close fails; what part was written is then taken back.
bool appendFile(const std::string& path, const std::string& bytes);

// The Windows folder: a per-user configuration folder ($XDG_CONFIG_HOME, else
// ~/.config, then "orvane"), created when missing; no final "/".
std::string windowsFolder();
// The per-user state folder ($XDG_STATE_HOME, else ~/.local/state, then
// "orvane"): what a program leaves behind about its runs. Created owner-only
// when missing; no final "/".
std::string stateFolder();
// $TMPDIR or /tmp, with its final "/".
std::string tempFolder();
// The program folder: the folder of the running program (no final "/"),
// unless set otherwise (tests) or given by ORVANE_PROGRAM_DIR.
std::string programFolder();
void setProgramFolder(const std::string& folder);

// Joins two pieces with exactly one "/" between them.
std::string join(const std::string& a, const std::string& b);
// The folder part and the name part of a path.
std::string parentOf(const std::string& path);
std::string nameOf(const std::string& path);

}  // namespace plat::fs

namespace plat::fs {

// Flushes a file's content to the disk; false when it cannot be opened or flushed.
bool syncFile(const std::string& path);
// Flushes a folder's entries to the disk, so a rename or a new file in it
// survives a crash; false when it cannot be opened or flushed.
bool syncFolder(const std::string& path);

}  // namespace plat::fs

namespace plat::fs {

// What placeNew did.
enum class Placed { Done, NameTaken, Failed };
// Gives the file `from` the name `to` only while no file has that name (in
// any letter case), never replacing one: a hard link then the old name
// removed, or, where the file system has no links, a rename that refuses to
// replace. NameTaken and Failed leave `from` as it was; Failed puts the
// system's reason in `error` when given.
Placed placeNew(const std::string& from, const std::string& to, std::string* error = nullptr);
// Gives `to` the permission bits of `from`; false when either cannot be reached.
bool copyPermissions(const std::string& from, const std::string& to);

}  // namespace plat::fs

namespace plat::fs {

// What the program makes in a folder a group shares (the folder has the
// set-group-ID bit, or a default ACL) is that group's: it takes the folder's
// group and is readable and writable by it (files 0660, folders 2770, or as
// the default ACL says). Files made anywhere else are the owner's alone
// (0600). Nothing is ever readable or writable by everyone.
bool sharedByGroup(const std::filesystem::path& nativeFolder);
// The bits to create a file with in the folder: 0660 or 0600.
unsigned newFileMode(const std::filesystem::path& nativeFolder);
// Gives a file this process owns, open as `fd` in the folder, the folder's
// rule whatever the umask; a file of another owner is left as it is. False
// when its group or bits cannot be set.
bool settleFile(int fd, const std::filesystem::path& nativeFolder);
// The same by path, the folder being the file's own; false also when it
// cannot be opened.
bool settleFile(const std::string& path);
// Creates one folder, its parent there already, by the parent's rule; true
// when this call made it.
bool makeFolder(const std::string& path);
// Copies the bytes of `from` over the file `to`, which must exist: `to`
// keeps its owner, group and bits. False when a read, write or close fails.
bool copyContent(const std::string& from, const std::string& to);

}  // namespace plat::fs
