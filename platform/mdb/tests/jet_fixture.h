#pragma once
// The Jet test database the build makes (platform/mdb/fixture.cmake) and what
// mdbtools' own tools list of a Jet file, for tests that compare with them.
// A test that needs one of them and finds it missing skips, saying why.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/testing.h"
#include "platform/text.h"

namespace jet_test {

// A catalogue row's long value (526 bytes on page 36, row 1) made a chain of
// pages whose first page names itself as the next, stating `length` bytes.
inline std::string CadenaCircular(std::string b, std::uint32_t length) {
  constexpr size_t kCabecera = 37869, kFila = 36 * 2048 + 0x5f2;
  constexpr std::uint32_t kPaginaFila = 36u << 8 | 1;
  auto escribir = [&](size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
  };
  escribir(kCabecera, length);
  escribir(kFila, kPaginaFila);
  return b;
}


// Copies the test database into the folder under the given name; nullopt
// with the reason when the build could not make it.
inline std::optional<std::string> CopiarFixture(const plat::testing::TempDir& dir, const std::string& name,
                                                std::string& reason) {
  if (!plat::fs::isFile(ORVANE_JET_FIXTURE)) {
    reason = plat::fs::readFile(ORVANE_JET_FIXTURE_REASON)
                 .value_or("the Jet test database " ORVANE_JET_FIXTURE " was not made (target jet_fixture)");
    return std::nullopt;
  }
  const std::string path = dir.file(name);
  if (!plat::fs::copyFile(ORVANE_JET_FIXTURE, path)) {
    reason = "the Jet test database could not be copied";
    return std::nullopt;
  }
  return path;
}

#define JET_FIXTURE_OR_SKIP(var, dir, name)                          \
  std::string var;                                                   \
  {                                                                  \
    std::string porque;                                              \
    auto copia = jet_test::CopiarFixture(dir, name, porque);         \
    if (!copia) {                                                    \
      GTEST_SKIP() << porque;                                        \
    }                                                                \
    var = *copia;                                                    \
  }

inline bool HayHerramientas() { return *ORVANE_MDB_EXPORT && *ORVANE_MDB_TABLES; }
#define JET_TOOLS_OR_SKIP()                                                          \
  do {                                                                               \
    if (!jet_test::HayHerramientas()) {                                              \
      GTEST_SKIP() << "mdbtools' mdb-export or mdb-tables is not installed";         \
    }                                                                                \
  } while (false)

inline std::string Comillas(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// mdbtools' tools run under "C", so that their numbers have a '.'.
inline std::string Mdbtools(const std::string& tool, const std::string& args) {
  return plat::testing::runCommand("LC_ALL=C " + tool + " " + args);
}

// mdb-tables' user tables (with the system ones when asked), UTF-8 turned
// into system texts.
inline std::vector<std::string> TablasSegunMdbtools(const std::string& path, bool sistema) {
  std::vector<std::string> v;
  const std::string out = Mdbtools(ORVANE_MDB_TABLES,
                                   std::string(sistema ? "-S " : "") + "-1 " + Comillas(plat::fs::native(path).string()));
  size_t a = 0;
  while (a < out.size()) {
    size_t b = out.find('\n', a);
    if (b == std::string::npos) b = out.size();
    if (b > a) v.push_back(plat::fromUtf8(out.substr(a, b - a)));
    a = b + 1;
  }
  return v;
}

// One table as mdb-export lists it: the header's names, then each row's
// values (nullopt where it writes nothing, NULL and empty text alike).
struct Exportada {
  std::vector<std::string> columnas;
  std::vector<std::vector<std::optional<std::string>>> filas;
};

// Dates in one fixed form whatever the locale, binary values in hexadecimal;
// texts quoted with '"' (doubled inside) so they come back whole, line
// breaks included.
inline Exportada ExportarSegunMdbtools(const std::string& path, const std::string& table) {
  const std::string out = Mdbtools(ORVANE_MDB_EXPORT, "-D '%Y-%m-%d %H:%M:%S' -T '%Y-%m-%d %H:%M:%S' -b hex " +
                                                          Comillas(plat::fs::native(path).string()) + " " +
                                                          Comillas(plat::toUtf8(table)));
  Exportada e;
  std::vector<std::optional<std::string>> fila;
  std::optional<std::string> campo;
  bool comillas = false, cabecera = true;
  auto cerrarCampo = [&] {
    fila.push_back(campo ? std::optional<std::string>(plat::fromUtf8(*campo)) : std::nullopt);
    campo.reset();
  };
  auto cerrarFila = [&] {
    cerrarCampo();
    if (cabecera) {
      for (auto& c : fila) e.columnas.push_back(c.value_or(""));
      cabecera = false;
    } else {
      e.filas.push_back(fila);
    }
    fila.clear();
  };
  for (size_t i = 0; i < out.size(); ++i) {
    const char c = out[i];
    if (comillas) {
      if (c == '"' && i + 1 < out.size() && out[i + 1] == '"') {
        *campo += '"';
        ++i;
      } else if (c == '"') {
        comillas = false;
      } else {
        *campo += c;
      }
    } else if (c == '"') {
      comillas = true;
      if (!campo) campo = std::string();
    } else if (c == ',') {
      cerrarCampo();
    } else if (c == '\n') {
      cerrarFila();
    } else {
      if (!campo) campo = std::string();
      *campo += c;
    }
  }
  if (campo || !fila.empty()) cerrarFila();
  return e;
}

// The process locale set for one test and put back after it: the users'
// programs run with the locale their QApplication took from the session.
class LocaleDelProceso {
 public:
  explicit LocaleDelProceso(const std::string& name) : antes_(std::setlocale(LC_ALL, nullptr)) {
    ok_ = name.empty() || std::setlocale(LC_ALL, name.c_str()) != nullptr;
  }
  ~LocaleDelProceso() { std::setlocale(LC_ALL, antes_.c_str()); }
  LocaleDelProceso(const LocaleDelProceso&) = delete;
  LocaleDelProceso& operator=(const LocaleDelProceso&) = delete;
  // The locale is in place; for a Spanish one, with its decimal comma.
  bool ok() const { return ok_; }

 private:
  std::string antes_;
  bool ok_;
};

}  // namespace jet_test
