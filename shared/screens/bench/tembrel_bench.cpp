// A screen's opening at the size of the real tables: the screen manager
// loads 100 formats, 2,000 binding rows and 2,000 caption rows from SQLite
// through the storage contract, and a form of 120 bound controls is filled
// (MEM_PAN) and read back (PAN_MEM), each paired with bare sqlite3 or the
// form's bare Qt widgets doing the same. "boxes" counts the boxes shown so
// far in the run: it stays 0.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <sqlite3.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "database/clsInterfazAlmacDAO36.h"
#include "forms/forms.h"
#include "objects/clsgestorObjetos.h"
#include "platform/box.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/qt.h"
#include "platform/system.h"
#include "platform/text.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"
#include "paired.h"

namespace {

constexpr int kFormatos = 100, kFilas = 2000, kCampos = 120;

std::string leerSql(const char* tabla) {
  std::ifstream in(std::string(TEMBREL_DATA_SOURCE_DIR) + "/bdl/" + tabla + ".sql");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string q(const std::string& s) { return "'" + s + "'"; }
std::string tres(int i) {
  std::string s = std::to_string(i);
  return std::string(3 - std::min<size_t>(3, s.size()), '0') + s;
}

// Property i of the bench object: its memory type, format and control kind.
struct Campo {
  const char* tipo;
  const char* formato;
  const char* control;  // the toolkit's kind
  const char* tipoControl;  // the tables' type
};
Campo campo(int i) {
  switch (i % 8) {
    case 0: return {"CUR", "F000", "TextBox", "TEXTBOX"};  // IMPORTE
    case 1: return {"LNG", "F001", "TextBox", "TEXTBOX"};  // NUMERO
    case 2: return {"STR", "F002", "TextBox", "TEXTBOX"};  // CODIGO
    case 3: return {"STR", "F004", "TextBox", "TEXTBOX"};  // FECHA
    case 4: return {"STR", "", "CheckBox", "CHECK"};
    case 5: return {"STR", "", "Label", "LABEL"};
    case 6: return {"STR", "F003", "TextBox", "TEXTBOX"};  // TEXTO
    default: return {"BOO", "", "OptionButton", "OPTION"};
  }
}

struct Escenario {
  std::string carpeta = plat::fs::tempFolder() + "tembrel_bench_" + std::to_string(::getpid());
  std::string ruta = carpeta + "/Orvane_BDL.MDB";
  std::shared_ptr<clsInterfazAlmacDAO36> bd = std::make_shared<clsInterfazAlmacDAO36>();
  clsgestorObjetos objetos;
  clsGestorPantallas gestor;
  std::shared_ptr<plat::forms::Form> form;
  DatosDeclaracion datos = plat::Collection::create();

  Escenario() {
    plat::fs::makeDirectories(carpeta);
    plat::fs::writeFile(ruta, "");
    {
      auto db = plat::db::Database::open(ruta, false, false);
      for (const char* t : {"INTERFACES_PAN_FORMATOS", "INTERFACES_PAN", "DEFINICIONES_PAN", "OBJETOS"})
        db->execute(leerSql(t));
      db->execute("BEGIN");
      const char* kinds[] = {"IMPORTE", "NUMERO", "CODIGO", "TEXTO", "FECHA"};
      for (int i = 0; i < kFormatos; ++i)
        db->execute("INSERT INTO INTERFACES_PAN_FORMATOS (FORMATO, FORMATO_GENERICO, SEPARADORES_MILES, "
                    "SIGNO, LONGITUD, CEROS_IZQUIERDA, CUALQUIER_CARACTER) VALUES ('F" + tres(i) + "', " +
                    q(kinds[i % 5]) + ", 'S', 'S', '', 'S', 'S')");
      for (int i = 0; i < kCampos; ++i)
        db->execute("INSERT INTO OBJETOS (OBJETO, ORDEN, CAMPO, DES_CAS, DES_EUS, TIPO, OBLIGATORIO, VAL_DEF, "
                    "NUM, DECIMALES) VALUES ('BENCH', " + std::to_string(i + 1) + ", 'P" + tres(i) +
                    "', 'Campo', 'Eremua', " + q(campo(i).tipo) + ", 'N', '', '10', '2')");
      // The bench screen first, then other screens up to the row count.
      for (int r = 0; r < kFilas; ++r) {
        const int i = r % kCampos;
        const std::string pantalla = r < kCampos ? "F_BENCH" : "S" + tres(r / kCampos);
        const Campo c = campo(i);
        db->execute("INSERT INTO INTERFACES_PAN VALUES (" + q(pantalla) + ", 'BENCH', 'P" + tres(i) +
                    "', 'c" + tres(i) + "', -1, " + q(c.tipoControl) + ", " + q(c.formato) + ", 'DER')");
        db->execute("INSERT INTO DEFINICIONES_PAN VALUES (" + q(pantalla) + ", 'l" + tres(i) +
                    "', -1, 'Rótulo', 'Izena', 'LABEL')");
      }
      db->execute("COMMIT");
    }
    bd->booConectar(ruta, false, true);
    objetos.booCargarGestorObjetos(bd);
    gestor.booCargarGestorPantallas(bd);

    plat::forms::FormSpec spec;
    spec.name = "F_BENCH";
    spec.width = 12000;
    spec.height = 9000;
    for (int i = 0; i < kCampos; ++i)
      spec.controls.push_back({campo(i).control, "c" + tres(i), -1, double(120 + (i % 4) * 2900),
                               double(120 + (i / 4) * 290), 2800, 285});
    form = plat::forms::Form::make(std::move(spec));
    form->load();
    auto instancia = plat::Collection::create();
    objetos.booCrearObjeto("BENCH", instancia);
    datos->Add(plat::Variant(instancia), "BENCH");
    if (plat::boxRecorder().count() != 0)
      std::fprintf(stderr, "boxes while setting up: %zu (first: %s)\n", plat::boxRecorder().count(),
                   plat::boxRecorder().boxes()[0].text.c_str());
  }
  ~Escenario() {
    form->unload();
    bd->CerrarBD();
    std::error_code ec;
    std::filesystem::remove_all(plat::fs::native(carpeta), ec);
  }
};

void aplicacion() {
  static int argc = 1;
  static char nombre[] = "tembrel_bench";
  static char* argv[] = {nombre, nullptr};
  static QApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return new QApplication(argc, argv);
  }();
  (void)app;
}

Escenario& escenario() {
  aplicacion();
  static Escenario e;
  return e;
}

// The anchor of the load: bare sqlite3 reading the same three tables' rows
// as texts.
long leerDesnudo(const std::string& ruta) {
  sqlite3* db = nullptr;
  long valores = 0;
  if (sqlite3_open_v2(plat::fs::native(ruta).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return -1;
  std::vector<std::vector<std::string>> filas;
  for (const char* t : {"INTERFACES_PAN_FORMATOS", "INTERFACES_PAN", "DEFINICIONES_PAN"}) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, (std::string("SELECT * FROM ") + t).c_str(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
      auto& f = filas.emplace_back();
      for (int c = 0; c < sqlite3_column_count(st); ++c) {
        const auto* v = sqlite3_column_text(st, c);
        f.emplace_back(v ? reinterpret_cast<const char*>(v) : "");
        ++valores;
      }
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return valores;
}

// The form's bare Qt widgets, for the anchors of filling and reading it.
struct Widgets {
  std::vector<QLineEdit*> textos;
  std::vector<QLabel*> rotulos;
  std::vector<QAbstractButton*> botones;
  explicit Widgets(const plat::forms::Form& f) {
    for (int i = 0; i < kCampos; ++i) {
      QWidget* w = f.control("c" + tres(i), -1)->widget();
      if (auto* t = qobject_cast<QLineEdit*>(w) ? qobject_cast<QLineEdit*>(w) : w->findChild<QLineEdit*>()) textos.push_back(t);
      else if (auto* l = qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w) : w->findChild<QLabel*>()) rotulos.push_back(l);
      else if (auto* b = qobject_cast<QAbstractButton*>(w) ? qobject_cast<QAbstractButton*>(w)
                                                           : w->findChild<QAbstractButton*>())
        botones.push_back(b);
    }
  }
  size_t cuantos() const { return textos.size() + rotulos.size() + botones.size(); }
};

void BM_CargarGestorPantallas(benchmark::State& state) {
  Escenario& e = escenario();
  bench::paired(
      state, "bare sqlite3 reading the same tables' rows as texts", 1,
      [&] {
        clsGestorPantallas g;
        benchmark::DoNotOptimize(g.booCargarGestorPantallas(e.bd));
      },
      [&] { benchmark::DoNotOptimize(leerDesnudo(e.ruta)); });
  state.counters["rows"] = kFormatos + 2 * kFilas;
  state.counters["boxes"] = static_cast<double>(plat::boxRecorder().count());
}
BENCHMARK(BM_CargarGestorPantallas)->Unit(benchmark::kMillisecond);

// The binding and captions of the form, against its bare widgets each given
// a caption and enabled.
void BM_InicializarInterfaz(benchmark::State& state) {
  Escenario& e = escenario();
  Widgets w(*e.form);
  const QString rotulo = plat::toQ("Rótulo");
  bench::paired(
      state, "the form's bare Qt widgets each given a caption and enabled", 1,
      [&] { e.gestor.InicializarInterfaz(*e.form, e.objetos, "F_BENCH", "C"); },
      [&] {
        for (auto* t : w.textos) t->setEnabled(true), t->setToolTip(rotulo);
        for (auto* l : w.rotulos) l->setEnabled(true), l->setText(rotulo);
        for (auto* b : w.botones) b->setEnabled(true), b->setText(rotulo);
      });
  if (w.cuantos() != kCampos) state.SkipWithError("a control has no bare widget");
  state.counters["boxes"] = static_cast<double>(plat::boxRecorder().count());
}
BENCHMARK(BM_InicializarInterfaz)->Unit(benchmark::kMillisecond);

// Filling the form from memory, against its bare widgets given the texts
// and marks it shows.
void BM_MEM_PAN(benchmark::State& state) {
  Escenario& e = escenario();
  auto interfaz = e.gestor.Interfaces()->ItemAs<clsInterfazPantalla>("F_BENCH");
  interfaz->booMEM_PAN(*e.form, e.datos, e.objetos, "C");
  Widgets w(*e.form);
  std::vector<QString> textos, rotulos;
  std::vector<bool> marcas;
  for (auto* t : w.textos) textos.push_back(t->text());
  for (auto* l : w.rotulos) rotulos.push_back(l->text());
  for (auto* b : w.botones) marcas.push_back(b->isChecked());
  bench::paired(
      state, "the form's bare Qt widgets given the same texts and marks", 1,
      [&] { benchmark::DoNotOptimize(interfaz->booMEM_PAN(*e.form, e.datos, e.objetos, "C")); },
      [&] {
        for (size_t i = 0; i < w.textos.size(); ++i) w.textos[i]->setText(textos[i]);
        for (size_t i = 0; i < w.rotulos.size(); ++i) w.rotulos[i]->setText(rotulos[i]);
        for (size_t i = 0; i < w.botones.size(); ++i) w.botones[i]->setChecked(marcas[i]);
      });
  state.counters["bindings"] = static_cast<double>(interfaz->Controles->Count());
  state.counters["boxes"] = static_cast<double>(plat::boxRecorder().count());
}
BENCHMARK(BM_MEM_PAN)->Unit(benchmark::kMillisecond);

// Reading the form back into memory, against its bare widgets' texts and
// marks read into a std::vector.
void BM_PAN_MEM(benchmark::State& state) {
  Escenario& e = escenario();
  auto interfaz = e.gestor.Interfaces()->ItemAs<clsInterfazPantalla>("F_BENCH");
  Widgets w(*e.form);
  std::vector<QString> leidos;
  bench::paired(
      state, "the form's bare Qt widgets' texts and marks read into a std::vector", 1,
      [&] { benchmark::DoNotOptimize(interfaz->booPAN_MEM(*e.form, e.datos, e.objetos, "C")); },
      [&] {
        leidos.clear();
        for (auto* t : w.textos) leidos.push_back(t->text());
        for (auto* l : w.rotulos) leidos.push_back(l->text());
        for (auto* b : w.botones) leidos.push_back(b->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
        benchmark::DoNotOptimize(leidos.data());
      });
  state.counters["bindings"] = static_cast<double>(interfaz->Controles->Count());
  state.counters["boxes"] = static_cast<double>(plat::boxRecorder().count());
}
BENCHMARK(BM_PAN_MEM)->Unit(benchmark::kMillisecond);

// The code pick list on 1,000 rows, from the call to the accepted row: the
// load (widths measured, rows added, sorted by code), the first showing and
// the unload. The codes come in reverse number order. The anchor: a bare
// QDialog with a QTableWidget of the same rows, sorted by code, its columns
// fitted, shown and closed.
void BM_DesplegarListaDescripciones(benchmark::State& state) {
  aplicacion();
  constexpr int kCodigos = 1000;
  auto lista = plat::Collection::create();
  for (int i = kCodigos; i >= 1; --i) {
    auto fila = plat::Collection::create();
    fila->Add(plat::Variant(std::to_string(i)), "CODIGO");
    fila->Add(plat::Variant("Descripción del código número " + std::to_string(i)), "DES_CAS");
    fila->Add(plat::Variant("Kodearen deskripzioa " + std::to_string(i)), "DES_EUS");
    lista->Add(plat::Variant(fila), "K_" + std::to_string(i));
  }
  clsGestorPantallas gestor;
  std::string codigo, descripcion;
  bench::paired(
      state, "a bare QDialog and QTableWidget of the same rows, sorted, shown and closed", 1,
      [&] {
        plat::forms::whenModalShown([](plat::forms::Form& f) {
          f.controlAs<plat::forms::CommandButton>("cmd", 0)->click();
        });
        benchmark::DoNotOptimize(
            gestor.booDesplegarListaDescripciones(lista, "C", codigo, descripcion, "Códigos", 0, 0, true));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      },
      [&] {
        QDialog d;
        auto* t = new QTableWidget(kCodigos, 2, &d);
        for (int i = 0; i < kCodigos; ++i) {
          const int n = kCodigos - i;
          t->setItem(i, 0, new QTableWidgetItem(QString::number(n)));
          t->setItem(i, 1, new QTableWidgetItem(plat::toQ("Descripción del código número " + std::to_string(n))));
        }
        t->sortItems(0);
        t->resizeColumnsToContents();
        d.show();
        QCoreApplication::processEvents();
        d.close();
      });
  if (codigo != "1") state.SkipWithError("the first row in code order was not accepted");
  state.counters["rows"] = kCodigos;
  state.counters["boxes"] = static_cast<double>(plat::boxRecorder().count());
}
BENCHMARK(BM_DesplegarListaDescripciones)->Unit(benchmark::kMillisecond);

}  // namespace
