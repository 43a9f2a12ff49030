#include "ventana.h"

#include <QApplication>
#include <QPalette>

#include "forms/looks.h"
#include "printforms/ventanas.h"
#include "ventana_parametros.h"
#include "ventana_progreso.h"

namespace printforms {

void bordeFijo(plat::forms::Form& f, bool fueraDeLaBarra) {
  f.setBorderStyle(3);
  f.setShowInTaskbar(!fueraDeLaBarra);
}

// The Windows toolkit's system colours are &H80000000 + the colour's index.
std::int32_t colorReal(std::int32_t color) {
  if (color >= 0) return color;
  QPalette::ColorRole role = QPalette::Window;
  switch (color & 0xFF) {
    case 5: role = QPalette::Base; break;           // window background
    case 8: role = QPalette::WindowText; break;     // window text
    case 15: role = QPalette::Button; break;        // button face
    default: break;                                 // menu (4) and the rest
  }
  return plat::forms::fromQColor(QApplication::palette().color(role));
}

void InstalarVentanas() {
  instalarVentanaProgreso();
  instalarVentanaParametros();
}

}  // namespace printforms
