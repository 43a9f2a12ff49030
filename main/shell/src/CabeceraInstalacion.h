#pragma once
// The header strip of the installation dialogs: the program icon on a white
// square, the title in white on navy.
#include <string>
#include <vector>

#include "forms/form.h"
#include "forms/pictures.h"

namespace instalacion {

constexpr std::int32_t kAzulMarino = 0x800000;  // RGB 0,0,128
constexpr std::int32_t kBlanco = 0xFFFFFF;

// Strip at (x, y), its text 75 twips in and 30 down, the icon's square at
// (c, c) under the icon itself at (c - 15, c - 15).
inline std::vector<plat::forms::ControlSpec> Cabecera(double x, double y, double ancho, double c,
                                                      const std::string& titulo) {
  using plat::Variant;
  plat::forms::Properties imagen = {{"Stretch", Variant(true)}};
  const std::string icono = plat::forms::picturePath("icono-32.png");
  if (!icono.empty()) imagen.push_back({"Picture", Variant(icono)});
  return {
      {"Label", "Label1", 1, x, y, ancho, 270, "", {{"BackColor", Variant(kAzulMarino)}}},
      {"Label", "Label1", 0, x + 75, y + 30, 0, 0, titulo,
       {{"BackColor", Variant(kAzulMarino)}, {"ForeColor", Variant(kBlanco)}, {"FontName", Variant("MS Sans Serif")},
        {"FontSize", Variant(8.25)}, {"FontBold", Variant(true)}, {"AutoSize", Variant(true)}}},
      {"Label", "Label2", -1, c, c, 270, 270, "", {{"BackColor", Variant(kBlanco)}}},
      {"Image", "Image1", -1, c - 15, c - 15, 285, 285, "", imagen},
  };
}

}  // namespace instalacion
