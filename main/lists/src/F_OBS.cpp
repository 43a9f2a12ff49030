/*
 * Shows a declaration's details above a multi-line box for its observations, and leaves the
 * decisions to PresentadorObs. The form supplies the control table, the properties callers reach
 * by name, and the forwarding of load, key and click events. A caller sets strIdioma and fills
 * Datos before showing it, then reads DatosGrabados to learn whether anything was saved.
 */
#include "lists/F_OBS.h"

#include "platform/variant.h"
#include "shell/B_Utilidades_Comun.h"

using plat::Variant;
using plat::forms::ControlSpec;
using plat::forms::Event;

namespace {

constexpr std::int32_t kAzul = 0xFF0000;

// Builds a value label in the upper frame, blue to set it apart from the captions. Labels 0 and 1
// share the declarant's line, 2 has the declaration's name, and 3 and 4 share the activity's line.
ControlSpec Dato(std::int32_t i, double x, double y, double w) {
  return ControlSpec{"Label", "lblDat", i, x, y, w, 255, "#", {{"ForeColor", Variant(kAzul)}}, "fra", 0};
}

plat::forms::FormSpec Diseno() {
  plat::forms::FormSpec s;
  s.name = "F_OBS";
  s.caption = "Observaciones_";
  s.width = 8820;
  s.height = 5580;
  s.startUpPosition = 2;
  s.properties = {{"BorderStyle", Variant(std::int16_t{1})},
                  {"MinButton", Variant(false)},
                  {"MaxButton", Variant(false)}};
  s.controls = {
      {"Frame", "fra", 0, 0, 0, 8625, 1095},
      {"Label", "lbl", 0, 240, 240, 1665, 225, "Declarante_", {}, "fra", 0},
      Dato(0, 2400, 240, 975),
      Dato(1, 3720, 240, 4815),
      {"Label", "lbl", 1, 240, 480, 1905, 225, "Nombre de la declaración_", {}, "fra", 0},
      Dato(2, 2400, 480, 5175),
      {"Label", "lbl", 2, 240, 720, 1905, 225, "Actividad_", {}, "fra", 0},
      Dato(3, 2400, 720, 1095),
      Dato(4, 3720, 720, 4335),
      {"Frame", "fra", 1, 0, 1080, 8625, 3855},
      {"Label", "lbl", 3, 120, 240, 3735, 255, "Observaciones:_", {}, "fra", 1},
      // The plain box: the formatted one takes no line breaks.
      {"TextBox",
       "txt",
       0,
       120,
       600,
       8295,
       3135,
       "",
       {{"MultiLine", Variant(true)},
        {"ScrollBars", Variant(std::int16_t{2})},
        {"FontName", Variant(std::string("Courier New"))},
        {"FontSize", Variant(8.25)}},
       "fra",
       1},
      {"CommandButton", "cmd", 0, 6120, 5040, 1155, 435, "&Aceptar_"},
      {"CommandButton", "cmd", 1, 7320, 5040, 1155, 435, "&Cancelar"},
  };
  return s;
}

}  // namespace

// A null p_Grabacion selects the standard saving service, so only a caller with its own has to
// pass one. The condition is evaluated before the move, so the pointer is tested while it still
// holds its value.
F_OBS::F_OBS(std::shared_ptr<GrabacionDeclaracion> p_Grabacion)
    : Form(Diseno()),
      pantalla_(PantallaGestorGlobal(*this, "F_OBS")),
      presentador_(std::make_unique<PresentadorObs>(static_cast<VistaObs&>(*this), *pantalla_,
                                                    p_Grabacion ? std::move(p_Grabacion)
                                                                : GrabacionEntidadDeclaracion())) {
  exposeProperty(
      "strIdioma", [this] { return Variant(strIdioma()); }, [this](const Variant& v) { strIdioma() = plat::CStr(v); });
  // The null setter makes this read-only: a caller adds records to the collection it gets but
  // cannot put another in its place.
  exposeProperty("Datos", [this] { return Variant(Datos()); }, nullptr);
  // Empty until saved, as the other screens answer it.
  exposeProperty(
      "DatosGrabados", [this] { return DatosGrabados() ? Variant(DatosGrabados()) : Variant(); }, nullptr);
  on("cmd", Event::Click, [this](std::int32_t i) { presentador_->BotonPulsado(i); });
}

F_OBS::~F_OBS() = default;

void F_OBS::loadEvent() { presentador_->Cargar(); }

void F_OBS::keyPressEvent(std::int16_t& keyAscii) { presentador_->TeclaPulsada(keyAscii); }

void F_OBS::Cerrar() { unload(); }

// The key code goes by reference so that EnviarTecla_Tab can change it and the change reaches
// whoever passed it to Tabular.
void F_OBS::Tabular(std::int16_t& p_intKeyAscii) { EnviarTecla_Tab(p_intKeyAscii); }
