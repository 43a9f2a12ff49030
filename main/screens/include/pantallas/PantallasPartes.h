#pragma once
// The party and annex screens: each window is its control table and its
// presenter. Callers create them by form name (plat::CreateObject, or the
// shell's FabricaPantallas) and reach them by member name; these classes are
// for the main program's registration and the tests.
#include <memory>

#include "pantallas/FormularioPantalla.h"

class F_DECLARANTE : public FormularioPantalla {
 public:
  explicit F_DECLARANTE(std::shared_ptr<FabricaPantallas> p_Fabrica = nullptr,
                        std::shared_ptr<EjecutorModal> p_Ejecutor = nullptr);
};

class F_REPRESENTANTE : public FormularioPantalla {
 public:
  F_REPRESENTANTE();
};

class F_SOCIO : public FormularioPantalla {
 public:
  F_SOCIO();
};

class F_PARTICIPE : public FormularioPantalla {
 public:
  F_PARTICIPE();
};

class F_ACT_ECON : public FormularioPantalla {
 public:
  F_ACT_ECON();
};

class F_ATR_REN : public FormularioPantalla {
 public:
  F_ATR_REN();
};

// Registers the six screens under their form names.
void RegistrarPantallasPartes();
