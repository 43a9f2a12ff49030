/*
 * Connects the dialogs' service interfaces to the application's global managers, entity classes
 * and main window. The presenters see only the abstract types, and the factory functions hand out
 * the implementations defined here. Each adapter forwards its calls and looks up its global at the
 * moment of the call, raising kObjectNotSet when it is missing. The adapters hold no data of their
 * own, except the screen adapter, which keeps its form and screen name.
 */
#include "lists/ServiciosDialogo.h"

#include <vector>

#include "entities/clsActividadFuera.h"
#include "entities/clsAnexos.h"
#include "entities/clsDeclaracion.h"
#include "forms/forms.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "platform/error.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"
#include "shell/VarGlobal.h"
#include "validation/clsGestorValidar036.h"

namespace {

// Joins one form to one screen name, so a dialog's presenter need not pass either. The same name
// finds the screen's definition, its interface and its controls.
class PantallaGlobal : public PantallaDialogo {
 public:
  PantallaGlobal(plat::forms::Form& p_Form, std::string p_strPantalla)
      : form_(p_Form), pantalla_(std::move(p_strPantalla)) {}

  void Rotular(const std::string& p_strIdioma) override {
    Gestor().Definiciones()->ItemAs<clsDefinicionPantalla>(pantalla_)->booInicializarPantalla(form_, p_strIdioma,
                                                                                              false);
  }
  void PrepararControles(const std::string& p_strIdioma) override {
    // PresentadorObs calls this before MEM_PAN, which looks up the interface under the same screen
    // name.
    Gestor().InicializarInterfaz(form_, Objetos(), pantalla_, p_strIdioma);
  }
  void MEM_PAN(const DatosDeclaracion& p_Datos, const std::string& p_strIdioma) override {
    Interfaz().booMEM_PAN(form_, p_Datos, Objetos(), p_strIdioma);
  }
  void PAN_MEM(const DatosDeclaracion& p_Datos, const std::string& p_strIdioma) override {
    Interfaz().booPAN_MEM(form_, p_Datos, Objetos(), p_strIdioma);
  }
  void DesHabilitar(const std::string& p_strObjeto, const std::string& p_strPropiedad) override {
    Gestor().DesHabilitar(p_strObjeto, p_strPropiedad, form_, pantalla_);
  }

 private:
  // Turns a manager that is not set into a platform error instead of a null dereference, and is
  // asked again on every call, so a replaced manager is picked up.
  static clsGestorPantallas& Gestor() {
    if (!goGestorPantallas) plat::raise(plat::err::kObjectNotSet);
    return *goGestorPantallas;
  }
  static clsgestorObjetos& Objetos() {
    if (!goGestorObjetos) plat::raise(plat::err::kObjectNotSet);
    return *goGestorObjetos;
  }
  // Looked up each time and not kept, so the adapter can be built before the interface exists.
  clsInterfazPantalla& Interfaz() { return *Gestor().Interfaces()->ItemAs<clsInterfazPantalla>(pantalla_); }

  // A reference, not ownership: the form must outlive this adapter.
  plat::forms::Form& form_;
  std::string pantalla_;
};

// Puts the save behind an interface, so a presenter can be given another implementation. A fresh
// clsDeclaracion serves each call, so nothing carries over from one save to the next.
class EntidadDeclaracion : public GrabacionDeclaracion {
 public:
  bool booMEM_BAS(DatosDeclaracion& p_Datos, bool p_booAlta, const std::string& p_strIdioma) override {
    return clsDeclaracion().booMEM_BAS(p_Datos, p_booAlta, p_strIdioma);
  }
};

}  // namespace

std::unique_ptr<PantallaDialogo> PantallaGestorGlobal(plat::forms::Form& p_Form, const std::string& p_strPantalla) {
  return std::make_unique<PantallaGlobal>(p_Form, p_strPantalla);
}

std::shared_ptr<GrabacionDeclaracion> GrabacionEntidadDeclaracion() {
  return std::make_shared<EntidadDeclaracion>();
}


namespace {

class ObjetosDelGestor : public ObjetosDeclaracion {
 public:
  void RecuperarValor(const std::string& p_strObjeto, const std::string& p_strPropiedad, plat::Variant& p_Valor,
                      const ValoresObjeto& p_Instancia) override {
    Gestor().RecuperarValor(p_strObjeto, p_strPropiedad, p_Valor, p_Instancia);
  }
  void AsignarValor(const std::string& p_strObjeto, const std::string& p_strPropiedad, const plat::Variant& p_Valor,
                    const ValoresObjeto& p_Instancia) override {
    Gestor().AsignarValor(p_strObjeto, p_strPropiedad, p_Valor, p_Instancia);
  }

