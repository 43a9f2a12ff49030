// The window checks over the lists and the new declaration dialog: each made
// as its caller makes it and loaded in the language given. The lists read
// the program folder's user database, opened read-only.
#include "list_windows.h"

#if defined(ORVANE_LIST_WINDOWS)

#include "lists/VentanasListas.h"

using namespace datatest;
using plat::forms::Form;

namespace {

void Marco() {
  for (const auto& f : plat::forms::Forms())
    if (f->kind() == plat::forms::FormKind::MDIForm) return;
  Form::make<ListFrame>(/*validation*/ false)->load();
}

const Window kListas[] = {
    {"F_DECLARANTE_LISTA",
     [](const std::string& idioma) {
       Marco();
       return openWindow(Form::make<F_DECLARANTE_LISTA>(listas::ServiciosPredeterminados()), idioma, {"DECLARANTE"});
     }},
    {"F_DECLARACION_LISTA",
     [](const std::string& idioma) {
       Marco();
       return openWindow(Form::make<F_DECLARACION_LISTA>(listas::ServiciosPredeterminados()), idioma,
                    {"DECLARANTE", "DECLARACION"});
     }},
    {"F_NEW_DEC",
     [](const std::string& idioma) {
       return openWindow(Form::make<F_NEW_DEC>(listas::Gestores::Globales()), idioma, {"DECLARANTE"});
     }},
    {"F_SOCIOS_LISTA",
     [](const std::string& idioma) {
       Marco();
       return openWindow(Form::make<F_ANEXO_LISTA>(kSocios, listas::ServiciosPredeterminados()), idioma,
                    {"DECLARANTE", "DECLARACION", "SOCIO"});
     }},
    {"F_PARTICIPES_LISTA",
     [](const std::string& idioma) {
       Marco();
       return openWindow(Form::make<F_ANEXO_LISTA>(kParticipes, listas::ServiciosPredeterminados()), idioma,
                    {"DECLARANTE", "DECLARACION", "PARTICIPE"});
     }},
};

INSTANTIATE_TEST_SUITE_P(Lists, WindowChecks, ::testing::ValuesIn(kListas), WindowName);
INSTANTIATE_TEST_SUITE_P(Lists, CaptionsUncovered, ::testing::ValuesIn(kListas), WindowName);

}  // namespace

#endif
