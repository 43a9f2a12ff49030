#pragma once
// The network folder of a network installation, typed or picked; accepted,
// it exists (created with the folders above it) and is absolute.
#include <memory>
#include <string>

#include "forms/form.h"
#include "shell/Pantallas.h"

class F_RUTA_BD : public plat::forms::Form {
 public:
  // The picker opens through p_Modal.
  explicit F_RUTA_BD(std::shared_ptr<EjecutorModal> p_Modal = EjecutorModalPredeterminado());
  bool booAceptado = false;
  std::string strRuta;

 protected:
  void loadEvent() override;

 private:
  void Examinar();
  void Aceptar();
  std::shared_ptr<EjecutorModal> m_Modal;
};