 private:
  static clsgestorObjetos& Gestor() {
    if (!goGestorObjetos) plat::raise(plat::err::kObjectNotSet);
    return *goGestorObjetos;
  }
};

// Answers the dialogs' questions about the declaration through the validator, and gets message
// texts from a different manager.
class ValidacionDelGestor : public ValidacionAnexos {
 public:
  bool booCasillaAfirmativa(const std::string& p_strCasilla, const ValoresObjeto& p_Declaracion) override {
    return Gestor().booCasillaAfirmativa(p_strCasilla, p_Declaracion);
  }
  bool booDeclarantePF(const DatosDeclaracion& p_Datos) override { return Gestor().booDeclarantePF(p_Datos); }
  bool booRellenarActFuera(const DatosDeclaracion& p_Datos) override {
    return Gestor().booRellenarActFuera(p_Datos);
  }
  std::string strMensaje(const std::string& p_strObjeto, std::int32_t p_lngCodigo,
                         const std::string& p_strIdioma) override {
    // Has its own check because messages depend on goGestorMensajes, which may be missing while
    // the validator is present.
    if (!goGestorMensajes) plat::raise(plat::err::kObjectNotSet);
    return goGestorMensajes->strMensaje(p_strObjeto, p_lngCodigo, p_strIdioma);
  }

 private:
  static clsGestorValidar036& Gestor() {
    if (!goGestorValidar) plat::raise(plat::err::kObjectNotSet);
    return *goGestorValidar;
  }
};

// Reaches the main window by method name, so this code does not need its class.
class PrincipalPorNombre : public VentanaPrincipal {
 public:
  void CargarNumerosPartida(plat::forms::Form& p_Form) override {
    const auto formularios = plat::forms::Forms();
    // Calling front() on an empty list is undefined, so having no open form is raised as an error
    // first. The first form in the list is taken to be the main window.
    if (formularios.empty()) plat::raise(plat::err::kObjectNotSet);
    // shared_from_this needs a form already owned by a shared_ptr; one held by value would throw
    // here.
    std::vector<plat::Variant> argumentos{plat::Variant(p_Form.shared_from_this())};
    plat::CallByName(formularios.front(), "CargarNumerosPartida", plat::CallType::Method, argumentos);
  }
};

// Gives entity classes a common interface without asking them to share a base: Clase must be
// default-constructible and offer these two methods. Each call uses a new object, so whatever the
// deletion needs has to travel in the collections passed.
template <class Clase>
class RegistrosDe : public RegistrosAnexo {
 public:
  bool booBAS_MEM(ValoresObjeto& p_Datos, ValoresObjeto& p_Declaracion, ValoresObjeto& p_Declarante,
                  const std::string& p_strClave) override {
    return Clase().booBAS_MEM(p_Datos, p_Declaracion, p_Declarante, p_strClave);
  }
  bool booELIMINAR(ValoresObjeto& p_Datos, ValoresObjeto& p_Declaracion, ValoresObjeto& p_Declarante,
                   const std::string& p_strIdioma) override {
    return Clase().booELIMINAR(p_Datos, p_Declaracion, p_Declarante, p_strIdioma);
  }
};

}  // namespace

// Making any of these adapters touches no global manager. A missing one shows up at the first call
// that needs it, not here.
std::shared_ptr<ObjetosDeclaracion> ObjetosGlobales() { return std::make_shared<ObjetosDelGestor>(); }
std::shared_ptr<ValidacionAnexos> ValidacionGlobal() { return std::make_shared<ValidacionDelGestor>(); }
std::shared_ptr<VentanaPrincipal> VentanaPrincipalAbierta() { return std::make_shared<PrincipalPorNombre>(); }
// Both record services come from the same template and differ only in the entity class, so a
// further kind of record needs one more line like these.
std::shared_ptr<RegistrosAnexo> RegistrosActividades() { return std::make_shared<RegistrosDe<clsActividadFuera>>(); }
std::shared_ptr<RegistrosAnexo> RegistrosEntidades() { return std::make_shared<RegistrosDe<clsEntidad>>(); }
