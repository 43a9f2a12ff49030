#pragma once
// The outside-activity screen's rules: the heading code kept apart from the
// code box (the activity's key), the description always disabled, the first
// activity of a start-of-activity declaration prefilled from it.
#include <string>

#include "entities/clsActividadFuera.h"
#include "pantallas/PresentadorRegistro.h"

class PresentadorActividad : public PresentadorRegistro {
 public:
  explicit PresentadorActividad(VistaPantalla& p_Vista);

  void CambioTexto(std::int32_t p_intIndice) override;
  void SalirTexto(std::int32_t p_intIndice) override;
  void ClickLista(std::int32_t p_intIndice) override;

  bool booPrimera = false;
  const std::string& strCodigoEpigrafe() const { return codigo_; }

 protected:
  bool booNuevo(ValoresObjeto& p_Registro) override;
  bool booValidar(DatosDeclaracion& p_Datos, std::string& p_strPropiedad) override;
  bool booGrabar(DatosDeclaracion& p_Datos, const std::string* p_strClaveCargada) override;
  void Derivar(const DatosDeclaracion& p_Datos) override;
  // The key has no box: its errors go to the code box.
  std::string PropiedadFoco(const std::string& p_strPropiedad) const override;
  void Preparar() override;
  const std::vector<ListaCodigos>& Listas() const override;

 private:
  void Prerrellenar();

  clsActividadFuera actividad_;
  std::string codigo_;
};
