/*
 * Registers three section forms by name; RegistrarPantallasSecciones4 has to run before one of
 * them is asked for by name.
 */
#include "pantallas/PantallasSecciones4.h"
#include "platform/registry.h"

namespace {

template <class T>
void Registrar(const char* p_strFormulario) {
  plat::registerClass(p_strFormulario, [] { return plat::forms::Form::make<T>(); });
}

}  // namespace

void RegistrarPantallasSecciones4() {
  Registrar<F_OP_INTR>("F_OP_INTR");
  Registrar<F_CAMBIO_DOM>("F_CAMBIO_DOM");
  Registrar<F_OTR_DAT_CEN>("F_OTR_DAT_CEN");
}
