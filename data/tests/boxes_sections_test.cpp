// The boxes the section screens enable and disable: the screen table
// (KTP_036) places each on the screen whose rules hand it to the main window
// or the screen manager, and that screen binds it, or the main window skips
// it without a word and the rule does nothing. And the heading of other
// activities, which the heading screen finds by its place: second-to-last of
// the form's own section, whichever causes are marked.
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
#if defined(ORVANE_HAVE_KESTRIN) && defined(ORVANE_HAVE_TORMUND)
#include "database/clsInterfazAlmacDAO36.h"
#include "validation/clsGestorValidar036.h"
#endif

namespace {

using datatest::programFile;
using plat::ColRef;

ColRef Tabla(const char* fichero, const char* clave) {
  ColRef tablas = plat::Collection::create();
  EXPECT_TRUE(booAgregarTablaRelaciones(programFile(std::string("_TAB/") + fichero), clave, tablas));
  return tablas->ItemAs<plat::Collection>(clave);
}

std::string Pantalla(const ColRef& ktp, const std::string& casilla) {
  if (!ktp->Exists(casilla)) return "";
  return plat::CStr(ktp->ItemAs<plat::Collection>(casilla)->Item(1));
}

std::set<std::string> Enlazadas(const std::string& pantalla) {
  std::set<std::string> v;
  for (const auto& r : datatest::screenRows("INTERFACES_PAN"))
    if (r.at("PANTALLA") == pantalla && r.at("OBJETO") == "DECLARACION") v.insert(plat::UCase(r.at("PROPIEDAD")));
  return v;
}

class CasillasSecciones : public plat::testing::Test {};

// The causes screen's own rules disable the first six (and set them "N");
// its dates, and the company-tax screen's SOC_RG_EP, open and close by their
// bindings. The first VAT page's own rules (large company, exporters
// register, the regimes, the acquisition's percentage and date) and the
// activity code's boxes on it; on the second page the three regimes the code
// opens.
TEST_F(CasillasSecciones, RuleBoxesAreOnTheirScreenAndBound) {
  struct Caso {
    const char* pantalla;
    std::vector<const char*> casillas;
  };
  const Caso casos[] = {
      {"F_CAUSA",
       {"INI_ADQ_BIE", "SOL_NIF", "SOL_EXTR_NUE_TARJ", "SOL_MOD_RZ_FJ_DS", "SOL_OTROS_MOT", "MOD_PART_CUOTAS",
        "INI_FECHA", "MOD_FECHA", "CESE_FECHA", "CESE_CAUSA"}},
      {"F_SOC", {"SOC_RG_EP"}},
      {"F_IVA1",
       {"IVA_GRAN_EMP", "IVA_ALTA_REXP", "IVA_BAJA_REXP", "IVA_RS_REN", "IVA_RS_REV", "IVA_RS_EXC", "IVA_RSAGP_REN",
        "IVA_RSAGP_REV", "IVA_RSAGP_EXC", "IVA_PORC_PROV_DED", "IVA_FECHA_INI_ES", "IVA_MR_27_A", "IVA_MR_27_C",
        "IVA_RMBG_OPC", "IVA_RMBG_REN", "IVA_RAV_GEN", "IVA_RAV_ESP"}},
      {"F_IVA2", {"IVA_REQ", "IVA_AGP", "IVA_RS"}},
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
// table gives to one of these screens is bound there, so the relation tables
// reach its control.
TEST_F(CasillasSecciones, RelationTableBoxesOfTheseScreensAreBound) {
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
  // Each group of screens is reached by the tables at least once.
  const std::vector<std::vector<const char*>> grupos = {{"F_CAUSA", "F_IRPF", "F_SOC"}, {"F_IVA1", "F_IVA2"}};
  for (const auto& grupo : grupos) {
    std::size_t vistas = 0;
    for (const char* pantalla : grupo) {
      SCOPED_TRACE(pantalla);
      const auto enlazadas = Enlazadas(pantalla);
      for (const auto& casilla : casillas)
        if (Pantalla(ktp, casilla) == pantalla) {
          ++vistas;
          EXPECT_TRUE(enlazadas.count(plat::UCase(casilla))) << casilla;
        }
    }
    EXPECT_GT(vistas, 0u) << grupo.front();
  }
}

#if defined(ORVANE_HAVE_KESTRIN) && defined(ORVANE_HAVE_TORMUND)
// The table as the start-up builds it, the fourth section listed as the
// heading screen lists it: without the own-headings flag an "X" in PROPIO
// hides a heading.
TEST_F(CasillasSecciones, OtherActivitiesIsSecondToLastOfTheOwnSectionWithAndWithoutOwnHeadings) {
  clsInterfazAlmacDAO36 bdl;
  ASSERT_TRUE(bdl.booConectar(programFile("Orvane_BDL.MDB"), false, true));
  auto lista = [](std::initializer_list<const char*> v) {
    ColRef c = plat::Collection::create();
    for (const char* s : v) c->Add(plat::Variant(std::string(s)));
    return c;
  };
  ColRef campos = lista({"CODIGO", "EPI_PAN", "TXT_CAS", "TXT_EUS", "TXT_CAS_EXT", "TXT_EUS_EXT", "IVA_SIM",
                         "IVA_AGR", "REN_MOD", "IVA_COM_MIN", "PROPIO", "EXENTO_IVA"});
  ColRef tablas = lista({"LISTA_EPIGRAFES"}), opciones = plat::Collection::create(), orden = lista({"CODIGO"});
  ColRef filas = plat::Collection::create();
  ASSERT_TRUE(bdl.booRecuperarDatos(campos, tablas, opciones, orden, filas));
  bdl.CerrarBD();
  clsGestorValidar036 validar;
  validar.colTablas(plat::Collection::create());
  ASSERT_TRUE(validar.booAlmacenarEpigrafes(filas));
  ColRef seccion = validar.colTablas()->ItemAs<plat::Collection>("EPIGRAFES")->ItemAs<plat::Collection>(4);
  ColRef epigrafes = seccion->ItemAs<plat::Collection>("LISTA");
  for (bool propios : {false, true}) {
    SCOPED_TRACE(propios ? "own headings listed" : "own headings hidden");
    std::vector<std::string> listados;
    for (long i = 1; i <= epigrafes->Count(); ++i) {
      ColRef e = epigrafes->ItemAs<plat::Collection>(i);
      if (!propios && plat::CStr(e->Item("PROPIO")) == "X") continue;
      listados.push_back(plat::CStr(e->Item("NUM")));
    }
    ASSERT_GE(listados.size(), 2u);
    EXPECT_EQ(listados[listados.size() - 2], "490000");
  }
}

#endif

}  // namespace

#endif
