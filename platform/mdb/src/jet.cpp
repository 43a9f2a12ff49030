#include "mdb/jet.h"

// mdbtools' header needs glib's first.
#include <glib.h>
#include <iconv.h>
#include <locale.h>
#include <mdbtools.h>

#include <cstring>
#include <fstream>
#include <set>

#include "jet_values.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/text.h"

namespace plat::jet {

namespace {

constexpr int kOffsetMask = 0x1fff;  // a row's offset in its page, flags removed
constexpr int kMemoHeader = 12;      // length and flags, then where the value lives
constexpr const char* kCatalogue = "MSysObjects";

[[noreturn]] void fail(const std::string& path, const std::string& reason) {
  plat::raise(err::kUnreadable, "No se puede leer la base de datos Access/Jet '" + path + "': " + reason + ".");
}

// mdbtools formats through the C library and strftime; the calling thread
// reads under "C" while it works, the process locale untouched.
class CLocale {
 public:
  CLocale() : c_(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr))) {
    if (c_) old_ = uselocale(c_);
  }
  ~CLocale() {
    if (c_) {
      uselocale(old_);
      freelocale(c_);
    }
  }
  CLocale(const CLocale&) = delete;
  CLocale& operator=(const CLocale&) = delete;

 private:
  locale_t c_;
  locale_t old_ = LC_GLOBAL_LOCALE;
};

struct GFree {
  void operator()(char* p) const { g_free(p); }
};
using GText = std::unique_ptr<char, GFree>;

struct TableFree {
  void operator()(MdbTableDef* t) const { mdb_free_tabledef(t); }
};
using TableRef = std::unique_ptr<MdbTableDef, TableFree>;

Kind kindOf(int type) {
  switch (type) {
    case MDB_TEXT:
    case MDB_REPID:
      return Kind::Text;
    case MDB_MEMO:
      return Kind::Memo;
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_COMPLEX:
      return Kind::Integer;
    case MDB_FLOAT:
    case MDB_DOUBLE:
      return Kind::Floating;
    case MDB_MONEY:
      return Kind::Currency;
    case MDB_NUMERIC:
      return Kind::Decimal;
    case MDB_DATETIME:
      return Kind::DateTime;
    case MDB_BOOL:
      return Kind::Boolean;
    default:
      return Kind::Binary;
  }
}

// Stored bytes of each fixed kind (0: variable).
int fixedSize(int type) {
  switch (type) {
    case MDB_BYTE: return 1;
    case MDB_INT: return 2;
    case MDB_LONGINT:
    case MDB_COMPLEX:
    case MDB_FLOAT: return 4;
    case MDB_DOUBLE:
    case MDB_DATETIME:
    case MDB_MONEY: return 8;
    case MDB_REPID: return 16;
    case MDB_NUMERIC: return 17;
    default: return 0;
  }
}

std::int64_t int64At(const unsigned char* p) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return static_cast<std::int64_t>(v);
}

}  // namespace

struct File::Handle {
  MdbHandle* mdb = nullptr;
  std::uintmax_t bytes = 0;  // the file's size, which bounds every long value
  ~Handle() {
    if (mdb) mdb_close(mdb);
  }
};

bool hasJetHeader(const std::string& b) {
  return b.size() >= 19 && (b.compare(4, 15, "Standard Jet DB") == 0 || b.compare(4, 15, "Standard ACE DB") == 0);
}

bool isJetFile(const std::string& path) {
  if (!plat::fs::isFile(path)) return false;
  std::ifstream in(plat::fs::native(path), std::ios::binary);
  char head[32] = {};
  in.read(head, sizeof head);
  return hasJetHeader(std::string(head, static_cast<size_t>(in.gcount())));
}

std::unique_ptr<File> File::open(const std::string& path) {
  if (!plat::fs::isFile(path)) fail(path, "el archivo no existe");
  if (!isJetFile(path)) fail(path, "no es un archivo Access/Jet");
  CLocale c;
  std::unique_ptr<File> f(new File());
  f->path_ = path;
  f->handle_ = std::make_unique<Handle>();
  f->handle_->bytes = plat::fs::fileSize(path).value_or(0);
  MdbHandle* mdb = f->handle_->mdb = mdb_open(plat::fs::native(path).c_str(), MDB_NOFLAGS);
  if (!mdb) fail(path, "su cabecera no es la de una base de datos");
  // Jet 3 texts are Windows-1252, Jet 4's UCS-2, whatever MDB_ICONV or
  // MDB_JET3_CHARSET the environment holds; read as UTF-8.
  const char* stored = mdb->f->jet_version == MDB_VER_JET3 ? "CP1252" : "UCS-2LE";
  mdb_iconv_close(mdb);
  mdb->iconv_in = iconv_open("UTF-8", stored);
  mdb->iconv_out = iconv_open(stored, "UTF-8");
  if (mdb->iconv_in == reinterpret_cast<iconv_t>(-1) || mdb->iconv_out == reinterpret_cast<iconv_t>(-1))
    fail(path, "no se pueden convertir sus textos");
  // mdbtools' own date texts would follow the locale; the values read here
  // come from the stored numbers, but keep its texts in the same form.
  mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
  mdb_set_shortdate_fmt(mdb, "%Y-%m-%d");
  bool catalogue = false;
  if (mdb_read_catalog(mdb, MDB_ANY)) {
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
      auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
      if (mdb_is_user_table(e)) f->tables_.push_back(plat::fromUtf8(e->object_name));
      if (std::strcmp(e->object_name, kCatalogue) == 0) catalogue = true;
    }
  }
  if (!catalogue) fail(path, "su catálogo no se puede leer");
  // The catalogue is a table too: a file cut short loses some of its rows
  // without a word from mdbtools.
  f->rows(kCatalogue, [](const Row&) {});
  return f;
}

