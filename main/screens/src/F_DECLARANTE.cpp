/*
 * Lays out the dialog for the declarant's identity, address, residence and legal representative,
 * and connects it to a presenter. All controls come from one flat list in which a label and the
 * text box it describes share the same index from 0 to 12, so the presenter and the layout are
 * tied together by these numbers. The screen factory and the modal runner received by the
 * constructor go on to the base form, and the presenter is created after that, when the form it
 * refers to already has its controls.
 */
#include "pantallas/PantallasPartes.h"
#include "pantallas/PresentadorDeclarante.h"

namespace {

// Blue is in the high byte, so this is a half-strength blue and the next value, with full green
// and red, a pale yellow.
constexpr std::int32_t kAzulOscuro = 0x800000;
constexpr std::int32_t kAmarilloClaro = 0xC0FFFF;

plat::forms::FormSpec Diseno() {
  plat::forms::FormSpec s;
  s.name = "F_DECLARANTE";
  s.caption = "Datos del Declarante_";
  s.width = 8880;
  s.height = 4485;
  s.startUpPosition = 1;
  s.keyPreview = true;
  s.properties = {{"BorderStyle", std::int16_t{1}}, {"MinButton", false}, {"MaxButton", false}};
  // The control name is spelled with a capital here; the container name of each child has to match
  // the name given to its frame.
  const char* f = "Fra";
  // Labels 13 to 16 fall outside the pairing with text boxes: 13 belongs to the yes/no control, 14
  // is the note at the top, and 15 and 16 are in the lower frame. The three option buttons start
  // hidden. Label 16 is blank, yellow and disabled and serves as a display field beside its pick
  // button, so its text comes from code and not from typing. The upper frame ends at 3360 and the
  // lower one at 3930, which leaves the buttons at 3990.
  s.controls = {
      Control("Frame", "Fra", 0, 60, 0, 8760, 3360),
      Control("Label", "lbl", 14, 120, 150, 8520, 420,
              "Debe cumplimentar obligatoriamente el Nif del declarante salvo que vaya a realizar una declaración de "
              "Solicitud de Nif.-",
              f, 0, {{"ForeColor", kAzulOscuro}, {"WordWrap", true}}),
      Control("Label", "lbl", 0, 120, 660, 1080, 255, "Nif_", f, 0),
      Control("ctlTextBox", "txt", 0, 1260, 630, 1455, 315, "", f, 0),
      Control("OptionButton", "OPT", 0, 2880, 645, 1800, 285, "Sociedad civil_", f, 0, {{"Visible", false}}),
      Control("OptionButton", "OPT", 1, 4740, 645, 1800, 285, "UTE_", f, 0, {{"Visible", false}}),
      Control("OptionButton", "OPT", 2, 6600, 645, 1800, 285, "Otros_", f, 0, {{"Visible", false}}),
      Control("Label", "lbl", 1, 120, 1020, 3480, 255, "Apellidos y Nombre o Razón Social_", f, 0),
      Control("ctlTextBox", "txt", 1, 3660, 990, 4980, 315, "", f, 0),
      Control("Label", "lbl", 2, 120, 1380, 720, 255, "Siglas_", f, 0),
      Control("ctlTextBox", "txt", 2, 900, 1350, 495, 315, "", f, 0),
      Control("CommandButton", "cmdL", 0, 1410, 1350, 315, 315, "...", f, 0),
      Control("Label", "lbl", 3, 1860, 1380, 1200, 255, "Vía Pública_", f, 0),
      Control("ctlTextBox", "txt", 3, 3120, 1350, 5520, 315, "", f, 0),
      Control("Label", "lbl", 4, 120, 1740, 780, 255, "Número_", f, 0),
      Control("ctlTextBox", "txt", 4, 960, 1710, 735, 315, "", f, 0),
      Control("Label", "lbl", 5, 1860, 1740, 600, 255, "Letra_", f, 0),
      Control("ctlTextBox", "txt", 5, 2520, 1710, 495, 315, "", f, 0),
      Control("Label", "lbl", 6, 3180, 1740, 1020, 255, "Escalera_", f, 0),
      Control("ctlTextBox", "txt", 6, 4260, 1710, 495, 315, "", f, 0),
      Control("Label", "lbl", 7, 4920, 1740, 900, 255, "Piso_", f, 0),
      Control("ctlTextBox", "txt", 7, 5880, 1710, 615, 315, "", f, 0),
      Control("Label", "lbl", 8, 6660, 1740, 780, 255, "Mano_", f, 0),
      Control("ctlTextBox", "txt", 8, 7500, 1710, 615, 315, "", f, 0),
      Control("Label", "lbl", 9, 120, 2100, 1080, 255, "Provincia_", f, 0),
      Control("ctlTextBox", "txt", 9, 1260, 2070, 2700, 315, "", f, 0),
      Control("CommandButton", "cmdL", 1, 3975, 2070, 315, 315, "...", f, 0),
      Control("Label", "lbl", 10, 4440, 2100, 1080, 255, "Municipio_", f, 0),
      Control("ctlTextBox", "txt", 10, 5580, 2070, 3060, 315, "", f, 0),
      Control("Label", "lbl", 11, 120, 2460, 1500, 255, "Código Postal", f, 0),
      Control("ctlTextBox", "txt", 11, 1680, 2430, 735, 315, "", f, 0),
      Control("Label", "lbl", 12, 2580, 2460, 1080, 255, "Teléfono_", f, 0),
      Control("ctlTextBox", "txt", 12, 3720, 2430, 1335, 315, "", f, 0),
      Control("Label", "lbl", 13, 120, 2880, 4440, 255, "¿Es residente en territorio español? _", f, 0),
      Control("chkSiNo", "ctlSiNo", 0, 4620, 2850, 1260, 315, "", f, 0),
      Control("Frame", "Fra", 1, 60, 3390, 8760, 540),
      Control("Label", "lbl", 15, 120, 180, 2040, 255, "Representante legal _", f, 1),
      Control("Label", "lbl", 16, 2220, 150, 5880, 315, "", f, 1,
              {{"BackColor", kAmarilloClaro}, {"Enabled", false}}),
      Control("CommandButton", "cmdL", 2, 8175, 150, 315, 315, "...", f, 1),
      Control("CommandButton", "cmd", 0, 5880, 3990, 1335, 405, "&Aceptar_"),
      Control("CommandButton", "cmd", 1, 7320, 3990, 1335, 405, "&Cancelar"),
  };
  return s;
}

}  // namespace

F_DECLARANTE::F_DECLARANTE(std::shared_ptr<FabricaPantallas> p_Fabrica, std::shared_ptr<EjecutorModal> p_Ejecutor)
    : FormularioPantalla(Diseno(), "ctlSiNo", std::move(p_Fabrica), std::move(p_Ejecutor)) {
  Conectar(std::make_unique<PresentadorDeclarante>(*this));
}
