#pragma once
// The withholdings, other-taxes and exporters-register screens' rules, on
// the section frame (PresentadorSeccion). None of them knows a widget.
#include <cstdint>

#include "pantallas/PresentadorSeccion.h"

// Withholdings: six tick boxes; a click runs the relation tables; Aceptar
// saves without validating or asking.
class PresentadorRetenciones : public PresentadorSeccion {
 public:
  PresentadorRetenciones(VistaPantalla& p_Vista, VistaSeccion& p_Servicios);
};

// Other taxes: the four excise boxes by the activity heading once at load,
// the economic-activities tax preset by the heading and the territory mark
// in every MEM_PAN; clicks run no rules; Aceptar saves without validating.
class PresentadorOtrosImpuestos : public PresentadorSeccion {
 public:
  PresentadorOtrosImpuestos(VistaPantalla& p_Vista, VistaSeccion& p_Servicios);

 protected:
  void Preparar() override;
  void MEM_PAN(const DatosDeclaracion& p_Datos) override;

 private:
  void ReglaIAE(const DatosDeclaracion& p_Datos);
};

// Exporters register: derived totals, the date enabled by the current year's
// total, the two marks excluding each other, and every changed box left
// redisplayed from the stored declaration with the screen's values over it,
// leaving Datos alone until Aceptar.
class PresentadorExportador : public PresentadorSeccion {
 public:
  PresentadorExportador(VistaPantalla& p_Vista, VistaSeccion& p_Servicios);

  void SalirTexto(std::int32_t p_intIndice) override;

  // TOT with the suffix := EXP + OPER + PRES + ENT + VOL, in currency.
  static void SumarImportes(const DatosDeclaracion& p_Datos, bool p_booAnterior);
  // The date box's text kept or emptied by its length.
  static bool booFechaAdmisible(const std::string& p_strFecha);

 protected:
  void MEM_PAN(const DatosDeclaracion& p_Datos) override;
  // An empty target first gets the stored declaration.
  void PAN_MEM(const DatosDeclaracion& p_Datos) override;
  void TrasMostrar() override;
  void ClickMarca(std::int32_t p_intIndice) override;

 private:
  void ReglaFecha(const DatosDeclaracion& p_Datos);
};
