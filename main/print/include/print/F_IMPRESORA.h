/*
 * A dialog window that owns its presenter and serves as its view: callers set and read the options
 * through Presentador(), while the presenter reaches the controls through the VistaImpresora
 * overrides, which private inheritance hides from other code.
 */
#pragma once
// The print options dialog: place, date and capacity of the signature, the
// copy counts and the printer. The rules are the presenter's; this window
// only shows and forwards.
#include <memory>
#include <string>

#include "forms/form.h"
#include "print/PresentadorImpresora.h"

class F_IMPRESORA : public plat::forms::Form, private VistaImpresora {
 public:
  F_IMPRESORA();
  ~F_IMPRESORA() override;

  // The reference lasts only as long as the dialog, so results such as booAceptarPulsado must be
  // read before the form is destroyed.
  PresentadorImpresora& Presentador() { return *presentador_; }

 protected:
  void loadEvent() override;

 private:
  void Titulo(const std::string& p_strTexto) override;
  void Rotulo(const std::string& p_strControl, std::int32_t p_intIndice, const std::string& p_strTexto) override;
  std::string strTexto(std::int32_t p_intCaja) override;
  void Texto(std::int32_t p_intCaja, const std::string& p_strTexto) override;
  void LongitudMaxima(std::int32_t p_intCaja, std::int32_t p_lngLongitud) override;
  void SeleccionarTodo(std::int32_t p_intCaja) override;
  void Enfocar(std::int32_t p_intCaja) override;
  std::string strFichero() override;
  void Fichero(const std::string& p_strTexto) override;
  bool booMarcada(std::int32_t p_intCasilla) override;
  void Marcar(std::int32_t p_intCasilla, bool p_booMarcada) override;
  void Paneles(bool p_booImpresion, bool p_booInternet, bool p_booAplazamiento, double p_dblCrecer) override;
  void Impresoras(const std::vector<std::string>& p_Nombres) override;
  std::int32_t intImpresora() override;
  void ElegirImpresora(std::int32_t p_intPosicion) override;
  void HabilitarAceptar(bool p_booHabilitado) override;
  void AvisoSinImpresoras(const std::string& p_strTexto) override;
  void Cerrar() override;

  // The presenter keeps a reference to its view; as a member it is destroyed before the base
  // classes, so that view outlives it.
  std::unique_ptr<PresentadorImpresora> presentador_;
};
