/*
 * Sets up the section presenter for F_RETEN: no method is overridden here, so what sets the screen
 * apart is two constant tables.
 */
#include "pantallas/PresentadoresSecciones3.h"

namespace {

const PresentadorPantalla::Constantes kPantalla = {"F_RETEN", "Carga de Pantalla", "ctlSino", true, true};
const PresentadorSeccion::ConstantesSeccion kSeccion = {-1, true, false, 0, "cmd_Click", nullptr};

}  // namespace

PresentadorRetenciones::PresentadorRetenciones(VistaPantalla& p_Vista, VistaSeccion& p_Servicios)
    : PresentadorSeccion(p_Vista, p_Servicios, kPantalla, kSeccion) {}
