#pragma once
// The lists and their dialogs in the window checks: the main window they
// need, and each window made as its caller makes it, over new instances,
// and loaded in the language given. The lists read the program folder's
// user database, opened read-only.
#if defined(ORVANE_HAVE_ORVANE_LISTS) && defined(ORVANE_HAVE_TEMBREL) && defined(ORVANE_HAVE_MARLOX) && \
    defined(ORVANE_HAVE_TORMUND) && defined(ORVANE_HAVE_ORVANE_SHELL)
// What a list's window check needs is in the build.
#define ORVANE_LIST_WINDOWS

#include "window_checks.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "mapping/clsGestorConexSQL.h"
#include "shell/VarGlobal.h"
#include "validation/clsGestorValidar036.h"

namespace datatest {

// The main window the lists need, holding the list connections and the user
// database (and, when asked, the validation manager) while it is loaded.
class ListFrame : public plat::forms::Form {
 public:
  explicit ListFrame(bool validation)
      : Form(plat::forms::FormSpec{"MDI_LISTAS", plat::forms::FormKind::MDIForm, "MDI", 12000, 9000}),
        validation_(validation) {}

 protected:
  void loadEvent() override {
    auto bdl = std::make_shared<clsInterfazAlmacDAO36>();
    bdl->booConectar(programFile("Orvane_BDL.MDB"), false, true);
    goGestorConexSQL = std::make_shared<clsGestorConexSQL>();
    goGestorConexSQL->booCargarConexiones(bdl);
    goInterfazEscritura = std::make_shared<clsInterfazAlmacDAO36>();
    goInterfazEscritura->booConectar(programFile("Orvane_BDE.MDB"), false, true);
    if (!validation_) return;
    goGestorValidar = std::make_shared<clsGestorValidar036>();
    goGestorValidar->booInicializar(goGestorObjetos, "DECLARANTE", "DECLARACION", "REPRESENTANTE");
  }
  void unloadEvent(std::int16_t&) override {
    if (validation_) goGestorValidar.reset();
    goGestorConexSQL.reset();
    goInterfazEscritura.reset();
  }

 private:
  bool validation_;
};

inline plat::ColRef newInstance(const char* objeto) {
  plat::ColRef o = plat::Collection::create();
  goGestorObjetos->booCrearObjeto(objeto, o);
  return o;
}

// Gives f its language and a new instance of each object named in its
// Datos, then loads it.
inline std::shared_ptr<plat::forms::Form> openWindow(const std::shared_ptr<plat::forms::Form>& f,
                                                     const std::string& idioma,
                                                     std::initializer_list<const char*> objetos) {
  plat::fs::setProgramFolder(programDir());  // its pictures
  std::vector<plat::Variant> a{plat::Variant(idioma)};
  plat::CallByName(f, "strIdioma", plat::CallType::Let, a);
  if (objetos.size()) {
    plat::ColRef datos = plat::CallByName(f, "Datos").as<plat::Collection>();
    for (const char* o : objetos) datos->Add(plat::Variant(newInstance(o)), std::string(o));
  }
  f->load();
  return f;
}

}  // namespace datatest

#endif
