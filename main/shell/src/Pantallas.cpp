#include "shell/Pantallas.h"

#include "platform/error.h"
#include "platform/registry.h"

std::shared_ptr<plat::forms::Form> FabricaPantallas::Crear(const std::string& p_strFormulario) {
  auto formulario = std::dynamic_pointer_cast<plat::forms::Form>(plat::CreateObject(p_strFormulario));
  if (!formulario) plat::raise(plat::err::kTypeMismatch);
  return formulario;
}

void EjecutorModal::Mostrar(plat::forms::Form& p_Formulario) { p_Formulario.showModal(); }

std::shared_ptr<FabricaPantallas> FabricaPantallasPredeterminada() {
  static const auto fabrica = std::make_shared<FabricaPantallas>();
  return fabrica;
}

std::shared_ptr<EjecutorModal> EjecutorModalPredeterminado() {
  static const auto ejecutor = std::make_shared<EjecutorModal>();
  return ejecutor;
}
