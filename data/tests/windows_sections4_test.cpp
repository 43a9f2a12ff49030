// The intra-community operations, change-of-address and other census data
// screens in the window checks: each opened over a new declaration as the
// summary opens it, with the main window first and a summary in second
// place; the other census data once per declarant class.
#include "section_windows.h"

#include <string>
#include <vector>

#if defined(ORVANE_SECTION_WINDOWS)

#include "pantallas/PantallasSecciones4.h"

using namespace datatest;
using plat::Variant;

namespace {

constexpr StartedProgram kPrograma{/*summary*/ true, /*activityCodes*/ false};

// p_strNif and p_strResidente choose the declarant's class: a natural
// person's NIF "A", a company's "B", not resident "C".
template <class T>
Window Seccion(const char* nombre, const char* p_strNif = "", const char* p_strResidente = "") {
  return sectionWindow<T>(nombre, kPrograma, [p_strNif, p_strResidente](const plat::ColRef& declarante) {
    goGestorObjetos->AsignarValor("DECLARANTE", "NIF", Variant(std::string(p_strNif)), declarante);
    if (*p_strResidente)
      goGestorObjetos->AsignarValor("DECLARANTE", "RES_ESP", Variant(std::string(p_strResidente)), declarante);
  });
}

const Window kSecciones[] = {
    Seccion<F_OP_INTR>("F_OP_INTR"),
    Seccion<F_CAMBIO_DOM>("F_CAMBIO_DOM"),
};

INSTANTIATE_TEST_SUITE_P(Secciones4, WindowChecks, ::testing::ValuesIn(kSecciones), WindowName);
INSTANTIATE_TEST_SUITE_P(Secciones4, CaptionsUncovered, ::testing::ValuesIn(kSecciones), WindowName);

// The other census data lays itself out by the declarant's class: no class
// keeps the three panels, each class shows its own and moves it up.
struct Clase {
  const char* nombre;
  const char* nif;
  const char* residente;
  std::int32_t panel;  // -1: all three
};

const Clase kClases[] = {
    {"SinClase", "", "", -1},
    {"A", "12345678Z", "", 0},
    {"B", "B95000006", "", 1},
    {"C", "B95000006", "N", 2},
};

std::vector<Window> PorClase() {
  std::vector<Window> v;
  for (const Clase& c : kClases) {
    Window w = Seccion<F_OTR_DAT_CEN>("F_OTR_DAT_CEN", c.nif, c.residente);
    w.open = [abrir = w.open, panel = c.panel](const std::string& idioma) {
      auto f = abrir(idioma);
      for (std::int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(plat::CBool(f->control("Fra", i)->get("Visible")), panel < 0 || panel == i) << "Fra(" << i << ")";
      return f;
    };
    v.push_back(w);
  }
  return v;
}

INSTANTIATE_TEST_SUITE_P(OtrosDatosCensales, WindowChecks, ::testing::ValuesIn(PorClase()),
                         [](const ::testing::TestParamInfo<Window>& i) {
                           return std::string("F_OTR_DAT_CEN_") + kClases[i.index].nombre;
                         });
INSTANTIATE_TEST_SUITE_P(OtrosDatosCensales, CaptionsUncovered, ::testing::ValuesIn(PorClase()),
                         [](const ::testing::TestParamInfo<Window>& i) {
                           return std::string("F_OTR_DAT_CEN_") + kClases[i.index].nombre;
                         });

}  // namespace

#endif
