/*
 * Lays out the page for one participant: identity, address, nationality and share in the upper
 * frame, and the nature of the participation with its tax regimes in the lower one. Positions are
 * fixed except for the last row of the upper frame, which follows the address block. Labels, text
 * boxes and yes/no controls are told apart by their array index, and those indices do not follow
 * the order of creation. The constructor hands the layout to the base form and then connects the
 * presenter.
 */
#include "Disenos.h"
#include "pantallas/PantallasPartes.h"
#include "pantallas/PresentadorParteAnexo.h"

namespace {

plat::forms::FormSpec Diseno() {
  plat::forms::FormSpec s;
  s.name = "F_PARTICIPE";
  s.caption = "Partícipe_";
  s.width = 8295;
  s.height = 7155;
  s.startUpPosition = 2;
  s.keyPreview = true;
  s.properties = {{"BorderStyle", std::int16_t{1}}, {"MinButton", false}, {"MaxButton", false}};
  auto& c = s.controls;
  disenos::Cabecera(c, "fra", 2, 8175);
  const char* f = "fra";
  // The vertical positions fit together: this frame ends at 990 + 2520 = 3510, the next runs from
  // 3540 to 6720, and the buttons from 6765 to 7140, just inside the window height of 7155.
  c.push_back(Control("Frame", "fra", 0, 60, 990, 8175, 2520));
  c.push_back(Control("Label", "lbl", 0, 120, 150, 1080, 255, "Nif_", f, 0));
  c.push_back(Control("ctlTextBox", "txt", 0, 1260, 120, 1455, 315, "", f, 0));
  c.push_back(Control("Label", "lbl", 1, 120, 480, 3480, 255, "Apellidos y Nombre o Razón Social_", f, 0));
  c.push_back(Control("ctlTextBox", "txt", 1, 3660, 450, 4320, 315, "", f, 0));
  // The shared address block returns the y for the row after it, so nationality and share move
  // with it. Indices 2 to 12 of lbl and txt are not used by the code around this call; the
  // numbering goes on at 13.
  double y = disenos::Domicilio(c, f, 0, 780, 330);
  c.push_back(Control("Label", "lbl", 13, 120, y + 30, 1500, 255, "Nacionalidad_", f, 0));
  c.push_back(Control("ctlTextBox", "txt", 13, 1680, y, 2700, 315, "", f, 0));
  // The pick-list button stands 15 to the right of the nationality box: 1680 + 2700 + 15 = 4395.
  c.push_back(Control("CommandButton", "cmdL", 2, 4395, y, 315, 315, "...", f, 0));
  c.push_back(Control("Label", "lbl", 14, 4860, y + 30, 2100, 255, "Cuota ó % de la participación_", f, 0));
  c.push_back(Control("ctlTextBox", "txt", 14, 7020, y, 900, 315, "", f, 0));
  // The participation: the regime boxes are derived, never typed.
  c.push_back(Control("Frame", "fra", 1, 60, 3540, 8175, 3180));
  c.push_back(Control("Label", "lbl", 18, 120, 90, 4200, 255, "Naturaleza participación_", f, 1, {{"FontBold", true}}));
  c.push_back(Control("Label", "lbl", 19, 120, 420, 5280, 255, "Ejercicio efectivo de la actividad_", f, 1));
  c.push_back(Control("chkSiNo", "ctlSino", 0, 6600, 390, 1260, 315, "", f, 1));
  c.push_back(Control("Label", "lbl", 20, 120, 750, 4560, 255, "IRPF:_", f, 1, {{"FontBold", true}}));
  c.push_back(Control("Label", "lbl", 22, 4800, 750, 1320, 255, "Opción_", f, 1));
  c.push_back(Control("Label", "lbl", 23, 6240, 750, 1800, 255, "Revocación_", f, 1));
  c.push_back(Control("Label", "lbl", 21, 360, 1050, 4320, 255, "Estimación Directa simplificada_", f, 1));
  // Regime boxes come in pairs, odd index on the left and even on the right: 15 and 16 for
  // simplified direct estimation, 17 and 18 for objective estimation, 19 and 20 for the simplified
  // VAT regime, 21 and 22 for agriculture.
  c.push_back(Control("ctlTextBox", "txt", 15, 4800, 1020, 315, 315, "", f, 1));
  c.push_back(Control("ctlTextBox", "txt", 16, 6240, 1020, 315, 315, "", f, 1));
  c.push_back(Control("Label", "lbl", 24, 360, 1380, 4320, 255, "Estimación Objetiva signos, índices o módulos_", f, 1));
  c.push_back(Control("ctlTextBox", "txt", 17, 4800, 1350, 315, 315, "", f, 1));
  c.push_back(Control("ctlTextBox", "txt", 18, 6240, 1350, 315, 315, "", f, 1));
  c.push_back(Control("Label", "lbl", 27, 120, 1710, 4560, 255, "IVA:_", f, 1, {{"FontBold", true}}));
  // From here on the left column means renunciation, while in the income tax rows above the same
  // column means option. The right column is revocation in both blocks.
  c.push_back(Control("Label", "lbl", 25, 4800, 1710, 1320, 255, "Renuncia_", f, 1));
  c.push_back(Control("Label", "lbl", 26, 6240, 1710, 1800, 255, "Revocación_", f, 1));
  c.push_back(Control("Label", "lbl", 28, 360, 2010, 4320, 255, "Régimen simplificado_", f, 1));
  c.push_back(Control("ctlTextBox", "txt", 19, 4800, 1980, 315, 315, "", f, 1));
  c.push_back(Control("ctlTextBox", "txt", 20, 6240, 1980, 315, 315, "", f, 1));
  c.push_back(Control("Label", "lbl", 29, 360, 2340, 4320, 255, "Régimen de agricultura, ganadería y pesca_", f, 1));
  c.push_back(Control("ctlTextBox", "txt", 21, 4800, 2310, 315, 315, "", f, 1));
  c.push_back(Control("ctlTextBox", "txt", 22, 6240, 2310, 315, 315, "", f, 1));
  c.push_back(Control("Label", "lbl", 30, 120, 2730, 6360, 255,
                      "¿Está obligado al pago fraccionado a cuenta del IRPF en el QRN?_", f, 1));
  // Yes/no control 1 is the instalment question; control 0 above is the effective exercise of the
  // activity.
  c.push_back(Control("chkSiNo", "ctlSino", 1, 6600, 2700, 1260, 315, "", f, 1));
  c.push_back(Control("CommandButton", "cmd", 0, 5400, 6765, 1335, 375, "&Aceptar_"));
  c.push_back(Control("CommandButton", "cmd", 1, 6840, 6765, 1335, 375, "&Cancelar"));
  return s;
}

}  // namespace

// Built on the plain screen form and not on the section form, so the presenter is given a single
// view and is connected through Conectar.
F_PARTICIPE::F_PARTICIPE() : FormularioPantalla(Diseno(), "ctlSino", nullptr, nullptr) {
  Conectar(std::make_unique<PresentadorParticipe>(*this));
}
