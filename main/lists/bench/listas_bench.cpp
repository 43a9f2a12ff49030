// Two waits of a user, on a full start over a copy of the generated program
// folder: opening the declarant list on a user database of 500, 5,000 and
// 50,000 declarants (the main window's service to the list shown with its
// grid loaded and painted, then closed), paired with a bare SQLite read of
// the same rows into a plain table widget filled, shown, painted and closed;
// the same opened on the last declarant the query gives, as a reload after
// Modificar reselects the one saved; the time from that call to the grid's
// first paint, paired the same way;
// and Nueva of the declaration list for a declarant with 500 declarations,
// from the click on Aceptar to the summary screen opened on the new row
// (insert, reload, reselection and the declaration's load), paired with
// bare SQLite doing the same work.
// "boxes" counts the boxes shown so far in the run: it stays 0.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

#include "database/clsInterfazAlmacDAO36.h"
#include "entities/clsDeclarante.h"
#include "forms/forms.h"
#include "lists/VentanasListas.h"
#include "objects/clsgestorObjetos.h"
#include "paired.h"
#include "platform/database.h"
#include "platform/box.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "shell/Identificadores.h"
#include "shell/Mdi.h"
#include "shell/Orvane_MAIN.h"
#include "shell/VarGlobal.h"
#include "shell/Vecinos.h"
#include "shell/controles.h"

namespace {

using Clock = std::chrono::steady_clock;
using plat::ColRef;
using plat::Collection;
using plat::Variant;

constexpr int kDeclaraciones = 500;
// The statement the mapping library writes for the declarant list.
constexpr const char* kSelectLista =
    "SELECT DISTINCT [C1_NIF],[C2_NIF_VER],[C3_NOMBRE] FROM [V_LISTA_DECLARANTES]";

std::string nif(int i) {
  std::string s = std::to_string(10000000 + i);
  return s + "TRWAGMYFPDXBNJZSQVHLCKE"[(10000000 + i) % 23];
}

// The summary screen's place: it notes when it has loaded.
class Resumen : public plat::forms::Form {
 public:
  static inline Clock::time_point cargado;
  Resumen() : Form(plat::forms::FormSpec{ids::kResumen, plat::forms::FormKind::MDIChild, "", 3000, 2000}) {
    exposeProperty(
        "Datos", [this] { return Variant(datos_); }, [this](const Variant& v) { datos_ = v.as<Collection>(); });
    exposeProperty("strIdioma", [] { return Variant(std::string("C")); }, [](const Variant&) {});
  }

 protected:
  void loadEvent() override { cargado = Clock::now(); }

 private:
  ColRef datos_ = Collection::create();
};

struct Escenario {
  std::string carpeta = plat::fs::tempFolder() + "listas_bench_" + std::to_string(::getpid());
  std::string programa = plat::fs::join(carpeta, "programa");
  ColRef declarante;

