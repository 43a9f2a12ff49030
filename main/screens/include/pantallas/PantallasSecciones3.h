#pragma once
// The withholdings, other-taxes and exporters-register screens. Callers
// create them by form name (plat::CreateObject, or the shell's
// FabricaPantallas) and reach them by member name; these classes are for the
// registration and the tests.
#include "pantallas/FormularioSeccion.h"

class F_RETEN : public FormularioSeccion {
 public:
  F_RETEN();
};

class F_OTR_IMP : public FormularioSeccion {
 public:
  F_OTR_IMP();
};

class F_EXPORT : public FormularioSeccion {
 public:
  F_EXPORT();
};

// Registers the three under their form names.
void RegistrarPantallasSecciones3();
