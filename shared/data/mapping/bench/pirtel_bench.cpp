// Generated INSERT statements run on a user database: one by one, each its
// own transaction, and all in one transaction; each paired with a bare sqlite3
// prepared INSERT of the same rows, each round on new databases.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "database/clsInterfazAlmacDAO36.h"
#include "mapping/clsGestorConexSQL.h"
#include "objects/clsgestorObjetos.h"
#include "platform/box.h"
#include "platform/database.h"
#include "platform/files.h"
#include "paired.h"

namespace {

struct Fixture {
  Fixture() {
    plat::useBoxRecorder();
    folder = plat::fs::tempFolder() + "pirtel-bench-" + std::to_string(::getpid());
    plat::fs::makeDirectories(folder);
    std::string bdl = folder + "/Orvane_BDL.MDB";
    bde = folder + "/Orvane_BDE.MDB";
    plat::fs::writeFile(bdl, "");
    plat::fs::writeFile(bde, "");
    {
      auto d = plat::db::Database::open(bdl, false, false);
      std::string cols;
      for (const char* c : {"OBJETO", "ORDEN", "CAMPO", "DES_CAS", "DES_EUS", "TIPO", "OBLIGATORIO", "VAL_DEF", "NUM",
                            "TAG", "CONTADOR", "PARTIDA", "SUBPARTIDA", "TIPO_DATO", "DECIMALES", "TIPO_EXT",
                            "LON_EXT", "TIPO_SAL", "LON_SAL", "ADMITE_NEG", "CONTADOR_ALTERNATIVO", "MODALIDAD"})
        cols += std::string(cols.empty() ? "" : ", ") + c + " TEXT COLLATE JET";
      d->execute("CREATE TABLE OBJETOS (" + cols + ")");
      const char* props[][3] = {{"NIF", "STR", "9"}, {"NOMBRE", "STR", "0"}, {"FECHA", "STR", "10"},
                                {"IMPORTE", "CUR", "2"}, {"NUMERO", "LNG", "0"}, {"MARCA", "BOO", "0"}};
      int orden = 0;
      for (auto& p : props) {
        ++orden;
        d->execute(std::string("INSERT INTO OBJETOS VALUES ('DECLARANTE', '") + std::to_string(orden) + "', '" + p[0] +
                   "', 'd', 'd', '" + p[1] + "', 'N', '', '" + p[2] + "', '', '" + std::to_string(orden) +
                   "', '0', '', 'TEXTO', '0', '', '0', '', '0', 'N', '0', '')");
      }
      d->execute("CREATE TABLE INTERFACES_BAS (CONEXION TEXT COLLATE JET, TABLA TEXT COLLATE JET, CAMPO TEXT COLLATE "
                 "JET, CLAVE TEXT COLLATE JET, OBJETO TEXT COLLATE JET, PROPIEDAD TEXT COLLATE JET, TIPO_BAS TEXT "
                 "COLLATE JET)");
      const char* mapas[][4] = {{"NIF", "S", "NIF", "TXT"},         {"NOMBRE", "N", "NOMBRE", "TXT"},
                                {"FECHA_ALTA", "N", "FECHA", "FEC"}, {"IMPORTE", "N", "IMPORTE", "NUM"},
                                {"NUMERO", "N", "NUMERO", "NUM"},    {"MARCA", "N", "MARCA", "TXT"}};
      for (auto& m : mapas)
        d->execute(std::string("INSERT INTO INTERFACES_BAS VALUES ('DECLARANTES', 'DECLARANTES', '") + m[0] + "', '" +
                   m[1] + "', 'DECLARANTE', '" + m[2] + "', '" + m[3] + "')");
    }
    almacen.booConectar(bdl, false, true);
    gestor.booCargarGestorObjetos(almacen);
    sql.booCargarConexiones(almacen);
    instancia = plat::Collection::create();
    gestor.booCrearObjeto("DECLARANTE", instancia);
    datos = plat::Collection::create();
    datos->Add(instancia, "DECLARANTE");
    gestor.AsignarValor("DECLARANTE", "NOMBRE", std::string("Nombre de prueba O'Neill"), instancia);
    gestor.AsignarValor("DECLARANTE", "FECHA", std::string("01-02-2003"), instancia);
    gestor.AsignarValor("DECLARANTE", "IMPORTE", plat::Currency::fromRaw(12345678), instancia);
    gestor.AsignarValor("DECLARANTE", "NUMERO", std::int32_t{42}, instancia);
    gestor.AsignarValor("DECLARANTE", "MARCA", true, instancia);
  }
  ~Fixture() { std::filesystem::remove_all(plat::fs::native(folder)); }

