// The boxes the causes, income-tax and company-tax screens enable and
// disable: the screen table (KTP_036) places each on the screen whose rules
// hand it to the main window, and that screen binds it, or the main window
// skips it without a word and the rule does nothing.
#if defined(ORVANE_HAVE_TEMBREL) && defined(ORVANE_HAVE_ORVANE_SHELL)

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data_files.h"
#include "helpers/FuncConversionYColecciones.h"
#include "platform/collection.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "screen_rules.h"

namespace {

using datatest::programFile;

plat::ColRef Tabla(const char* fichero, const char* clave) {
  plat::ColRef tablas = plat::Collection::create();
  EXPECT_TRUE(booAgregarTablaRelaciones(programFile(std::string("_TAB/") + fichero), clave, tablas));
  return tablas->ItemAs<plat::Collection>(clave);
}

std::string Pantalla(const plat::ColRef& ktp, const std::string& casilla) {
  if (!ktp->Exists(casilla)) return "";
  return plat::CStr(ktp->ItemAs<plat::Collection>(casilla)->Item(1));
}

std::set<std::string> Enlazadas(const std::string& pantalla) {
  std::set<std::string> v;
  for (const auto& r : datatest::screenRows("INTERFACES_PAN"))
    if (r.at("PANTALLA") == pantalla && r.at("OBJETO") == "DECLARACION") v.insert(plat::UCase(r.at("PROPIEDAD")));
  return v;
}

class CasillasSecciones1 : public plat::testing::Test {};

// The causes screen's own rules disable the first six (and set them "N");
// its dates, and the company-tax screen's SOC_RG_EP, open and close by
// their bindings.
TEST_F(CasillasSecciones1, RuleBoxesAreOnTheirScreenAndBound) {
  struct Caso {
    const char* pantalla;
    std::vector<const char*> casillas;
  };
  const Caso casos[] = {
      {"F_CAUSA",
       {"INI_ADQ_BIE", "SOL_NIF", "SOL_EXTR_NUE_TARJ", "SOL_MOD_RZ_FJ_DS", "SOL_OTROS_MOT", "MOD_PART_CUOTAS",
        "INI_FECHA", "MOD_FECHA", "CESE_FECHA", "CESE_CAUSA"}},
      {"F_SOC", {"SOC_RG_EP"}},
  };
  auto ktp = Tabla("PAN_036.TAB", "KTP_036");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.pantalla);
    const auto enlazadas = Enlazadas(c.pantalla);
    for (const char* casilla : c.casillas) {
      EXPECT_EQ(Pantalla(ktp, casilla), c.pantalla) << casilla;
      EXPECT_TRUE(enlazadas.count(casilla)) << casilla;
    }
  }
}

// Every box of the incompatibility and obligation tables that the screen
// table gives to one of these screens is bound there, so the relation
// tables reach its control.
TEST_F(CasillasSecciones1, RelationTableBoxesOfTheseScreensAreBound) {
  auto ktp = Tabla("PAN_036.TAB", "KTP_036");
  std::set<std::string> casillas;
  for (const auto& [fichero, clave] : {std::pair{"INC_036.TAB", "KTI_036"}, std::pair{"OBL_036.TAB", "KTO_036"}}) {
    auto t = Tabla(fichero, clave);
    auto relacion = t->ItemAs<plat::Collection>("RELACION");
    for (long i = 1; i <= relacion->Count(); ++i) {
      const std::string n = plat::CStr(relacion->Item(i));
      casillas.insert(n);
      if (!t->Exists(n)) continue;
      auto r = t->ItemAs<plat::Collection>(n);
      for (long j = 1; j <= r->Count(); ++j) casillas.insert(plat::CStr(r->Item(j)));
    }
  }
  std::size_t vistas = 0;
  for (const char* pantalla : {"F_CAUSA", "F_IRPF", "F_SOC"}) {
    SCOPED_TRACE(pantalla);
    const auto enlazadas = Enlazadas(pantalla);
    for (const auto& casilla : casillas)
      if (Pantalla(ktp, casilla) == pantalla) {
        ++vistas;
        EXPECT_TRUE(enlazadas.count(plat::UCase(casilla))) << casilla;
      }
  }
  EXPECT_GT(vistas, 0u);
}

}  // namespace

#endif
