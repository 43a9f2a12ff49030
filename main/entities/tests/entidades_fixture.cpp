/*
 * Starts the whole program before each test and gives the tests short ways to fill, read and wrap
 * an instance. The order in SetUp matters: the entity classes and the reference database must be
 * ready before Arrancar uses them.
 */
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
    // BEGIN IMMEDIATE asks for SQLite's write lock at once, so it throws while another connection
    // holds it; the ROLLBACK gives it back.
    otra->execute("BEGIN IMMEDIATE");
    otra->execute("ROLLBACK");
  } catch (...) {
    libre = false;
  }
  cajas.push_back(box.title.value_or("") + "|" + box.text + (libre ? "" : " [bloqueada]"));
  return plat::BoxAnswer::OK;
}

void Entidades::SetUp() {
  shell_test::Arranque::SetUp();
  RegistrarEntidades();
  PrepararReferencia(Programa("Orvane_BDL.MDB"));
  ASSERT_EQ(Arrancar(), 0) << (boxes().boxes().empty() ? "" : boxes().boxes().front().text);
  // Boxes shown during start-up must not count in a test.
  boxes().clear();
}

std::string Entidades::Valor(const plat::ColRef& p_Instancia, const char* p_strPropiedad) {
  return plat::CStr(p_Instancia->Item(p_strPropiedad));
}

void Entidades::Asignar(const plat::ColRef& p_Instancia, const char* p_strObjeto, const char* p_strPropiedad,
                        const std::string& p_strValor) {
  // A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_TRUE(goGestorObjetos->AsignarValor(p_strObjeto, p_strPropiedad, plat::Variant(p_strValor), p_Instancia));
}

plat::ColRef Entidades::Contenedor(const char* p_strObjeto, const plat::ColRef& p_Instancia) {
  plat::ColRef c = plat::Collection::create();
  c->Add(plat::Variant(p_Instancia), std::string(p_strObjeto));
  return c;
}

}  // namespace ent_test
