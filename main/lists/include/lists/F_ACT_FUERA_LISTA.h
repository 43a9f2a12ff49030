#pragma once
// The outside activities and entities list: a child of the main window with
// the activities grid, the entities grid, their buttons, the three
// net-income ticks, Aceptar and Cancelar. The rules are the presenter's;
// this window only shows and forwards.
#include <memory>
#include <string>

#include "forms/form.h"
#include "lists/PresentadorActFuera.h"
#include "lists/ServiciosDialogo.h"

class F_ACT_FUERA_LISTA : public plat::forms::Form, private VistaActFuera {
 public:
  F_ACT_FUERA_LISTA();
  explicit F_ACT_FUERA_LISTA(ServiciosActFuera p_Servicios);
  ~F_ACT_FUERA_LISTA() override;

  // The caller's members, also reachable by name.
  std::string& strIdioma() { return presentador_->strIdioma; }
  DatosDeclaracion& Datos() { return presentador_->Datos; }
  std::string& strTitCabecera() { return presentador_->strTitCabecera; }

 protected:
  void loadEvent() override;
  void resizeEvent() override;

 private:
  plat::forms::Form& Formulario() override { return *this; }
  plat::forms::FlexGrid& Grid(const std::string& p_strNombre) override;
  void Rotulo(const std::string& p_strControl, std::int32_t p_intIndice, const std::string& p_strTexto) override;
  void ProcesarEventos() override;
  Medidas Medir() override;
  void ColocarMarco(const listas::Posicion& p_Posicion) override;
  void Descargar() override;
  std::string strCeldaActual(const std::string& p_strGrid) override;
  void IdiomaCasillas(const std::string& p_strIdioma) override;
  bool booBotonHabilitado(std::int32_t p_intIndice) override;
  void HabilitarBoton(std::int32_t p_intIndice, bool p_booHabilitar) override;
  std::string strTitulo() override;

  std::unique_ptr<PantallaDialogo> pantalla_;
  std::unique_ptr<PresentadorActFuera> presentador_;
};
