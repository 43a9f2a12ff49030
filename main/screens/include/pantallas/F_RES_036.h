#pragma once
// The declaration summary: one button per section of the form, the names,
// the activity, print and exit. The rules are the presenter's; this window
// only shows and forwards.
#include <memory>
#include <string>

#include "forms/form.h"
#include "pantallas/PresentadorResumen.h"
#include "shell/Pantallas.h"

class F_RES_036 : public plat::forms::Form, private VistaResumen {
 public:
  explicit F_RES_036(std::shared_ptr<FabricaPantallas> p_Fabrica = nullptr,
                     std::shared_ptr<EjecutorModal> p_Ejecutor = nullptr);
  ~F_RES_036() override;

  PresentadorResumen& Presentador() { return *presentador_; }

 protected:
  void loadEvent() override;
  void resizeEvent() override;
  void keyPressEvent(std::int16_t& keyAscii) override;
  void unloadEvent(std::int16_t& cancel) override;

 private:
  void Rotular(const std::string& p_strIdioma) override;
  void MostrarValores(const DatosDeclaracion& p_Datos, const std::string& p_strIdioma) override;
  std::string strTitulo() const override;
  std::string strNombres() const override;
  void Nombres(const std::string& p_strTexto) override;
  void Habilitar(const std::string& p_strControl, std::int32_t p_intIndice, bool p_booHabilitado) override;
  bool booHabilitado(const std::string& p_strControl, std::int32_t p_intIndice) const override;
  plat::ObjectRef CrearPantalla(const std::string& p_strFormulario) override;
  void MostrarModal(const plat::ObjectRef& p_Pantalla) override;
  void MostrarAlLado(const plat::ObjectRef& p_Pantalla) override;
  plat::ObjectRef VentanaPrincipal() override;
  void Ceder() override;
  void Descargar() override;
  void EnviarTab(std::int16_t& p_intTecla) override;
  void Medidas(double& p_dblAnchoForm, double& p_dblAltoForm, double& p_dblAnchoMarco, double& p_dblAltoMarco,
               double& p_dblAltoBoton) const override;
  void MoverMarco(double p_dblIzquierda, double p_dblArriba) override;

  std::shared_ptr<FabricaPantallas> fabrica_;
  std::shared_ptr<EjecutorModal> ejecutor_;
  std::unique_ptr<PresentadorResumen> presentador_;
};

// Puts the summary in the window factory under its form name.
void RegistrarResumen();
