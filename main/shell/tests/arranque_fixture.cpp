#include "arranque_fixture.h"

#include <QApplication>
#include <filesystem>

#include "helpers/ZEL_FIC.h"
#include "platform/db_testing.h"
#include "platform/database.h"
#include "platform/files.h"
#include "shell/Orvane_MAIN.h"
#include "shell/Vecinos.h"
#include "shell/controles.h"

namespace shell_test {

void Arranque::SetUp() {
  plat::testing::Test::SetUp();
  RegistrarControlesEntrada();
  RegistrarVecinosProvisionales();
  programa = dir.file("programa");
  std::filesystem::copy(ORVANE_TEST_PROGRAM_DIR, plat::fs::native(programa),
                        std::filesystem::copy_options::recursive);
  plat::fs::setProgramFolder(programa);
}

void Arranque::TearDown() {
  for (auto& f : plat::forms::Forms()) f->unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  LiberarObjetosGlobales();
  RegistrarVecinosProvisionales();
  plat::testing::Test::TearDown();
}

int Arranque::Arrancar(const std::vector<std::string>& args) { return Main("orvane", args); }

std::string Arranque::Programa(const std::string& nombre) const { return strComponerRuta(programa, nombre); }

std::vector<std::string> Arranque::Cajas() {
  std::vector<std::string> v;
  for (const auto& b : boxes().boxes()) v.push_back(b.title.value_or("") + "|" + b.text);
  return v;
}

std::string Arranque::Bde() const { return Programa("Orvane_BDE.MDB"); }

void Arranque::Sql(const std::string& p_strSQL) const {
  auto db = plat::db::Database::open(Bde(), false, false);
  db->execute("PRAGMA foreign_keys = ON");
  db->execute(p_strSQL);
}

std::vector<std::string> Arranque::Filas(const std::string& p_strSQL) const {
  return plat::testing::rowsOf(Bde(), p_strSQL);
}

}  // namespace shell_test
