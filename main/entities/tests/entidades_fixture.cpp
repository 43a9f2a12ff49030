#include "entidades_fixture.h"

#include <QApplication>
#include <filesystem>

#include "entities/clsDeclarante.h"
#include "forms/forms.h"
#include "helpers/ZEL_FIC.h"
#include "objects/clsgestorObjetos.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/text.h"
#include "shell/Orvane_MAIN.h"
#include "shell/VarGlobal.h"
#include "shell/Vecinos.h"
#include "shell/controles.h"

namespace ent_test {

plat::BoxAnswer Sonda::show(plat::Box& box) {
  auto otra = plat::db::Database::open(bde_, false, false);
  bool libre = true;
  try {
    otra->execute("BEGIN IMMEDIATE");
    otra->execute("ROLLBACK");
  } catch (...) {
    libre = false;
  }
  cajas.push_back(box.title.value_or("") + "|" + box.text + (libre ? "" : " [bloqueada]"));
  return plat::BoxAnswer::OK;
}

void Entidades::SetUp() {
  plat::testing::Test::SetUp();
  RegistrarControlesEntrada();
  RegistrarVecinosProvisionales();
  RegistrarEntidades();
  programa = dir.file("programa");
  std::filesystem::copy(ORVANE_TEST_PROGRAM_DIR, plat::fs::native(programa),
                        std::filesystem::copy_options::recursive);
  plat::fs::setProgramFolder(programa);
  PrepararReferencia(strComponerRuta(programa, "Orvane_BDL.MDB"));
  ASSERT_EQ(Main("orvane", {}), 0) << (boxes().boxes().empty() ? "" : boxes().boxes().front().text);
  boxes().clear();
}

void Entidades::TearDown() {
  for (auto& f : plat::forms::Forms()) f->unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  LiberarObjetosGlobales();
  RegistrarVecinosProvisionales();
  plat::testing::Test::TearDown();
}

std::string Entidades::Bde() const { return strComponerRuta(programa, "Orvane_BDE.MDB"); }

void Entidades::Sql(const std::string& p_strSQL) const {
  auto db = plat::db::Database::open(Bde(), false, false);
  db->execute("PRAGMA foreign_keys = ON");
  db->execute(p_strSQL);
}

std::vector<std::string> Entidades::Filas(const std::string& p_strSQL) const {
  auto db = plat::db::Database::open(Bde(), false, true);
  auto r = db->query(p_strSQL);
  std::vector<std::string> v;
  for (; !r.eof(); r.moveNext()) {
    std::string l;
    for (long c = 0; c < r.columnCount(); ++c) l += (c ? "|" : "") + r.text(c);
    v.push_back(l);
  }
  return v;
}

std::vector<std::string> Entidades::Cajas() {
  std::vector<std::string> v;
  for (const auto& b : boxes().boxes()) v.push_back(b.title.value_or("") + "|" + b.text);
  return v;
}

std::string Entidades::Valor(const plat::ColRef& p_Instancia, const char* p_strPropiedad) {
  return plat::CStr(p_Instancia->Item(p_strPropiedad));
}

void Entidades::Asignar(const plat::ColRef& p_Instancia, const char* p_strObjeto, const char* p_strPropiedad,
                        const std::string& p_strValor) {
  ASSERT_TRUE(goGestorObjetos->AsignarValor(p_strObjeto, p_strPropiedad, plat::Variant(p_strValor), p_Instancia));
}

plat::ColRef Entidades::Contenedor(const char* p_strObjeto, const plat::ColRef& p_Instancia) {
  plat::ColRef c = plat::Collection::create();
  c->Add(plat::Variant(p_Instancia), std::string(p_strObjeto));
  return c;
}

}  // namespace ent_test
