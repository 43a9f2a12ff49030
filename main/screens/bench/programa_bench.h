#pragma once
// What the screens' benchmarks share: a started program over a copy of the
// generated program folder, in a temporary folder of its own, with the
// screens a benchmark measures registered; one such scenario a program, made
// on first use with its application.
#include <QApplication>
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