File::~File() = default;

namespace {

MdbCatalogEntry* entryOf(MdbHandle* mdb, const std::string& path, const std::string& table) {
  const std::string wanted = plat::UCase(table);
  for (unsigned i = 0; i < mdb->num_catalog; ++i) {
    auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
    if (e->object_type == MDB_TABLE && plat::UCase(plat::fromUtf8(e->object_name)) == wanted) return e;
  }
  fail(path, "no existe la tabla '" + table + "'");
}

TableRef readTable(MdbHandle* mdb, const std::string& path, const std::string& table) {
  TableRef t(mdb_read_table(entryOf(mdb, path, table)));
  if (!t || !mdb_read_columns(t.get())) fail(path, "la definición de la tabla '" + table + "' no se puede leer");
  return t;
}

MdbColumn* columnAt(MdbTableDef* t, unsigned i) { return static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i)); }

// Reads one row's values out of the current page.
class RowReader {
 public:
  RowReader(MdbHandle* mdb, std::uintmax_t bytes, MdbTableDef* t, const std::string& path, const std::string& table)
      : mdb_(mdb), bytes_(bytes), t_(t), path_(path), table_(table), fields_(t->num_cols) {}

  void read(Row& row) {
    int start = 0;
    size_t size = 0;
    // mdb_fetch_row has just read row cur_row - 1 of the page in pg_buf.
    if (mdb_find_row(mdb_, static_cast<int>(t_->cur_row) - 1, &start, &size) != 0) damaged();
    const int n = mdb_crack_row(t_, start & kOffsetMask, size, fields_.data());
    if (n < 0 || static_cast<unsigned>(n) < t_->num_cols) damaged();
    row.assign(t_->num_cols, std::nullopt);
    for (unsigned i = 0; i < t_->num_cols; ++i) {
      const MdbField& f = fields_[i];
      if (f.colnum < 0 || static_cast<unsigned>(f.colnum) >= t_->num_cols) damaged();
      row[static_cast<size_t>(f.colnum)] = value(columnAt(t_, static_cast<unsigned>(f.colnum)), f);
    }
  }

 private:
  [[noreturn]] void damaged() { fail(path_, "una fila de la tabla '" + table_ + "' está dañada"); }
  [[noreturn]] void damaged(const std::string& reason) { fail(path_, reason); }

  Value value(MdbColumn* col, const MdbField& f) {
    // Jet keeps a yes/no value in the row's null mask.
    if (col->col_type == MDB_BOOL) return std::string(f.is_null ? "0" : "-1");
    if (f.is_null) return std::nullopt;
    // A variable value whose offsets run backwards is empty, as mdbtools
    // itself reads it (Jet's own system tables hold such rows).
    const int size = f.siz < 0 && !f.is_fixed ? 0 : f.siz;
    const int pageSize = static_cast<int>(mdb_->fmt->pg_size);
    if (f.start < 0 || size < 0 || f.start + size > pageSize || size < fixedSize(col->col_type)) damaged();
    unsigned char* buf = mdb_->pg_buf;
    const int s = f.start;
    switch (col->col_type) {
      case MDB_BYTE:
        return std::to_string(mdb_get_byte(buf, s));
      case MDB_INT:
        return std::to_string(static_cast<std::int16_t>(mdb_get_int16(buf, s)));
      case MDB_LONGINT:
      case MDB_COMPLEX:
        return std::to_string(static_cast<std::int32_t>(mdb_get_int32(buf, s)));
      case MDB_FLOAT:
        return number(detail::floatingText(mdb_get_single(buf, s)));
      case MDB_DOUBLE:
        return number(detail::floatingText(mdb_get_double(buf, s)));
      case MDB_MONEY:
        return detail::currencyText(int64At(buf + s));
      case MDB_NUMERIC:
        return owned(mdb_numeric_to_string(mdb_, s, col->col_scale, col->col_prec));
      case MDB_DATETIME: {
        auto d = detail::dateText(mdb_get_double(buf, s));
        if (!d) fail(path_, "una fecha de la tabla '" + table_ + "' está fuera del calendario");
        return d;
      }
      case MDB_REPID:
        return owned(mdb_uuid_to_string(buf, s));
      case MDB_TEXT:
        return text(reinterpret_cast<const char*>(buf + s), static_cast<size_t>(size));
      case MDB_MEMO: {
        const std::string stored = longValue(s, size);
        return text(stored.data(), stored.size());
      }
      case MDB_OLE:
        return longValue(s, size);
      default:
        return std::string(reinterpret_cast<const char*>(buf + s), static_cast<size_t>(size));
    }
  }

