// The window checks over the NIF request dialog and the observations
// dialog: each made as its caller makes it and loaded in the language given.
#if defined(ORVANE_HAVE_ORVANE_LISTS)

#include "window_checks.h"

#if defined(ORVANE_HAVE_TEMBREL) && defined(ORVANE_HAVE_MARLOX) && defined(ORVANE_HAVE_TORMUND) && \
    defined(ORVANE_HAVE_ORVANE_SHELL)

#include "lists/F_OBS.h"
#include "lists/F_SOL_NIF.h"

using namespace datatest;
using plat::ColRef;
using plat::Collection;
using plat::Variant;
using plat::forms::Form;

namespace {

ColRef Nuevo(const char* objeto) {
  ColRef o = Collection::create();
  goGestorObjetos->booCrearObjeto(objeto, o);
  return o;
}

std::shared_ptr<Form> Abrir(const std::shared_ptr<Form>& f, const std::string& idioma,
                            std::initializer_list<const char*> objetos) {
  std::vector<Variant> a{Variant(idioma)};
  plat::CallByName(f, "strIdioma", plat::CallType::Let, a);
  if (objetos.size()) {
    ColRef datos = plat::CallByName(f, "Datos").as<Collection>();
    for (const char* o : objetos) datos->Add(Variant(Nuevo(o)), std::string(o));
  }
  f->load();
  return f;
}

const Window kDialogos[] = {
    {"F_SOL_NIF", [](const std::string& idioma) { return Abrir(Form::make<F_SOL_NIF>(), idioma, {}); }},
    {"F_OBS",
     [](const std::string& idioma) { return Abrir(Form::make<F_OBS>(), idioma, {"DECLARANTE", "DECLARACION"}); }},
};

INSTANTIATE_TEST_SUITE_P(ListDialogs, WindowChecks, ::testing::ValuesIn(kDialogos), WindowName);

}  // namespace

#endif
#endif
