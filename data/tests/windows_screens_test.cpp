// The party and annex screens in the window checks: each made as its
// callers make it, for a new record of a new declaration, and loaded.
#if defined(ORVANE_HAVE_ORVANE_SCREENS)

#include "window_checks.h"

#if defined(ORVANE_HAVE_TEMBREL) && defined(ORVANE_HAVE_MARLOX) && defined(ORVANE_HAVE_TORMUND) && \
    defined(ORVANE_HAVE_ORVANE_SHELL)

#include "pantallas/PantallasPartes.h"
#include "validation/clsGestorValidar036.h"

using namespace datatest;

namespace {

// The caller's objects: none for the declarant, the declarant and its
// representative for the representative, declarant and declaration for
// the annex records.
std::shared_ptr<plat::forms::Form> Abrir(std::shared_ptr<FormularioPantalla> f, const std::string& idioma,
                                         std::vector<const char*> objetos) {
  // The participant's marks ask the validation library.
  if (!goGestorValidar) {
    goGestorValidar = std::make_shared<clsGestorValidar036>();
    goGestorValidar->booInicializar(goGestorObjetos, "DECLARANTE", "DECLARACION", "REPRESENTANTE");
  }
  f->let("strIdioma", plat::Variant(idioma));
  auto datos = f->get("Datos").as<plat::Collection>();
  for (const char* o : objetos) {
    auto instancia = plat::Collection::create();
    goGestorObjetos->booCrearObjeto(o, instancia);
    datos->Add(plat::Variant(instancia), std::string(o));
  }
  f->load();
  return f;
}

template <class T>
Window Pantalla(const char* nombre, std::vector<const char*> objetos) {
  return {nombre, [objetos](const std::string& idioma) {
            return Abrir(plat::forms::Form::make<T>(), idioma, objetos);
          }};
}

const Window kPantallas[] = {
    Pantalla<F_DECLARANTE>("F_DECLARANTE", {}),
    Pantalla<F_REPRESENTANTE>("F_REPRESENTANTE", {"DECLARANTE", "REPRESENTANTE"}),
    Pantalla<F_SOCIO>("F_SOCIO", {"DECLARANTE", "DECLARACION"}),
    Pantalla<F_PARTICIPE>("F_PARTICIPE", {"DECLARANTE", "DECLARACION"}),
    Pantalla<F_ACT_ECON>("F_ACT_ECON", {"DECLARANTE", "DECLARACION"}),
    Pantalla<F_ATR_REN>("F_ATR_REN", {"DECLARANTE", "DECLARACION"}),
};

INSTANTIATE_TEST_SUITE_P(Pantallas, WindowChecks, ::testing::ValuesIn(kPantallas), WindowName);
INSTANTIATE_TEST_SUITE_P(Pantallas, CaptionsUncovered, ::testing::ValuesIn(kPantallas), WindowName);

}  // namespace

#endif
#endif
