// SQLite behind the small surface the data access libraries and the network
// manager use. See platform/database.h.
#include "platform/database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/text.h"

namespace plat::db {

std::string standardText(long number) {
  switch (number) {
    case err::kGeneric: return "Error reservado en el motor de base de datos.";
    case err::kNoCurrentRecord: return "No hay registro activo.";
    case err::kFileNotFound: return "No se encontró el archivo de base de datos.";
    case err::kReadOnly: return "No se puede actualizar. Base de datos u objeto de sólo lectura.";
    case err::kFileInUse: return "No se pudo usar la base de datos; el archivo ya está en uso.";
    case err::kNoSuchColumn: return "Nombre de campo desconocido en la instrucción SQL.";
    case err::kSyntax: return "Error de sintaxis en la instrucción SQL.";
    case err::kNoSuchTable: return "El motor de base de datos no encuentra la tabla o consulta de entrada.";
    case err::kBusy: return "No se pudo actualizar; la base de datos está bloqueada por otro usuario.";
    case err::kNotFoundInCollection: return "Elemento no encontrado en esta colección.";
    case err::kNullValue: return "Un campo clave u obligatorio no puede contener un valor Null.";
    case err::kUnrecognisedFormat: return "Formato de base de datos no reconocido.";
    default: return plat::errorDescription(number);
  }
}

// ---------------------------------------------------------------- collation

namespace {

// Upper-case letter without its accent; Ñ keeps a weight of its own.
int primaryWeight(unsigned char upper) {
  static const char* const kBase =
      // 0xC0..0xDF, upper-case accented letters of Windows-1252
      "AAAAAAACEEEEIIIIDNOOOOO*OUUUUYPS";
  if (upper == 0xD1) return ('N' << 1) | 1;  // Ñ right after N
  if (upper >= 0xC0 && upper <= 0xDF && kBase[upper - 0xC0] != '*' && upper != 0xDE && upper != 0xDF && upper != 0xC6)
    return static_cast<unsigned char>(kBase[upper - 0xC0]) << 1;
  if (upper == 0x8A) return 'S' << 1;  // Š
  if (upper == 0x8E) return 'Z' << 1;  // Ž
  if (upper == 0x9F) return 'Y' << 1;  // Ÿ
  return upper << 1;
}

// The weights of every Windows-1252 byte, worked out once: sorting calls the
// collation for every pair it compares. A byte's key is its primary weight
// above its folded byte, so one comparison of keys orders by the first and
// tells whether only the second differs.
struct Weights {
  std::uint32_t key[256];
  // Windows-1252 byte of U+0080..U+00FF (two UTF-8 bytes led by C2 or C3).
  std::uint8_t latin[128];
  Weights() {
    for (int b = 0; b < 256; ++b) {
      auto upper = static_cast<unsigned char>(plat::toUpper(static_cast<char>(b)));
      key[b] = static_cast<std::uint32_t>(primaryWeight(upper)) << 8 | upper;
    }
    for (int i = 0; i < 128; ++i) {
      int b = plat::unicodeToCp1252(static_cast<char32_t>(0x80 + i));
      latin[i] = static_cast<std::uint8_t>(b < 0 ? '?' : b);
    }
  }
};

// Built when the library loads (the platform's case tables are ready by
// then), so that no comparison pays for a first-use check.
const Weights kWeights;

// The Windows-1252 byte of the UTF-8 character at p (not ASCII); p moves past it.
int latinByte(const unsigned char*& p, const unsigned char* end) {
  unsigned char c = *p++;
  if ((c & 0xFE) == 0xC2 && p < end && (*p & 0xC0) == 0x80) return kWeights.latin[((c & 1) << 6) | (*p++ & 0x3F)];
  char32_t cp = 0;
  int more = 0;
  if ((c & 0xE0) == 0xC0) cp = c & 0x1F, more = 1;
  else if ((c & 0xF0) == 0xE0) cp = c & 0x0F, more = 2;
  else if ((c & 0xF8) == 0xF0) cp = c & 0x07, more = 3;
  else return '?';
  for (; more > 0 && p < end && (*p & 0xC0) == 0x80; --more) cp = (cp << 6) | (*p++ & 0x3F);
  if (more) return '?';
  int b = plat::unicodeToCp1252(cp);
  return b < 0 ? '?' : b;
}

// Primary weights decide; when they are all equal and the texts as long, the
// first folded byte that differs does (one pass doing the work of two).
// Wide says whether the texts are UTF-8 or Windows-1252 bytes.
template <bool Wide>
[[gnu::noinline]] int compareFrom(const unsigned char* a, const unsigned char* ea, const unsigned char* b, const unsigned char* eb) {
  const std::uint32_t* key = kWeights.key;
  int folded = 0;
  for (;;) {
    if (a == ea) return b == eb ? folded : -1;
    if (b == eb) return 1;
    int ca = *a, cb = *b;
    if (!Wide || ca < 0x80) ++a;
    else ca = latinByte(a, ea);
    if (!Wide || cb < 0x80) ++b;
    else cb = latinByte(b, eb);
    if (ca == cb) continue;
    std::uint32_t ka = key[ca], kb = key[cb];
    if (ka == kb) continue;
    if ((ka ^ kb) >> 8) return ka < kb ? -1 : 1;
    if (folded == 0) folded = ka < kb ? -1 : 1;
  }
}

// Length of the leading bytes two texts share: equal bytes weigh the same,
// so the comparison starts after them.
size_t sharedPrefix(const unsigned char* a, const unsigned char* b, size_t n) {
  size_t k = 0;
  // Eight bytes at a time; the first that differs is the lowest in memory.
  if constexpr (std::endian::native == std::endian::little)
    for (; k + 8 <= n; k += 8) {
      std::uint64_t x, y;
      std::memcpy(&x, a + k, 8);
      std::memcpy(&y, b + k, 8);
      if (x != y) return k + static_cast<size_t>(std::countr_zero(x ^ y) >> 3);
    }
  while (k < n && a[k] == b[k]) ++k;
  return k;
}

// The Windows-1252 byte of the character at p when it is ASCII or two UTF-8
// bytes led by C2 or C3, else -1.
int simpleByte(const unsigned char* p, const unsigned char* end) {
  unsigned c = p[0];
  if (c < 0x80) return static_cast<int>(c);
  if ((c & 0xFE) == 0xC2 && p + 1 < end && (p[1] & 0xC0) == 0x80) return kWeights.latin[((c & 1) << 6) | (p[1] & 0x3F)];
  return -1;
}

}  // namespace

int collateUtf8(void*, int la, const void* a, int lb, const void* b) {
  auto pa = static_cast<const unsigned char*>(a);
  auto pb = static_cast<const unsigned char*>(b);
  auto na = static_cast<size_t>(la), nb = static_cast<size_t>(lb);
  size_t k = sharedPrefix(pa, pb, na < nb ? na : nb);
  if (k > 0 && pa[k - 1] >= 0x80) {
    // Back to the start of the character the difference falls in: a byte
    // that is not a continuation byte always starts one.
    --k;
    while (k > 0 && (pa[k] & 0xC0) == 0x80) --k;
  }
  if (k == na) return k == nb ? 0 : -1;
  if (k == nb) return 1;
  // Most comparisons end at the first character after what both share.
  int ca = simpleByte(pa + k, pa + na), cb = simpleByte(pb + k, pb + nb);
  if (ca >= 0 && cb >= 0) {
    std::uint32_t ka = kWeights.key[ca], kb = kWeights.key[cb];
    if ((ka ^ kb) >> 8) return ka < kb ? -1 : 1;
  }
  return compareFrom<true>(pa + k, pa + na, pb + k, pb + nb);
}

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
bool isWordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// The top-level words of a statement, upper-cased: quoted texts, bracketed
// names and parenthesised parts are left out.
std::vector<std::string> topLevelWords(const std::string& sql) {
  std::vector<std::string> words;
  int depth = 0;
  size_t i = 0, n = sql.size();
  while (i < n) {
    char c = sql[i];
    if (c == '\'' || c == '"' || c == '`') {
      char q = c;
      ++i;
      while (i < n) {
        if (sql[i] == q) {
          if (i + 1 < n && sql[i + 1] == q) { i += 2; continue; }
          break;
        }
        ++i;
      }
      ++i;
    } else if (c == '[') {
      while (i < n && sql[i] != ']') ++i;
      ++i;
    } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
      while (i < n && sql[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
      size_t e = sql.find("*/", i + 2);
      i = e == std::string::npos ? n : e + 2;
    } else if (c == '(') {
      ++depth, ++i;
    } else if (c == ')') {
      --depth, ++i;
    } else if (isWordChar(c)) {
      size_t s = i;
      while (i < n && isWordChar(sql[i])) ++i;
      if (depth == 0) words.push_back(plat::UCase(sql.substr(s, i - s)));
    } else {
      ++i;
    }
  }
  return words;
}

}  // namespace

int compareText(std::string_view a, std::string_view b) {
  auto pa = reinterpret_cast<const unsigned char*>(a.data());
  auto pb = reinterpret_cast<const unsigned char*>(b.data());
  return compareFrom<false>(pa, pa + a.size(), pb, pb + b.size());
}


bool needsDistinctOrder(const std::string& sql) {
  auto w = topLevelWords(sql);
  if (w.size() < 2 || w[0] != "SELECT" || w[1] != "DISTINCT") return false;
  for (size_t i = 2; i < w.size(); ++i) {
    if (w[i] == "LIMIT") return false;
    if (w[i] == "ORDER" && i + 1 < w.size() && w[i + 1] == "BY") return false;
  }
  return true;
}

std::string orderedDistinct(const std::string& sql, long columns) {
  if (columns <= 0 || !needsDistinctOrder(sql)) return sql;
  std::string core = sql;
  while (!core.empty() && (isBlank(core.back()) || core.back() == ';')) core.pop_back();
  std::string out = "SELECT * FROM (" + core + ") ORDER BY ";
  for (long c = 1; c <= columns; ++c) {
    if (c > 1) out += ", ";
    out += std::to_string(c) + " COLLATE " + kCollation;
  }
  return out;
}

// ---------------------------------------------------------------- recordset

void Recordset::moveNext() {
  if (!eof()) ++row_;
}

const std::string& Recordset::columnName(long column) const {
  if (column < 0 || column >= columnCount()) plat::raise(plat::err::kSubscript);
  return names_[column];
}

long Recordset::columnIndex(const std::string& name) const {
  for (size_t i = 0; i < names_.size(); ++i)
    if (plat::equalsNoCase(names_[i], name)) return static_cast<long>(i);
  return -1;
}

const Recordset::Cell& Recordset::cell(long column) const {
  if (eof()) plat::raise(plat::db::err::kNoCurrentRecord);
  if (column < 0 || column >= columnCount()) plat::raise(plat::db::err::kNotFoundInCollection);
  return rows_[row_][column];
}

bool Recordset::isNull(long column) const { return cell(column).type == SQLITE_NULL; }

const std::string& Recordset::text(long column) const { return cell(column).text; }

Variant Recordset::value(long column) const {
  const Cell& c = cell(column);
  switch (c.type) {
    case SQLITE_NULL: return plat::Null;
    case SQLITE_INTEGER: {
      long long v = c.integer;
      if (v >= INT32_MIN && v <= INT32_MAX) return Variant(static_cast<std::int32_t>(v));
      return Variant(static_cast<double>(v));
    }
    case SQLITE_FLOAT: return Variant(c.real);
    default: return Variant(c.text);
  }
}

void Recordset::close() {
  rows_.clear();
  row_ = 0;
}

// ---------------------------------------------------------------- database

namespace {

// The lock file beside a database cannot be made: the cause as the system
// gave it (a read-only folder, a full disk).
[[noreturn]] void lockFailure(const std::string& path, int errnum) {
  const long number = errnum == EACCES || errnum == EPERM || errnum == EROFS ? plat::err::kPermissionDenied
                                                                            : err::kFileInUse;
  plat::raise(number, "No se puede crear el archivo de bloqueo de '" + path + "': " + plat::systemCause(errnum) + ".");
}

}  // namespace

struct Database::Handle {
  sqlite3* db = nullptr;
  int lockFd = -1;
};

namespace {

[[noreturn]] void raiseSqlite(sqlite3* db, int rc) {
  int ext = db ? sqlite3_extended_errcode(db) : rc;
  std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  long number = err::kGeneric;
  // A disk the engine could not write or a file it may not open is named
  // as the system saw it, not as a fault of the engine.
  const int system = db ? sqlite3_system_errno(db) : 0;
  const int primary = ext & 0xFF;
  if (primary == SQLITE_FULL || ((primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) &&
                                 (system == ENOSPC || system == EDQUOT)))
    plat::raise(plat::err::kDiskFull, plat::errorDescription(plat::err::kDiskFull) + " (" + plat::fromUtf8(msg) + ")");
  if ((primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY) &&
      (system == EACCES || system == EPERM || system == EROFS))
    plat::raise(plat::err::kPermissionDenied,
                plat::errorDescription(plat::err::kPermissionDenied) + " (" + plat::fromUtf8(msg) + ")");
  switch (ext) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_ROWID: number = err::kDuplicateKey; break;
    case SQLITE_CONSTRAINT_NOTNULL: number = err::kNullValue; break;
    case SQLITE_NOTADB: number = err::kUnrecognisedFormat; break;
    default:
      switch (ext & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED: number = err::kBusy; break;
        case SQLITE_READONLY: number = err::kReadOnly; break;
        case SQLITE_CANTOPEN: number = err::kFileNotFound; break;
        default:
          if (msg.rfind("no such table", 0) == 0) number = err::kNoSuchTable;
          else if (msg.rfind("no such column", 0) == 0) number = err::kNoSuchColumn;
          else if (msg.find("syntax error") != std::string::npos || msg.rfind("incomplete input", 0) == 0)
            number = err::kSyntax;
      }
  }
  if (number == err::kDuplicateKey) plat::raise(number);
  plat::raise(number, standardText(number) + " (" + plat::fromUtf8(msg) + ")");
}

// The Windows-1252 text of a UTF-8 value, as plat::fromUtf8 makes it: ASCII
// and the characters of U+0080..U+00FF here, a value with any other sequence
// through fromUtf8 itself.
void windowsText(std::string_view v, std::string& out) {
  out.resize(v.size());
  size_t o = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    auto c = static_cast<unsigned char>(v[i]);
    if (c < 0x80) {
      out[o++] = static_cast<char>(c);
    } else if ((c & 0xFE) == 0xC2 && i + 1 < v.size() && (static_cast<unsigned char>(v[i + 1]) & 0xC0) == 0x80) {
      out[o++] = static_cast<char>(kWeights.latin[((c & 1) << 6) | (static_cast<unsigned char>(v[++i]) & 0x3F)]);
    } else {
      out = plat::fromUtf8(v);
      return;
    }
  }
  out.resize(o);
}

