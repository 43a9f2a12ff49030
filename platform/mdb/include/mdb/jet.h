#pragma once
// The previous edition's Jet (Access) databases, read-only: their user tables,
// each table's columns and its rows, as texts of this system. Names and texts
// are Windows-1252 (Jet 3 stores them so; a Jet 4 character outside it
// becomes "?"). Nothing here reads the process locale.
//
// A value is a text, or none for NULL. Its form follows the column's kind:
//   Text, Memo  the text, whole (a zero-length text is "", not NULL)
//   Integer     decimal digits with a leading "-" when negative
//   Floating    the shortest decimal that reads back as the stored value,
//               "." as decimal mark, exponent as "e+20"/"e-05" when shorter
//   Currency    the amount with "." and its decimals, trailing zeros dropped
//               ("12.5", "-3", "0.0001")
//   Decimal     the exact decimal with "." (Jet 4's scaled numbers)
//   DateTime    "YYYY-MM-DD", or "YYYY-MM-DD HH:MM:SS" (24-hour clock,
//               rounded to the second) when the time of day is not midnight;
//               a time alone is a time of 1899-12-30, as Jet keeps it
//   Boolean     "-1" (true) or "0" (false), the numbers Jet gives for them;
//               never NULL
//   Binary      the bytes as stored
// Failures raise plat::Error kUnreadable with the file's name and the reason.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat::jet {

namespace err {
constexpr long kUnreadable = 3049;  // not a Jet file, or damaged
}

// True when the bytes begin as a Jet or Access file does.
bool hasJetHeader(const std::string& firstBytes);
// True when the file exists and begins as a Jet or Access file does.
bool isJetFile(const std::string& path);

enum class Kind { Text, Memo, Integer, Floating, Currency, Decimal, DateTime, Boolean, Binary };

struct Column {
  std::string name;
  Kind kind = Kind::Text;
};

using Value = std::optional<std::string>;
using Row = std::vector<Value>;

class File {
 public:
  // Opens the file read-only. Raises kUnreadable when it is missing, not a
  // Jet file, or its catalogue cannot be read whole.
  static std::unique_ptr<File> open(const std::string& path);
  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // The user tables in the catalogue's order.
  const std::vector<std::string>& tables() const { return tables_; }
  // The columns of a table (any letter case), in the table's order.
  std::vector<Column> columns(const std::string& table);
  // Calls onRow for every row, in the file's order, with one value per
  // column; system tables too, by name. Raises kUnreadable, after the rows
  // read so far, when a row or a long value cannot be read or a user table
  // holds fewer rows than it counts.
  void rows(const std::string& table, const std::function<void(const Row&)>& onRow);

  const std::string& path() const { return path_; }

  struct Handle;

 private:
  File() = default;
  std::unique_ptr<Handle> handle_;
  std::string path_;
  std::vector<std::string> tables_;
};

}  // namespace plat::jet
