/*
 * Lays out the economic activity window and joins it to its presenter. Diseno builds the whole
 * control table before the base class is constructed; the constructor then creates the presenter
 * on this window, hands it over through Conectar and exposes one of its flags as a property of the
 * form.
 */
#include "Disenos.h"
#include "pantallas/PantallasPartes.h"
#include "pantallas/PresentadorActividad.h"

namespace {

plat::forms::FormSpec Diseno() {
  plat::forms::FormSpec s;
  s.name = "F_ACT_ECON";
  s.caption = "Actividad económica ejercida fuera del QRN_";
  s.width = 8595;
  s.height = 3750;
  s.startUpPosition = 2;
  s.properties = {{"BorderStyle", std::int16_t{1}}, {"MinButton", false}, {"MaxButton", false}};
  auto& c = s.controls;
  disenos::Cabecera(c, "fra", 0, 8475);
  const char* f = "fra";
  c.push_back(Control("Frame", "fra", 1, 60, 990, 8475, 2190));
  c.push_back(Control("Label", "lbl", 0, 120, 120, 1080, 255, "Epígrafe_", f, 1));
  c.push_back(Control("ctlTextBox", "txt", 0, 1260, 90, 855, 315, "", f, 1));
  // Index 2, because the address rows below take cmdL(0) and cmdL(1).
  c.push_back(Control("CommandButton", "cmdL", 2, 2130, 90, 315, 315, "...", f, 1));
  c.push_back(Control("Label", "lbl", 1, 2580, 120, 1860, 255, "Actividad económica_", f, 1));
  c.push_back(Control("ctlTextBox", "txt", 1, 4500, 90, 3480, 315, "", f, 1));
  c.push_back(Control("Label", "lbl", 2, 120, 450, 1500, 255, "Fecha de Inicio_", f, 1));
  c.push_back(Control("ctlTextBox", "txt", 2, 1680, 420, 1215, 315, "", f, 1));
  // Starts at index 3, after the date in txt(2), and so fills lbl and txt 3 to 13, clear of the
  // header's lbl(15) to lbl(17). The fourth row begins at 750 + 3 * 330 = 1740 and ends at 2055,
  // inside the frame's 2190.
  disenos::Domicilio(c, f, 1, 750, 330, 3);
  c.push_back(Control("CommandButton", "cmd", 0, 5640, 3270, 1335, 405, "&Aceptar_"));
  c.push_back(Control("CommandButton", "cmd", 1, 7080, 3270, 1335, 405, "&Cancelar"));
  return s;
}

}  // namespace

F_ACT_ECON::F_ACT_ECON() : FormularioPantalla(Diseno(), nullptr, nullptr, nullptr) {
  auto presentador = std::make_unique<PresentadorActividad>(*this);
  // Taken before the move empties presentador; the accessors below keep this pointer, so the
  // presenter must live as long as they can be called.
  PresentadorActividad* p = presentador.get();
  Conectar(std::move(presentador));
  exposeProperty(
      "booPrimera", [p] { return plat::Variant(p->booPrimera); },
      [p](const plat::Variant& v) { p->booPrimera = plat::CBool(v); });
}
