/*
 * Registers factories for F_CAUSA, F_IRPF and F_SOC; the string is the name by which a screen is
 * later created.
 */
#include "pantallas/PantallasSecciones1.h"
#include "platform/registry.h"

namespace {

template <class T>
void Registrar(const char* p_strFormulario) {
  plat::registerClass(p_strFormulario, [] { return plat::forms::Form::make<T>(); });
}

}  // namespace

void RegistrarPantallasSecciones1() {
  Registrar<F_CAUSA>("F_CAUSA");
  Registrar<F_IRPF>("F_IRPF");
  Registrar<F_SOC>("F_SOC");
}
