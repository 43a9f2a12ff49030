/*
 * Edits one section of a declaration and saves it at once. Cargar moves Datos to the controls; the
 * accept button moves them back, saves and closes. DatosGrabados tells the caller what happened:
 * it is set only after a successful save.
 */
#include "lists/PresentadorObs.h"

#include "lists/ServiciosDialogo.h"
#include "platform/error.h"

PresentadorObs::PresentadorObs(VistaObs& p_Vista, PantallaDialogo& p_Pantalla,
                               std::shared_ptr<GrabacionDeclaracion> p_Grabacion)
    : vista_(p_Vista), pantalla_(p_Pantalla), grabacion_(std::move(p_Grabacion)) {}

void PresentadorObs::Cargar() {
  plat::Trap t("Carga de Pantalla");
  t.step([&] { pantalla_.Rotular(strIdioma); });
  t.step([&] { pantalla_.PrepararControles(strIdioma); });
  t.step([&] { MEM_PAN(); });
}

void PresentadorObs::MEM_PAN() {
  plat::trapped("MEM->PAN", [&] { pantalla_.MEM_PAN(Datos, strIdioma); });
}

void PresentadorObs::PAN_MEM() {
  plat::trapped("PAN->MEM", [&] { pantalla_.PAN_MEM(Datos, strIdioma); });
}

void PresentadorObs::BotonPulsado(std::int32_t p_intIndice) {
  plat::Trap t("cmd_click");
  // Cleared on each press, so cancelling after a failed save leaves it null. Index 1 closes
  // without saving, 0 saves, and other indexes end here.
  t.step([&] { DatosGrabados.reset(); });
  if (p_intIndice == 1) {
    t.step([&] { vista_.Cerrar(); });
    return;
  }
  if (p_intIndice != 0) return;
  t.step([&] { PAN_MEM(); });
  bool grabado = false;
  // An update even without changes: the caller counts the section as saved.
  t.step([&] { grabado = grabacion_->booMEM_BAS(Datos, false, strIdioma); });
  // A failed save has shown its box; the text stays for another try.
  if (!grabado) return;
  t.step([&] { DatosGrabados = Datos; });
  t.step([&] { vista_.Cerrar(); });
}

void PresentadorObs::TeclaPulsada(std::int16_t& p_intKeyAscii) {
  plat::silently([&] {
    // 13 is the carriage return: Enter is handed to Tabular, and other keys pass unchanged.
    if (p_intKeyAscii == 13) vista_.Tabular(p_intKeyAscii);
  });
}
