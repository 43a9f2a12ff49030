#pragma once
// Pieces several screens' control tables share: the header of the annex
// screens and the rows of a person's address.
#include <vector>

#include "forms/form.h"

namespace disenos {

constexpr std::int32_t kAzul = 0xFF0000;

// Frame marco(indice) with the declarant, the declaration and its activity:
// lbl(17), lbl(16), lbl(15) and the values lblDat(0) to lblDat(4).
void Cabecera(std::vector<plat::forms::ControlSpec>& c, const char* marco, std::int32_t indice, double ancho);

// Rows of a person's address inside marco(indice), from txt(2) (street
// type, with cmdL(0)) to txt(12) (telephone), each label lbl(i) beside its
// txt(i); p_dblY: the street-type row's top; p_dblPaso: from row to row.
// Returns the top of the next row.
double Domicilio(std::vector<plat::forms::ControlSpec>& c, const char* marco, std::int32_t indice, double y,
                 double paso, std::int32_t primero = 2);

}  // namespace disenos
