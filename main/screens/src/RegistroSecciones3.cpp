/*
 * Ties three section forms to their names; a further form in this group needs its own Registrar
 * line below.
 */
#include "pantallas/PantallasSecciones3.h"
#include "platform/registry.h"

namespace {

template <class T>
void Registrar(const char* p_strFormulario) {
  plat::registerClass(p_strFormulario, [] { return plat::forms::Form::make<T>(); });
}

}  // namespace

void RegistrarPantallasSecciones3() {
  Registrar<F_RETEN>("F_RETEN");
  Registrar<F_OTR_IMP>("F_OTR_IMP");
  Registrar<F_EXPORT>("F_EXPORT");
}
