#pragma once
// The Qt side of a section screen: a FormularioPantalla that also answers
// the section presenter's VistaSeccion (the main window's box services on
// itself, the summary's order guard by member name) and forwards the Click
// of its check boxes chk. Built like any screen: a control table and, in the
// screen's constructor, its presenter handed to ConectarSeccion.
#include <memory>
#include <string>
#include <vector>

#include "pantallas/FormularioPantalla.h"
#include "pantallas/PresentadorSeccion.h"

class FormularioSeccion : public FormularioPantalla, public VistaSeccion {
 public:
  PresentadorSeccion& seccion() { return *seccion_; }

  // ---- VistaSeccion ---------------------------------------------------------------
  void HabilitarSegunTabla(const DatosDeclaracion& p_Datos) override;
  void HabilitarControl(const std::vector<std::string>& p_Casillas, bool p_booHabilitar,
                        const ValoresObjeto& p_Declaracion) override;
  void HabilitarSegunEpigrafe(const DatosDeclaracion& p_Datos) override;
  bool booDatosGrabados(std::int16_t p_intIndice, bool p_booCausa) override;
  void Habilitado(const std::string& p_strControl, std::int32_t p_intIndice, bool p_booHabilitado) override;
  void Marcar(const std::string& p_strControl, std::int32_t p_intIndice, bool p_booMarcado) override;
  std::string Titulo() const override;
  using FormularioPantalla::Habilitado;

 protected:
  // p_strSiNo: the tick boxes' array ("ctlSino"), nullptr when none.
  FormularioSeccion(plat::forms::FormSpec p_Diseno, const char* p_strSiNo,
                    std::shared_ptr<FabricaPantallas> p_Fabrica = nullptr,
                    std::shared_ptr<EjecutorModal> p_Ejecutor = nullptr);
  void ConectarSeccion(std::unique_ptr<PresentadorSeccion> p_Presentador);

 private:
  PresentadorSeccion* seccion_ = nullptr;
};