struct Stmt {
  sqlite3_stmt* s = nullptr;
  ~Stmt() { sqlite3_finalize(s); }
};

// Prepares exactly one statement; anything after it but blanks and ";" is refused.
void prepareOne(sqlite3* db, const std::string& utf8, Stmt& st) {
  // SQLite stops reading at a NUL: what follows it would be dropped unseen.
  if (utf8.find('\0') != std::string::npos)
    plat::raise(err::kSyntax, standardText(err::kSyntax) + " (la instrucción contiene un carácter nulo)");
  const char* tail = nullptr;
  int rc = sqlite3_prepare_v2(db, utf8.c_str(), static_cast<int>(utf8.size()), &st.s, &tail);
  if (rc != SQLITE_OK) raiseSqlite(db, rc);
  if (!st.s) plat::raise(err::kSyntax, standardText(err::kSyntax) + " (instrucción vacía)");
  for (; tail && *tail; ++tail)
    if (!isBlank(*tail) && *tail != ';')
      plat::raise(err::kSyntax, standardText(err::kSyntax) + " (más de una instrucción)");
}

bool hasJetHeader(const std::string& bytes) {
  return bytes.size() >= 19 &&
         (bytes.compare(4, 15, "Standard Jet DB") == 0 || bytes.compare(4, 15, "Standard ACE DB") == 0);
}

}  // namespace

