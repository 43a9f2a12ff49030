// Reads of a code list through the storage contract, as the loaders do, each
// timed beside a bare sqlite3 prepare/step loop over the same statement, and
// the Jet collation's ORDER BY beside the same ORDER BY in binary order.
// Timed in pairs (paired.h).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "database/clsInterfazAlmacDAO36.h"
#include "platform/box.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/text.h"
#include "paired.h"

namespace {

// Names like those of the real lists: mixed case, accents, Ñ, words of
// several lengths, so that a comparison seldom stops at the first letter.
std::string nombre(std::uint32_t& seed) {
  static const char* const kSilabas[] = {"Ca", "ña", "dó", "Ál", "ri", "bes", "Mon", "te", "Ñu", "él",
                                         "sa", "Ur", "go", "ti", "Bi", "zká", "ia", "Lo", "ño", "ra"};
  std::string s;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  int palabras = 1 + static_cast<int>(next() % 3);
  for (int p = 0; p < palabras; ++p) {
    if (p) s += ' ';
    int n = 2 + static_cast<int>(next() % 3);
    for (int k = 0; k < n; ++k) s += kSilabas[next() % 20];
  }
  return s;
}

struct CodeList {
  explicit CodeList(int rows) : rows(rows) {
    folder = plat::fs::tempFolder() + "tormund-bench-" + std::to_string(::getpid()) + "-" + std::to_string(rows);
    plat::fs::makeDirectories(folder);
    path = folder + "/Orvane_BDL.MDB";
    plat::fs::writeFile(path, "");
    auto d = plat::db::Database::open(path, false, false);
    d->execute("CREATE TABLE LISTA_PAISES (CODIGO TEXT COLLATE JET NOT NULL PRIMARY KEY, TXT_CAS TEXT COLLATE JET, "
               "TXT_EUS TEXT COLLATE JET)");
    d->execute("BEGIN");
    std::uint32_t seed = 2003;
    for (int i = 0; i < rows; ++i)
      d->execute("INSERT INTO LISTA_PAISES VALUES ('" + std::to_string(100000 + i) + "', '" + nombre(seed) + " " +
                 std::to_string(i) + "', '" + nombre(seed) + "')");
    d->execute("COMMIT");
  }
  ~CodeList() { std::filesystem::remove_all(plat::fs::native(folder)); }
  int rows;
  std::string folder, path;
};

// A plain connection, with the Jet order registered as the library does.
struct Bare {
  using Collation = int (*)(void*, int, const void*, int, const void*);
  explicit Bare(const std::string& path, Collation jet = plat::db::collateUtf8) {
    sqlite3_open_v2(plat::fs::native(path).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_create_collation_v2(db, plat::db::kCollation, SQLITE_UTF8, nullptr, jet, nullptr);
  }
  ~Bare() { sqlite3_close_v2(db); }
  // Prepare, step, every column into a plain text, finalize.
  template <size_t N>
  std::vector<std::array<std::string, N>> rows(const char* sql) {
    std::vector<std::array<std::string, N>> out;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
      auto& row = out.emplace_back();
      for (size_t c = 0; c < N; ++c)
        row[c].assign(reinterpret_cast<const char*>(sqlite3_column_text(st, static_cast<int>(c))),
                      static_cast<size_t>(sqlite3_column_bytes(st, static_cast<int>(c))));
    }
    sqlite3_finalize(st);
    return out;
  }
  sqlite3* db = nullptr;
};

// The statement booRecuperarDatos writes for the read below.
constexpr const char* kSelect =
    "SELECT DISTINCT [CODIGO],[TXT_CAS],[TXT_EUS] FROM [LISTA_PAISES] ORDER BY [TXT_CAS]";

void BM_RecuperarDatos(benchmark::State& state) {
  plat::useBoxRecorder();
  const int n = static_cast<int>(state.range(0));
  CodeList list(n);
  clsInterfazAlmacDAO36 o;
  if (!o.booConectar(list.path, false, true)) return state.SkipWithError("open failed");
  Bare bare(list.path);
  plat::ColRef campos = plat::Collection::create(), tablas = plat::Collection::create(),
               opciones = plat::Collection::create(), orden = plat::Collection::create(),
               datos = plat::Collection::create();
  for (const char* c : {"CODIGO", "TXT_CAS", "TXT_EUS"}) campos->Add(c);
  tablas->Add("LISTA_PAISES");
  orden->Add("TXT_CAS");

  // Both sides answer the same rows in the same order.
  auto plain = bare.rows<3>(kSelect);
  if (!o.booRecuperarDatos(campos, tablas, opciones, orden, datos) || datos->Count() != n ||
      plain.size() != static_cast<size_t>(n))
    return state.SkipWithError("read failed");
  for (long i = 1; i <= n; ++i)
    for (long c = 1; c <= 3; ++c)
      if (plat::CStr(plat::asCollection(datos->Item(i))->Item(c)) !=
          plat::Trim(plat::fromUtf8(plain[static_cast<size_t>(i - 1)][static_cast<size_t>(c - 1)])))
        return state.SkipWithError("different rows");

  bool ok = true;
  bench::paired(
      state, "a bare sqlite3 prepare/step loop over the same statement", std::max(1, 4000 / n),
      [&] { ok = o.booRecuperarDatos(campos, tablas, opciones, orden, datos) && datos->Count() == n && ok; },
      [&] { benchmark::DoNotOptimize(bare.rows<3>(kSelect)); });
  if (!ok) state.SkipWithError("read failed");
  state.counters["ours_ns_per_row"] = state.counters["ours_us"] * 1000.0 / n;
}
BENCHMARK(BM_RecuperarDatos)->Arg(500)->Arg(2000)->Arg(8000)->Iterations(60)->Unit(benchmark::kMillisecond);

// The same ORDER BY over a text column in the Jet order and in binary order.
void BM_OrderByText(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CodeList list(n);
  Bare bare(list.path);
  if (bare.rows<1>("SELECT TXT_CAS FROM LISTA_PAISES ORDER BY TXT_CAS").size() != static_cast<size_t>(n))
    return state.SkipWithError("read failed");
  bench::paired(
      state, "the same ORDER BY in binary order", std::max(1, 4000 / n),
      [&] { benchmark::DoNotOptimize(bare.rows<1>("SELECT TXT_CAS FROM LISTA_PAISES ORDER BY TXT_CAS")); },
      [&] {
        benchmark::DoNotOptimize(bare.rows<1>("SELECT TXT_CAS FROM LISTA_PAISES ORDER BY TXT_CAS COLLATE BINARY"));
      });
}
BENCHMARK(BM_OrderByText)->Arg(500)->Arg(8000)->Iterations(60)->Unit(benchmark::kMillisecond);

// What the engine costs for any collation of its caller's: the same ORDER BY
// with a collation that only compares bytes, beside binary order. SQLite
// sorts binary texts through a comparison of its own and every other
// collation through its general record comparison.
int bytesOnly(void*, int la, const void* a, int lb, const void* b) {
  int r = std::memcmp(a, b, static_cast<size_t>(std::min(la, lb)));
  return r ? r : la - lb;
}

void BM_OrderByBytesCollation(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CodeList list(n);
  Bare bare(list.path, bytesOnly);
  bench::paired(
      state, "the same ORDER BY in binary order", std::max(1, 4000 / n),
      [&] { benchmark::DoNotOptimize(bare.rows<1>("SELECT TXT_CAS FROM LISTA_PAISES ORDER BY TXT_CAS")); },
      [&] {
        benchmark::DoNotOptimize(bare.rows<1>("SELECT TXT_CAS FROM LISTA_PAISES ORDER BY TXT_CAS COLLATE BINARY"));
      });
}
BENCHMARK(BM_OrderByBytesCollation)->Arg(500)->Arg(8000)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace
