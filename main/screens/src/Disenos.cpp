/*
 * Appends ready-made groups of controls to a screen's control table, so that several screens share
 * one header and one set of address rows. Both functions only push specs onto the caller's vector,
 * in coordinates relative to the frame named by m and i. Cabecera creates that frame itself, while
 * Domicilio expects the caller to have added it.
 */
#include "Disenos.h"

#include "pantallas/FormularioPantalla.h"

namespace disenos {

void Cabecera(std::vector<plat::forms::ControlSpec>& c, const char* m, std::int32_t i, double ancho) {
  const plat::forms::Properties azul = {{"ForeColor", kAzul}};
  c.push_back(Control("Frame", m, i, 60, 0, ancho, 960));
  c.push_back(Control("Label", "lbl", 17, 120, 150, 2040, 255, "Declarante_", m, i));
  c.push_back(Control("Label", "lblDat", 0, 2220, 150, 1200, 255, "#", m, i, azul));
  c.push_back(Control("Label", "lblDat", 1, 3480, 150, ancho - 3600, 255, "#", m, i, azul));
  c.push_back(Control("Label", "lbl", 16, 120, 420, 2040, 255, "Nombre de la declaración_", m, i));
  // Starting at 2220 with width ancho - 2340, this value ends 120 short of the frame's right edge,
  // as do those starting at 3480 with ancho - 3600.
  c.push_back(Control("Label", "lblDat", 2, 2220, 420, ancho - 2340, 255, "#", m, i, azul));
  c.push_back(Control("Label", "lbl", 15, 120, 690, 2040, 255, "Actividad_", m, i));
  c.push_back(Control("Label", "lblDat", 3, 2220, 690, 1200, 255, "#", m, i, azul));
  c.push_back(Control("Label", "lblDat", 4, 3480, 690, ancho - 3600, 255, "#", m, i, azul));
}

double Domicilio(std::vector<plat::forms::ControlSpec>& c, const char* m, std::int32_t i, double y, double paso,
                 std::int32_t p) {
  // Captures y by reference, so each y += paso below moves the later rows. Label and box share
  // index p + n: with p = 3, fila(10, ...) makes lbl(13) and txt(13).
  auto fila = [&](std::int32_t n, double x, double ancho, const char* titulo, double xt, double wt) {
    c.push_back(Control("Label", "lbl", p + n, x, y + 30, ancho, 255, titulo, m, i));
    c.push_back(Control("ctlTextBox", "txt", p + n, xt, y, wt, 315, "", m, i));
  };
  fila(0, 120, 720, "Siglas_", 900, 495);
  // cmdL(0) and cmdL(1) do not shift with p, so a screen's own cmdL buttons must start at 2.
  c.push_back(Control("CommandButton", "cmdL", 0, 1410, y, 315, 315, "...", m, i));
  fila(1, 1860, 1200, "Vía Pública_", 3120, 4860);
  y += paso;
  fila(2, 120, 780, "Número_", 960, 735);
  fila(3, 1860, 600, "Letra_", 2520, 495);
  fila(4, 3180, 1020, "Escalera_", 4260, 495);
  fila(5, 4920, 900, "Piso_", 5880, 615);
  fila(6, 6600, 720, "Mano_", 7380, 600);
  y += paso;
  fila(7, 120, 1080, "Provincia_", 1260, 2700);
  c.push_back(Control("CommandButton", "cmdL", 1, 3975, y, 315, 315, "...", m, i));
  fila(8, 4440, 1080, "Municipio_", 5580, 2400);
  y += paso;
  fila(9, 120, 1500, "Código Postal", 1680, 735);
  fila(10, 2580, 1080, "Teléfono_", 3720, 1335);
  return y + paso;
}

}  // namespace disenos
