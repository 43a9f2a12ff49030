/*
 * Asks for a type of entity with a column of option buttons and a single accept button. The window
 * builds the options from a table of captions and forwards clicks to PresentadorSolNif, which
 * reads or sets the options and enables the button through the methods at the end. Callers reach
 * the language, type and subtype as properties, and MEM_PAN and PAN_MEM as methods, all by name.
 */
#include "lists/F_SOL_NIF.h"

#include "forms/controls.h"
#include "platform/variant.h"

using plat::Variant;
using plat::forms::ControlSpec;
using plat::forms::Event;

namespace {

// The position here is the option's index, the same one booOpcion and SeleccionarOpcion take, so
// reordering the captions changes what an index means. Too many captions for kOpciones fail to
// compile, but too few would leave null pointers.
const char* const kRotulos[VistaSolNif::kOpciones] = {
    "Sociedad anónima_",         "Sociedad limitada_", "UTE_",
    "Entidad no residente_",     "Comunidad de bienes_", "Sociedad civil_",
    "Comunidad de propietarios_", "Asociación, fundación, partido político, sindicato, ..._",
    "Entidad religiosa_",        "Cooperativa_"};

plat::forms::FormSpec Diseno() {
  plat::forms::FormSpec s;
  s.name = "F_SOL_NIF";
  s.caption = "Solicitud de nif_";
  s.width = 4935;
  s.height = 4680;
  s.startUpPosition = 2;
  s.properties = {{"BorderStyle", Variant(std::int16_t{1})},
                  {"MinButton", Variant(false)},
                  {"MaxButton", Variant(false)}};
  s.controls.push_back(ControlSpec{"Label", "lbl", 0, 240, 240, 4455, 255,
                                   "Seleccione el tipo de entidad del que va a darse de alta:_"});
  // Options stand 360 apart: option 0 at 600 and option 9 at 600 + 3240 = 3840, just above the
  // button at 4200. Options 6 and 7 are wider to fit the longest captions.
  for (int i = 0; i < VistaSolNif::kOpciones; ++i)
    s.controls.push_back(ControlSpec{"OptionButton", "opt", i, 480, 600.0 + 360.0 * i,
                                     i == 6 || i == 7 ? 4215.0 : 3135.0, 195, kRotulos[i]});
  s.controls.push_back(ControlSpec{"CommandButton", "cmd", 0, 3600, 4200, 1095, 375, "&Aceptar_"});
  return s;
}

}  // namespace

F_SOL_NIF::F_SOL_NIF()
    : Form(Diseno()),
      pantalla_(PantallaGestorGlobal(*this, "F_SOL_NIF")),
      presentador_(std::make_unique<PresentadorSolNif>(static_cast<VistaSolNif&>(*this), *pantalla_)) {
  exposeProperty(
      "strIdioma", [this] { return Variant(strIdioma()); }, [this](const Variant& v) { strIdioma() = plat::CStr(v); });
  exposeProperty(
      "strTipoEntidad", [this] { return Variant(strTipoEntidad()); },
      [this](const Variant& v) { strTipoEntidad() = plat::CStr(v); });
  exposeProperty(
      "strSubTipoEntidad", [this] { return Variant(strSubTipoEntidad()); },
      [this](const Variant& v) { strSubTipoEntidad() = plat::CStr(v); });
  // Members called by name must return a Variant, so these wrappers ignore their arguments and
  // answer an empty one.
  expose("MEM_PAN", [this](std::vector<Variant>&) {
    MEM_PAN();
    return Variant();
  });
  expose("PAN_MEM", [this](std::vector<Variant>&) {
    PAN_MEM();
    return Variant();
  });
  // The clicked index is dropped; the options' state can be read through booOpcion.
  on("opt", Event::Click, [this](std::int32_t) { presentador_->OpcionPulsada(); });
  on("cmd", Event::Click, [this](std::int32_t i) { presentador_->BotonPulsado(i); });
}

F_SOL_NIF::~F_SOL_NIF() = default;

void F_SOL_NIF::loadEvent() { presentador_->Cargar(); }

bool F_SOL_NIF::booOpcion(int p_intIndice) const {
  return controlAs<plat::forms::OptionButton>("opt", p_intIndice)->value();
}

void F_SOL_NIF::SeleccionarOpcion(int p_intIndice) {
  controlAs<plat::forms::OptionButton>("opt", p_intIndice)->setValue(true);
}

// cmd(0) is the only command button, so while it is disabled the dialog offers no button to leave
// by.
void F_SOL_NIF::HabilitarAceptar(bool p_booHabilitar) { control("cmd", 0)->setEnabled(p_booHabilitar); }

void F_SOL_NIF::Cerrar() { unload(); }
