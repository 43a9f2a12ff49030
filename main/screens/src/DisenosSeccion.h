#pragma once
// The header every section screen but two opens with: frame fra(0) with the
// declarant, the declaration and (but on the causes screen) the activity,
// each caption lbl(0..2) beside its blue value labels lblDat(0..4), which the
// bindings fill.
#include <cstdint>
#include <vector>

#include "forms/form.h"

namespace disenos {

// ancho: the frame's width; returns the frame's height.
double CabeceraSeccion(std::vector<plat::forms::ControlSpec>& c, double ancho, bool actividad = true);

// A box-number label lblPartida(i) for property p_strTag: caption "#", small
// type on a light yellow ground.
plat::forms::ControlSpec Partida(std::int32_t i, const char* p_strTag, double x, double y, const char* marco,
                                 std::int32_t indice);

}  // namespace disenos