  void newUserDatabase(clsInterfazAlmacDAO36& bd) {
    bd.CerrarBD();
    plat::fs::removeFile(bde);
    plat::fs::writeFile(bde, "");
    bd.booConectar(bde, false, false);
    bd.booEjecutarSQL("CREATE TABLE DECLARANTES (NIF TEXT COLLATE JET NOT NULL PRIMARY KEY, NOMBRE TEXT COLLATE JET, "
                      "FECHA_ALTA TEXT COLLATE JET, IMPORTE NUMERIC, NUMERO INTEGER, MARCA TEXT COLLATE JET)",
                      true, true);
  }

  // The INSERT of declarant number i.
  std::string insert(int i) {
    gestor.AsignarValor("DECLARANTE", "NIF", std::to_string(10000000 + i), instancia);
    plat::ColRef lista = plat::Collection::create();
    sql.booGenerarINSERT("DECLARANTES", datos, gestor, lista);
    return lista->Item(1).str();
  }

  std::string folder, bde;
  clsInterfazAlmacDAO36 almacen;
  clsgestorObjetos gestor;
  clsGestorConexSQL sql;
  ValoresObjeto instancia;
  DatosDeclaracion datos;
};

constexpr int kRows = 10000;

// The anchor: a bare sqlite3 prepared INSERT of the same values in a table of
// the same columns (binary collation: the Jet one is ours).
struct Desnuda {
  explicit Desnuda(const std::string& ruta) {
    plat::fs::removeFile(ruta);
    sqlite3_open(plat::fs::native(ruta).c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE DECLARANTES (NIF TEXT NOT NULL PRIMARY KEY, NOMBRE TEXT, FECHA_ALTA TEXT, "
                 "IMPORTE NUMERIC, NUMERO INTEGER, MARCA TEXT)",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO DECLARANTES VALUES (?, ?, ?, ?, ?, ?)", -1, &st, nullptr);
  }
  ~Desnuda() {
    sqlite3_finalize(st);
    sqlite3_close(db);
  }
  bool insertar(int i) {
    const std::string nif = std::to_string(10000000 + i);
    sqlite3_bind_text(st, 1, nif.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, "Nombre de prueba O'Neill", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 3, "2003-02-01", -1, SQLITE_STATIC);
    sqlite3_bind_double(st, 4, 1234.5678);
    sqlite3_bind_int(st, 5, 42);
    sqlite3_bind_text(st, 6, "S", -1, SQLITE_STATIC);
    const bool bien = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_reset(st);
    return bien;
  }
  sqlite3* db = nullptr;
  sqlite3_stmt* st = nullptr;
};

void run(benchmark::State& state, bool oneTransaction) {
  Fixture f;
  std::unique_ptr<clsInterfazAlmacDAO36> bd;
  std::unique_ptr<Desnuda> desnuda;
  const std::string ruta = f.folder + "/desnuda.db";
  bool bien = true;
  bench::paired(
      state, "a bare sqlite3 prepared INSERT of the same rows", 1,
      [&] {
        if (oneTransaction) bd->booEjecutarSQL("BEGIN", true, true);
        for (int i = 0; i < kRows; ++i) bien = bd->booEjecutarSQL(f.insert(i), true, true) && bien;
        if (oneTransaction) bd->booEjecutarSQL("COMMIT", true, true);
      },
      [&] {
        if (oneTransaction) sqlite3_exec(desnuda->db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < kRows; ++i) bien = desnuda->insertar(i) && bien;
        if (oneTransaction) sqlite3_exec(desnuda->db, "COMMIT", nullptr, nullptr, nullptr);
      },
      [&] {
        bd.reset();
        desnuda.reset();
        bd = std::make_unique<clsInterfazAlmacDAO36>();
        f.newUserDatabase(*bd);
        desnuda = std::make_unique<Desnuda>(ruta);
      });
  if (!bien) state.SkipWithError("insert failed");
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_Insert10000OneByOne(benchmark::State& state) { run(state, false); }
void BM_Insert10000OneTransaction(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_Insert10000OneByOne)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Insert10000OneTransaction)->Iterations(5)->Unit(benchmark::kMillisecond);

// Generation alone, against the same statement's text joined by hand.
void BM_GenerateInsert(benchmark::State& state) {
  Fixture f;
  int i = 0, j = 0;
  const std::string muestra = f.insert(0);
  const size_t donde = muestra.find("10000000");
  if (donde == std::string::npos) return state.SkipWithError("the statement does not hold the NIF");
  const std::string antes = muestra.substr(0, donde), despues = muestra.substr(donde + 8);
  bench::paired(
      state, "the same statement's text joined by hand", 100, [&] { benchmark::DoNotOptimize(f.insert(i++)); },
      [&] { benchmark::DoNotOptimize(antes + std::to_string(10000000 + j++) + despues); });
}
BENCHMARK(BM_GenerateInsert)->Unit(benchmark::kMicrosecond);

}  // namespace