std::unique_ptr<Database> Database::open(const std::string& path, bool exclusive, bool readOnly) {
  std::filesystem::path native = plat::fs::native(path);
  if (!plat::fs::isFile(path))
    plat::raise(err::kFileNotFound, "No se encontró el archivo '" + path + "'.");
  {
    std::ifstream in(native, std::ios::binary);
    char head[32] = {};
    in.read(head, sizeof head);
    if (!in && !in.eof()) plat::raise(err::kFileNotFound, "No se puede leer el archivo '" + path + "'.");
    if (hasJetHeader(std::string(head, static_cast<size_t>(in.gcount()))))
      plat::raise(err::kUnrecognisedFormat, "Formato de base de datos Access/Jet no admitido");
  }

  std::unique_ptr<Database> d(new Database());
  d->handle_ = new Handle();
  d->path_ = path;
  d->exclusive_ = exclusive;
  d->readOnly_ = readOnly;

  // The lock beside the file: shared for a shared open, exclusive for an
  // exclusive one. Open-file-description locks conflict inside one process too.
  // Named after the file itself, so that a link or another spelling of the
  // same file meets the same lock.
  std::error_code ec;
  std::filesystem::path real = std::filesystem::canonical(native, ec);
  std::string lockPath = (ec ? native : real).string() + "-lock";
  const std::filesystem::path lockFolder = std::filesystem::path(lockPath).parent_path();
  int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, plat::fs::newFileMode(lockFolder));
  // Why it could not be made: the read-only open tried next only finds no file.
  const int creation = fd < 0 ? errno : 0;
  // Workstations of different users lock it where a group shares the folder.
  if (fd >= 0) (void)plat::fs::settleFile(fd, lockFolder);
  if (fd < 0 && !exclusive) fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 && !readOnly) lockFailure(path, creation);
  if (fd >= 0) {
    struct flock fl {};
    fl.l_type = exclusive ? F_WRLCK : F_RDLCK;
    fl.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
      ::close(fd);
      plat::raise(err::kFileInUse, "No se pudo usar '" + path + "'; el archivo ya está en uso.");
    }
    d->handle_->lockFd = fd;
  }

  int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(native.c_str(), &db, flags, nullptr);
  d->handle_->db = db;
  if (rc != SQLITE_OK) raiseSqlite(db, rc);
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 5000);
  rc = sqlite3_create_collation_v2(db, kCollation, SQLITE_UTF8, nullptr, collateUtf8, nullptr);
  if (rc != SQLITE_OK) raiseSqlite(db, rc);
  // Relations hold on every connection, as the engine kept them before.
  rc = sqlite3_exec(db, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) raiseSqlite(db, rc);
  // Reads the schema now, so a foreign file fails here rather than later.
  if (!readOnly) {
    rc = sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
  } else {
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) {
    if ((sqlite3_extended_errcode(db) & 0xFF) == SQLITE_NOTADB)
      plat::raise(err::kUnrecognisedFormat, "No se reconoce el formato de la base de datos '" + path + "'.");
    raiseSqlite(db, rc);
  }
  return d;
}

