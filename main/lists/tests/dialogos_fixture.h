#pragma once
// The dialogs over a full start on a copy of the generated program folder,
// the entity classes and the dialogs registered.
#include <QTest>
#include <string>

#include "arranque_fixture.h"

namespace dlg_test {

class Dialogos : public lst_base::Arranque {
 protected:
  void Registrar() override;

  // A declarant of Bilbao without a representative, stored and loaded back.
  ValoresObjeto Declarante(const std::string& p_strNif, const std::string& p_strNombre = "ANA");
};

}  // namespace dlg_test
