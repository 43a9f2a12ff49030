/*
 * Lays out the page of other census data in three stacked panels (activity address, social
 * domicile and foreign domicile) with a movable strip for the closing date of the financial year.
 * Two helpers describe the address rows as data and turn them into labels, boxes and pick-list
 * buttons. The constructor connects the presenter and then wires the focus and key events of the
 * date boxes to it. The Miembro pair reads and writes members of a control by name, or of the form
 * itself.
 */
#include <vector>

#include "DisenosSeccion.h"
#include "pantallas/PantallasSecciones4.h"

using plat::forms::Event;

namespace {

// One label with its text box: caption, index in the txt array, left edge and width. The vertical
// position is missing on purpose, since Filas derives it from the row.
struct Casilla {
  const char* rotulo;
  std::int32_t txt;
  double x, ancho;
};

const plat::forms::Properties kNegrita = {{"FontBold", true}};

// Rows of label over box (clear of the label's descenders) from p_dblArriba,
// 510 twips apart; a street type or province box with its pick list cmdL at
// its right.
void Filas(std::vector<plat::forms::ControlSpec>& c, std::int32_t marco, std::int32_t& lbl,
           const std::vector<std::vector<Casilla>>& filas, std::vector<std::pair<std::int32_t, std::int32_t>> listas,
           double arriba) {
  // Label and box take 195 + 300 = 495 of the 510 of a row. Three rows from 300 end at y = 1830,
  // which is where the social panel puts its next label.
  double y = arriba;
  for (const auto& fila : filas) {
    for (const Casilla& cs : fila) {
      c.push_back(Control("Label", "lbl", lbl++, cs.x, y, cs.ancho, 195, cs.rotulo, "Fra", marco));
      c.push_back(Control("ctlTextBox", "txt", cs.txt, cs.x, y + 195, cs.ancho, 300, "", "Fra", marco));
      // A pair holds a txt index and the cmdL index of its button; a box without a pair gets none.
      // With {7, 1} the province box, at 120 and 2700 wide, gets button 1 at x = 2835, clear of
      // the next box at 3240.
      for (const auto& [txt, cmdL] : listas)
        if (txt == cs.txt)
          c.push_back(Control("CommandButton", "cmdL", cmdL, cs.x + cs.ancho + 15, y + 195, 300, 300, "...", "Fra",
                              marco));
    }
    y += 510;
  }
}

// The address rows of the activity's and of the social domicile's panel.
std::vector<std::vector<Casilla>> Direccion(std::int32_t p) {
  // Takes eleven consecutive txt indices from p. Called with 0 it fills 0 to 10, with 11 it fills
  // 11 to 21, so the two panels do not collide and a further box has to start after 21.
  return {{{"Siglas_", p, 120, 480}, {"Vía Pública_", p + 1, 960, 4500}, {"Número_", p + 2, 5580, 900},
           {"Letra_", p + 3, 6600, 600}},
          {{"Escalera_", p + 4, 120, 900}, {"Piso_", p + 5, 1140, 900}, {"Mano_", p + 6, 2160, 900}},
          {{"Provincia_", p + 7, 120, 2700}, {"Municipio_", p + 8, 3240, 2340}, {"Código Postal", p + 9, 5700, 1080},
           {"Teléfono_", p + 10, 6900, 1080}}};
}

plat::forms::FormSpec Diseno() {
  plat::forms::FormSpec s;
  s.name = "F_OTR_DAT_CEN";
  s.caption = "Otros datos censales_";
  s.width = 8205;
  s.height = 8595;
  s.startUpPosition = 1;
  s.properties = {{"BorderStyle", std::int16_t{1}}, {"MinButton", false}, {"MaxButton", false}};
  auto& c = s.controls;
  // Shared by the panels and passed to Filas by reference. A label inserted early on shifts the
  // index of those that follow.
  std::int32_t lbl = 0;
  const double ancho = 8085;
  // Activity address
  c.push_back(Control("Frame", "Fra", 0, 60, 0, ancho, 1815));
  c.push_back(Control("Label", "lbl", lbl++, 120, 60, 5000, 225, "Domicilio de la actividad_", "Fra", 0, kNegrita));
  Filas(c, 0, lbl, Direccion(0), {{0, 0}, {7, 1}}, 300);
  // The buttons' designed place, between the first two panels.
  c.push_back(Control("CommandButton", "cmd", 0, 5280, 1860, 1335, 435, "&Aceptar_"));
  c.push_back(Control("CommandButton", "cmd", 1, 6720, 1860, 1335, 435, "&Cancelar"));
  // Social domicile
  const double arribaSocial = 2325;
  c.push_back(Control("Frame", "Fra", 1, 60, arribaSocial, ancho, 2775));
  c.push_back(Control("Label", "lbl", lbl++, 120, 60, 5000, 225, "Domicilio social_", "Fra", 1, kNegrita));
  Filas(c, 1, lbl, Direccion(11), {{11, 2}, {18, 3}}, 300);
  c.push_back(Control("Label", "lbl", lbl++, 120, 1830, 4500, 195, "Forma jurídica o clase de entidad_", "Fra", 1));
  c.push_back(Control("ctlTextBox", "txt", 22, 120, 2025, 4500, 300, "", "Fra", 1));
  // Starts hidden and has no label of its own.
  c.push_back(Control("ctlTextBox", "txt", 23, 5000, 2430, 1200, 300, "", "Fra", 1, {{"Visible", false}}));
  c.push_back(Control("CheckBox", "chk", 0, 120, 2400, 6000, 285,
                      "El domicilio social es el mismo que el domicilio fiscal_", "Fra", 1));
  // Foreign domicile
  const double arribaExtranjero = 5100;
  c.push_back(Control("Frame", "Fra", 2, 60, arribaExtranjero, ancho, 3495));
  c.push_back(Control("Label", "lbl", lbl++, 120, 60, 5000, 225, "Domicilio en el extranjero_", "Fra", 2, kNegrita));
  Filas(c, 2, lbl,
        {{{"Domicilio_", 24, 120, 4920}, {"País_", 25, 5160, 2800}},
         {{"Nacionalidad_", 26, 120, 2800}, {"Forma jurídica o clase de entidad_", 27, 3060, 4900}}},
        {}, 300);
  const char* preguntas[] = {"¿Actúa en España por medio de establecimiento permanente?_", "De Régimen General_",
                             "Actividades del art. 17.4 de la NF del IRNR_",
                             "Actividades del art. 17.5 de  la NF del IRNR_"};
  const char* tags[] = {"PJEX_ESP", "PJEX_REG_GEN", "PJEX_ACT_ART_17_4", "PJEX_ACT_ART_17_5"};
  // Question k shares its index with the box number, the property name and the yes/no control, so
  // both arrays must keep the same order. The first line at y = 1350 clears the two address rows,
  // which end at 1320.
  for (std::int32_t k = 0; k < 4; ++k) {
    const double y = 1350 + k * 375;
    c.push_back(Control("Label", "lbl", lbl++, 120, y + 45, 5520, 225, preguntas[k], "Fra", 2));
    c.push_back(disenos::Partida(k, tags[k], 5760, y + 60, "Fra", 2));
    c.push_back(Control("chkSiNo", "ctlSino", k, 6300, y, 1560, 315, "", "Fra", 2));
  }
  // The closing date, over the social panel as designed; moved by class.
  c.push_back(Control("PictureBox", "picFecha", -1, 60 + 4860, arribaSocial + 1800, 3060, 540, "", "", -1,
                      {{"BorderStyle", std::int16_t{0}}}));
  c.push_back(Control("Label", "lbl", lbl++, 0, 0, 3060, 195, "Fecha de cierre del ejercicio social_", "picFecha"));
  const plat::forms::Properties fecha = {
      {"MaxLength", std::int32_t{2}}, {"Alignment", std::int16_t{1}}, {"BorderStyle", std::int16_t{0}}};
  c.push_back(Control("Label", "lbl", lbl++, 0, 255, 600, 195, "Día_", "picFecha"));
  // Text 0 is the day and Text 1 the month, each held to two characters; the handlers in the
  // constructor receive these indices.
  c.push_back(Control("TextBox", "Text", 0, 615, 210, 375, 285, "", "picFecha", -1, fecha));
  c.push_back(Control("Label", "lbl", lbl++, 1140, 255, 900, 195, "Mes_", "picFecha"));
  c.push_back(Control("TextBox", "Text", 1, 2055, 210, 375, 285, "", "picFecha", -1, fecha));
  return s;
}

}  // namespace

