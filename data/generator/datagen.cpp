/*
 * Turns a folder of UTF-8 tab-separated tables into the data a program reads: "|"-joined text
 * files, pictures and SQLite databases, with texts in Windows-1252. Tables are read strictly into
 * memory, and the object table is split into two models, one for the main program and one for
 * printing, which are checked before any output file is written. The print model then supplies
 * counters for the record formats and data for the sheets, while the main model is loaded into one
 * of the databases. The user database must be built before the one that holds the object model,
 * because the latter is checked against it and stores its schema. A fault stops the run by
 * exception, leaving in place what was already written.
 */
#include "datagen.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>
#include <set>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/text.h"

#ifdef ORVANE_DATAGEN_DB
#include "platform/database.h"
#endif

namespace datagen {
namespace {

// Being noreturn, it can end a function that must return a value, as in toCp1252Strict, and
// callers need no branch after it.
[[noreturn]] void fail(const std::string& text) { plat::raise(plat::err::kInvalidCall, text); }

// The size test comes first because the subtraction would wrap round for a name shorter than the
// tail. Case is ignored, so "A.TSV" matches ".tsv".
bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && plat::equalsNoCase(s.substr(s.size() - tail.size()), tail);
}

// Returns bare names, so callers join the folder again. A folder that does not exist gives an
// empty list, not an error.
std::vector<std::string> filesIn(const std::string& folder, const std::string& ext) {
  std::vector<std::string> out;
  if (!plat::fs::isDirectory(folder)) return out;
  for (const auto& name : plat::fs::listFolder(folder))
    if (endsWith(name, ext)) out.push_back(name);
  // A fixed order makes runs repeatable: it decides the order in which schema files are tried and
  // rows are inserted.
  std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
    return plat::compareNoCase(a, b) < 0;
  });
  return out;
}

