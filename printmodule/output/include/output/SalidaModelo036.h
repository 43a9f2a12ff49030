#pragma once
// The output steps of a declaration of model 036 as the core runs them.
#include "core/clsQuelmod.h"

class SalidaModelo036 : public SalidaDeclaracion {
 public:
  bool booObtenerValoresImpresion(ContextoSalida& c) override;
  bool booObtenerFicheroPDF(ContextoSalida& c) override;
  bool booImprimirDeclaracion036(ContextoSalida& c) override;
};
