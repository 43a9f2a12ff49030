#pragma once
// What the dialogs' presenters reach outside themselves, each behind a small
// interface so that a presenter holds no widget and no global: the screen
// manager as one window sees it, the declaration's save, the main window's
// box numbers. The program's implementations work on the global managers.
#include <cstdint>
#include <memory>
#include <string>

#include "objects/ValoresObjeto.h"
#include "platform/variant.h"

namespace plat::forms {
class Form;
}

// The screen manager's services for one window under its screen key. A key
// the manager does not hold raises, so the caller's own trap reports it.
class PantallaDialogo {
 public:
  virtual ~PantallaDialogo() = default;
  // The captions in the language; the window is not centred.
  virtual void Rotular(const std::string& p_strIdioma) = 0;
  // The bound controls' lengths, input rules and tooltips.
  virtual void PrepararControles(const std::string& p_strIdioma) = 0;
  virtual void MEM_PAN(const DatosDeclaracion& p_Datos, const std::string& p_strIdioma) = 0;
  virtual void PAN_MEM(const DatosDeclaracion& p_Datos, const std::string& p_strIdioma) = 0;
  // Disables the control bound to the property.
  virtual void DesHabilitar(const std::string& p_strObjeto, const std::string& p_strPropiedad) = 0;
};

// The global screen manager and object manager on that form.
std::unique_ptr<PantallaDialogo> PantallaGestorGlobal(plat::forms::Form& p_Form, const std::string& p_strPantalla);

// The declaration's save as the dialogs ask for it.
class GrabacionDeclaracion {
 public:
  virtual ~GrabacionDeclaracion() = default;
  // p_Datos holds "DECLARANTE" and "DECLARACION"; false once the entity has
  // reported its failure.
  virtual bool booMEM_BAS(DatosDeclaracion& p_Datos, bool p_booAlta, const std::string& p_strIdioma) = 0;
};

// The declaration entity on the user database.
std::shared_ptr<GrabacionDeclaracion> GrabacionEntidadDeclaracion();

// Typed values of an instance through the object manager.
class ObjetosDeclaracion {
 public:
  virtual ~ObjetosDeclaracion() = default;
  // p_Valor must already hold the property's memory type.
  virtual void RecuperarValor(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                              plat::Variant& p_Valor, const ValoresObjeto& p_Instancia) = 0;
  virtual void AsignarValor(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                       const plat::Variant& p_Valor, const ValoresObjeto& p_Instancia) = 0;
};

// The validation manager's answers and the message tables, as the annex
// lists ask for them.
class ValidacionAnexos {
 public:
  virtual ~ValidacionAnexos() = default;
  virtual bool booCasillaAfirmativa(const std::string& p_strCasilla, const ValoresObjeto& p_Declaracion) = 0;
  virtual bool booDeclarantePF(const DatosDeclaracion& p_Datos) = 0;
  virtual bool booRellenarActFuera(const DatosDeclaracion& p_Datos) = 0;
  virtual std::string strMensaje(const std::string& p_strObjeto, std::int32_t p_lngCodigo,
                                 const std::string& p_strIdioma) = 0;
};

// The main window's services to screens, reached by name as the first loaded form.
class VentanaPrincipal {
 public:
  virtual ~VentanaPrincipal() = default;
  virtual void CargarNumerosPartida(plat::forms::Form& p_Form) = 0;
};

// A record of a declaration's annex through its entity class.
class RegistrosAnexo {
 public:
  virtual ~RegistrosAnexo() = default;
  // The object's defaults and, for a key that is not blank, the stored record.
  virtual bool booBAS_MEM(ValoresObjeto& p_Datos, ValoresObjeto& p_Declaracion, ValoresObjeto& p_Declarante,
                          const std::string& p_strClave) = 0;
  virtual bool booELIMINAR(ValoresObjeto& p_Datos, ValoresObjeto& p_Declaracion, ValoresObjeto& p_Declarante,
                           const std::string& p_strIdioma) = 0;
};

std::shared_ptr<ObjetosDeclaracion> ObjetosGlobales();
std::shared_ptr<ValidacionAnexos> ValidacionGlobal();
std::shared_ptr<VentanaPrincipal> VentanaPrincipalAbierta();
// clsActividadFuera and clsEntidad.
std::shared_ptr<RegistrosAnexo> RegistrosActividades();
std::shared_ptr<RegistrosAnexo> RegistrosEntidades();
