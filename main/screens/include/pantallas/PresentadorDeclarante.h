#pragma once
// The declarant screen's rules: a new declarant on an empty Datos, the NIF
// fixed once stored, the association's subtype options, the province code,
// the NIF-request placeholder and the representative screen, all saves
// through booGuardarDatos.
#include <string>

#include "entities/clsDeclarante.h"
#include "entities/clsRepresentante.h"
#include "pantallas/PresentadorPantalla.h"

class PresentadorDeclarante : public PresentadorPantalla {
 public:
  explicit PresentadorDeclarante(VistaPantalla& p_Vista);

  void SalirTexto(std::int32_t p_intIndice) override;
  void ClickLista(std::int32_t p_intIndice) override;

  // Validates (p_booValRepre: with the representative rule) and saves.
  bool booGuardarDatos(bool p_booValRepre);

  // The NIF request in use: its placeholder and letters.
  struct SolicitudPendiente {
    bool pendiente = false;
    std::string nif, tipo, subtipo;
  };
  const SolicitudPendiente& Solicitud() const { return solicitud_; }

 protected:
  void Preparar() override;
  void MEM_PAN(const DatosDeclaracion& p_Datos) override;
  void PAN_MEM(const DatosDeclaracion& p_Datos) override;
  void Aceptar() override;
  const std::vector<ListaCodigos>& Listas() const override;
  const char* TituloBotones() const override { return "cmd_click"; }

 private:
  // False when the save must stop: the dialog closed without a kind.
  bool booSolicitudNIF(const DatosDeclaracion& p_Datos);
  // The first "SOLIC" number no stored declarant has; empty when none is
  // free or a query failed.
  std::string strPrimerLibre();
  // After a failed insert: true when another workstation stored the pending
  // placeholder meanwhile and the declarant now has the next free one.
  bool booOtroLibre(const ValoresObjeto& p_Declarante);
  bool MostrarRepresentante();
  void OpcionesVisibles(bool p_booVisibles);
  void ComprobarNIFDeclarante();
  static bool booAdmiteSubtipo(const std::string& p_strNIF);
  void BuscarPersona(const std::string& p_strNIF);

  clsDeclarante declarante_;
  clsRepresentante representante_;
  SolicitudPendiente solicitud_;
  // What PAN_MEM starts from: the record whose stored values no control shows.
  ValoresObjeto registro_;
  // The NIF loaded, last looked up or saved: looking it up again would only
  // throw away what the user typed since.
  std::string nifConsultado_;
};