Database::~Database() { close(); }

void Database::close() {
  if (!handle_) return;
  if (handle_->db) sqlite3_close_v2(handle_->db);
  if (handle_->lockFd >= 0) ::close(handle_->lockFd);
  delete handle_;
  handle_ = nullptr;
}

static sqlite3* need(Database::Handle* h) {
  if (!h || !h->db) plat::raise(plat::err::kObjectNotSet);
  return h->db;
}

bool Database::acceptsWrites() {
  sqlite3* db = need(handle_);
  if (readOnly_ || sqlite3_db_readonly(db, "main") == 1) return false;
  // The rollback journal of every write is made beside the file.
  const std::filesystem::path folder = plat::fs::native(path_).parent_path();
  return ::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

void Database::setExclusive(bool exclusive) {
  need(handle_);
  if (exclusive == exclusive_) return;
  // A read-only open without a writable lock file holds no lock to change.
  if (handle_->lockFd < 0)
    plat::raise(err::kFileInUse, "No se pudo usar '" + path_ + "'; el archivo ya está en uso.");
  // One lock converted on one open file description: a refused conversion
  // leaves the lock held before.
  struct flock fl {};
  fl.l_type = exclusive ? F_WRLCK : F_RDLCK;
  fl.l_whence = SEEK_SET;
  if (::fcntl(handle_->lockFd, F_OFD_SETLK, &fl) != 0)
    plat::raise(err::kFileInUse, "No se pudo usar '" + path_ + "'; el archivo ya está en uso.");
  exclusive_ = exclusive;
}

long Database::execute(const std::string& sql) {
  sqlite3* db = need(handle_);
  Stmt st;
  prepareOne(db, plat::toUtf8(sql), st);
  int rc;
  while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) raiseSqlite(db, rc);
  // The rows the statement itself changed (not those of cascades or
  // triggers). sqlite3_changes keeps the last INSERT, UPDATE or DELETE's
  // count across other statements, so only those statements report it.
  if (sqlite3_stmt_readonly(st.s)) return 0;
  auto w = topLevelWords(sql);
  static const char* const kDml[] = {"INSERT", "UPDATE", "DELETE", "REPLACE", "WITH"};
  for (const char* k : kDml)
    if (!w.empty() && w[0] == k) return sqlite3_changes(db);
  return 0;
}

