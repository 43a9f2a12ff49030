#pragma once
// How windows open other windows: the factory makes a window by its form
// name, the modal runner shows one modally. Windows take both in their
// constructors (the defaults below when not given), so a test can put its
// own in their place; the program's are the class registry and showModal.
#include <memory>
#include <string>

#include "forms/form.h"

class FabricaPantallas {
 public:
  virtual ~FabricaPantallas() = default;
  // The window registered under the form's name (plat::registerClass);
  // raises plat::err::kCannotCreateObject when none is, 13 when what is
  // registered there is not a window.
  virtual std::shared_ptr<plat::forms::Form> Crear(const std::string& p_strFormulario);
};

class EjecutorModal {
 public:
  virtual ~EjecutorModal() = default;
  // Shows the window modally over the active window; returns once it has
  // unloaded. Its public members stay readable until it is released.
  virtual void Mostrar(plat::forms::Form& p_Formulario);
};

std::shared_ptr<FabricaPantallas> FabricaPantallasPredeterminada();
std::shared_ptr<EjecutorModal> EjecutorModalPredeterminado();
