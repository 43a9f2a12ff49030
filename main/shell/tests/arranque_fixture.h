#pragma once
// Start-up on a copy of the generated program folder in a temporary folder,
// with the shell's stand-ins registered and every window and manager gone
// after each test.
#include <QTest>
#include <string>
#include <vector>

#include "forms/forms.h"
#include "platform/testing.h"

namespace shell_test {

class Arranque : public plat::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  int Arrancar(const std::vector<std::string>& args = {});
  std::string Programa(const std::string& nombre) const;
  // Texts of the boxes shown, "title|text".
  std::vector<std::string> Cajas();
  // The user database of the test's program folder.
  std::string Bde() const;
  // Statements on a connection of their own, foreign keys on (triggers,
  // checks).
  void Sql(const std::string& p_strSQL) const;
  // Every row, its columns "|"-joined.
  std::vector<std::string> Filas(const std::string& p_strSQL) const;

  plat::testing::TempDir dir;
  std::string programa;
};

}  // namespace shell_test