Recordset Database::query(const std::string& sql, bool refuseWrites) {
  sqlite3* db = need(handle_);
  Recordset r;
  std::string utf8 = plat::toUtf8(sql);
  Stmt st;
  prepareOne(db, utf8, st);
  if (refuseWrites && !sqlite3_stmt_readonly(st.s))
    plat::raise(err::kReadOnly, standardText(err::kReadOnly) + " (la instrucción modificaría la base de datos)");
  int n = sqlite3_column_count(st.s);
  for (int c = 0; c < n; ++c) {
    const char* name = sqlite3_column_name(st.s, c);
    r.names_.push_back(plat::fromUtf8(name ? name : ""));
  }
  std::string ordered = orderedDistinct(utf8, n);
  Stmt run;
  if (ordered != utf8) {
    prepareOne(db, ordered, run);
  } else {
    std::swap(run.s, st.s);
  }
  int rc;
  while ((rc = sqlite3_step(run.s)) == SQLITE_ROW) {
    std::vector<Recordset::Cell> row(n);
    for (int c = 0; c < n; ++c) {
      row[c].type = sqlite3_column_type(run.s, c);
      if (row[c].type == SQLITE_NULL) continue;
      // Numbers straight from the engine: reading its text back would follow the locale.
      if (row[c].type == SQLITE_INTEGER) row[c].integer = sqlite3_column_int64(run.s, c);
      if (row[c].type == SQLITE_FLOAT) row[c].real = sqlite3_column_double(run.s, c);
      const unsigned char* t = sqlite3_column_text(run.s, c);
      int len = sqlite3_column_bytes(run.s, c);
      std::string_view v(reinterpret_cast<const char*>(t ? t : reinterpret_cast<const unsigned char*>("")),
                         static_cast<size_t>(len));
      if (row[c].type == SQLITE_BLOB)
        row[c].text = std::string(v);
      else
        windowsText(v, row[c].text);
    }
    r.rows_.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) raiseSqlite(db, rc);
  return r;
}

