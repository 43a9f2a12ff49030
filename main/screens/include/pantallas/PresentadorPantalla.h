#pragma once
// The data-entry screen protocol, once for every screen: what a caller hands
// a screen and reads back, the load steps, the moves between instances and
// controls, the checks of a field left, the pick lists and Enter as Tab.
//
// A screen is a window (FormularioPantalla, the thin Qt side) and a
// presenter derived from PresentadorPantalla holding its rules. To build a
// screen on it:
//   - give the Constantes (form name, load title, tick boxes, box numbers,
//     Enter as Tab) and the pick lists of its cmdL buttons (Listas());
//   - override Preparar() (load step between the bindings and the first
//     MEM_PAN) and TrasMostrar() (rules that need the shown values);
//   - override MEM_PAN / PAN_MEM for what the screen adjusts or derives
//     around the bindings (call MostrarEnlaces / LeerEnlaces inside);
//   - override the events it handles (CambioTexto, SalirTexto, ClickBoton,
//     ClickLista, ClickSiNo, SalirSiNo), using the field checks below.
// Every step traps its failures under the box title the screen uses and goes
// on with the next, so a screen opens half loaded rather than not at all.
#include <cstdint>
#include <string>
#include <vector>

#include "objects/ValoresObjeto.h"
#include "pantallas/VistaPantalla.h"
#include "platform/collection.h"

// One cmdL button's pick list.
struct ListaCodigos {
  const char* lista;      // code list of gcolListas
  const char* tituloCas;  // title for "C" (anything but "E")
  const char* tituloEus;
  const char* objeto;     // the property whose bound control takes the choice
  const char* propiedad;
  bool ponerCodigo;       // Text := the code (street types), else the description
};

class PresentadorPantalla {
 public:
  struct Constantes {
    const char* nombre;          // the form's name: the screen key
    const char* tituloCarga;     // load's box title
    const char* siNo;            // the tick boxes' array given the language; nullptr: none
    bool numerosPartida;         // box numbers at load
    bool enterComoTab;           // the form previews keys
  };

  PresentadorPantalla(VistaPantalla& p_Vista, const Constantes& p_Constantes);
  virtual ~PresentadorPantalla() = default;
  PresentadorPantalla(const PresentadorPantalla&) = delete;
  PresentadorPantalla& operator=(const PresentadorPantalla&) = delete;

  // ---- What callers set and read (also by member name on the window) --------
  std::string strIdioma = "C";
  DatosDeclaracion Datos = plat::Collection::create();
  // Null until the screen saved.
  DatosDeclaracion DatosGrabados;
  const std::string strNombre;

  // ---- Events the window forwards -------------------------------------------
  void Cargar();
  virtual void CambioTexto(std::int32_t p_intIndice);
  virtual void SalirTexto(std::int32_t) {}
  virtual void ClickBoton(std::int32_t p_intIndice);
  virtual void ClickLista(std::int32_t p_intIndice);
  virtual void ClickSiNo(std::int32_t) {}
  virtual void SalirSiNo(std::int32_t) {}
  void Tecla(std::int16_t& p_intTecla);

  // ---- State ------------------------------------------------------------------
  bool booCargando = false;
  bool booCambiado = false;
  bool booAlta = false;
  bool booAltaPersona = false;

 protected:
  virtual void Preparar() {}
  virtual void TrasMostrar() {}
  // Bindings shown between booCargando on and off; booCambiado cleared last.
  virtual void MEM_PAN(const DatosDeclaracion& p_Datos);
  virtual void PAN_MEM(const DatosDeclaracion& p_Datos) = 0;
  virtual void Aceptar() = 0;
  virtual void Cancelar();
  virtual const std::vector<ListaCodigos>& Listas() const;
  virtual const char* TituloBotones() const { return "cmd_Click"; }

  // The bindings alone, trapped under the protocol's titles.
  void MostrarEnlaces(const DatosDeclaracion& p_Datos);
  void LeerEnlaces(const DatosDeclaracion& p_Datos);
  // With booCambiado set: the screen through a scratch collection and back.
  void Refrescar();
  // The pick list of a ListaCodigos into its bound control.
  void Elegir(const ListaCodigos& p_Lista);
  // Accept's focus on the field of a validation error.
  virtual void EnfocarError(const std::string& p_strObjeto, const std::string& p_strPropiedad);

  // ---- Field checks: an invalid value is emptied, without a message -----------
  // A NIF shorter than nine characters gets leading zeros; the text after it.
  std::string strRellenarNIF(std::int32_t p_intIndice);
  // Padded, then held to the validation library's booNIFCorrecto.
  void ComprobarNIF(std::int32_t p_intIndice);
  void ComprobarSiglas(std::int32_t p_intIndice);
  void ComprobarProvincia(std::int32_t p_intIndice);
  void ComprobarPais(std::int32_t p_intIndice);
  // The box's name as its list spells it in the screen's language, when it
  // names an entry of the list in either language (letter case and accents
  // aside); empty otherwise.
  std::string strNombreDeLista(const std::string& p_strLista, const std::string& p_strTexto) const;
  void ComprobarNombreDeLista(const std::string& p_strLista, std::int32_t p_intIndice);
  std::string Texto(std::int32_t p_intIndice) const;
  void Texto(std::int32_t p_intIndice, const std::string& p_strValor);

  // A property read as text, and a text written through the object manager.
  static std::string strValor(const ValoresObjeto& p_Instancia, const std::string& p_strPropiedad);
  static void Asignar(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                      const plat::Variant& p_Valor, const ValoresObjeto& p_Instancia);
  static ValoresObjeto Instancia(const DatosDeclaracion& p_Datos, const std::string& p_strObjeto);
  static plat::ColRef Lista(const std::string& p_strNombre);

  VistaPantalla& vista_;
  const Constantes& c_;
};
