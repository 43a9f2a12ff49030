/*
 * Lays out a dialog that shows two addresses, each as an old and a new set of fields, and lets its
 * presenter reach any control by name and index. The layout is computed from top to bottom:
 * Direccion places one address, Domicilio frames an old and a new one, and Diseno stacks two such
 * frames under the header. Each step returns the next free top, while one label counter is passed
 * by reference through them all so that no lbl index is used twice.
 */
#include <vector>

#include "pantallas/PantallasSecciones4.h"

namespace {

// The colour value carries blue in its high byte and red in its low byte, the reverse of the usual
// web order.
constexpr std::int32_t kAzul = 0xFF0000;
constexpr double kAncho = 8745;

// The section header, here in fra(1).
void Cabecera(std::vector<plat::forms::ControlSpec>& c) {
  const plat::forms::Properties azul = {{"ForeColor", kAzul}};
  c.push_back(Control("Frame", "fra", 1, 60, 0, kAncho, 960));
  c.push_back(Control("Label", "lbl", 0, 120, 180, 2040, 255, "Declarante_", "fra", 1));
  c.push_back(Control("Label", "lblDat", 0, 2220, 180, 1200, 255, "#", "fra", 1, azul));
  // The widths are derived from the frame: 3480 + (8745 - 3600) = 8625, which leaves a margin of
  // 120 on the right.
  c.push_back(Control("Label", "lblDat", 1, 3480, 180, kAncho - 3600, 255, "#", "fra", 1, azul));
  c.push_back(Control("Label", "lbl", 1, 120, 420, 2040, 255, "Nombre de la declaración_", "fra", 1));
  c.push_back(Control("Label", "lblDat", 2, 2220, 420, kAncho - 2340, 255, "#", "fra", 1, azul));
  c.push_back(Control("Label", "lbl", 2, 120, 660, 2040, 255, "Actividad_", "fra", 1));
  c.push_back(Control("Label", "lblDat", 3, 2220, 660, 1200, 255, "#", "fra", 1, azul));
  c.push_back(Control("Label", "lblDat", 4, 3480, 660, kAncho - 3600, 255, "#", "fra", 1, azul));
}

// One field of an address, with its caption, its offset among the txt indices, and its left edge
// and width inside the frame.
struct Casilla {
  const char* rotulo;
  std::int32_t desplazamiento;  // from the address's first txt index
  double x, ancho;
};

// One address: street type, street, number, letter, floor, door on the
// first row; province, municipality, postcode, telephone on the second.
constexpr Casilla kFila1[] = {{"Siglas_", 0, 120, 480},    {"Vía Pública_", 1, 960, 3540}, {"Número_", 2, 4620, 780},
                              {"Letra_", 3, 5520, 600},    {"Piso_", 5, 6240, 660},        {"Mano_", 6, 7020, 660}};
constexpr Casilla kFila2[] = {{"Provincia_", 7, 120, 2700}, {"Municipio_", 8, 3240, 2820},
                              {"Código Postal", 9, 6180, 1080}, {"Teléfono_", 10, 7380, 1260}};

// Returns the top after the address. p_cmdL: the pick lists' first index,
// -1 for none (the new addresses).
double Direccion(std::vector<plat::forms::ControlSpec>& c, std::int32_t marco, std::int32_t& lbl,
                 std::int32_t primero, std::int32_t p_cmdL, double y) {
  // The braced list turns both arrays into plain pointers and loses their lengths, which is why
  // the next line compares the pointer to recover 6 or 4.
  for (const auto* fila : {kFila1, kFila2}) {
    const std::size_t n = fila == kFila1 ? std::size(kFila1) : std::size(kFila2);
    for (std::size_t k = 0; k < n; ++k) {
      const Casilla& cs = fila[k];
      c.push_back(Control("Label", "lbl", lbl++, cs.x, y, cs.ancho, 195, cs.rotulo, "fra", marco));
      c.push_back(Control("ctlTextBox", "txt", primero + cs.desplazamiento, cs.x, y + 195, cs.ancho, 300, "", "fra",
                          marco));
      // The first field of each row, street type or province, gets a pick button 15 units to its
      // right, numbered p_cmdL on the first row and p_cmdL + 1 on the second.
      if (p_cmdL >= 0 && k == 0)
        c.push_back(Control("CommandButton", "cmdL", p_cmdL + (fila == kFila1 ? 0 : 1), cs.x + cs.ancho + 15,
                            y + 195, 300, 300, "...", "fra", marco));
    }
    // A caption of 195 and a box of 300 take 495, which leaves a gap of 60 before the next row.
    y += 555;
  }
  return y;
}

double Domicilio(std::vector<plat::forms::ControlSpec>& c, std::int32_t marco, const char* titulo, std::int32_t& lbl,
                 std::int32_t primero, std::int32_t cmdL, std::int32_t copia, double arriba, bool marca) {
  // The children are gathered apart because the frame's height is known once they are placed, yet
  // the frame has to precede them in the list.
  std::vector<plat::forms::ControlSpec> dentro;
  const plat::forms::Properties negrita = {{"FontBold", true}};
  double y = 240;
  if (marca) {
    dentro.push_back(Control("CheckBox", "chk", 0, 120, y, 6000, 255,
                             "Solicitud por modificación del domicilio social_", "fra", marco));
    y += 300;
  }
  dentro.push_back(Control("Label", "lbl", lbl++, 120, y, 3000, 225, "Datos antiguos_", "fra", marco, negrita));
  y = Direccion(dentro, marco, lbl, primero, cmdL, y + 240);
  dentro.push_back(Control("Label", "lbl", lbl++, 120, y + 45, 3000, 225, "Datos nuevos_", "fra", marco, negrita));
  dentro.push_back(Control("CommandButton", "cmdL", copia, 3180, y, 300, 300, "...", "fra", marco));
  // The new address takes the 11 txt indices after the old one: with primero 22, the old boxes
  // start at 22 and the new ones at 33.
  y = Direccion(dentro, marco, lbl, primero + 11, -1, y + 330);
  c.push_back(Control("Frame", "fra", marco, 60, arriba, kAncho, y + 60, titulo));
  c.insert(c.end(), dentro.begin(), dentro.end());
  return arriba + y + 60;
}

plat::forms::FormSpec Diseno() {
  plat::forms::FormSpec s;
  s.name = "F_CAMBIO_DOM";
  s.caption = "Cambio del domicilio fiscal y/o social_";
  s.width = 8865;
  s.height = 7950;
  s.startUpPosition = 1;
  s.properties = {{"BorderStyle", std::int16_t{1}}, {"MinButton", false}, {"MaxButton", false}};
  auto& c = s.controls;
  Cabecera(c);
  std::int32_t lbl = 3;
  // With the check box this frame is 3390 high and returns 1000 + 3390 = 4390. The second starts
  // at 4420, is 3090 high and ends at 7510, which puts the buttons at 7570, just inside the form
  // height of 7950.
  double y = Domicilio(c, 0, "Domicilio social_", lbl, 0, 0, 4, 1000, true);
  y = Domicilio(c, 2, "Domicilio fiscal_", lbl, 22, 2, 5, y + 30, false);
  c.push_back(Control("CommandButton", "cmd", 0, 8805 - 2760, y + 60, 1335, 375, "&Aceptar_"));
  c.push_back(Control("CommandButton", "cmd", 1, 8805 - 1335, y + 60, 1335, 375, "&Cancelar"));
  return s;
}

}  // namespace

F_CAMBIO_DOM::F_CAMBIO_DOM() : FormularioSeccion(Diseno(), nullptr) {
  ConectarSeccion(std::make_unique<PresentadorCambioDomicilio>(*this, *this, *this));
}

// Reads a property of a control by name, so the presenter needs no control types; the overload
// below writes in the same way.
plat::Variant F_CAMBIO_DOM::Miembro(const std::string& p_strControl, std::int32_t p_intIndice,
                                    const std::string& p_strMiembro) const {
  return control(p_strControl, p_intIndice)->get(p_strMiembro);
}

void F_CAMBIO_DOM::Miembro(const std::string& p_strControl, std::int32_t p_intIndice,
                           const std::string& p_strMiembro, const plat::Variant& p_Valor) {
  control(p_strControl, p_intIndice)->let(p_strMiembro, p_Valor);
}