namespace {
// Name of a schema object of that type, as stored, found without regard to case.
std::optional<std::string> findObject(sqlite3* db, const char* type, const std::string& name) {
  Stmt st;
  prepareOne(db, "SELECT name FROM sqlite_master WHERE type=?1", st);
  sqlite3_bind_text(st.s, 1, type, -1, SQLITE_STATIC);
  int rc;
  while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
    std::string n = plat::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0)));
    if (plat::equalsNoCase(n, name)) return n;
  }
  if (rc != SQLITE_DONE) raiseSqlite(db, rc);
  return std::nullopt;
}
}  // namespace

bool Database::hasTable(const std::string& name) { return findObject(need(handle_), "table", name).has_value(); }

bool Database::hasView(const std::string& name) { return findObject(need(handle_), "view", name).has_value(); }

std::optional<std::vector<std::string>> Database::columnsOf(const std::string& name) {
  sqlite3* db = need(handle_);
  auto found = findObject(db, "table", name);
  if (!found) found = findObject(db, "view", name);
  if (!found) return std::nullopt;
  Stmt st;
  prepareOne(db, "SELECT name FROM pragma_table_info(?1)", st);
  std::string utf8 = plat::toUtf8(*found);
  sqlite3_bind_text(st.s, 1, utf8.c_str(), -1, SQLITE_TRANSIENT);
  std::vector<std::string> cols;
  int rc;
  while ((rc = sqlite3_step(st.s)) == SQLITE_ROW)
    cols.push_back(plat::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0))));
  if (rc != SQLITE_DONE) raiseSqlite(db, rc);
  return cols;
}

}  // namespace plat::db

namespace plat::db {

std::string lockFileOf(const std::string& path) {
  // The same name Database::open forms, so both meet on one lock.
  std::filesystem::path native = plat::fs::native(path);
  std::error_code ec;
  std::filesystem::path real = std::filesystem::canonical(native, ec);
  return (ec ? native : real).string() + "-lock";
}

ExclusiveLock::~ExclusiveLock() { release(); }

void ExclusiveLock::acquire(const std::string& path) {
  release();
  if (!plat::fs::isFile(path)) plat::raise(err::kFileNotFound, "No se encontró el archivo '" + path + "'.");
  const std::filesystem::path lockPath = lockFileOf(path);
  int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, plat::fs::newFileMode(lockPath.parent_path()));
  if (fd < 0) lockFailure(path, errno);
  (void)plat::fs::settleFile(fd, lockPath.parent_path());
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
    ::close(fd);
    plat::raise(err::kFileInUse, "No se pudo usar '" + path + "'; el archivo ya está en uso.");
  }
  fd_ = fd;
}

void ExclusiveLock::release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace plat::db
