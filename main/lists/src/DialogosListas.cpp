/*
 * Maps three form names to factories in the class registry, each of which makes a new dialog
 * whenever that name is asked for.
 */
#include "lists/DialogosListas.h"

#include "lists/F_ACT_FUERA_LISTA.h"
#include "lists/F_OBS.h"
#include "lists/F_SOL_NIF.h"
#include "platform/registry.h"

void RegistrarDialogosListas() {
  plat::registerClass("F_SOL_NIF", [] { return plat::forms::Form::make<F_SOL_NIF>(); });
  plat::registerClass("F_OBS", [] { return plat::forms::Form::make<F_OBS>(); });
  plat::registerClass("F_ACT_FUERA_LISTA", [] { return plat::forms::Form::make<F_ACT_FUERA_LISTA>(); });
}
