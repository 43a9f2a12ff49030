#pragma once
// A window that lists errors in groups: a heading per group, then each
// error's two fields and the text of its message code in the window's
// language. It has no close box; a close the window system sends all the
// same (a window manager drawing its own box) closes it as the button does.
#include <string>

#include "forms/form.h"
#include "platform/collection.h"

class F_ERRORES : public plat::forms::Form {
 public:
  F_ERRORES();

  // "E" Basque, anything else Spanish.
  std::string strIdioma;
  // p_colErrores: groups {text, text, errors}, each error keyed "CMP1",
  // "CMP2", "COD"; p_colMensajes: {"DES_CAS", "DES_EUS"} keyed "K_" + code.
  // Both are kept, not copied; to be given before the window is shown.
  void Inicializar(const plat::ColRef& p_colErrores, const plat::ColRef& p_colMensajes);

  // Every group but the first.
  void MostrarErrores();
  // A group's heading and error lines; a group without errors adds nothing.
  bool MostrarLinea(const plat::ColRef& p_colGrupo);
  std::string strMensajeError(const std::string& p_strCodigo);

 protected:
  void loadEvent() override;

 private:
  plat::ColRef colErrores = plat::Collection::create();
  plat::ColRef colMensajes = plat::Collection::create();
};
