#pragma once
// A full start on a copy of the generated program folder, with what the
// test's windows need registered first; data made through the entity
// classes. Every window and manager gone after each test.
#include <string>
#include <utility>
#include <vector>

#include "objects/ValoresObjeto.h"
#include "platform/collection.h"
#include "platform/testing.h"
#include "../../shell/tests/arranque_fixture.h"

class QWidget;

namespace lst_base {

using Valores = std::vector<std::pair<const char*, std::string>>;

class Arranque : public shell_test::Arranque {
 protected:
  // The classes the windows under test open, registered before the start.
  virtual void Registrar() = 0;
  void SetUp() override;

  static std::string Valor(const plat::ColRef& p_Instancia, const char* p_strPropiedad);
  static void Asignar(const plat::ColRef& p_Instancia, const char* p_strObjeto, const char* p_strPropiedad,
                      const std::string& p_strValor);

  // A declarant stored through its entity class, loaded back.
  ValoresObjeto Declarante(const std::string& p_strNif, const std::string& p_strNombre = "ANA",
                           const Valores& p_Valores = {});
  // A declaration of the declarant stored through its entity class and
  // loaded back as a screen gets it: "DECLARANTE" and "DECLARACION".
  DatosDeclaracion Declaracion(const ValoresObjeto& p_Declarante, const std::string& p_strNombre,
                               const Valores& p_Valores = {});

  // The window as a picture under the build folder's test/artefacts/.
  static void Foto(QWidget* p_Ventana, const std::string& p_strNombre);
};

}  // namespace lst_base
