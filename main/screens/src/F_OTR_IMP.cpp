/*
 * Lays out a page of five yes/no questions on other taxes from one table and connects its
 * presenter.
 */
#include "DisenosSeccion.h"
#include "forms/pictures.h"
#include "pantallas/PantallasSecciones3.h"
#include "pantallas/PresentadoresSecciones3.h"
#include "platform/error.h"

namespace {

struct Pregunta {
  const char* texto;
  const char* propiedad;
};

// The order is part of the layout: the position in this table becomes the index of the box number
// and of the yes/no control. A question put in the middle would renumber the later ones.
constexpr Pregunta kPreguntas[] = {
    {"¿Está obligado a presentar declaración por el Impuesto sobre el Alcohol y Bebidas Derivadas en el QRN?_",
     "OI_ALCBD"},
    {"¿Está obligado a presentar declaración por el Impuesto sobre la Cerveza en el QRN?_", "OI_IC"},
    {"¿Está obligado a presentar declaración por algún otro Impuesto Especial de Fabricación en el QRN?_", "OI_OTRO"},
    {"¿Está obligado a presentar declaración por el Impuesto sobre las Primas de Seguros en el QRN?_", "OI_PRIM_SEG"},
    {"¿Está obligado a presentar declaración por el Impuesto sobre Actividades Económicas en el QRN?_", "OI_IAE"},
};

plat::forms::FormSpec Diseno() {
  plat::forms::FormSpec s;
  s.name = "F_OTR_IMP";
  s.caption = "OTROS IMPUESTOS_";
  s.width = 10425;
  s.height = 4020;
  s.startUpPosition = 2;
  s.keyPreview = true;
  s.properties = {{"BorderStyle", std::int16_t{1}}, {"MinButton", false}, {"MaxButton", false}};
  auto& c = s.controls;
  // The returned height is not used here; the frame below has a fixed top of 990, which has to
  // suit the header.
  disenos::CabeceraSeccion(c, 10305);
  const char* f = "fra";
  c.push_back(Control("Frame", "fra", 1, 60, 990, 10305, 2550, "OTROS IMPUESTOS_", "", -1, {{"FontBold", true}}));
  double y = 300;
  // Row i sits at y = 300 + 450 * i. The last one, i = 4, starts at 2100 and its label ends at
  // 2520, inside the frame height of 2550. The count of five is written out and must follow the
  // table, as must the frame, the buttons and the window height.
  for (std::int32_t i = 0; i < 5; ++i) {
    const Pregunta& p = kPreguntas[i];
    c.push_back(Control("Label", "lbl", 3 + i, 120, y, 7800, 420, p.texto, f, 1, {{"FontBold", false}, {"WordWrap", true}}));
    c.push_back(disenos::Partida(i, p.propiedad, 8040, y + 30, f, 1));
    c.push_back(Control("chkSiNo", "ctlSino", i, 8640, y, 1560, 315, "", f, 1));
    y += 450;
  }
  c.push_back(Control("CommandButton", "cmd", 0, 7500, 3570, 1335, 375, "&Aceptar_"));
  c.push_back(Control("CommandButton", "cmd", 1, 8940, 3570, 1335, 375, "&Cancelar"));
  return s;
}

}  // namespace

F_OTR_IMP::F_OTR_IMP() : FormularioSeccion(Diseno(), "ctlSino") {
  ConectarSeccion(std::make_unique<PresentadorOtrosImpuestos>(*this, *this));
  // An error while fetching or setting the icon is swallowed, so the page still opens without it.
  plat::silently([&] { setIcon(plat::forms::programIcon()); });
}
