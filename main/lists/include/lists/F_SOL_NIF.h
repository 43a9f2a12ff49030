#pragma once
// The NIF request dialog: ten entity types as options and Accept; the
// caller reads the two letters once it has closed. The rules are the
// presenter's; this window only shows and forwards.
#include <memory>
#include <string>

#include "forms/form.h"
#include "lists/PresentadorSolNif.h"
#include "lists/ServiciosDialogo.h"

class F_SOL_NIF : public plat::forms::Form, private VistaSolNif {
 public:
  F_SOL_NIF();
  ~F_SOL_NIF() override;

  // The caller's members, also reachable by name.
  std::string& strIdioma() { return presentador_->strIdioma; }
  std::string& strTipoEntidad() { return presentador_->strTipoEntidad; }
  std::string& strSubTipoEntidad() { return presentador_->strSubTipoEntidad; }
  void MEM_PAN() { presentador_->MEM_PAN(); }
  void PAN_MEM() { presentador_->PAN_MEM(); }

 protected:
  void loadEvent() override;

 private:
  bool booOpcion(int p_intIndice) const override;
  void SeleccionarOpcion(int p_intIndice) override;
  void HabilitarAceptar(bool p_booHabilitar) override;
  void Cerrar() override;

  std::unique_ptr<PantallaDialogo> pantalla_;
  std::unique_ptr<PresentadorSolNif> presentador_;
};
