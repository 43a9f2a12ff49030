#pragma once
// What the annex-record screens share: a new record when the caller passes
// only the declarant and the declaration, the record rebuilt from a copy of
// the current one at every move to memory, and the accept that validates
// and saves through the record's entity, moving a stored record whose key
// changed.
#include <string>

#include "pantallas/PresentadorPantalla.h"

class PresentadorRegistro : public PresentadorPantalla {
 public:
  PresentadorRegistro(VistaPantalla& p_Vista, const Constantes& p_Constantes, const char* p_strObjeto,
                      const char* p_strClave);

 protected:
  virtual bool booNuevo(ValoresObjeto& p_Registro) = 0;
  virtual bool booValidar(DatosDeclaracion& p_Datos, std::string& p_strPropiedad) = 0;
  // p_strClaveCargada: the key the stored record was loaded with; null for a new one.
  virtual bool booGrabar(DatosDeclaracion& p_Datos, const std::string* p_strClaveCargada) = 0;
  // What the screen writes itself once the bindings have been read.
  virtual void Derivar(const DatosDeclaracion&) {}
  // The field a validation error on the property focuses.
  virtual std::string PropiedadFoco(const std::string& p_strPropiedad) const { return p_strPropiedad; }

  void Preparar() override;
  void PAN_MEM(const DatosDeclaracion& p_Datos) override;
  void Aceptar() override;
  // The caller's declarant and declaration beside a record of p_Datos.
  void AnadirContexto(const DatosDeclaracion& p_Datos);

  const char* const objeto_;
  const char* const clave_;
  // What PAN_MEM starts from: the record shown, whose stored values no
  // control carries are saved as they were.
  ValoresObjeto registro_;
  std::string claveCargada_;
  bool nuevo_ = false;
};