  Value number(std::optional<std::string> v) {
    if (!v) fail(path_, "un número de la tabla '" + table_ + "' no es un número");
    return v;
  }

  static std::string owned(char* p) {
    GText g(p);
    return g ? plat::fromUtf8(g.get()) : std::string();
  }

  std::string text(const char* stored, size_t size) {
    if (size == 0) return {};
    // Each stored byte gives at most three bytes of UTF-8.
    std::string utf8(size * 3 + 4, '\0');
    const int n = mdb_unicode2ascii(mdb_, stored, size, utf8.data(), utf8.size() - 1);
    utf8.resize(n < 0 ? 0 : static_cast<size_t>(n));
    return plat::fromUtf8(utf8);
  }

  // A memo or OLE value: inline in the row, on one other page, or a chain of
  // pages. mdbtools would cut a memo at its bind size; read it whole.
  std::string longValue(int start, int size) {
    if (size < kMemoHeader) return {};
    unsigned char* buf = mdb_->pg_buf;
    const auto head = static_cast<std::uint32_t>(mdb_get_int32(buf, start));
    const size_t length = head & 0x3fffffffu;
    auto incomplete = [&]() -> std::string {
      fail(path_, "un valor largo de la tabla '" + table_ + "' está incompleto");
    };
    if (head & 0x80000000u) {
      std::string v(reinterpret_cast<const char*>(buf + start + kMemoHeader), static_cast<size_t>(size - kMemoHeader));
      if (v.size() < length) return incomplete();
      v.resize(length);
      return v;
    }
    auto pageRow = static_cast<int>(mdb_get_int32(buf, start + 4));
    std::string v;
    const bool single = head & 0x40000000u;
    if (!single && (head & 0xc0000000u) != 0) return incomplete();
    // No value is longer than the file, nor visits a page twice: such a
    // chain would be followed for ever.
    if (length > bytes_) damaged("un valor largo de la tabla '" + table_ + "' es más largo que el archivo");
    std::set<int> visited;
    while (v.size() < length) {
      if (!visited.insert(pageRow).second)
        damaged("un valor largo de la tabla '" + table_ + "' vuelve a una página ya leída");
      void* page = nullptr;
      int off = 0;
      size_t len = 0;
      if (pageRow == 0 || mdb_find_pg_row(mdb_, pageRow, &page, &off, &len) != 0) return incomplete();
      if (off < 0 || off + len > static_cast<size_t>(mdb_->fmt->pg_size)) return incomplete();
      const char* p = static_cast<const char*>(page) + off;
      if (single) {
        v.assign(p, len);
        break;
      }
      // Each page of a chain begins with where the next one is.
      if (len <= 4) return incomplete();
      pageRow = static_cast<int>(mdb_get_int32(const_cast<char*>(p), 0));
      v.append(p + 4, len - 4);
    }
    if (v.size() < length) return incomplete();
    v.resize(length);
    return v;
  }

  MdbHandle* mdb_;
  std::uintmax_t bytes_;
  MdbTableDef* t_;
  const std::string& path_;
  const std::string& table_;
  std::vector<MdbField> fields_;
};

}  // namespace

std::vector<Column> File::columns(const std::string& table) {
  CLocale c;
  TableRef t = readTable(handle_->mdb, path_, table);
  std::vector<Column> cols;
  for (unsigned i = 0; i < t->num_cols; ++i) {
    MdbColumn* col = columnAt(t.get(), i);
    cols.push_back(Column{plat::fromUtf8(col->name), kindOf(col->col_type)});
  }
  return cols;
}

void File::rows(const std::string& table, const std::function<void(const Row&)>& onRow) {
  CLocale c;
  MdbHandle* mdb = handle_->mdb;
  TableRef t = readTable(mdb, path_, table);
  mdb_rewind_table(t.get());
  RowReader reader(mdb, handle_->bytes, t.get(), path_, table);
  Row row;
  unsigned long read = 0;
  while (mdb_fetch_row(t.get())) {
    reader.read(row);
    ++read;
    onRow(row);
  }
  // Jet keeps the count of its catalogue and of the user tables exact (not
  // that of its other system tables): fewer rows means a damaged file.
  const bool counted = mdb_is_user_table(t->entry) || std::strcmp(t->entry->object_name, kCatalogue) == 0;
  if (counted && read != t->num_rows)
    fail(path_, "la tabla '" + table + "' cuenta " + std::to_string(t->num_rows) + " filas y solo se han podido leer " +
                    std::to_string(read));
}

}  // namespace plat::jet
