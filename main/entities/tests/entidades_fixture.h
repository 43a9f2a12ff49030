#pragma once
// A full start on a copy of the generated program folder, with the entity
// classes in their places; every window and manager gone after each test.
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "platform/box.h"
#include "platform/collection.h"
#include "platform/testing.h"
#include "../../shell/tests/arranque_fixture.h"

namespace ent_test {

// Records each box, "title|text", with " [bloqueada]" when another
// connection could not take the write lock while it was shown.
class Sonda : public plat::BoxProvider {
 public:
  explicit Sonda(std::string bde) : bde_(std::move(bde)) {}
  plat::BoxAnswer show(plat::Box& box) override;
  std::vector<std::string> cajas;

 private:
  std::string bde_;
};

class Entidades : public shell_test::Arranque {
 protected:
  void SetUp() override;
  // Runs before start-up, on the copy's reference database.
  virtual void PrepararReferencia(const std::string&) {}
  static std::string Valor(const plat::ColRef& p_Instancia, const char* p_strPropiedad);
  static void Asignar(const plat::ColRef& p_Instancia, const char* p_strObjeto, const char* p_strPropiedad,
                      const std::string& p_strValor);
  static plat::ColRef Contenedor(const char* p_strObjeto, const plat::ColRef& p_Instancia);
};

}  // namespace ent_test
