/*
 * Builds the section screen for withholdings and payments on account, a list of six yes/no
 * questions. Each table entry yields a label, an item made by disenos::Partida and a chkSiNo
 * control, stacked in one frame. The constructor passes the name of the yes/no array to the base
 * form and connects a PresentadorRetenciones, which gets the same form for both of its view
 * arguments.
 */
#include "DisenosSeccion.h"
#include "pantallas/PantallasSecciones3.h"
#include "pantallas/PresentadoresSecciones3.h"

namespace {

// A question, the property its answer belongs to, and the height its wrapped text needs.
struct Pregunta {
  const char* texto;
  const char* propiedad;
  double alto;
};

constexpr Pregunta kPreguntas[] = {
    {"¿Satisface rendimientos del trabajo personal sujetos a retención o debe realizar ingresos a cuenta en el QRN?_",
     "RIC_RTI_IC", 480},
    {"¿Satisface rendimientos de actividades profesionales, artísticas, deportivas, agrícolas, ganaderas o "
     "forestales, sujetos a retenciones o ingreso a cuenta en el QRN?_",
     "RIC_RACT", 480},
    {"¿Satisface intereses de cuentas bancarias, rendimientos explícitos, sujetos a retención o ingreso a cuenta en "
     "el QRN?_",
     "RIC_CB_RE", 480},
    {"¿Satisface otros rendimientos o rentas de capital mobiliario sujetos a retención o ingreso a cuenta en el QRN?_",
     "RIC_OR_RCM", 480},
    {"¿Satisface rendimientos procedentes del arrendamiento o subarrendamiento de inm. urb. sujetos a retención o "
     "ingreso a cuenta en el QRN?_",
     "RIC_RAR", 480},
    {"¿Está obligado a retener o ingresar a cuenta o a efectuar pagos a cuenta en las transmisiones o reembolsos de "
     "acciones o participaciones representativas del capital o patrimonio de las instituciones de inversión "
     "colectiva en el QRN?_",
     "RIC_ACCPAR", 720},
};

plat::forms::FormSpec Diseno() {
  plat::forms::FormSpec s;
  s.name = "F_RETEN";
  s.caption = "RETENCIONES E INGRESOS A CUENTA_";
  s.width = 10500;
  s.height = 5100;
  s.startUpPosition = 2;
  s.keyPreview = true;
  s.properties = {{"BorderStyle", std::int16_t{1}}, {"MinButton", false}, {"MaxButton", false}};
  auto& c = s.controls;
  disenos::CabeceraSeccion(c, 10380);
  const char* f = "fra";
  c.push_back(Control("Frame", "fra", 1, 60, 990, 10380, 3660, "RETENCIONES E INGRESOS A CUENTA_", "", -1,
                      {{"FontBold", true}}));
  // y accumulates because row heights differ: five rows of 480 + 30 bring it from 330 to 2880, and
  // the last, 720 high, ends at 3600 inside a frame of 3660. A new question needs a higher loop
  // limit, a taller frame and lower buttons, since those are fixed numbers.
  double y = 330;
  for (std::int32_t i = 0; i < 6; ++i) {
    const Pregunta& p = kPreguntas[i];
    c.push_back(Control("Label", "lbl", 3 + i, 120, y, 7860, p.alto, p.texto, f, 1, {{"FontBold", false}, {"WordWrap", true}}));
    c.push_back(disenos::Partida(i, p.propiedad, 8100, y + 30, f, 1));
    c.push_back(Control("chkSiNo", "ctlSino", i, 8700, y, 1560, 315, "", f, 1));
    y += p.alto + 30;
  }
  c.push_back(Control("CommandButton", "cmd", 0, 7560, 4680, 1335, 375, "&Aceptar_"));
  c.push_back(Control("CommandButton", "cmd", 1, 9000, 4680, 1335, 375, "&Cancelar"));
  return s;
}

}  // namespace

F_RETEN::F_RETEN() : FormularioSeccion(Diseno(), "ctlSino") {
  ConectarSeccion(std::make_unique<PresentadorRetenciones>(*this, *this));
}
