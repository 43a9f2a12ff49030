/*
 * Asks whether the installation is a network one and leaves the answer in booRed for whoever
 * opened the form. The first option is preselected, so pressing the button straight away answers
 * no.
 */
#include "shell/F_RED.h"

#include "CabeceraInstalacion.h"
#include "forms/controls.h"
#include "platform/error.h"

using plat::Variant;
using plat::forms::ControlSpec;

namespace {

plat::forms::FormSpec Diseno() {
  plat::forms::FormSpec s;
  s.name = "F_RED";
  s.width = 5685;
  s.height = 2010;
  s.startUpPosition = 2;
  // No caption, no window menu and so no close box.
  s.properties = {{"BorderStyle", Variant(std::int16_t{0})}};
  // The shared heading controls go first and the form's own are appended to them.
  s.controls = instalacion::Cabecera(315, 15, 5355, 15, "Instalación en Red");
  const std::vector<ControlSpec> resto = {
      {"Label", "Lbl", -1, 210, 450, 3120, 240, "Seleccione el tipo de Instalación",
       {{"FontName", Variant("Arial")}, {"FontSize", Variant(9.75)}, {"FontBold", Variant(true)}}},
      {"Frame", "Fra", -1, 195, 660, 3945, 1125},
      // As wide as the other: the toolkit's font is wider than the design's.
      {"OptionButton", "optRed", 0, 240, 300, 2040, 195, "Instalación NO de Red", {{"Value", Variant(true)}}, "Fra"},
      {"OptionButton", "optRed", 1, 240, 720, 2040, 195, "Instalación en Red", {}, "Fra"},
      {"CommandButton", "Cmd", -1, 4230, 1410, 1260, 375, "Continuar"},
  };
  s.controls.insert(s.controls.end(), resto.begin(), resto.end());
  return s;
}

}  // namespace

F_RED::F_RED() : Form(Diseno()) {
  on("Cmd", plat::forms::Event::Click, [this](std::int32_t) {
    // Reading option 1 is enough, because the two options share a frame and exclude each other. It
    // is read before unload, while the control still exists, and a failed read leaves booRed
    // unchanged.
    plat::silently([&] { booRed = controlAs<plat::forms::OptionButton>("optRed", 1)->value(); });
    unload();
  });
}

void F_RED::loadEvent() {
  plat::silently([&] { setIcon(plat::forms::programIcon()); });
}
