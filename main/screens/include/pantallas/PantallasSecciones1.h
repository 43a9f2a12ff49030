#pragma once
// The causes, income-tax and company-tax screens, on the section-screen
// frame. Callers create them by form name (plat::CreateObject, or the
// shell's FabricaPantallas) and reach them by member name; these classes are
// for the main program's registration and the tests.
#include <memory>

#include "pantallas/FormularioSeccion.h"

class F_CAUSA : public FormularioSeccion {
 public:
  F_CAUSA();
};

class F_IRPF : public FormularioSeccion {
 public:
  F_IRPF();
};

class F_SOC : public FormularioSeccion {
 public:
  F_SOC();
};

// Registers the three screens under their form names.
void RegistrarPantallasSecciones1();
