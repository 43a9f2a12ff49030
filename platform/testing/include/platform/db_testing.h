#pragma once
// Reading a database back in tests. Header-only: only test programs that link
// the database layer include it.
#include <string>
#include <vector>

#include "platform/database.h"

namespace plat::testing {

// The rows the query answers on the database file, each as its columns'
// texts joined with "|"; the file is opened read-only.
inline std::vector<std::string> rowsOf(const std::string& database, const std::string& sql) {
  auto db = plat::db::Database::open(database, false, true);
  auto r = db->query(sql);
  std::vector<std::string> rows;
  for (; !r.eof(); r.moveNext()) {
    std::string l;
    for (long c = 0; c < r.columnCount(); ++c) l += (c ? "|" : "") + r.text(c);
    rows.push_back(l);
  }
  return rows;
}

}  // namespace plat::testing
