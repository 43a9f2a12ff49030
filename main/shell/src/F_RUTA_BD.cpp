/*
 * Asks for the shared data folder, creates it and returns it in strRuta. The user types the folder
 * or picks it with F_SELECDIRECT, which is shown through the modal runner given to the
 * constructor. The opener should read strRuta only when booAceptado is true, which happens after
 * the folder has been created.
 */
#include "shell/F_RUTA_BD.h"

#include "CabeceraInstalacion.h"
#include "forms/controls.h"
#include "helpers/ZEL_FIC.h"
#include "platform/box.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/text.h"
#include "shell/F_SELECDIRECT.h"

using plat::Variant;
using plat::forms::ControlSpec;

namespace {

constexpr const char* kTitulo = "Buscar Base de Datos";

plat::forms::FormSpec Diseno() {
  plat::forms::FormSpec s;
  s.name = "F_RUTA_BD";
  s.width = 6180;
  s.height = 2025;
  s.startUpPosition = 2;
  // No caption and no window menu: neither moved nor closed but by its buttons.
  s.properties = {{"BorderStyle", Variant(std::int16_t{0})}};
  s.controls = instalacion::Cabecera(330, 30, 5805, 30, "Instalación en Red");
  std::vector<ControlSpec> resto = {
      {"Frame", "Fra", 0, 45, 360, 6090, 1095},
      {"Label", "Lbl", 1, 165, 210, 4305, 345,
       "Indique la Carpeta de Red donde el programa ubicará los datos compartidos",
       {{"FontName", Variant("Small Fonts")}, {"FontSize", Variant(6.75)}, {"FontBold", Variant(true)},
        {"WordWrap", Variant(true)}},
       "Fra", 0},
      {"TextBox", "Txt", 0, 135, 600, 4335, 285, "", {}, "Fra", 0},
      {"CommandButton", "Cmd", 0, 4575, 555, 1380, 360, "Examinar", {}, "Fra", 0},
      {"CommandButton", "Cmd", 1, 1665, 1545, 1215, 375, "&Aceptar"},
      {"CommandButton", "Cmd", 2, 3210, 1545, 1215, 375, "&Cancelar"},
  };
  s.controls.insert(s.controls.end(), resto.begin(), resto.end());
  return s;
}

}  // namespace

F_RUTA_BD::F_RUTA_BD(std::shared_ptr<EjecutorModal> p_Modal) : Form(Diseno()), m_Modal(std::move(p_Modal)) {
  on("Cmd", plat::forms::Event::Click, [this](std::int32_t i) {
    // Every press clears the flag first, so just a completed Aceptar leaves it true.
    booAceptado = false;
    if (i == 0) Examinar();
    if (i == 1) Aceptar();
    if (i == 2) plat::trapped(kTitulo, [&] { unload(); });
  });
}

void F_RUTA_BD::loadEvent() {
  plat::silently([&] { setIcon(plat::forms::programIcon()); });
}

void F_RUTA_BD::Examinar() {
  plat::trapped(kTitulo, [&] {
    // The selector is held here after it closes, so its result can still be read. Cancelling it
    // leaves the typed text alone.
    auto selector = plat::forms::Form::make<F_SELECDIRECT>();
    m_Modal->Mostrar(*selector);
    if (selector->booAceptado) controlAs<plat::forms::TextBox>("Txt", 0)->setText(plat::Trim(selector->strPath));
  });
}

// A missing or uncreatable folder leaves the form open for another try; the form unloads after
// success alone.
void F_RUTA_BD::Aceptar() {
  plat::trapped(kTitulo, [&] {
    auto texto = controlAs<plat::forms::TextBox>("Txt", 0);
    std::string carpeta = plat::Trim(texto->text());
    // This test must precede the next ones, since front() and back() are undefined on an empty
    // string. After it, "datos/" becomes "datos" and is placed under the program folder, while
    // "/srv/datos/" becomes "/srv/datos".
    if (carpeta.empty()) {
      plat::MsgBox("Debe especificar la ruta.", plat::style::kInformation, std::string());
      plat::silently([&] { texto->setFocus(); });
      return;
    }
    // One final "/" goes; the root keeps its own.
    if (carpeta.size() > 1 && carpeta.back() == '/') carpeta.pop_back();
    // Created and stored where the start-up will look for it: a relative
    // folder is read back from the program folder, never the current one.
    if (carpeta.front() != '/') carpeta = strComponerRuta(plat::fs::programFolder(), carpeta);
    if (!booCrearRuta(carpeta)) {
      plat::MsgBox("No se ha podido crear la carpeta " + carpeta, plat::style::kInformation, kTitulo);
      return;
    }
    // The results are set before unloading, so they are ready when the opener gets control back.
    booAceptado = true;
    strRuta = carpeta;
    unload();
  });
}
