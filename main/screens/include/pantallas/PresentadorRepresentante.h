#pragma once
// The representative screen's rules: new by its NIF at load, the declarant's
// REP_LEGAL kept in step, the person looked up by NIF, and the deletion of a
// stored representative whose NIF was blanked.
#include <string>

#include "entities/clsRepresentante.h"
#include "pantallas/PresentadorPantalla.h"

class PresentadorRepresentante : public PresentadorPantalla {
 public:
  explicit PresentadorRepresentante(VistaPantalla& p_Vista);

  void SalirTexto(std::int32_t p_intIndice) override;

 protected:
  void Preparar() override;
  void PAN_MEM(const DatosDeclaracion& p_Datos) override;
  void Aceptar() override;
  const std::vector<ListaCodigos>& Listas() const override;

 private:
  void BuscarPersona(const std::string& p_strNIF);
  // Asks, then deletes; false leaves the screen open.
  void Eliminar(const DatosDeclaracion& p_Datos);
  void Grabar(const DatosDeclaracion& p_Datos);

  clsRepresentante representante_;
  ValoresObjeto registro_;
  std::string nifConsultado_;
};
