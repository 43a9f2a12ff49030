#pragma once
// What the screens' benchmarks share: a started program over a copy of the
// generated program folder, in a temporary folder of its own, with the
// screens a benchmark measures registered; one such scenario a program, made
// on first use with its application.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <memory>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "entities/clsDeclarante.h"
#include "forms/forms.h"
#include "objects/clsgestorObjetos.h"
#include "paired.h"
#include "platform/box.h"
#include "platform/files.h"
#include "shell/Orvane_MAIN.h"
#include "shell/VarGlobal.h"
#include "shell/Vecinos.h"
#include "shell/controles.h"

namespace bench_pantallas {

struct Programa {
  std::string carpeta;

  Programa(const char* p_strNombre, void (*p_Registrar)()) {
    carpeta = plat::fs::tempFolder() + p_strNombre + "_" + std::to_string(::getpid());
    plat::useBoxRecorder();
    plat::fs::makeDirectories(carpeta);
    setenv("XDG_CONFIG_HOME", plat::fs::native(plat::fs::join(carpeta, "config")).c_str(), 1);
    setenv("XDG_STATE_HOME", plat::fs::native(plat::fs::join(carpeta, "state")).c_str(), 1);
    const std::string programa = plat::fs::join(carpeta, "programa");
    std::filesystem::copy(ORVANE_BENCH_PROGRAM_DIR, plat::fs::native(programa),
                          std::filesystem::copy_options::recursive);
    plat::fs::setProgramFolder(programa);
    RegistrarControlesEntrada();
    RegistrarVecinosProvisionales();
    RegistrarEntidades();
    p_Registrar();
    if (Main("orvane", {}) != 0) std::fprintf(stderr, "start-up failed\n");
  }
  ~Programa() {
    for (auto& f : plat::forms::Forms()) f->unload();
    LiberarObjetosGlobales();
    std::error_code ec;
    std::filesystem::remove_all(plat::fs::native(carpeta), ec);
  }
  Programa(const Programa&) = delete;
  Programa& operator=(const Programa&) = delete;

  // A setup that showed a box measures something else: say so.
  static void AvisarCajas() {
    if (plat::boxRecorder().count() != 0)
      std::fprintf(stderr, "boxes while setting up: %zu (first: %s)\n", plat::boxRecorder().count(),
                   plat::boxRecorder().boxes()[0].text.c_str());
  }
};

inline plat::ColRef Instancia(const char* p_strObjeto,
                              const std::vector<std::pair<const char*, const char*>>& p_Valores) {
  plat::ColRef c = plat::Collection::create();
  goGestorObjetos->booCrearObjeto(p_strObjeto, c);
  for (const auto& [p, v] : p_Valores) goGestorObjetos->AsignarValor(p_strObjeto, p, plat::Variant(std::string(v)), c);
  return c;
}

// What ends the scenarios, run by the benchmarks' main before it returns:
// at exit Qt's own statics would be gone before the forms unload.
inline std::vector<void (*)()>& Finales() {
  static std::vector<void (*)()> f;
  return f;
}
inline void Terminar() {
  while (!Finales().empty()) {
    auto f = Finales().back();
    Finales().pop_back();
    f();
  }
}

// The anchor of a screen: a bare Qt dialog of standard widgets of the same
// classes, at the same places, with the same texts, marks and states as the
// form's (taken once from a shown form).
class Desnuda {
 public:
  explicit Desnuda(QWidget* p_Modelo) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(p_Modelo)) p_Modelo = sub->widget();
    tamano_ = p_Modelo->size();
    Tomar(p_Modelo, -1);
  }
  size_t Piezas() const { return piezas_.size(); }

  // Made and shown, as far as the event loop draws it.
  void Abrir() {
    dialogo_ = std::make_unique<QDialog>();
    dialogo_->resize(tamano_);
    widgets_.clear();
    for (const auto& p : piezas_) {
      QWidget* padre = p.padre < 0 ? dialogo_.get() : widgets_[static_cast<size_t>(p.padre)];
      QWidget* w = Hacer(p, padre);
      w->setGeometry(p.donde);
      w->setEnabled(p.activo);
      w->setVisible(p.visible);
      widgets_.push_back(w);
    }
    dialogo_->show();
    QCoreApplication::processEvents();
  }
  void Cerrar() {
    if (dialogo_) dialogo_->close();
    dialogo_.reset();
    widgets_.clear();
  }
  // Every widget's value read, as a screen copies itself to memory.
  size_t Leer() const {
    size_t n = 0;
    for (QWidget* w : widgets_) {
      if (auto* t = qobject_cast<QLineEdit*>(w)) n += static_cast<size_t>(t->text().size());
      else if (auto* b = qobject_cast<QAbstractButton*>(w)) n += b->isChecked() ? 1 : 0;
      else if (auto* c = qobject_cast<QComboBox*>(w)) n += static_cast<size_t>(c->currentIndex() + 1);
    }
    return n;
  }
  // Every widget enabled or disabled, as a screen's rules do.
  void Habilitar(bool p_booSi) {
    for (QWidget* w : widgets_) w->setEnabled(p_booSi);
  }
  QDialog* Dialogo() const { return dialogo_.get(); }

 private:
  struct Pieza {
    QByteArray clase;
    QRect donde;
    QString texto;
    bool marca = false, activo = true, visible = true;
    int padre = -1;
  };
  static bool Contenedor(const QByteArray& c) { return c == "QWidget" || c == "QFrame" || c == "QGroupBox"; }
  static QByteArray Clase(const QWidget* w) {
    for (const char* c : {"QLineEdit", "QLabel", "QCheckBox", "QRadioButton", "QPushButton", "QComboBox", "QGroupBox",
                          "QPlainTextEdit", "QTableWidget", "QListWidget", "QFrame"})
      if (w->inherits(c)) return c;
    return "QWidget";
  }
  void Tomar(QWidget* p_Padre, int p_intPadre) {
    for (QObject* o : p_Padre->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (!w || w->isWindow()) continue;
      Pieza p;
      p.clase = Clase(w);
      p.donde = w->geometry();
      p.activo = w->isEnabled();
      p.visible = w->isVisibleTo(p_Padre);
      p.padre = p_intPadre;
      if (auto* t = qobject_cast<QLineEdit*>(w)) p.texto = t->text();
      else if (auto* l = qobject_cast<QLabel*>(w)) p.texto = l->text();
      else if (auto* b = qobject_cast<QAbstractButton*>(w)) p.texto = b->text(), p.marca = b->isChecked();
      else if (auto* g = qobject_cast<QGroupBox*>(w)) p.texto = g->title();
      piezas_.push_back(p);
      if (Contenedor(p.clase)) Tomar(w, static_cast<int>(piezas_.size()) - 1);
    }
  }
  static QWidget* Hacer(const Pieza& p, QWidget* padre) {
    const QByteArray& c = p.clase;
    if (c == "QLineEdit") return new QLineEdit(p.texto, padre);
    if (c == "QLabel") return new QLabel(p.texto, padre);
    if (c == "QCheckBox") {
      auto* b = new QCheckBox(p.texto, padre);
      b->setChecked(p.marca);
      return b;
    }
    if (c == "QRadioButton") {
      auto* b = new QRadioButton(p.texto, padre);
      b->setChecked(p.marca);
      return b;
    }
    if (c == "QPushButton") return new QPushButton(p.texto, padre);
    if (c == "QComboBox") return new QComboBox(padre);
    if (c == "QGroupBox") return new QGroupBox(p.texto, padre);
    if (c == "QPlainTextEdit") return new QPlainTextEdit(padre);
    if (c == "QTableWidget") return new QTableWidget(padre);
    if (c == "QListWidget") return new QListWidget(padre);
    if (c == "QFrame") return new QFrame(padre);
    return new QWidget(padre);
  }
  QSize tamano_;
  std::vector<Pieza> piezas_;
  std::unique_ptr<QDialog> dialogo_;
  std::vector<QWidget*> widgets_;
};

