/*
 * Makes F_EPIGRAFES, F_IVA1 and F_IVA2 creatable by name; the registered lambda builds the form
 * through Form::make.
 */
#include "pantallas/PantallasSecciones2.h"
#include "platform/registry.h"

namespace {

template <class T>
void Registrar(const char* p_strFormulario) {
  plat::registerClass(p_strFormulario, [] { return plat::forms::Form::make<T>(); });
}

}  // namespace

void RegistrarPantallasSecciones2() {
  Registrar<F_EPIGRAFES>("F_EPIGRAFES");
  Registrar<F_IVA1>("F_IVA1");
  Registrar<F_IVA2>("F_IVA2");
}