  Escenario() {
    plat::useBoxRecorder();
    plat::fs::makeDirectories(plat::fs::join(carpeta, "config"));
    setenv("XDG_CONFIG_HOME", plat::fs::join(carpeta, "config").c_str(), 1);
    std::filesystem::copy(ORVANE_BENCH_PROGRAM_DIR, plat::fs::native(programa),
                          std::filesystem::copy_options::recursive);
    plat::fs::setProgramFolder(programa);
    RegistrarControlesEntrada();
    RegistrarVecinosProvisionales();
    RegistrarEntidades();
    RegistrarListas();
    plat::registerClass(ids::kResumen, [] { return plat::forms::Form::make<Resumen>(); });
    if (Main("orvane", {}) != 0) std::fprintf(stderr, "start-up failed\n");
    auto& bd = *goInterfazEscritura;
    Declarantes(5000);
    bd.booEjecutarSQL("BEGIN", true, true);
    for (int i = 0; i < kDeclaraciones; ++i)
      bd.booEjecutarSQL("INSERT INTO DECLARACIONES (NIF_DEC, NOMBRE_DEC, MODELO, EJERCICIO, FECHA, HORA) VALUES ('" +
                            nif(0) + "', 'Declaración " + std::to_string(i) + "', '036', 2003, '01-02-2003', '10:00:00')",
                        true, true);
    bd.booEjecutarSQL("COMMIT", true, true);
    declarante = Collection::create();
    clsDeclarante().booBAS_MEM(declarante, nif(0));
    if (plat::boxRecorder().count() != 0)
      std::fprintf(stderr, "boxes while setting up: %zu (first: %s)\n", plat::boxRecorder().count(),
                   plat::boxRecorder().boxes()[0].text.c_str());
  }
  ~Escenario() {
    for (auto& f : plat::forms::Forms()) f->unload();
    LiberarObjetosGlobales();
    std::error_code ec;
    std::filesystem::remove_all(plat::fs::native(carpeta), ec);
  }
  // Exactly n declarants, nif(0) to nif(n - 1).
  void Declarantes(int n) {
    auto& bd = *goInterfazEscritura;
    bd.booEjecutarSQL("BEGIN", true, true);
    for (int i = declarantes; i < n; ++i) {
      bd.booEjecutarSQL("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('" + nif(i) + "', 'Apellido" +
                            std::to_string(i) + " Apellido, Nombre')",
                        true, true);
      bd.booEjecutarSQL("INSERT INTO DECLARANTES (NIF) VALUES ('" + nif(i) + "')", true, true);
    }
    if (n < declarantes) {
      bd.booEjecutarSQL("DELETE FROM DECLARANTES WHERE NIF >= '" + nif(n) + "'", true, true);
      bd.booEjecutarSQL("DELETE FROM PERSONAS WHERE NIF >= '" + nif(n) + "'", true, true);
    }
    bd.booEjecutarSQL("COMMIT", true, true);
    declarantes = n;
  }
  std::string baseUsuario() const { return plat::fs::join(programa, "Orvane_BDE.MDB"); }
  int declarantes = 0;
  Mdi& principal() { return static_cast<Mdi&>(*plat::forms::Forms().front()); }
  static std::shared_ptr<plat::forms::Form> abierta(const char* nombre) {
    for (const auto& f : plat::forms::Forms())
      if (f->name() == nombre) return f;
    return nullptr;
  }
};

// Ended by main before it returns: at exit Qt's own statics would be gone
// before the forms unload.
std::unique_ptr<Escenario>& vivo() {
  static std::unique_ptr<Escenario> e;
  return e;
}

Escenario& escenario() {
  static int argc = 1;
  static char nombre[] = "listas_bench";
  static char* argv[] = {nombre, nullptr};
  static QApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return new QApplication(argc, argv);
  }();
  (void)app;
  if (!vivo()) vivo() = std::make_unique<Escenario>();
  return *vivo();
}

// The end of the first paint of the cells of the table named so (its
// viewport), timed from arm().
class PrimeraPintura : public QObject {
 public:
  explicit PrimeraPintura(QString p_Nombre) : nombre_(std::move(p_Nombre)) { qApp->installEventFilter(this); }
  ~PrimeraPintura() override { qApp->removeEventFilter(this); }
  void arm() {
    inicio_ = Clock::now();
    fin_.reset();
  }
  double ms() const { return desde(inicio_); }
  // From another moment of the round (the end of the read).
  double desde(Clock::time_point p_Desde) const {
    return fin_ ? std::chrono::duration<double, std::milli>(*fin_ - p_Desde).count() : -1;
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Paint || fin_ || !o->parent() || o->parent()->objectName() != nombre_) return false;
    // The cells' paint, not the frame's, a scroll bar's or the header's.
    auto* area = qobject_cast<QAbstractScrollArea*>(o->parent());
    if (!area || area->viewport() != o) return false;
    const bool hecho = static_cast<QObject*>(o)->event(e);
    fin_ = Clock::now();
    return hecho;
  }

 private:
  QString nombre_;
  Clock::time_point inicio_;
  std::optional<Clock::time_point> fin_;
};

