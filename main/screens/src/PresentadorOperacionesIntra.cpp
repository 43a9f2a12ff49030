/*
 * Configures a section screen that adds no behaviour of its own: the constants below are handed to
 * the shared section presenter.
 */
#include "pantallas/PresentadoresSecciones4.h"

namespace {

const PresentadorPantalla::Constantes kPantalla = {"F_OP_INTR", "Carga de Pantalla", "ctlSino", true, false};
const PresentadorSeccion::ConstantesSeccion kSeccion = {-1, false, false, 0, "cmd_click", nullptr};

}  // namespace

PresentadorOperacionesIntra::PresentadorOperacionesIntra(VistaPantalla& p_Vista, VistaSeccion& p_Servicios)
    : PresentadorSeccion(p_Vista, p_Servicios, kPantalla, kSeccion) {}
