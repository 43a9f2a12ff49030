/*
 * Registers a factory for six screens under their form names. Class and string are given
 * separately, so the compiler cannot notice a mismatched pair.
 */
#include "pantallas/PantallasPartes.h"
#include "platform/registry.h"

namespace {

template <class T>
void Registrar(const char* p_strFormulario) {
  plat::registerClass(p_strFormulario, [] { return plat::forms::Form::make<T>(); });
}

}  // namespace

void RegistrarPantallasPartes() {
  Registrar<F_DECLARANTE>("F_DECLARANTE");
  Registrar<F_REPRESENTANTE>("F_REPRESENTANTE");
  Registrar<F_SOCIO>("F_SOCIO");
  Registrar<F_PARTICIPE>("F_PARTICIPE");
  Registrar<F_ACT_ECON>("F_ACT_ECON");
  Registrar<F_ATR_REN>("F_ATR_REN");
}