// The anchor: the list's rows read with sqlite3 alone into a plain table
// widget of the grid's size, shown until it has painted, then closed.
struct Ancla {
  sqlite3* db = nullptr;
  Clock::time_point leido;  // the rows in hand
  explicit Ancla(const std::string& ruta) {
    sqlite3_open_v2(plat::fs::native(ruta).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_create_collation_v2(db, plat::db::kCollation, SQLITE_UTF8, nullptr, plat::db::collateUtf8, nullptr);
  }
  ~Ancla() { sqlite3_close_v2(db); }
  long abrir() {
    std::vector<std::array<std::string, 3>> filas;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kSelectLista, -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
      auto& f = filas.emplace_back();
      for (int c = 0; c < 3; ++c)
        if (auto* t = sqlite3_column_text(st, c))
          f[static_cast<size_t>(c)].assign(reinterpret_cast<const char*>(t),
                                           static_cast<size_t>(sqlite3_column_bytes(st, c)));
    }
    sqlite3_finalize(st);
    leido = Clock::now();
    QTableWidget t(static_cast<int>(filas.size()), 3);
    t.setObjectName(QStringLiteral("ancla"));
    t.setHorizontalHeaderLabels({QStringLiteral("NIF"), QStringLiteral("NIF"), QStringLiteral("Nombre")});
    t.verticalHeader()->hide();
    for (int r = 0; r < static_cast<int>(filas.size()); ++r)
      for (int c = 0; c < 3; ++c)
        t.setItem(r, c, new QTableWidgetItem(QString::fromUtf8(filas[static_cast<size_t>(r)][static_cast<size_t>(c)])));
    t.resize(483, 293);
    t.show();
    t.repaint();
    QCoreApplication::processEvents();
    return t.rowCount();
  }
};

// The user database's interface noting when a read has its rows.
class LecturaCronometrada : public clsInterfazAlmacDAO36 {
 public:
  Clock::time_point leido;
  bool booRecuperarDatosSQL(const std::string& p_strSQL, ColRef& p_Datos, bool p_booIndexar = false) override {
    const bool ok = clsInterfazAlmacDAO36::booRecuperarDatosSQL(p_strSQL, p_Datos, p_booIndexar);
    leido = Clock::now();
    return ok;
  }
};

// Ours: the main window's service opens the list, pending events run, the
// list closes.
long AbrirLista(Escenario& e) {
  ColRef d = Collection::create();
  clsDeclarante().booNUEVO(d);
  e.principal().ListaDeclarantes(d);
  plat::forms::DoEvents();
  auto lista = e.abierta(ids::kListaDeclarantes);
  const long filas = lista ? static_cast<F_DECLARANTE_LISTA&>(*lista).Presentador().Grid().lngFilas() : -1;
  if (lista) lista->unload();
  QCoreApplication::processEvents();
  return filas;
}

void BM_AbrirListaDeclarantes(benchmark::State& state) {
  Escenario& e = escenario();
  const int n = static_cast<int>(state.range(0));
  e.Declarantes(n);
  Ancla ancla(e.baseUsuario());
  if (AbrirLista(e) != n || ancla.abrir() != n) return state.SkipWithError("the lists differ from the rows");
  long filas = 0;
  bench::paired(
      state, "a bare SQLite read into a plain filled table widget", 1, [&] { filas = AbrirLista(e); },
      [&] { benchmark::DoNotOptimize(ancla.abrir()); });
  state.counters["rows"] = static_cast<double>(filas);
  state.counters["boxes"] = static_cast<double>(plat::boxRecorder().count());
}
BENCHMARK(BM_AbrirListaDeclarantes)->Arg(500)->Arg(5000)->Arg(50000)->Iterations(9)->Unit(benchmark::kMillisecond);

// The same opened on the declarant the query gives last, as the reload after
// Modificar selects the one saved: "selected" is its row.
void BM_AbrirListaEnElUltimo(benchmark::State& state) {
  Escenario& e = escenario();
  const int n = static_cast<int>(state.range(0));
  e.Declarantes(n);
  Ancla ancla(e.baseUsuario());
  std::string ultimo;
  {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(ancla.db, kSelectLista, -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) ultimo = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
  }
  double seleccionada = 0;
  auto abrir = [&] {
    ColRef d = Collection::create();
    clsDeclarante().booBAS_MEM(d, ultimo);
    e.principal().ListaDeclarantes(d);
    plat::forms::DoEvents();
    if (auto lista = e.abierta(ids::kListaDeclarantes)) {
      seleccionada = static_cast<F_DECLARANTE_LISTA&>(*lista).Presentador().Grid().lngFilaSeleccionada();
      lista->unload();
    }
    QCoreApplication::processEvents();
  };
  bench::paired(
      state, "a bare SQLite read into a plain filled table widget", 1, abrir,
      [&] { benchmark::DoNotOptimize(ancla.abrir()); });
  state.counters["selected"] = seleccionada;
  state.counters["boxes"] = static_cast<double>(plat::boxRecorder().count());
}
BENCHMARK(BM_AbrirListaEnElUltimo)->Arg(500)->Arg(5000)->Arg(50000)->Iterations(9)->Unit(benchmark::kMillisecond);

