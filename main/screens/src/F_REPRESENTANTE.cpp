/*
 * Lays out the dialog for a representative's details and ties it to its presenter. Diseno returns
 * a description of the window and its controls, the base form is built from that description, and
 * the constructor then connects a PresentadorRepresentante to the finished form. A note in the
 * layout tells the user that clearing the NIF and pressing Aceptar removes the representative.
 */
#include "pantallas/PantallasPartes.h"
#include "pantallas/PresentadorRepresentante.h"

namespace {

// Blue sits in the high byte and red in the low one, so 0xFF0000 is pure blue and not red.
constexpr std::int32_t kAzul = 0xFF0000;

// Fields inside the frame carry Fra and 0 and are placed relative to it. Text and label indexes
// agree from 0 to 12 and then part: text 14 goes with label 16, text 13 with label 15, and label
// 17 is the note. Each cmdL button starts 15 units after its text box, as in 900 + 495 + 15 = 1410
// for button 0.
plat::forms::FormSpec Diseno() {
  plat::forms::FormSpec s;
  s.name = "F_REPRESENTANTE";
  s.caption = "Datos del Representante";
  s.width = 8910;
  s.height = 3600;
  s.startUpPosition = 1;
  s.keyPreview = true;
  s.properties = {{"BorderStyle", std::int16_t{1}}, {"MinButton", false}, {"MaxButton", false}};
  const char* f = "Fra";
  s.controls = {
      Control("Frame", "Fra", 0, 60, 0, 8790, 3060),
      Control("Label", "lbl", 0, 120, 270, 1080, 255, "Nif_", f, 0),
      Control("ctlTextBox", "txt", 0, 1260, 240, 1455, 315, "", f, 0),
      Control("Label", "lbl", 1, 120, 630, 3480, 255, "Apellidos y Nombre o Razón Social_", f, 0),
      Control("ctlTextBox", "txt", 1, 3660, 600, 4980, 315, "", f, 0),
      Control("Label", "lbl", 2, 120, 990, 720, 255, "Siglas_", f, 0),
      Control("ctlTextBox", "txt", 2, 900, 960, 495, 315, "", f, 0),
      Control("CommandButton", "cmdL", 0, 1410, 960, 315, 315, "...", f, 0),
      Control("Label", "lbl", 3, 1860, 990, 1200, 255, "Vía Pública_", f, 0),
      Control("ctlTextBox", "txt", 3, 3120, 960, 5520, 315, "", f, 0),
      Control("Label", "lbl", 4, 120, 1350, 780, 255, "Número_", f, 0),
      Control("ctlTextBox", "txt", 4, 960, 1320, 735, 315, "", f, 0),
      Control("Label", "lbl", 5, 1860, 1350, 600, 255, "Letra_", f, 0),
      Control("ctlTextBox", "txt", 5, 2520, 1320, 495, 315, "", f, 0),
      Control("Label", "lbl", 6, 3180, 1350, 1020, 255, "Escalera_", f, 0),
      Control("ctlTextBox", "txt", 6, 4260, 1320, 495, 315, "", f, 0),
      Control("Label", "lbl", 7, 4920, 1350, 900, 255, "Piso_", f, 0),
      Control("ctlTextBox", "txt", 7, 5880, 1320, 615, 315, "", f, 0),
      Control("Label", "lbl", 8, 6660, 1350, 780, 255, "Mano_", f, 0),
      Control("ctlTextBox", "txt", 8, 7500, 1320, 615, 315, "", f, 0),
      Control("Label", "lbl", 9, 120, 1710, 1080, 255, "Provincia_", f, 0),
      Control("ctlTextBox", "txt", 9, 1260, 1680, 2700, 315, "", f, 0),
      Control("CommandButton", "cmdL", 1, 3975, 1680, 315, 315, "...", f, 0),
      Control("Label", "lbl", 10, 4440, 1710, 1080, 255, "Municipio_", f, 0),
      Control("ctlTextBox", "txt", 10, 5580, 1680, 3060, 315, "", f, 0),
      Control("Label", "lbl", 11, 120, 2070, 1500, 255, "Código Postal", f, 0),
      Control("ctlTextBox", "txt", 11, 1680, 2040, 735, 315, "", f, 0),
      Control("Label", "lbl", 12, 2580, 2070, 1080, 255, "Teléfono_", f, 0),
      Control("ctlTextBox", "txt", 12, 3720, 2040, 1335, 315, "", f, 0),
      Control("Label", "lbl", 16, 5220, 2070, 840, 255, "País_", f, 0),
      Control("ctlTextBox", "txt", 14, 6120, 2040, 2160, 315, "", f, 0),
      Control("CommandButton", "cmdL", 2, 8295, 2040, 315, 315, "...", f, 0),
      Control("Label", "lbl", 15, 120, 2430, 2760, 255, "Título de la representación_", f, 0),
      Control("ctlTextBox", "txt", 13, 2940, 2400, 5700, 315, "", f, 0),
      Control("Label", "lbl", 17, 120, 2760, 8520, 255,
              "Para eliminar el representante debe borrar el NIF y pulsar el botón de Aceptar_", f, 0,
              {{"ForeColor", kAzul}}),
      Control("CommandButton", "cmd", 0, 5940, 3120, 1335, 405, "&Aceptar_"),
      Control("CommandButton", "cmd", 1, 7380, 3120, 1335, 405, "&Cancelar_"),
  };
  return s;
}

}  // namespace

// No yes/no control name is given, so the base hooks no events for one; the null factory and
// executor select the defaults.
F_REPRESENTANTE::F_REPRESENTANTE() : FormularioPantalla(Diseno(), nullptr, nullptr, nullptr) {
  Conectar(std::make_unique<PresentadorRepresentante>(*this));
}
