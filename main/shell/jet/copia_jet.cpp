#include "copia_jet.h"

#include "mdb/jet.h"
#include "platform/database.h"

namespace copia_jet {

namespace {

std::string Corchetes(const std::string& p_strNombre) { return "[" + p_strNombre + "]"; }

std::string TipoColumna(plat::jet::Kind p_Tipo) {
  using plat::jet::Kind;
  switch (p_Tipo) {
    case Kind::Integer:
    case Kind::Boolean:
      return "INTEGER";
    case Kind::Floating:
      return "REAL";
    case Kind::Currency:
    case Kind::Decimal:
      return "NUMERIC";
    case Kind::Binary:
      return "BLOB";
    case Kind::Text:
    case Kind::Memo:
    case Kind::DateTime:
      break;
  }
  return std::string("TEXT COLLATE ") + plat::db::kCollation;
}

// A value of the Jet file as an SQL literal: the reader's numbers already
// have "." and no grouping.
std::string Literal(plat::jet::Kind p_Tipo, const plat::jet::Value& p_Valor) {
  using plat::jet::Kind;
  if (!p_Valor) return "NULL";
  switch (p_Tipo) {
    case Kind::Integer:
    case Kind::Boolean:
    case Kind::Floating:
    case Kind::Currency:
    case Kind::Decimal:
      return *p_Valor;
    case Kind::Binary: {
      static const char* const kCifras = "0123456789ABCDEF";
      std::string x = "X'";
      for (unsigned char c : *p_Valor) {
        x += kCifras[c >> 4];
        x += kCifras[c & 15];
      }
      return x + "'";
    }
    case Kind::Text:
    case Kind::Memo:
    case Kind::DateTime:
      break;
  }
  std::string q = "'";
  for (char c : *p_Valor) q += c == '\'' ? std::string("''") : std::string(1, c);
  return q + "'";
}

}  // namespace

std::int64_t Copiar(const std::string& p_strJet, const std::string& p_strCopia) {
  auto jet = plat::jet::File::open(p_strJet);
  auto db = plat::db::Database::open(p_strCopia, true, false);
  std::int64_t filas = 0;
  db->execute("BEGIN");
  for (const std::string& tabla : jet->tables()) {
    const auto columnas = jet->columns(tabla);
    std::string crear;
    for (const auto& c : columnas) crear += (crear.empty() ? "" : ", ") + Corchetes(c.name) + " " + TipoColumna(c.kind);
    db->execute("CREATE TABLE " + Corchetes(tabla) + " (" + crear + ")");
    const std::string insertar = "INSERT INTO " + Corchetes(tabla) + " VALUES (";
    jet->rows(tabla, [&](const plat::jet::Row& p_Fila) {
      std::string valores;
      for (size_t i = 0; i < columnas.size(); ++i) valores += (i ? ", " : "") + Literal(columnas[i].kind, p_Fila[i]);
      db->execute(insertar + valores + ")");
      ++filas;
    });
  }
  db->execute("COMMIT");
  return filas;
}

}  // namespace copia_jet
