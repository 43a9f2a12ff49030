/*
 * Builds the section screens' common header and their small box-number labels as control specs.
 * CabeceraSeccion appends to the caller's table and returns the height it used, so the caller can
 * place what follows; Partida returns a single spec that the caller must add itself.
 */
#include "DisenosSeccion.h"

#include "pantallas/FormularioPantalla.h"

namespace disenos {

namespace {
// Colours are stored blue, green, red from the high byte down, so 0xFF0000 is pure blue and
// 0xC0FFFF is full red and green with a little less blue.
constexpr std::int32_t kAzul = 0xFF0000;
constexpr std::int32_t kAmarilloClaro = 0xC0FFFF;
}  // namespace

double CabeceraSeccion(std::vector<plat::forms::ControlSpec>& c, double ancho, bool actividad) {
  const plat::forms::Properties azul = {{"ForeColor", kAzul}};
  // Without the activity row the frame is 270 shorter, and lbl(2), lblDat(3) and lblDat(4) do not
  // exist on the screen.
  const double alto = actividad ? 960 : 690;
  c.push_back(Control("Frame", "fra", 0, 60, 0, ancho, alto));
  c.push_back(Control("Label", "lbl", 0, 120, 180, 2040, 255, "Declarante_", "fra", 0));
  c.push_back(Control("Label", "lblDat", 0, 2220, 180, 1200, 255, "#", "fra", 0, azul));
  c.push_back(Control("Label", "lblDat", 1, 3480, 180, ancho - 3600, 255, "#", "fra", 0, azul));
  c.push_back(Control("Label", "lbl", 1, 120, 420, 2040, 255, "Nombre de la declaración_", "fra", 0));
  c.push_back(Control("Label", "lblDat", 2, 2220, 420, ancho - 2340, 255, "#", "fra", 0, azul));
  if (actividad) {
    c.push_back(Control("Label", "lbl", 2, 120, 660, 2040, 255, "Actividad_", "fra", 0));
    c.push_back(Control("Label", "lblDat", 3, 2220, 660, 1200, 255, "#", "fra", 0, azul));
    c.push_back(Control("Label", "lblDat", 4, 3480, 660, ancho - 3600, 255, "#", "fra", 0, azul));
  }
  return alto;
}

plat::forms::ControlSpec Partida(std::int32_t i, const char* p_strTag, double x, double y, const char* marco,
                                 std::int32_t indice) {
  return Control("Label", "lblPartida", i, x, y, 435, 195, "#", marco, indice,
                 {{"Tag", plat::Variant(std::string(p_strTag))},
                  {"BackColor", plat::Variant(kAmarilloClaro)},
                  {"Alignment", plat::Variant(std::int16_t{2})},
                  {"FontName", plat::Variant(std::string("Small Fonts"))},
                  {"FontSize", plat::Variant(6.75)}});
}

}  // namespace disenos
