#pragma once
// The observations dialog of a declaration: who and which declaration, the
// free text, Accept (saves at once) and Cancel. The rules are the
// presenter's; this window only shows and forwards.
#include <memory>
#include <string>

#include "forms/form.h"
#include "lists/PresentadorObs.h"
#include "lists/ServiciosDialogo.h"

class F_OBS : public plat::forms::Form, private VistaObs {
 public:
  // The save defaults to the declaration entity.
  explicit F_OBS(std::shared_ptr<GrabacionDeclaracion> p_Grabacion = nullptr);
  ~F_OBS() override;

  // The screen protocol's members, also reachable by name.
  std::string& strIdioma() { return presentador_->strIdioma; }
  const DatosDeclaracion& Datos() const { return presentador_->Datos; }
  const DatosDeclaracion& DatosGrabados() const { return presentador_->DatosGrabados; }

 protected:
  void loadEvent() override;
  void keyPressEvent(std::int16_t& keyAscii) override;

 private:
  void Cerrar() override;
  void Tabular(std::int16_t& p_intKeyAscii) override;

  std::unique_ptr<PantallaDialogo> pantalla_;
  std::unique_ptr<PresentadorObs> presentador_;
};
