#pragma once
// The database engine layer: SQLite files used the way the system used its
// Jet databases. Files are opened, never created (an empty file is a new,
// empty database); a file open exclusively excludes every other connection,
// in this process or another, through open-file-description locks on a lock
// file beside it ("<file>-lock", named after the file's real path, links
// resolved, so every way to the file meets the same lock). Every connection
// uses the rollback journal and waits up to 5 s for a busy database.
//
// Text comparison follows Jet: the collation "JET" is registered on every
// connection and must be declared on every text column of the system's
// schemas (`NOMBRE TEXT COLLATE JET`), since statement texts cannot add it.
// Key columns are declared NOT NULL. Foreign keys are enforced on every
// connection (ON DELETE CASCADE deletes the dependent rows). Texts go in as Windows-1252 and come
// back as Windows-1252; inside the file they are UTF-8.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/variant.h"

namespace plat::db {

// Name of the Jet-like collation.
inline constexpr const char* kCollation = "JET";

// Error numbers raised by the layer (as plat::Error).
namespace err {
constexpr long kGeneric = 3000;
constexpr long kNoCurrentRecord = 3021;  // reading past the last row
constexpr long kDuplicateKey = 3022;     // primary key or unique index
constexpr long kFileNotFound = 3024;
constexpr long kReadOnly = 3027;
constexpr long kFileInUse = 3045;        // held open exclusively / open elsewhere
constexpr long kNoSuchColumn = 3061;
constexpr long kSyntax = 3075;
constexpr long kNoSuchTable = 3078;
constexpr long kBusy = 3260;
constexpr long kNotFoundInCollection = 3265;
constexpr long kNullValue = 3314;
constexpr long kUnrecognisedFormat = 3343;  // Jet/Access files and other foreign files
}  // namespace err

// The standard text of a database error number (falls back to
// plat::errorDescription for the others).
std::string standardText(long number);

// Jet's text order: case-folded with accents removed first (Ñ right after N),
// then case-folded; equal when equal case-folded. Windows-1252 texts.
int compareText(std::string_view a, std::string_view b);
// The same order over UTF-8 texts, as the engine calls it: the collation
// registered as kCollation on every connection (a character outside
// Windows-1252, or bytes that are not UTF-8, weigh as "?").
int collateUtf8(void* unused, int lengthA, const void* a, int lengthB, const void* b);

// A forward-only, read-only snapshot: the rows are copied when the statement
// runs, so later changes do not touch them.
class Recordset {
 public:
  bool eof() const { return row_ >= rows_.size(); }
  void moveNext();
  long columnCount() const { return static_cast<long>(names_.size()); }
  // 0-based column; raises 9 for a bad position.
  const std::string& columnName(long column) const;
  // Position of the first column of that name (case ignored), -1 when none.
  long columnIndex(const std::string& name) const;
  // Values of the current row: 3021 past the last row, 3265 for a bad column.
  bool isNull(long column) const;
  // The value as text ("" for Null); numbers use "." and no grouping.
  const std::string& text(long column) const;
  // Null, String, Long (integers within 32 bits) or Double.
  Variant value(long column) const;
  // Rows of the snapshot.
  long rowCount() const { return static_cast<long>(rows_.size()); }
  void close();

 private:
  friend class Database;
  struct Cell {
    int type = 5;  // SQLite fundamental type, 5 = NULL
    std::string text;
    long long integer = 0;  // type 1
    double real = 0;        // type 2
  };
  const Cell& cell(long column) const;
  std::vector<std::string> names_;
  std::vector<std::vector<Cell>> rows_;
  size_t row_ = 0;
};

class Database {
 public:
  // Raises plat::Error: 3024 a missing file, 3343 a Jet/Access or foreign
  // file, 3045 when the file is held exclusively (or, for an exclusive open,
  // open anywhere else).
  static std::unique_ptr<Database> open(const std::string& path, bool exclusive, bool readOnly);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Runs one statement, fail-on-error: it applies whole or not at all.
  // Answers the rows it changed. A duplicate key raises 3022. Statement
  // texts (here and in query) holding a NUL are refused with 3075 before
  // they run.
  long execute(const std::string& sql);
  // Runs one statement and answers its snapshot. A SELECT DISTINCT without
  // ORDER BY comes back ordered by its columns from left to right. With
  // refuseWrites a statement that could change the database raises 3027
  // before it runs.
  Recordset query(const std::string& sql, bool refuseWrites = false);

  // Lookups without regard to case.
  bool hasTable(const std::string& name);
  bool hasView(const std::string& name);
  // Columns of a table or view; nullopt when neither exists.
  std::optional<std::vector<std::string>> columnsOf(const std::string& name);

  // Changes the lock of the open connection in place, keeping the
  // connection: true takes the exclusive lock, refused (3045) while any
  // other connection or holder has the file, the shared lock then kept as
  // it was; false goes back to the shared lock. No other connection can
  // slip in between, as it could between a close and a new open.
  void setExclusive(bool exclusive);

  // False when a write would be refused: opened read-only, a file the
  // system lets this process only read (the engine then opens it so without
  // a word), or a folder where its journal cannot be made.
  bool acceptsWrites();

  void close();
  bool isOpen() const { return handle_ != nullptr; }
  const std::string& path() const { return path_; }
  bool exclusive() const { return exclusive_; }
  bool readOnly() const { return readOnly_; }

  struct Handle;

 private:
  Database() = default;
  Handle* handle_ = nullptr;
  std::string path_;
  bool exclusive_ = false;
  bool readOnly_ = false;
};

// The statement actually prepared for a text: a SELECT DISTINCT without
// ORDER BY gets its ordering by every result column (column count given).
std::string orderedDistinct(const std::string& sql, long columns);
// True when the text is a SELECT DISTINCT with no ORDER BY (nor LIMIT) of its own.
bool needsDistinctOrder(const std::string& sql);

}  // namespace plat::db

namespace plat::db {

// The lock an exclusive open takes, held without a connection: while held, no
// connection of any process opens the file, and it is refused (3045) while any
// connection has the file open or another holder has it. A program closes its
// own connection first and takes this lock to work on the file alone.
class ExclusiveLock {
 public:
  ExclusiveLock() = default;
  ~ExclusiveLock();
  ExclusiveLock(const ExclusiveLock&) = delete;
  ExclusiveLock& operator=(const ExclusiveLock&) = delete;

  // Raises 3024 for a missing file, 3045 when the file is in use.
  void acquire(const std::string& path);
  void release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// The lock file every open of the database meets: its real path, links
// resolved, followed by "-lock".
std::string lockFileOf(const std::string& path);

}  // namespace plat::db
