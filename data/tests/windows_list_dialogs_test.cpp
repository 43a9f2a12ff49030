// The window checks over the NIF request dialog, the observations dialog and
// the outside activities list: each made as its caller makes it and loaded
// in the language given. The list reads the program folder's user
// database, opened read-only.
#include "list_windows.h"

#if defined(ORVANE_LIST_WINDOWS)

#include "lists/F_ACT_FUERA_LISTA.h"
#include "lists/F_OBS.h"
#include "lists/F_SOL_NIF.h"
#include "shell/Mdi.h"

using namespace datatest;
using plat::forms::Form;

namespace {

// The box numbers as the main window writes them, without loading one.
class NumerosPartida : public VentanaPrincipal {
 public:
  void CargarNumerosPartida(Form& p_Form) override { Form::make<Mdi>()->CargarNumerosPartida(p_Form); }
};

const Window kDialogos[] = {
    {"F_SOL_NIF", [](const std::string& idioma) { return openWindow(Form::make<F_SOL_NIF>(), idioma, {}); }},
    {"F_OBS",
     [](const std::string& idioma) { return openWindow(Form::make<F_OBS>(), idioma, {"DECLARANTE", "DECLARACION"}); }},
    {"F_ACT_FUERA_LISTA",
     [](const std::string& idioma) {
       if (!goGestorValidar) Form::make<ListFrame>(/*validation*/ true)->load();
       ServiciosActFuera servicios = ServiciosActFuera::Globales();
       servicios.principal = std::make_shared<NumerosPartida>();
       return openWindow(Form::make<F_ACT_FUERA_LISTA>(servicios), idioma,
                    {"DECLARANTE", "DECLARACION", "ACTIVIDAD", "ENTIDAD"});
     }},
};

INSTANTIATE_TEST_SUITE_P(ListDialogs, WindowChecks, ::testing::ValuesIn(kDialogos), WindowName);
INSTANTIATE_TEST_SUITE_P(ListDialogs, CaptionsUncovered, ::testing::ValuesIn(kDialogos), WindowName);

}  // namespace

#endif
