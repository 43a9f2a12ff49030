#pragma once
// The observations dialog's rules: the declaration's texts shown on load,
// written back and saved at once on Accept, kept open when the save fails.
#include <cstdint>
#include <memory>
#include <string>

#include "objects/ValoresObjeto.h"
#include "platform/collection.h"

class PantallaDialogo;
class GrabacionDeclaracion;

class VistaObs {
 public:
  virtual ~VistaObs() = default;
  virtual void Cerrar() = 0;
  // Moves the focus on as Tab does and swallows the key.
  virtual void Tabular(std::int16_t& p_intKeyAscii) = 0;
};

class PresentadorObs {
 public:
  PresentadorObs(VistaObs& p_Vista, PantallaDialogo& p_Pantalla, std::shared_ptr<GrabacionDeclaracion> p_Grabacion);

  std::string strIdioma = "C";
  // The caller adds "DECLARANTE" and "DECLARACION", its own instances.
  DatosDeclaracion Datos = plat::Collection::create();
  // Null until the observations were saved; then Datos itself.
  DatosDeclaracion DatosGrabados;

  void Cargar();
  void BotonPulsado(std::int32_t p_intIndice);
  // Only keys that reach the window itself: no control has the focus.
  void TeclaPulsada(std::int16_t& p_intKeyAscii);

 private:
  void MEM_PAN();
  void PAN_MEM();

  VistaObs& vista_;
  PantallaDialogo& pantalla_;
  std::shared_ptr<GrabacionDeclaracion> grabacion_;
};
