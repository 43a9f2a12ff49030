/*
 * Lays out the page on intra-Community operations: a grid of fourteen member states in two
 * columns, two rows for goods coming from other states, and a frame with two options. Positions
 * are computed from a few constants and a running y, and the window height comes out last from the
 * position of the buttons. The index of a control within its array is what tells the boxes apart,
 * so the numbering runs through the whole of Diseno. Behaviour is left to the presenter connected
 * in the constructor.
 */
#include <vector>

#include "DisenosSeccion.h"
#include "pantallas/PantallasSecciones4.h"

namespace {

constexpr const char* kEstados[] = {"1. - Alemania_",  "2. - Austria_",     "3. - Bélgica_",      "4. - Dinamarca_",
                                    "5. - Finlandia_", "6. - Francia_",     "7. - Grecia_",       "8. - Irlanda_",
                                    "9. - Italia_",    "10. - Luxemburgo_", "11. - Países Bajos_", "12. - Portugal_",
                                    "13. - Reino Unido_", "14. - Suecia_"};

// Width of the frames; the window adds 120 to it, and the two buttons are placed back from this
// right edge.
constexpr double kAncho = 10500;
// Height of one state row. Seven of them enter both the frame height and the running y.
constexpr double kFila = 330;
// Distance between the two state columns: the left one starts at x = 120, the right one at 5220.
constexpr double kColumna = 5100;

// The fixed box numbers over one column: 150 and 151 over the tick's two
// boxes, 152 over destination, 153 over revocation; no Tag, so the box
// numbers loaded leave them alone.
void Fijos(std::vector<plat::forms::ControlSpec>& c, std::int32_t primero, double x, double y) {
  // Both arrays run in step: entry k is a number and its left edge. In the left column (x = 120)
  // the four stand at 2160, 2880, 3660 and 4380.
  const char* numeros[] = {"150", "151", "152", "153"};
  const double izq[] = {x + 2040, x + 2760, x + 3540, x + 4260};
  for (std::int32_t k = 0; k < 4; ++k) {
    // The spec is changed before it is added to the list: its caption becomes the fixed number and
    // its Tag goes.
    auto p = disenos::Partida(primero + k, "", izq[k], y, "fra", 1);
    p.caption = numeros[k];
    std::erase_if(p.properties, [](const auto& m) { return m.first == "Tag"; });
    c.push_back(p);
  }
}

// Column headings for one half of the grid. The label counter comes by reference, so the caller
// goes on numbering where this stops; the offsets 1920, 3480 and 4260 have to match the controls
// placed below them.
void Columnas(std::vector<plat::forms::ControlSpec>& c, std::int32_t& lbl, double x, double y) {
  c.push_back(Control("Label", "lbl", lbl++, x + 1920, y, 1560, 195, "Superado límite_", "fra", 1));
  c.push_back(Control("Label", "lbl", lbl++, x + 3480, y, 780, 195, "Destino_", "fra", 1));
  c.push_back(Control("Label", "lbl", lbl++, x + 4260, y, 960, 195, "Revocación_", "fra", 1));
}

plat::forms::FormSpec Diseno() {
  plat::forms::FormSpec s;
  s.name = "F_OP_INTR";
  s.caption = "Determinadas operaciones intracomunitarias_";
  s.width = kAncho + 120;
  s.startUpPosition = 2;
  s.properties = {{"BorderStyle", std::int16_t{1}}, {"MinButton", false}, {"MaxButton", false}};
  auto& c = s.controls;
  const double arriba = disenos::CabeceraSeccion(c, kAncho) + 60;
  const plat::forms::Properties negrita = {{"FontBold", true}};
  std::int32_t lbl = 3;
  // Summed by hand from the parts below and equal to 4470. The running y ends in step with it: the
  // second goods row starts at 3990 and its label ends at 4410. A change to a row height or a gap
  // further down has to be made here too.
  const double alto1 = 240 + 7 * kFila + 60 + 240 + 2 * 480 + 120 + 540;
  c.push_back(Control("Frame", "fra", 1, 60, arriba, kAncho, alto1));
  c.push_back(Control("Label", "lbl", lbl++, 120, 150, 4500, 225, "A otros estados miembros_", "fra", 1, negrita));
  double y = 420;
  for (std::int32_t col = 0; col < 2; ++col) {
    const double x = 120 + col * kColumna;
    Columnas(c, lbl, x, y);
    // The right column starts at 11 because the box numbers 4 to 10 are taken by the goods rows
    // and the options.
    Fijos(c, col == 0 ? 0 : 11, x, y + 210);
  }
  y += 450;
  for (std::int32_t k = 0; k < 14; ++k) {
    // Integer division picks the column and the remainder the row. For k = 9, "10. - Luxemburgo_",
    // that is column 1 and row 2, so x = 5220 and y = 870 + 660 = 1530.
    const double x = 120 + (k / 7) * kColumna;
    const double yy = y + (k % 7) * kFila;
    c.push_back(Control("Label", "lbl", lbl++, x, yy + 45, 1900, 225, kEstados[k], "fra", 1));
    c.push_back(Control("chkSiNo", "ctlSino", k, x + 1920, yy, 1560, 315, "", "fra", 1));
    c.push_back(Control("CheckBox", "chk", k, x + 3660, yy, 255, 285, "", "fra", 1));
    // The checkboxes share one array: 0 to 13 are destination, 14 to 27 revocation. State k = 9
    // therefore owns 9 and 23, and the goods rows below go on from 28.
    c.push_back(Control("CheckBox", "chk", 14 + k, x + 4380, yy, 255, 285, "", "fra", 1));
  }
  y += 7 * kFila + 60;
  c.push_back(Control("Label", "lbl", lbl++, 120, y, 4500, 225, "Desde otros estados miembros_", "fra", 1, negrita));
  const double x2 = 6000;
  c.push_back(Control("Label", "lbl", lbl++, x2 + 120, y, 1560, 195, "Superado límite_", "fra", 1));
  c.push_back(Control("Label", "lbl", lbl++, x2 + 1800, y, 1000, 195, "Destino_", "fra", 1));
  c.push_back(Control("Label", "lbl", lbl++, x2 + 2880, y, 1080, 195, "Revocación_", "fra", 1));
  y += 270;
  const char* filas[] = {"Entregas de bienes a las que se refiere el art. 68, apartado tres, de la NF del IVA_",
                         "Bienes sujetos a impuestos especiales (art. 68, apartado cinco, de la NF del IVA)_"};
  for (std::int32_t k = 0; k < 2; ++k) {
    const double yy = y + k * 480;
    c.push_back(Control("Label", "lbl", lbl++, 120, yy, 5400, 420, filas[k], "fra", 1, {{"WordWrap", true}}));
    // The first row has a limit question and so three numbered boxes; the second has just
    // destination and revocation. There the box numbers run against the position, 8 on the left
    // and 7 on the right, so each index must stay with its property name.
    if (k == 0) {
      c.push_back(disenos::Partida(4, "E_BIENES_LIM", x2 - 420, yy + 60, "fra", 1));
      c.push_back(Control("chkSiNo", "ctlSino", 14, x2, yy, 1560, 315, "", "fra", 1));
      c.push_back(disenos::Partida(5, "E_BIENES_DES", x2 + 1620, yy + 60, "fra", 1));
      c.push_back(Control("CheckBox", "chk", 28, x2 + 2100, yy, 255, 285, "", "fra", 1));
      c.push_back(disenos::Partida(6, "E_BIENES_REV", x2 + 2700, yy + 60, "fra", 1));
      c.push_back(Control("CheckBox", "chk", 29, x2 + 3180, yy, 255, 285, "", "fra", 1));
    } else {
      c.push_back(disenos::Partida(8, "BIE_IM_ESP_DES", x2 + 1620, yy + 60, "fra", 1));
      c.push_back(Control("CheckBox", "chk", 30, x2 + 2100, yy, 255, 285, "", "fra", 1));
      c.push_back(disenos::Partida(7, "BIE_IM_ESP_REV", x2 + 2700, yy + 60, "fra", 1));
      c.push_back(Control("CheckBox", "chk", 31, x2 + 3180, yy, 255, 285, "", "fra", 1));
    }
  }
  // Options
  const double arriba2 = arriba + alto1 + 60;
  c.push_back(Control("Frame", "fra", 2, 60, arriba2, kAncho, 1020));
  c.push_back(Control("Label", "lbl", lbl++, 120, 150, 6600, 420,
                      "Opción por el régimen general del IVA (artículo 14 de la NF del IVA)_", "fra", 2,
                      {{"WordWrap", true}}));
  c.push_back(Control("Label", "lbl", lbl++, 6780, 180, 1020, 225, "Sujeción_", "fra", 2));
  c.push_back(disenos::Partida(9, "RG_IVA_OPC_SUJ", 7860, 180, "fra", 2));
  // The yes/no indices are not in screen order: 16 is the upper option and 15 the lower one, after
  // 14 in the goods row.
  c.push_back(Control("chkSiNo", "ctlSino", 16, 8400, 120, 1560, 315, "", "fra", 2));
  c.push_back(Control("Label", "lbl", lbl++, 120, 540, 7560, 420,
                      "¿Ha superado el umbral de 10.000 ECUS en sus adquisiciones intracomunitarias?_", "fra", 2,
                      {{"WordWrap", true}}));
  c.push_back(disenos::Partida(10, "SUP_LIM_ECUS", 7860, 540, "fra", 2));
  c.push_back(Control("chkSiNo", "ctlSino", 15, 8400, 480, 1560, 315, "", "fra", 2));
  const double botones = arriba2 + 1020 + 90;
  c.push_back(Control("CommandButton", "cmd", 0, kAncho - 2760, botones, 1335, 375, "&Aceptar_"));
  c.push_back(Control("CommandButton", "cmd", 1, kAncho - 1335, botones, 1335, 375, "&Cancelar"));
  // Set last, since it depends on the header height and on both frames: the buttons are 375 high
  // and keep a margin of 90 below.
  s.height = botones + 375 + 90;
  return s;
}

}  // namespace

// The form is both views for the presenter it takes over; no screen factory is passed.
F_OP_INTR::F_OP_INTR() : FormularioSeccion(Diseno(), "ctlSino") {
  ConectarSeccion(std::make_unique<PresentadorOperacionesIntra>(*this, *this));
}