// The anchor's share of an accept's save: one row written in a transaction of
// its own with bare sqlite3.
class FilaDesnuda {
 public:
  explicit FilaDesnuda(const std::string& p_strRuta) {
    plat::fs::removeFile(p_strRuta);
    sqlite3_open(plat::fs::native(p_strRuta).c_str(), &db_);
    sqlite3_exec(db_, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "CREATE TABLE T (K TEXT NOT NULL PRIMARY KEY, V TEXT)", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO T VALUES ('CLAVE', ?)", -1, &st_, nullptr);
  }
  ~FilaDesnuda() {
    sqlite3_finalize(st_);
    sqlite3_close(db_);
  }
  void Escribir(size_t p_lngValor) {
    const std::string v = std::to_string(p_lngValor);
    sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_bind_text(st_, 1, v.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(st_);
    sqlite3_reset(st_);
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* st_ = nullptr;
};

// A screen's opening (made, filled, shown, as far as the event loop draws it)
// against its bare copy's; the unloads are outside both timings.
template <class Abrir>
void Apertura(benchmark::State& state, Abrir p_Abrir) {
  auto f = p_Abrir();
  Desnuda d(f->window());
  f->unload();
  f.reset();
  bench::paired(
      state, "a bare QDialog of the same widgets, shown", 1, [&] { f = p_Abrir(); }, [&] { d.Abrir(); },
      [&] {
        if (f) f->unload();
        f.reset();
        d.Cerrar();
        QCoreApplication::processEvents();
      });
  if (f) f->unload();
  f.reset();
  d.Cerrar();
  state.counters["widgets"] = static_cast<double>(d.Piezas());
}

// A screen's accept (checked, saved, unloaded) on a shown screen, against its
// bare copy read, one row written with bare sqlite3 and the copy closed.
template <class Abrir, class Aceptar>
void Aceptacion(benchmark::State& state, const std::string& p_strCarpeta, Abrir p_Abrir, Aceptar p_Aceptar) {
  auto f = p_Abrir();
  Desnuda d(f->window());
  FilaDesnuda fila(plat::fs::join(p_strCarpeta, "fila_desnuda.db"));
  bench::paired(
      state, "a bare QDialog of the same widgets read, one row written by bare sqlite3, closed", 1,
      [&] {
        p_Aceptar(*f);
      },
      [&] {
        fila.Escribir(d.Leer());
        d.Cerrar();
      },
      [&] {
        if (f && f->loaded()) f->unload();
        f.reset();
        QCoreApplication::processEvents();
        f = p_Abrir();
        d.Abrir();
      });
  if (f && f->loaded()) f->unload();
  f.reset();
  d.Cerrar();
  state.counters["widgets"] = static_cast<double>(d.Piezas());
}

template <class E, class... A>
E& Unico(const char* p_strNombre, A&&... p_Args) {
  static int argc = 1;
  static std::string nombre = p_strNombre;
  static char* argv[] = {nombre.data(), nullptr};
  static QApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return new QApplication(argc, argv);
  }();
  (void)app;
  static E* e = [&] {
    E* nuevo = new E(std::forward<A>(p_Args)...);
    Finales().push_back([] { delete e; });
    return nuevo;
  }();
  return *e;
}

}  // namespace bench_pantallas