// The end of the grid's first paint, ours and the anchor alternately, as
// paired.h does it (medians of both and of the per-round ratios): from the
// call that opens the list, and from the moment the query's rows are in
// hand, which leaves out the read both sides make alike.
void BM_PrimeraPintura(benchmark::State& state) {
  Escenario& e = escenario();
  const int n = static_cast<int>(state.range(0));
  e.Declarantes(n);
  Ancla ancla(e.baseUsuario());
  auto lectura = std::make_shared<LecturaCronometrada>();
  if (!lectura->booConectar(e.baseUsuario(), false, false)) return state.SkipWithError("no second connection");
  auto usuario = goInterfazEscritura;
  goInterfazEscritura = lectura;
  PrimeraPintura nuestra(QStringLiteral("grdDeclarantes")), suya(QStringLiteral("ancla"));
  std::vector<double> o, a, r, oLeido, aLeido, rLeido;
  auto vuelta = [&](bool nuestraVez) {
    if (nuestraVez) {
      nuestra.arm();
      AbrirLista(e);
      o.push_back(nuestra.ms());
      oLeido.push_back(nuestra.desde(lectura->leido));
    } else {
      suya.arm();
      ancla.abrir();
      a.push_back(suya.ms());
      aLeido.push_back(suya.desde(ancla.leido));
    }
  };
  bool anclaPrimero = false;
  for (auto _ : state) {
    vuelta(!anclaPrimero);
    vuelta(anclaPrimero);
    anclaPrimero = !anclaPrimero;
    r.push_back(o.back() / a.back());
    rLeido.push_back(oLeido.back() / aLeido.back());
  }
  goInterfazEscritura = usuario;
  if (std::min(bench::median(o), bench::median(a)) < 0) return state.SkipWithError("no first paint seen");
  state.counters["ours_ms"] = bench::median(o);
  state.counters["anchor_ms"] = bench::median(a);
  state.counters["ratio"] = bench::median(r);
  state.counters["ours_after_read_ms"] = bench::median(oLeido);
  state.counters["anchor_after_read_ms"] = bench::median(aLeido);
  state.counters["ratio_after_read"] = bench::median(rLeido);
  state.SetLabel("paired with a bare SQLite read into a plain filled table widget, alternating");
}
BENCHMARK(BM_PrimeraPintura)->Arg(500)->Arg(5000)->Arg(50000)->Iterations(9)->Unit(benchmark::kMillisecond);

