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
}
