#pragma once
// The dialogs over a full start on a copy of the generated program folder,
// the entity classes and the dialogs registered; data made through the
// entity classes. Every window and manager gone after each test.
#include <QTest>
#include <string>
#include <vector>

#include "objects/ValoresObjeto.h"
#include "platform/collection.h"
#include "platform/testing.h"

class QWidget;

namespace dlg_test {

class Dialogos : public plat::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string Bde() const;
  // Statements on a connection of their own (triggers, checks).
  void Sql(const std::string& p_strSQL) const;
  // Every row, its columns "|"-joined.
  std::vector<std::string> Filas(const std::string& p_strSQL) const;
  // The boxes shown, "title|text".
  std::vector<std::string> Cajas();
  static std::string Valor(const plat::ColRef& p_Instancia, const char* p_strPropiedad);
  static void Asignar(const plat::ColRef& p_Instancia, const char* p_strObjeto, const char* p_strPropiedad,
                      const std::string& p_strValor);

  // A declarant stored through its entity class, loaded back.
  ValoresObjeto Declarante(const std::string& p_strNif, const std::string& p_strNombre = "ANA");
  // A declaration of the declarant stored through its entity class and
  // loaded back as a screen gets it: "DECLARANTE" and "DECLARACION".
  DatosDeclaracion Declaracion(const ValoresObjeto& p_Declarante, const std::string& p_strNombre,
                               const std::vector<std::pair<const char*, std::string>>& p_Valores = {});

  // The window as a picture under the build folder's test/artefacts/.
  void Foto(QWidget* p_Ventana, const std::string& p_strNombre);

  plat::testing::TempDir dir;
  std::string programa;
};

}  // namespace dlg_test
