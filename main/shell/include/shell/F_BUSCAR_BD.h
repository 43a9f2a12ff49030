#pragma once
// The dialog in which the user points to the previous edition's user
// database when it is not where KRO.INI says: any folder, but the file must
// bear the expected name.
#include <string>

#include "forms/form.h"

class F_BUSCAR_BD : public plat::forms::Form {
 public:
  F_BUSCAR_BD();

  // Shown at the start of the caption.
  std::string strAplicacion;
  // In: where the file was expected (its name is the one the file must
  // have); out: the accepted path as typed.
  std::string strBDE;
  // True only after an "&Aceptar" that passed its checks.
  bool booAceptado() const { return m_booAceptado; }

 protected:
  void loadEvent() override;

 private:
  void Cmd_Click(std::int32_t index);
  void Examinar();
  void Aceptar();
  bool m_booAceptado = false;
};
