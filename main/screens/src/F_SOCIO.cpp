/*
 * Lays out the dialog for one partner: identity, address, nationality and share. Shared helpers
 * add the header and the address block, the remaining fields are placed around them, and the
 * constructor connects the presenter obtained from PresentadorSocio.
 */
#include "Disenos.h"
#include "pantallas/PantallasPartes.h"
#include "pantallas/PresentadorParteAnexo.h"

namespace {

plat::forms::FormSpec Diseno() {
  plat::forms::FormSpec s;
  s.name = "F_SOCIO";
  s.caption = "Socio_";
  s.width = 8250;
  s.height = 4650;
  s.startUpPosition = 2;
  s.keyPreview = true;
  s.properties = {{"BorderStyle", std::int16_t{1}}, {"MinButton", false}, {"MaxButton", false}};
  auto& c = s.controls;
  disenos::Cabecera(c, "fra", 1, 8130);
  const char* f = "fra";
  c.push_back(Control("Frame", "fra", 0, 60, 990, 8130, 3090));
  c.push_back(Control("Label", "lbl", 0, 120, 150, 1080, 255, "Nif_", f, 0));
  c.push_back(Control("ctlTextBox", "txt", 0, 1260, 120, 1455, 315, "", f, 0));
  c.push_back(Control("Label", "lbl", 1, 120, 480, 3480, 255, "Apellidos y Nombre o Razón Social_", f, 0));
  c.push_back(Control("ctlTextBox", "txt", 1, 3660, 450, 4320, 315, "", f, 0));
  // The returned y is where the next row goes, so a longer address block would push nationality
  // and share down. The frame and the two buttons do not follow: the frame ends at 990 + 3090 =
  // 4080 and the buttons start at 4170.
  double y = disenos::Domicilio(c, f, 0, 780, 330);
  c.push_back(Control("Label", "lbl", 13, 120, y + 30, 1500, 255, "Nacionalidad_", f, 0));
  c.push_back(Control("ctlTextBox", "txt", 13, 1680, y, 2700, 315, "", f, 0));
  c.push_back(Control("CommandButton", "cmdL", 2, 4395, y, 315, 315, "...", f, 0));
  y += 330;
  c.push_back(Control("Label", "lbl", 14, 120, y + 30, 3000, 255, "Cuota ó % de la participación_", f, 0));
  c.push_back(Control("ctlTextBox", "txt", 14, 3180, y, 1095, 315, "", f, 0));
  c.push_back(Control("CommandButton", "cmd", 0, 5400, 4170, 1335, 405, "&Aceptar_"));
  c.push_back(Control("CommandButton", "cmd", 1, 6840, 4170, 1335, 405, "&Cancelar"));
  return s;
}

}  // namespace

F_SOCIO::F_SOCIO() : FormularioPantalla(Diseno(), nullptr, nullptr, nullptr) { Conectar(PresentadorSocio(*this)); }
