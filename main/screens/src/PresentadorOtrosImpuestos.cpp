/*
 * Decides the OI_IAE answer from the heading code and a mark in the declaration, then shows the
 * screen. MEM_PAN applies the rule before the base class displays the values, so what the rule
 * assigns is what the user sees.
 */
#include "objects/clsgestorObjetos.h"
#include "pantallas/PresentadoresSecciones3.h"
#include "platform/error.h"
#include "platform/text.h"
#include "shell/VarGlobal.h"
#include "validation/clsGestorValidar036.h"

namespace {

const PresentadorPantalla::Constantes kPantalla = {"F_OTR_IMP", "Carga de Pantalla", "ctlSino", true, true};
const PresentadorSeccion::ConstantesSeccion kSeccion = {-1, false, false, 0, "cmd_click", nullptr};

std::string strTexto(const char* p_strPropiedad, const ValoresObjeto& p_Declaracion) {
  plat::Variant v{std::string()};
  goGestorObjetos->RecuperarValor("DECLARACION", p_strPropiedad, v, p_Declaracion);
  return plat::CStr(v);
}

}  // namespace

PresentadorOtrosImpuestos::PresentadorOtrosImpuestos(VistaPantalla& p_Vista, VistaSeccion& p_Servicios)
    : PresentadorSeccion(p_Vista, p_Servicios, kPantalla, kSeccion) {}

void PresentadorOtrosImpuestos::Preparar() { Servicios().HabilitarSegunEpigrafe(Datos); }

void PresentadorOtrosImpuestos::MEM_PAN(const DatosDeclaracion& p_Datos) {
  plat::trapped("MEM->PAN", [&] { ReglaIAE(p_Datos); });
  PresentadorSeccion::MEM_PAN(p_Datos);
}

void PresentadorOtrosImpuestos::ReglaIAE(const DatosDeclaracion& p_Datos) {
  const ValoresObjeto declaracion = Instancia(p_Datos, "DECLARACION");
  // The heading code is a text in the model; "0" or empty is no heading.
  const std::string codigo = plat::Trim(strTexto("EPI_COD", declaracion));
  const std::string descripcion = plat::Trim(strTexto("EPI_DES", declaracion));
  // Any code starting with "4" closes the box, except "490000" when it has a description. So
  // "450000" closes it, "490000" without a description does too, and "490000" with one goes on to
  // the preset below.
  if (!codigo.empty() && codigo[0] == '4' && (codigo != "490000" || descripcion.empty())) {
    // The "_" stands for an unanswered box, as the test at the end of this method also takes it;
    // returning here keeps the "S" preset from replacing it.
    Asignar("DECLARACION", "OI_IAE", plat::Variant(std::string("_")), declaracion);
    vista_.DesHabilitar("DECLARACION", "OI_IAE");
    return;
  }
  if (!goGestorValidar->booCasillaAfirmativa("MARCA_QRN", declaracion)) return;
  // Only an unanswered box is preset: a saved "N" is the user's answer.
  const std::string actual = plat::Trim(strTexto("OI_IAE", declaracion));
  if (actual.empty() || actual == "_") Asignar("DECLARACION", "OI_IAE", plat::Variant(std::string("S")), declaracion);
}
