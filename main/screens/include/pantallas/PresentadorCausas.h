#pragma once
// The causes screen's rules: the dates and the cessation cause opened by
// their marks, the fiscal-domicile and social-domicile questions, the rules
// by the declarant (requested NIF, domicile, kind of person) and the
// date-length check on leaving a date.
#include <cstdint>
#include <string>

#include "pantallas/PresentadorSeccion.h"

class PresentadorCausas : public PresentadorSeccion {
 public:
  PresentadorCausas(VistaPantalla& p_Vista, VistaSeccion& p_Servicios);

  // True once an acceptance saved.
  bool booAceptado = false;

  void SalirTexto(std::int32_t p_intIndice) override;

 protected:
  void Preparar() override;
  void TrasMostrar() override;
  void DespuesDeLeer(const DatosDeclaracion& p_Datos) override;
  void ClickMarca(std::int32_t p_intIndice) override;
  void ReglasEntreMarcas(plat::Trap& t) override;
  void Aceptar() override;
  void TrasGrabar() override { booAceptado = true; }

 private:
  // What PAN_MEM does with MARCA_DOM_SOC: nothing until the user answers
  // "PAN" 42 or unticks the request; then "S" or "N" as the user said. A
  // mark written "S" once must come back to "N" when the user says No, or
  // the final check keeps demanding the change-of-address annex.
  enum class DomicilioSocial { SinTocar, Si, No };

  void Fecha(bool p_booMarcada, std::int32_t p_intTexto, const char* p_strPropiedad);
  void Modificacion(std::int32_t p_intIndice);
  void Cese();
  void PreguntarDomicilioSocial();
  bool Marcada(std::int32_t p_intIndice) const;

  DomicilioSocial domicilioSocial_ = DomicilioSocial::SinTocar;
  bool respondidoEnCarga_ = false;
};