// Cuts at the last dot, where tableOf cuts at the first: "T.part.tsv" gives "T.part" here and "T"
// there.
std::string baseName(const std::string& file) {
  auto dot = file.rfind('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}

// "T.part.tsv" adds its rows to table T: a table can be kept in several files,
// one per window, so the rows of different windows live apart.
std::string tableOf(const std::string& file) { return file.substr(0, file.find('.')); }

// Accepts an optional minus and then digits: "-12" and "007" pass; "", "-", "+5" and "1.5" do not.
// It does not look at the size of the number, so a caller that converts must check the range
// itself.
bool isWhole(const std::string& s) {
  if (s.empty()) return false;
  size_t i = (s[0] == '-') ? 1 : 0;
  if (i == s.size()) return false;
  for (; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// Doubling the quotes keeps a text inside its SQL literal: O'Neil becomes 'O''Neil'.
std::string sqlText(const std::string& s) { return "'" + plat::Replace(s, "'", "''") + "'"; }

}  // namespace

// --- text tables ------------------------------------------------------------

std::string toCp1252Strict(const std::string& utf8, const std::string& where) {
  plat::Utf8Fault f;
  auto out = plat::fromUtf8Strict(utf8, &f);
  if (out) return *out;
  // The fault record tells the two refusals apart: bytes that are not UTF-8 have no code point to
  // show, while a valid character missing from the code page is named by its number, padded to
  // four hex digits.
  if (f.badSequence) fail(where + ": texto UTF-8 no válido");
  char buf[16];
  snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(f.codePoint));
  fail(where + ": carácter fuera de Windows-1252 (U+" + std::string(buf) + ")");
}

// Case is ignored, and if a header repeats a name the first column wins.
long Table::column(const std::string& name) const {
  for (size_t i = 0; i < header.size(); ++i)
    if (plat::equalsNoCase(header[i], name)) return static_cast<long>(i);
  return -1;
}

// The reference points into the table, so it lasts only while the rows stay as they are. A missing
// column is reported with the file's name; a row out of range throws std::out_of_range from at().
const std::string& Table::cell(size_t row, const std::string& name) const {
  long c = column(name);
  if (c < 0) fail(file + ": falta la columna " + name);
  return rows.at(row).at(static_cast<size_t>(c));
}

Table readTable(const std::string& path) {
  Table t;
  t.file = path;
  auto bytes = plat::fs::readFile(path);
  if (!bytes) fail(path + ": no se puede leer");
  std::vector<std::string> lines = plat::Split(*bytes, "\n");
  // The piece after the final LF is not a row. One is dropped, so further blank lines at the end
  // still go through the checks below.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string line = lines[i];
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string where = path + ":" + std::to_string(i + 1);
    // One CR before the LF has just been removed; any other would travel inside a cell and break
    // the lines of the text files written later.
    if (line.find('\r') != std::string::npos) fail(where + ": retorno de carro dentro de la línea");
    // Converting the whole line before splitting is sound because the tab is the same single byte
    // in both encodings, and it lets an error name the line.
    std::vector<std::string> cells = plat::Split(toCp1252Strict(line, where), "\t");
    if (i == 0) {
      if (line.empty()) fail(where + ": falta la cabecera");
      t.header = cells;
      continue;
    }
    // Later code indexes cells by header position without a bounds check, so equal widths must be
    // enforced here.
    if (cells.size() != t.header.size())
      fail(where + ": " + std::to_string(cells.size()) + " columnas, la cabecera tiene " +
           std::to_string(t.header.size()));
    t.rows.push_back(std::move(cells));
    t.lines.push_back(static_cast<long>(i + 1));
  }
  // Reached with no header when the file is empty, since the loop then never runs.
  if (t.header.empty()) fail(path + ": falta la cabecera");
  return t;
}

// The header is not written. The format has no escape for "|", so a cell that holds one is
// refused: it would shift the columns after it.
std::string printFileText(const Table& t) {
  std::string out;
  for (size_t r = 0; r < t.rows.size(); ++r) {
    for (const auto& c : t.rows[r])
      if (c.find('|') != std::string::npos)
        fail(t.file + ":" + std::to_string(t.lines[r]) + ": \"|\" dentro de una celda");
    if (r) out += "\r\n";
    out += plat::Join(t.rows[r], "|");
  }
  return out;
}

// --- object model -----------------------------------------------------------

const std::vector<std::string>& objectColumns() {
  // This order is also the cell order of OBJ_PRO.TXT and of the inserts into OBJETOS, so moving a
  // name changes the file's layout.
  static const std::vector<std::string> cols = {
      "OBJETO", "ORDEN", "CAMPO", "DES_CAS", "DES_EUS", "TIPO", "OBLIGATORIO", "VAL_DEF",
      "NUM", "TAG", "CONTADOR", "PARTIDA", "SUBPARTIDA", "TIPO_DATO", "DECIMALES",
      "TIPO_EXT", "LON_EXT", "TIPO_SAL", "LON_SAL", "ADMITE_NEG", "CONTADOR_ALTERNATIVO",
      "MODALIDAD"};
  return cols;
}

// The map's keys are case-sensitive but the search is not, so it goes on past a matching object in
// case another key differs only in case. The pointer leads into the model's own rows and is lost
// when that object's vector grows.
const Property* Model::find(const std::string& object, const std::string& property) const {
  for (const auto& [name, rows] : props) {
    if (!plat::equalsNoCase(name, object)) continue;
    for (const auto& p : rows)
      if (plat::equalsNoCase(p["CAMPO"], property)) return &p;
  }
  return nullptr;
}

void readModel(const std::string& path, Model& main, Model& print) {
  Table t = readTable(path);
  // ORDEN is exempt because it is computed here and not read from the table.
  for (const auto& c : objectColumns())
    if (c != "ORDEN" && t.column(c) < 0) fail(path + ": falta la columna " + c);
  for (const char* c : {"AMBITO", "IMP_TIPO", "IMP_OBLIGATORIO", "IMP_VAL_DEF", "IMP_TAG", "IMP_TIPO_DATO"})
    if (t.column(c) < 0) fail(path + ": falta la columna " + std::string(c));
  std::map<std::string, long> orden;
  for (size_t r = 0; r < t.rows.size(); ++r) {
    std::string where = path + ":" + std::to_string(t.lines[r]);
    Property p;
    p.line = t.lines[r];
    for (const auto& c : objectColumns())
      if (c != "ORDEN") p.cells[c] = t.cell(r, c);
    const std::string& object = p.cells["OBJETO"];
    if (object.empty() || p.cells["CAMPO"].empty()) fail(where + ": objeto o propiedad vacíos");
    p.cells["ORDEN"] = std::to_string(++orden[object]);
    std::string ambito = t.cell(r, "AMBITO");
    if (ambito != "P" && ambito != "I" && ambito != "PI")
      fail(where + ": AMBITO debe ser P, I o PI");
    auto add = [&](Model& m, const Property& row) {
      if (std::find(m.objects.begin(), m.objects.end(), object) == m.objects.end())
        m.objects.push_back(object);
      if (m.find(object, row["CAMPO"])) fail(where + ": propiedad repetida " + object + "." + row["CAMPO"]);
      m.props[object].push_back(row);
    };
    if (ambito.find('P') != std::string::npos) add(main, p);
    if (ambito.find('I') != std::string::npos) {
      // The overrides go into a copy, since the main model must keep the row's own values. With
      // TIPO "LNG", an IMP_TIPO of "STR" prints as STR, an empty one stays LNG, and "~" leaves an
      // empty text, which checkModel later refuses for a type.
      Property q = p;
      for (const char* c : {"TIPO", "OBLIGATORIO", "VAL_DEF", "TAG", "TIPO_DATO"}) {
        const std::string& o = t.cell(r, std::string("IMP_") + c);
        if (o == "~") q.cells[c].clear();
        else if (!o.empty()) q.cells[c] = o;
      }
      add(print, q);
    }
  }
  // Numbered within each program's own rows, so both number from 1 upwards.
  for (Model* m : {&main, &print})
    for (auto& [name, rows] : m->props)
      for (size_t i = 0; i < rows.size(); ++i) rows[i].cells["ORDEN"] = std::to_string(i + 1);
}

void checkModel(const Model& m, const std::string& what) {
  static const std::set<std::string> memory = {"STR", "LNG", "CUR", "BOO"};
  static const std::set<std::string> data = {"IMPORTE", "FECHA", "REAL", "PORCENTAJE", "TEXTO",
                                             "EPIGRAFE", "MARCA", "LOGICO", "CODIGO", "ENTERO"};
  // Box number to the property that holds it, across all objects of this model. The two models are
  // checked in separate calls, so both may use the same number.
  std::map<long, std::string> boxes;
  for (const auto& [object, rows] : m.props)
    for (const auto& p : rows) {
      std::string where = what + ":" + std::to_string(p.line) + " " + object + "." + p["CAMPO"];
      if (!memory.count(p["TIPO"])) fail(where + ": tipo de memoria desconocido '" + p["TIPO"] + "'");
      if (!data.count(p["TIPO_DATO"])) fail(where + ": tipo de dato desconocido '" + p["TIPO_DATO"] + "'");
      // These five must be filled in; PARTIDA and DECIMALES below may also be empty.
      for (const char* c : {"NUM", "CONTADOR", "LON_EXT", "LON_SAL", "CONTADOR_ALTERNATIVO"})
        if (!isWhole(p[c])) fail(where + ": " + c + " debe ser un número");
      for (const char* c : {"PARTIDA", "DECIMALES"})
        if (!p[c].empty() && !isWhole(p[c])) fail(where + ": " + c + " debe ser un número");
      // An empty PARTIDA stays 0, and 0 means no box, so it can repeat freely. Text that is not a
      // whole number was refused above, so a failure of from_chars here means overflow. Comparing
      // as numbers makes "7" and "007" the same box.
      long box = 0;
      if (const std::string& t = p["PARTIDA"]; !t.empty() && std::from_chars(t.data(), t.data() + t.size(), box).ec != std::errc{})
        fail(where + ": PARTIDA fuera de rango");
      if (box != 0) {
        // emplace does not replace an existing entry, so on a clash the iterator still names the
        // first holder for the message.
        auto [it, fresh] = boxes.emplace(box, object + "." + p["CAMPO"]);
        if (!fresh) fail(where + ": partida " + std::to_string(box) + " repetida con " + it->second);
      }
    }
}

// --- record formats ---------------------------------------------------------

void resolveCounters(Table& formats, const Model& model) {
  long con = formats.column("CPO_CON"), obj = formats.column("CPO_OBJ"),
       pro = formats.column("CPO_PRO");
  if (con < 0 || obj < 0 || pro < 0) fail(formats.file + ": faltan CPO_CON, CPO_OBJ o CPO_PRO");
  for (size_t r = 0; r < formats.rows.size(); ++r) {
    auto& row = formats.rows[r];
    // A counter written in the table takes precedence over the model's, and a row that lacks the
    // object or the property is left with its counter empty.
    if (!row[con].empty() || row[obj].empty() || row[pro].empty()) continue;
    const Property* p = model.find(row[obj], row[pro]);
    std::string where = formats.file + ":" + std::to_string(formats.lines[r]);
    if (!p) fail(where + ": " + row[obj] + "." + row[pro] + " no existe en el modelo de impresión");
    // A counter of "0" in the model means the property has none, so a format that asks for it
    // cannot be resolved.
    if ((*p)["CONTADOR"] == "0") fail(where + ": " + row[obj] + "." + row[pro] + " no tiene contador");
    row[con] = (*p)["CONTADOR"];
  }
}

namespace {

std::string objectFileText(const Model& print) {
  std::vector<std::string> objects = print.objects;
  // Sorted by byte value and not in the model's order; propertyFileText sorts the same way, so
  // both files list the objects in one order.
  std::sort(objects.begin(), objects.end());
  return plat::Join(objects, "\r\n");
}

// One line per property: objects sorted, and within each the rows in ORDEN order, which is how
// readModel leaves them. As in printFileText, a "|" in a cell is refused.
std::string propertyFileText(const Model& print) {
  std::vector<std::string> lines;
  std::vector<std::string> objects = print.objects;
  std::sort(objects.begin(), objects.end());
  for (const auto& o : objects)
    for (const auto& p : print.props.at(o)) {
      std::vector<std::string> cells;
      for (const auto& c : objectColumns()) {
        if (p[c].find('|') != std::string::npos) fail("OBJETOS: \"|\" en " + o + "." + p["CAMPO"]);
        cells.push_back(p[c]);
      }
      lines.push_back(plat::Join(cells, "|"));
    }
  return plat::Join(lines, "\r\n");
}

void writeText(const std::string& path, const std::string& text) {
  // An old file that cannot be read counts as different, so a first run simply writes it.
  auto old = plat::fs::readFile(path);
  if (old && *old == text) return;  // keeps the file's time when nothing changed
  if (!plat::fs::writeFile(path, text)) fail(path + ": no se puede escribir");
}

// Relation tables keep their own grammar: only the code page and line ends change.
std::string relationText(const std::string& path) {
  auto bytes = plat::fs::readFile(path);
  if (!bytes) fail(path + ": no se puede leer");
  std::vector<std::string> lines = plat::Split(*bytes, "\n");
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  for (size_t i = 0; i < lines.size(); ++i) {
    // Lines lose their CR here and Join puts CR LF back between them, so sources with either line
    // end give the same bytes, with none after the last line.
    if (!lines[i].empty() && lines[i].back() == '\r') lines[i].pop_back();
    lines[i] = toCp1252Strict(lines[i], path + ":" + std::to_string(i + 1));
  }
  return plat::Join(lines, "\r\n");
}

#ifdef ORVANE_DATAGEN_DB

// Both sides of a column lookup go through this, the schema's names and the table's header, so
// case and outer spaces do not matter.
std::string upper(const std::string& s) { return plat::UCase(plat::Trim(s)); }

// Applies every .sql of a folder; a statement that fails (a view before its
// tables) is tried again after the others until no more succeed.
void applySchema(plat::db::Database& db, const std::string& folder) {
  // Each file's text is run as a whole. If a.sql holds a view over a table in b.sql, the first
  // pass keeps a.sql and runs b.sql, and the second runs a.sql.
  std::vector<std::pair<std::string, std::string>> pending;
  for (const auto& f : filesIn(folder, ".sql")) {
    std::string path = plat::fs::join(folder, f);
    auto bytes = plat::fs::readFile(path);
    if (!bytes) fail(path + ": no se puede leer");
    pending.emplace_back(path, toCp1252Strict(*bytes, path));
  }
  while (!pending.empty()) {
    std::vector<std::pair<std::string, std::string>> left;
    std::string lastError;
    for (auto& [path, sql] : pending) {
      try {
        db.execute(sql);
      } catch (const plat::Error& e) {
        lastError = path + ": " + e.description();
        left.emplace_back(path, sql);
      }
    }
    // A pass in which nothing succeeded would repeat for ever, so it ends here with the error of
    // the last file tried.
    if (left.size() == pending.size()) fail(lastError);
    pending = std::move(left);
  }
}

// SQLite returns no rows from table_info for an unknown table, so an empty map tells loadTable
// that the table does not exist.
std::map<std::string, std::string> columnTypes(plat::db::Database& db, const std::string& table) {
  std::map<std::string, std::string> out;
  auto rs = db.query("PRAGMA table_info(" + sqlText(table) + ")");
  long name = rs.columnIndex("name"), type = rs.columnIndex("type");
  for (; !rs.eof(); rs.moveNext()) out[upper(rs.text(name))] = upper(rs.text(type));
  return out;
}

void loadTable(plat::db::Database& db, const Table& t, const std::string& table) {
  auto types = columnTypes(db, table);
  if (types.empty()) fail(t.file + ": la tabla " + table + " no existe");
  std::string cols;
  // Every header name is checked before the first insert, so the lookup in types below finds a
  // real entry and does not create an empty one.
  for (size_t c = 0; c < t.header.size(); ++c) {
    if (!types.count(upper(t.header[c])))
      fail(t.file + ": la tabla " + table + " no tiene la columna " + t.header[c]);
    cols += (c ? ", [" : "[") + t.header[c] + "]";
  }
  for (size_t r = 0; r < t.rows.size(); ++r) {
    std::string values;
    for (size_t c = 0; c < t.header.size(); ++c) {
      const std::string& v = t.rows[r][c];
      const std::string& type = types[upper(t.header[c])];
      // Any type containing INT counts as numeric, such as BIGINT; besides those, only exactly
      // REAL and NUMERIC do.
      bool numeric = type.find("INT") != std::string::npos || type == "REAL" || type == "NUMERIC";
      // In a numeric column, an empty cell becomes NULL, 12 goes in bare, and 1.5 goes in quoted
      // as '1.5', which SQLite's column affinity turns into a number. In other columns an empty
      // cell is stored as an empty text, not NULL.
      std::string lit = numeric ? (v.empty() ? "NULL" : isWhole(v) ? v : sqlText(v)) : sqlText(v);
      values += (c ? ", " : "") + lit;
    }
    // Caught and raised again so that the message points to the row's line in the source table.
    try {
      db.execute("INSERT INTO [" + table + "] (" + cols + ") VALUES (" + values + ")");
    } catch (const plat::Error& e) {
      fail(t.file + ":" + std::to_string(t.lines[r]) + ": " + e.description());
    }
  }
}

void loadObjects(plat::db::Database& db, const Model& main) {
  std::string cols;
  for (const auto& c : objectColumns()) cols += (cols.empty() ? "[" : ", [") + c + "]";
  for (const auto& o : main.objects)
    for (const auto& p : main.props.at(o)) {
      std::string values;
      // ORDEN goes in unquoted because readModel generated it as a number; the other cells come
      // from the table and are quoted as text.
      for (const auto& c : objectColumns())
        values += (values.empty() ? "" : ", ") + (c == "ORDEN" ? p[c] : sqlText(p[c]));
      db.execute("INSERT INTO [OBJETOS] (" + cols + ") VALUES (" + values + ")");
    }
}

// Builds one database from its folder into a temporary file, then puts it in place.
void buildDatabase(const std::string& folder, const std::string& target,
                   const std::function<void(plat::db::Database&)>& extra) {
  // Work goes on under another name, so a failure while building leaves the previous database
  // untouched. The first removal clears what an interrupted run may have left.
  std::string temp = target + ".nuevo";
  plat::fs::removeFile(temp);
  if (!plat::fs::writeFile(temp, "")) fail(temp + ": no se puede crear");
  {
    // The inner block ends the connection's life before the file is renamed.
    auto db = plat::db::Database::open(temp, true, false);
    // A build output put in place only when complete: no need to wait for the disk.
    db->execute("PRAGMA synchronous = OFF");
    applySchema(*db, folder);
    for (const auto& f : filesIn(folder, ".tsv")) {
      // Rows go in after the whole schema exists. Files named T.a.tsv and T.b.tsv both load into
      // T, in name order.
      Table t = readTable(plat::fs::join(folder, f));
      loadTable(*db, t, tableOf(f));
    }
    // Runs once the tables are loaded and before closing, so its rows are part of the file put in
    // place, and an error it raises keeps the target from being replaced. Passing nullptr skips
    // it.
    if (extra) extra(*db);
    db->close();
  }
  plat::fs::removeFile(temp + "-lock");
  plat::fs::removeFile(target);
  if (!plat::fs::renameFile(temp, target)) fail(target + ": no se puede escribir");
}

// Every mapped column must exist in the user database; the mapped properties
// must exist with a memory type their SQL type can carry.
void checkMappings(const Table& map, const Model& main, plat::db::Database& bde) {
  for (size_t r = 0; r < map.rows.size(); ++r) {
    std::string where = map.file + ":" + std::to_string(map.lines[r]);
    std::string table = map.cell(r, "TABLA"), field = map.cell(r, "CAMPO");
    std::string object = map.cell(r, "OBJETO"), prop = map.cell(r, "PROPIEDAD");
    std::string tipo = map.cell(r, "TIPO_BAS");
    auto cols = bde.columnsOf(table);
    if (!cols) fail(where + ": la tabla " + table + " no existe en la base de datos de usuario");
    if (std::none_of(cols->begin(), cols->end(),
                     [&](const std::string& c) { return plat::equalsNoCase(c, field); }))
      fail(where + ": la tabla " + table + " no tiene la columna " + field);
    const Property* p = main.find(object, prop);
    if (!p) fail(where + ": " + object + "." + prop + " no existe en el modelo");
    // The memory type is looked at before the data type: LNG or CUR gives NUM even for a FECHA,
    // another type with FECHA gives FEC, and the rest, BOO included, give TXT.
    bool number = (*p)["TIPO"] == "LNG" || (*p)["TIPO"] == "CUR";
    bool date = (*p)["TIPO_DATO"] == "FECHA";
    std::string want = number ? "NUM" : date ? "FEC" : "TXT";
    if (tipo != want) fail(where + ": TIPO_BAS " + tipo + " para " + object + "." + prop + ", debe ser " + want);
  }
}

#endif

}  // namespace

void generate(const Options& o) {
  const std::string& src = o.source;
  const std::string& out = o.program;
  std::string prn = plat::fs::join(out, "ZIVEDI/_PRN"), obj = plat::fs::join(out, "ZIVEDI/_OBJ"),
              tab = plat::fs::join(out, "_TAB");
  for (const auto& d : {out, prn, obj, tab}) plat::fs::makeDirectories(d);

  Model main, print;
  std::string modelPath = plat::fs::join(src, "model/OBJETOS.tsv");
  readModel(modelPath, main, print);
  // Checked before any output file is written. Each model needs its own check because the
  // overrides can give the print model types the main one does not have.
  checkModel(main, modelPath + " (programa)");
  checkModel(print, modelPath + " (impresión)");

  // Print-module text files; the record formats take their counters from the model.
  std::string prnSrc = plat::fs::join(src, "prn");
  for (const auto& f : filesIn(prnSrc, ".tsv")) {
    Table t = readTable(plat::fs::join(prnSrc, f));
    // Only tables with a CPO_CON column are record formats; without this test resolveCounters
    // would refuse the others. The print model is used because these files belong to the print
    // module.
    if (t.column("CPO_CON") >= 0) resolveCounters(t, print);
    writeText(plat::fs::join(prn, plat::UCase(baseName(f)) + ".TXT"), printFileText(t));
  }
  // The sheets: page definitions and pictures from one layout.
  std::vector<Sheet> sheets = readSheets(plat::fs::join(src, "sheets"), print);
  writeText(plat::fs::join(prn, "DEF_IMP.TXT"), pageDefinitionsText(sheets));
  drawSheets(sheets, plat::fs::join(out, "ZIVEDI/_WMF"));
  writeText(plat::fs::join(out, "ZIVEDI/kro.ico"), iconFileBytes());
  writeText(plat::fs::join(obj, "OBJ_OBJ.TXT"), objectFileText(print));
  writeText(plat::fs::join(obj, "OBJ_PRO.TXT"), propertyFileText(print));

  std::string tabSrc = plat::fs::join(src, "tab");
  // The extension is matched in any case, and the output name is put in capitals whole, extension
  // included.
  for (const auto& f : filesIn(tabSrc, ".TAB"))
    writeText(plat::fs::join(tab, plat::UCase(f)), relationText(plat::fs::join(tabSrc, f)));

  // Help pages go as they are: each declares its own charset.
  std::string htmlSrc = plat::fs::join(src, "html"), html = plat::fs::join(out, "_html");
  plat::fs::makeDirectories(html);
  for (const auto& f : filesIn(htmlSrc, ".HTML")) {
    auto bytes = plat::fs::readFile(plat::fs::join(htmlSrc, f));
    if (!bytes) fail(plat::fs::join(htmlSrc, f) + ": no se puede leer");
    writeText(plat::fs::join(html, f), *bytes);
  }
  drawPictures(plat::fs::join(out, "_img"));

#ifdef ORVANE_DATAGEN_DB
  // Must come before the Orvane_BDL.MDB build, whose callback opens this finished file.
  buildDatabase(plat::fs::join(src, "bde"), plat::fs::join(out, "Orvane_BDE.MDB"), nullptr);
  buildDatabase(plat::fs::join(src, "red"), plat::fs::join(out, "QX03RED.MDB"), nullptr);
  std::string bdePath = plat::fs::join(out, "Orvane_BDE.MDB");
  buildDatabase(plat::fs::join(src, "bdl"), plat::fs::join(out, "Orvane_BDL.MDB"),
                [&](plat::db::Database& db) {
                  // The OBJETOS table has to come from the schema in the bdl folder, which
                  // buildDatabase has applied by the time this runs.
                  loadObjects(db, main);
                  auto bde = plat::db::Database::open(bdePath, false, true);
                  // buildDatabase has already loaded this same table as data; it is read again
                  // here to check each row against the main model and the user database's columns.
                  checkMappings(readTable(plat::fs::join(src, "bdl/INTERFACES_BAS.tsv")), main, *bde);
                  // The user database's own schema, which a restored one must hold exactly.
                  auto esquema = bde->query("SELECT type, name, sql FROM sqlite_master");
                  // SQLite keeps a NULL sql for the indexes it creates by itself, for instance for
                  // a UNIQUE constraint, and that NULL is carried over as such.
                  for (; !esquema.eof(); esquema.moveNext())
                    db.execute("INSERT INTO ESQUEMA_BDE (TIPO, NOMBRE, SQL) VALUES (" + sqlText(esquema.text(0)) +
                               ", " + sqlText(esquema.text(1)) + ", " +
                               (esquema.isNull(2) ? std::string("NULL") : sqlText(esquema.text(2))) + ")");
                  // Closed before its lock file is removed, so that no "-lock" file stays beside
                  // the finished database.
                  bde->close();
                  plat::fs::removeFile(bdePath + "-lock");
                });
#endif
}

}  // namespace datagen