F_OTR_DAT_CEN::F_OTR_DAT_CEN() : FormularioSeccion(Diseno(), "ctlSino") {
  auto p = std::make_unique<PresentadorOtrosDatosCensales>(*this, *this, *this);
  // Taken before the move, because p is empty afterwards. The focus handlers below keep this bare
  // pointer, so the presenter must live as long as they can fire.
  PresentadorOtrosDatosCensales* d = p.get();
  ConectarSeccion(std::move(p));
  on("Text", Event::GotFocus, [d](std::int32_t i) { d->EntrarFecha(i); });
  on("Text", Event::LostFocus, [d](std::int32_t i) { d->SalirFecha(i); });
  // The filter is static and needs no presenter; the key code comes by reference, so the filter
  // can change it.
  onKey("Text", [](std::int32_t, std::int16_t& k) { PresentadorOtrosDatosCensales::FiltrarTecla(k); });
}

plat::Variant F_OTR_DAT_CEN::Miembro(const std::string& p_strControl, std::int32_t p_intIndice,
                                     const std::string& p_strMiembro) const {
  // An empty control name means the form itself, and the index is then ignored. The cast is needed
  // because this reader is const while get is called on a non-const form.
  if (p_strControl.empty()) return const_cast<F_OTR_DAT_CEN*>(this)->get(p_strMiembro);
  return control(p_strControl, p_intIndice)->get(p_strMiembro);
}

void F_OTR_DAT_CEN::Miembro(const std::string& p_strControl, std::int32_t p_intIndice,
                            const std::string& p_strMiembro, const plat::Variant& p_Valor) {
  // Mirror of the reader above, with the same meaning for an empty control name.
  if (p_strControl.empty()) let(p_strMiembro, p_Valor);
  else control(p_strControl, p_intIndice)->let(p_strMiembro, p_Valor);
}
