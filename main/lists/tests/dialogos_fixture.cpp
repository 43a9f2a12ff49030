/*
 * Registers the list dialogs for the start and stores declarants with fixed values for MUN and
 * REP_LEGAL.
 */
#include "dialogos_fixture.h"

#include "lists/DialogosListas.h"

namespace dlg_test {

void Dialogos::Registrar() { RegistrarDialogosListas(); }

ValoresObjeto Dialogos::Declarante(const std::string& p_strNif, const std::string& p_strNombre) {
  return Arranque::Declarante(p_strNif, p_strNombre, {{"MUN", "BILBAO"}, {"REP_LEGAL", "N"}});
}

}  // namespace dlg_test
