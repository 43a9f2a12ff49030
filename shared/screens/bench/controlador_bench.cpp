// The declarant list's reload with 2,000 declarants: the query through the
// mapping library on a copy of the generated user database, 2,000 item
// instances and grid lines, the reselection of the last declarant. A wait
// of the user's after every command of the list. "boxes" counts the boxes
// shown so far in the run: it stays 0. Paired with bare sqlite3 and a plain
// QTableWidget.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableWidget>
#include <sqlite3.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "database/clsInterfazAlmacDAO36.h"
#include "forms/forms.h"
#include "forms/grid.h"
#include "mapping/clsGestorConexSQL.h"
#include "objects/clsgestorObjetos.h"
#include "platform/box.h"
#include "platform/files.h"
#include "screens/clsControladorGrid.h"
#include "screens/clsGestorPantallas.h"
#include "paired.h"

namespace {

constexpr int kDeclarantes = 2000;

std::string nif(int i) {
  std::string s = std::to_string(10000000 + i);
  return s + "TRWAGMYFPDXBNJZSQVHLCKE"[(10000000 + i) % 23];
}

struct Escenario {
  std::string carpeta = plat::fs::tempFolder() + "controlador_bench_" + std::to_string(::getpid());
  std::shared_ptr<clsInterfazAlmacDAO36> bdl = std::make_shared<clsInterfazAlmacDAO36>();
  std::shared_ptr<clsInterfazAlmacDAO36> bde = std::make_shared<clsInterfazAlmacDAO36>();
  clsgestorObjetos objetos;
  clsGestorPantallas pantallas;
  clsGestorConexSQL conexiones;
  std::shared_ptr<plat::forms::Form> form;
  std::shared_ptr<plat::forms::FlexGrid> rejilla;
  clsControladorGrid controlador;

  Escenario() {
    plat::useBoxRecorder();
    plat::fs::makeDirectories(carpeta);
    const std::string programa = TEMBREL_PROGRAM_DIR;
    for (const char* f : {"Orvane_BDL.MDB", "Orvane_BDE.MDB"})
      plat::fs::copyFile(plat::fs::join(programa, f), plat::fs::join(carpeta, f));
    bdl->booConectar(plat::fs::join(carpeta, "Orvane_BDL.MDB"), false, false);
    objetos.booCargarGestorObjetos(bdl);
    pantallas.booCargarGestorPantallas(bdl);
    conexiones.booCargarConexiones(bdl);

    bde->booConectar(plat::fs::join(carpeta, "Orvane_BDE.MDB"), false, false);
    bde->booEjecutarSQL("BEGIN", true, true);
    for (int i = 0; i < kDeclarantes; ++i) {
      bde->booEjecutarSQL("INSERT INTO DECLARANTES (NIF) VALUES ('" + nif(i) + "')", true, true);
      bde->booEjecutarSQL("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('" + nif(i) +
                              "', 'Apellido" + std::to_string(i) + " Apellido, Nombre')",
                          true, true);
    }
    bde->booEjecutarSQL("COMMIT", true, true);

    plat::forms::FormSpec spec;
    spec.name = "F_DECLARANTE_LISTA";
    spec.width = 9225;
    spec.height = 5730;
    spec.controls.push_back({"MSFlexGrid", "grdDeclarantes", -1, 210, 960, 7245, 4395, "",
                             {{"Cols", std::int32_t{3}}, {"FixedCols", std::int32_t{0}}}});
    for (std::int32_t i = 0; i < 5; ++i)
      spec.controls.push_back({"CommandButton", "cmd", i, 7560, 1830.0 + 450 * i, 1275, 405, "_"});
    form = plat::forms::Form::make(std::move(spec));
    form->load();
    rejilla = form->controlAs<plat::forms::FlexGrid>("grdDeclarantes");

    controlador.AddCampoSeleccion(1);
    for (std::int16_t i : {1, 2, 3}) controlador.AddControlDependiente("Cmd", i);
    controlador.AddColumna(1, 0, 0);
    controlador.AddColumna(2, 1400, 3);
    controlador.AddColumna(3, 5750, 0);
    controlador.Inicializar(pantallas, conexiones, *bde, objetos, *form, "LISTA_DECLARANTES", "LST01_ITEM",
                            "C", *rejilla);
    if (plat::boxRecorder().count() != 0)
      std::fprintf(stderr, "boxes while setting up: %zu (first: %s)\n", plat::boxRecorder().count(),
                   plat::boxRecorder().boxes()[0].text.c_str());
  }
  ~Escenario() {
    form->unload();
    bde->CerrarBD();
    bdl->CerrarBD();
    std::error_code ec;
    std::filesystem::remove_all(plat::fs::native(carpeta), ec);
  }
};

Escenario& escenario() {
  static int argc = 1;
  static char nombre[] = "controlador_bench";
  static char* argv[] = {nombre, nullptr};
  static QApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return new QApplication(argc, argv);
  }();
  (void)app;
  static Escenario e;
  return e;
}

// The anchor: bare sqlite3 reading the same declarants (NIF and name) and a
// plain QTableWidget filled with them, the last one selected.
void BM_CargarGrid(benchmark::State& state) {
  Escenario& e = escenario();
  const std::string ruta = plat::fs::join(e.carpeta, "Orvane_BDE.MDB");
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(plat::fs::native(ruta).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    return state.SkipWithError("no bare connection");
  QTableWidget tabla(0, 3);
  int filas = 0;
  bench::paired(
      state, "bare sqlite3 reading the same declarants into a plain QTableWidget", 1,
      [&] {
        e.controlador.ValoresSeleccion_RESET();
        e.controlador.ValoresSeleccion_ADD(plat::Variant(nif(kDeclarantes - 1)));
        plat::ColRef orden = plat::Collection::create();
        e.controlador.CargarGrid(orden);
      },
      [&] {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           // The columns' own collation is ours: compare as bytes.
                           "SELECT D.NIF, P.NOMBRE FROM DECLARANTES D JOIN PERSONAS P ON P.NIF = D.NIF COLLATE BINARY",
                           -1, &st, nullptr);
        tabla.setRowCount(0);
        int fila = 0, ultima = -1;
        const std::string buscada = nif(kDeclarantes - 1);
        while (sqlite3_step(st) == SQLITE_ROW) {
          const char* n = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
          const char* nombre = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
          tabla.insertRow(fila);
          tabla.setItem(fila, 0, new QTableWidgetItem(QString::fromUtf8(n)));
          tabla.setItem(fila, 1, new QTableWidgetItem(QString::fromUtf8(nombre ? nombre : "")));
          if (buscada == n) ultima = fila;
          ++fila;
        }
        sqlite3_finalize(st);
        tabla.selectRow(ultima);
        filas = fila;
      });
  if (filas != kDeclarantes) state.SkipWithError("the bare read found other rows");
  sqlite3_close(db);
  state.counters["rows"] = e.controlador.lngFilas();
  state.counters["selected"] = e.controlador.lngFilaSeleccionada();
  state.counters["boxes"] = static_cast<double>(plat::boxRecorder().count());
}
BENCHMARK(BM_CargarGrid)->Unit(benchmark::kMillisecond);

}  // namespace
