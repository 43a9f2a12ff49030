#pragma once
// What a data-entry screen's presenter asks of its window. The presenter
// holds every rule and knows no widget; the window (FormularioPantalla)
// answers these through the screen manager and the forms layer, on itself,
// under its form name as the screen key. Any of them may raise plat::Error;
// the presenter traps under its own box titles.
#include <cstdint>
#include <string>

#include "objects/ValoresObjeto.h"
#include "platform/collection.h"

class VistaPantalla {
 public:
  virtual ~VistaPantalla() = default;

  // ---- The screen manager on this window ------------------------------------
  // Captions of the screen's definition rows in the language.
  virtual void Rotular(const std::string& p_strIdioma) = 0;
  // Input rules of the bound controls.
  virtual void PrepararEnlaces(const std::string& p_strIdioma) = 0;
  // The main window's box numbers into the lblPartida labels.
  virtual void CargarNumerosPartida() = 0;
  // The bindings: instances to the controls, and the controls back.
  virtual void MostrarValores(const DatosDeclaracion& p_Datos, const std::string& p_strIdioma) = 0;
  virtual void LeerValores(const DatosDeclaracion& p_Datos, const std::string& p_strIdioma) = 0;
  // On the control bound to the property.
  virtual void DesHabilitar(const std::string& p_strObjeto, const std::string& p_strPropiedad) = 0;
  virtual void Habilitar(const std::string& p_strObjeto, const std::string& p_strPropiedad) = 0;
  virtual void Enfocar(const std::string& p_strObjeto, const std::string& p_strPropiedad) = 0;
  // Writes Text (and strCodigo when given) into the bound control and, with
  // p_booEnfocar, gives it the focus; false when no control is bound.
  virtual bool booEscribirEnlazado(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                   const std::string& p_strTexto, const std::string* p_strCodigo,
                                   bool p_booEnfocar) = 0;
  // The code pick list; false (both emptied) when cancelled.
  virtual bool booElegirDeLista(const plat::ColRef& p_Lista, const std::string& p_strIdioma,
                                std::string& p_strCodigo, std::string& p_strDescripcion,
                                const std::string& p_strTitulo) = 0;

  // ---- Controls by name and index ---------------------------------------------
  virtual std::string Texto(const std::string& p_strControl, std::int32_t p_intIndice) const = 0;
  virtual void Texto(const std::string& p_strControl, std::int32_t p_intIndice, const std::string& p_strValor) = 0;
  // An option button's or check box's value.
  virtual bool Valor(const std::string& p_strControl, std::int32_t p_intIndice) const = 0;
  virtual void Valor(const std::string& p_strControl, std::int32_t p_intIndice, bool p_booValor) = 0;
  virtual bool Visible(const std::string& p_strControl, std::int32_t p_intIndice) const = 0;
  virtual void Visible(const std::string& p_strControl, std::int32_t p_intIndice, bool p_booVisible) = 0;
  virtual bool Habilitado(const std::string& p_strControl, std::int32_t p_intIndice) const = 0;
  // A tick box's language.
  virtual void IdiomaSiNo(const std::string& p_strControl, std::int32_t p_intIndice,
                          const std::string& p_strIdioma) = 0;
  // How many elements the array has; 0 when the window has none.
  virtual std::int32_t Elementos(const std::string& p_strControl) const = 0;

  // ---- The window ---------------------------------------------------------------
  virtual void Descargar() = 0;
  // Enter as Tab: the focus moves on and the key is swallowed.
  virtual void EnviarTab(std::int16_t& p_intTecla) = 0;
  // Another window by its form name, and its modal showing; the window is
  // reached by member name and stays readable until the caller drops it.
  virtual plat::ObjectRef CrearPantalla(const std::string& p_strFormulario) = 0;
  virtual void MostrarModal(const plat::ObjectRef& p_Pantalla) = 0;
};
