#include "print/Impresion.h"

#include "print/F_IMPRESORA.h"
#include "print/clsGeneradorImpresion.h"
#include "platform/registry.h"
#include "shell/F_MOSTRAR.h"

void RegistrarImpresion() {
  plat::registerClass("clsGeneradorImpresion", [] { return std::make_shared<clsGeneradorImpresion>(); });
  plat::registerClass("F_IMPRESORA", [] { return plat::forms::Form::make<F_IMPRESORA>(); });
  // The viewer the request shows its errors in, made through the same factory.
  plat::registerClass("F_MOSTRAR", [] { return plat::forms::Form::make<F_MOSTRAR>(); });
}