// The anchor of Nueva: its work with sqlite3 alone: the new declaration's
// rows of its six tables inserted in one transaction, the list's rows read
// again into a plain filled table widget of the grid's size, the new row
// found, its rows read back, and a plain window shown until it has painted.
struct AnclaNueva {
  static constexpr const char* kTablas[] = {"DECLARACIONES", "DATOS_DEC",  "DATOS_DEC_BIS",
                                            "OTR_DAT_CEN",   "OPER_INTRA", "CAMBIOS_DOM"};
  sqlite3* db = nullptr;
  explicit AnclaNueva(const std::string& ruta) {
    sqlite3_open_v2(plat::fs::native(ruta).c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_create_collation_v2(db, plat::db::kCollation, SQLITE_UTF8, nullptr, plat::db::collateUtf8, nullptr);
    sqlite3_busy_timeout(db, 5000);
  }
  ~AnclaNueva() { sqlite3_close_v2(db); }
  // Binds the declarant and the name, runs the statement to its end; the
  // rows' texts, all columns.
  std::vector<std::vector<std::string>> correr(const std::string& sql, const std::string& nif,
                                               const std::string& nombre = {}) {
    std::vector<std::vector<std::string>> filas;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return filas;
    sqlite3_bind_text(st, 1, nif.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_bind_parameter_count(st) > 1) sqlite3_bind_text(st, 2, nombre.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW) {
      auto& f = filas.emplace_back();
      for (int c = 0; c < sqlite3_column_count(st); ++c) {
        const auto* t = sqlite3_column_text(st, c);
        f.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
      }
    }
    sqlite3_finalize(st);
    return filas;
  }
  long nueva(const std::string& nif, const std::string& nombre) {
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    correr("INSERT INTO DECLARACIONES (NIF_DEC, NOMBRE_DEC, MODELO, EJERCICIO, FECHA, HORA) "
           "VALUES (?, ?, '036', 2003, '01-02-2003', '10:00:00')",
           nif, nombre);
    for (const char* t : kTablas)
      if (std::string(t) != "DECLARACIONES")
        correr(std::string("INSERT INTO ") + t + " (NIF_DEC, NOMBRE_DEC) VALUES (?, ?)", nif, nombre);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const auto filas = correr("SELECT DISTINCT [C1_NIF],[C2_NOMBRE],[C3_FECHA],[C4_HORA],[C5_NOMBRE_DECLARACION] "
                              "FROM [V_LISTA_DECLARACIONES] WHERE [C1_NIF] = ?",
                              nif);
    QTableWidget t(static_cast<int>(filas.size()), 4);
    long nueva = -1;
    for (int r = 0; r < static_cast<int>(filas.size()); ++r) {
      const auto& f = filas[static_cast<size_t>(r)];
      if (f.size() > 1 && f[1] == nombre) nueva = r + 1;
      for (int c = 0; c < 4 && c + 1 < static_cast<int>(f.size()); ++c)
        t.setItem(r, c, new QTableWidgetItem(QString::fromUtf8(f[static_cast<size_t>(c + 1)])));
    }
    t.resize(483, 293);
    t.show();
    t.repaint();
    size_t leidas = 0;
    for (const char* tabla : kTablas)
      leidas += correr(std::string("SELECT * FROM ") + tabla + " WHERE NIF_DEC = ? AND NOMBRE_DEC = ?", nif, nombre)
                    .size();
    QWidget resumen;
    resumen.resize(600, 400);
    resumen.show();
    resumen.repaint();
    QCoreApplication::processEvents();
    return leidas == std::size(kTablas) ? nueva : -1;
  }
  void borrar(const std::string& nif, const std::string& nombre) {
    correr("DELETE FROM DECLARACIONES WHERE NIF_DEC = ? AND NOMBRE_DEC = ?", nif, nombre);
  }
};

// Nueva of the declaration list, ours from the click on Aceptar to the
// summary's load, beside its anchor, alternately (the order swapped every
// round), as paired.h does it.
void BM_NuevaDeclaracion(benchmark::State& state) {
  Escenario& e = escenario();
  AnclaNueva ancla(e.baseUsuario());
  const std::string titular = nif(0);
  int n = 0;
  double filas = 0;
  auto nuestra = [&] {
    ColRef c = Collection::create();
    goGestorObjetos->booCrearObjeto("DECLARACION", c);
    e.principal().ListaDeclaraciones(e.declarante, c);
    auto lista = e.abierta(ids::kListaDeclaraciones);
    if (!lista) return -1.0;
    filas = static_cast<F_DECLARACION_LISTA&>(*lista).Presentador().Grid().lngFilas();
    const std::string nombre = "Nueva " + std::to_string(++n);
    Clock::time_point pulsado;
    plat::forms::whenModalShown([&](plat::forms::Form& d) {
      auto* edit = d.control("txt", 0)->widget()->findChild<QLineEdit*>(QStringLiteral("txt"));
      edit->setFocus();
      QTest::keyClicks(edit, QString::fromStdString(nombre));
      pulsado = Clock::now();
      QTest::mouseClick(d.control("cmd", 0)->widget(), Qt::LeftButton);
    });
    Resumen::cargado = {};
    QTest::mouseClick(lista->control("cmd", 0)->widget(), Qt::LeftButton);
    const double ms = Resumen::cargado == Clock::time_point{}
                          ? -1.0
                          : std::chrono::duration<double, std::milli>(Resumen::cargado - pulsado).count();
    if (auto res = e.abierta(ids::kResumen)) res->unload();
    // Back to 500 declarations.
    goInterfazEscritura->booEjecutarSQL("DELETE FROM DECLARACIONES WHERE NOMBRE_DEC = '" + nombre + "'", true, true);
    QCoreApplication::processEvents();
    return ms;
  };
  auto suya = [&] {
    const std::string nombre = "Ancla " + std::to_string(++n);
    const auto t0 = Clock::now();
    const long fila = ancla.nueva(titular, nombre);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    ancla.borrar(titular, nombre);
    return fila > 0 ? ms : -1.0;
  };
  bench::pairedTimes(state, "bare SQLite saving, reading back and showing the declaration",
                     "no summary opened on the new declaration", nuestra, suya);
  state.counters["rows"] = filas;
  state.counters["boxes"] = static_cast<double>(plat::boxRecorder().count());
}
BENCHMARK(BM_NuevaDeclaracion)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  vivo().reset();
  benchmark::Shutdown();
  return 0;
}
