/*
 * Describes a fixed-size dialog for an entity's tax number, activity code, name and address as a
 * list of control specs, then attaches a presenter to it. Diseno runs as an argument of the base
 * constructor, so the whole layout exists before Conectar is given the form.
 */
#include "Disenos.h"
#include "pantallas/PantallasPartes.h"
#include "pantallas/PresentadorParteAnexo.h"

namespace {

plat::forms::FormSpec Diseno() {
  plat::forms::FormSpec s;
  s.name = "F_ATR_REN";
  s.caption = "Entidad en régimen de atribución de rentas en el IRPF_";
  s.width = 8595;
  s.height = 3750;
  s.startUpPosition = 2;
  s.properties = {{"BorderStyle", std::int16_t{1}}, {"MinButton", false}, {"MaxButton", false}};
  auto& c = s.controls;
  disenos::Cabecera(c, "fra", 0, 8475);
  const char* f = "fra";
  // The frame ends at 990 + 2190 = 3180 and the buttons start at 3270, so a taller frame also
  // means moving both buttons and raising the form height.
  c.push_back(Control("Frame", "fra", 1, 60, 990, 8475, 2190));
  c.push_back(Control("Label", "lbl", 0, 120, 120, 1080, 255, "NIF_", f, 1));
  c.push_back(Control("ctlTextBox", "txt", 0, 1260, 90, 1455, 315, "", f, 1));
  c.push_back(Control("Label", "lbl", 2, 3000, 120, 1860, 255, "Epígrafe IAE_", f, 1));
  c.push_back(Control("ctlTextBox", "txt", 2, 4920, 90, 735, 315, "", f, 1));
  c.push_back(Control("CommandButton", "cmdL", 2, 5670, 90, 315, 315, "...", f, 1));
  c.push_back(Control("Label", "lbl", 1, 120, 450, 2400, 255, "Nombre o razón social_", f, 1));
  c.push_back(Control("ctlTextBox", "txt", 1, 2580, 420, 5400, 315, "", f, 1));
  disenos::Domicilio(c, f, 1, 750, 330, 3);
  c.push_back(Control("CommandButton", "cmd", 0, 5640, 3270, 1335, 405, "&Aceptar_"));
  c.push_back(Control("CommandButton", "cmd", 1, 7080, 3270, 1335, 405, "&Cancelar"));
  return s;
}

}  // namespace

F_ATR_REN::F_ATR_REN() : FormularioPantalla(Diseno(), nullptr, nullptr, nullptr) {
  Conectar(PresentadorEntidad(*this));
}
