#pragma once
// The partner, participant and attributed-income entity screens: one family
// told apart by its constants. The NIF is checked when left (the entity's
// only after a change), the person looked up after the NIF changed, the
// address fields held to their lists; the participant adds its derived
// regime marks and payment question.
#include <memory>
#include <string>

#include "entities/clsAnexos.h"
#include "pantallas/PresentadorRegistro.h"

class PresentadorParteAnexo : public PresentadorRegistro {
 public:
  struct Parte {
    PresentadorPantalla::Constantes pantalla;
    const char* objeto;
    const char* clave;              // the NIF property
    std::int32_t siglas, provincia, pais, epigrafe;  // their boxes; -1: none
    bool nifSoloTrasCambio;         // the NIF box checked only after a change
    bool (*buscar)(const std::string&, plat::ColRef&);
    std::vector<ListaCodigos> listas;
  };
  PresentadorParteAnexo(VistaPantalla& p_Vista, const Parte& p_Parte, std::unique_ptr<clsParteAnexo> p_Clase);

  void CambioTexto(std::int32_t p_intIndice) override;
  void SalirTexto(std::int32_t p_intIndice) override;
  void ClickLista(std::int32_t p_intIndice) override;

  bool booNIFCambiado = false;

 protected:
  bool booNuevo(ValoresObjeto& p_Registro) override;
  bool booValidar(DatosDeclaracion& p_Datos, std::string& p_strPropiedad) override;
  bool booGrabar(DatosDeclaracion& p_Datos, const std::string* p_strClaveCargada) override;
  const std::vector<ListaCodigos>& Listas() const override { return parte_.listas; }
  void Preparar() override;

 private:
  void SalirNIF();
  void BuscarPersona(const std::string& p_strNIF);
  void ComprobarEpigrafe(std::int32_t p_intIndice);

  const Parte& parte_;
  std::unique_ptr<clsParteAnexo> clase_;
  std::string nifConsultado_;
};

class PresentadorParticipe : public PresentadorParteAnexo {
 public:
  explicit PresentadorParticipe(VistaPantalla& p_Vista);
  void ClickSiNo(std::int32_t p_intIndice) override;
  void SalirSiNo(std::int32_t p_intIndice) override;

 protected:
  void MEM_PAN(const DatosDeclaracion& p_Datos) override;
  void Derivar(const DatosDeclaracion& p_Datos) override;
  void TrasMostrar() override;

 private:
  void MarcarPartidasImplicadas(const DatosDeclaracion& p_Datos);
};

std::unique_ptr<PresentadorParteAnexo> PresentadorSocio(VistaPantalla& p_Vista);
std::unique_ptr<PresentadorParteAnexo> PresentadorEntidad(VistaPantalla& p_Vista);
