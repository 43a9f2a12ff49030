#pragma once
// The intra-community operations, change-of-address and other census data
// screens' rules, on the section frame (PresentadorSeccion). None of them
// knows a widget.
#include <cstdint>
#include <string>
#include <vector>

#include "pantallas/PresentadorSeccion.h"
#include "platform/variant.h"

// Intra-community operations: every value through the bindings; Aceptar
// saves without validating.
class PresentadorOperacionesIntra : public PresentadorSeccion {
 public:
  PresentadorOperacionesIntra(VistaPantalla& p_Vista, VistaSeccion& p_Servicios);
};

// Members of a window's controls and of the form itself by name, beside
// the protocol's (a check box's Value is 0 or 1, not a Boolean).
class VistaMiembros {
 public:
  virtual ~VistaMiembros() = default;
  // p_strControl empty: the form itself.
  virtual plat::Variant Miembro(const std::string& p_strControl, std::int32_t p_intIndice,
                                const std::string& p_strMiembro) const = 0;
  virtual void Miembro(const std::string& p_strControl, std::int32_t p_intIndice, const std::string& p_strMiembro,
                       const plat::Variant& p_Valor) = 0;
};

// Change of address: a half closed by its cause answered "N", the new
// addresses read only and copied on request, chk(0) feeding the validation.
class PresentadorCambioDomicilio : public PresentadorSeccion {
 public:
  PresentadorCambioDomicilio(VistaPantalla& p_Vista, VistaSeccion& p_Servicios, VistaMiembros& p_Ventana);

  void SalirTexto(std::int32_t p_intIndice) override;
  void ClickLista(std::int32_t p_intIndice) override;

  // The ten DN_<f>_<domicile> from the declarant (2, or 1 with DOM_SOC_OBL
  // "S") or from the other census data of the declarant's class (1).
  void RecuperarDatosNuevos(std::int32_t p_intDomicilio);

  bool booSocialAbierto() const { return social_; }
  bool booFiscalAbierto() const { return fiscal_; }

 protected:
  void Preparar() override;
  void TrasMostrar() override;
  // booCambiado stays as it is: once set, every box left refreshes.
  void MEM_PAN(const DatosDeclaracion& p_Datos) override;
  const std::vector<ListaCodigos>& Listas() const override;
  std::string strAuxiliar() const override;

 private:
  void PasarValor(const std::string& p_strCampo, std::int32_t p_intDomicilio, const std::string& p_strPrefijo);

  VistaMiembros& ventana_;
  bool social_ = true;
  bool fiscal_ = true;
};


// Other census data: the declarant's class chooses the panel, the legal form
// the NIF request named is proposed, the closing date typed as day and
// month, and chk(0) copies the fiscal address into the social domicile.
class PresentadorOtrosDatosCensales : public PresentadorSeccion {
 public:
  PresentadorOtrosDatosCensales(VistaPantalla& p_Vista, VistaSeccion& p_Servicios, VistaMiembros& p_Ventana);

  void SalirTexto(std::int32_t p_intIndice) override;
  // The day and month boxes Text(0) and Text(1).
  void EntrarFecha(std::int32_t p_intIndice);
  void SalirFecha(std::int32_t p_intIndice);
  static void FiltrarTecla(std::int16_t& p_intTecla);

  // "PAN" 30-39 by the kind of entity of the NIF request; empty for none.
  std::string FormaJuridica();
  // The day & "/" & month & "/2003" the bound date control receives.
  static std::string strFechaCierre(const std::string& p_strDia, const std::string& p_strMes);

  const std::string& strClase() const { return clase_; }

 protected:
  void Preparar() override;
  void MEM_PAN(const DatosDeclaracion& p_Datos) override;
  void ClickMarca(std::int32_t p_intIndice) override;
  const std::vector<ListaCodigos>& Listas() const override;
  std::string strAuxiliar() const override { return clase_; }
  void DespuesDeLeer(const DatosDeclaracion& p_Datos) override;
  void EnfocarError(const std::string& p_strObjeto, const std::string& p_strPropiedad) override;

 private:
  void MostrarPanelPersonaABC();
  void ProponerFormaJuridica();
  void MostrarFechaCierre();
  double Medida(const std::string& p_strControl, std::int32_t p_intIndice, const char* p_strMiembro) const;
  void Medida(const std::string& p_strControl, std::int32_t p_intIndice, const char* p_strMiembro, double p_dblValor);

  VistaMiembros& ventana_;
  std::string clase_;
};
