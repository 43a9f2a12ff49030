#pragma once
// The declaration summary's rules: which sections apply, the order in which
// they are saved, the questions before a tax section, the section screens
// and annex lists it opens, the annex marks and the print. It knows no
// widget; the window answers VistaResumen.
#include <cstdint>
#include <string>

#include "objects/ValoresObjeto.h"
#include "platform/collection.h"
#include "platform/registry.h"

class VistaResumen {
 public:
  virtual ~VistaResumen() = default;
  // The screen manager on this window: captions, and the bound labels.
  virtual void Rotular(const std::string& p_strIdioma) = 0;
  virtual void MostrarValores(const DatosDeclaracion& p_Datos, const std::string& p_strIdioma) = 0;
  virtual std::string strTitulo() const = 0;
  virtual std::string strNombres() const = 0;
  virtual void Nombres(const std::string& p_strTexto) = 0;
  // "cmd" or "lbl" with its index.
  virtual void Habilitar(const std::string& p_strControl, std::int32_t p_intIndice, bool p_booHabilitado) = 0;
  virtual bool booHabilitado(const std::string& p_strControl, std::int32_t p_intIndice) const = 0;
  // Another window by its form name; shown modally, or beside this one.
  virtual plat::ObjectRef CrearPantalla(const std::string& p_strFormulario) = 0;
  virtual void MostrarModal(const plat::ObjectRef& p_Pantalla) = 0;
  virtual void MostrarAlLado(const plat::ObjectRef& p_Pantalla) = 0;
  // The main window, the first open window.
  virtual plat::ObjectRef VentanaPrincipal() = 0;
  // Lets the window system run once.
  virtual void Ceder() = 0;
  virtual void Descargar() = 0;
  virtual void EnviarTab(std::int16_t& p_intTecla) = 0;
  // The frame Marco(0) and the button cmd(0), in twips.
  virtual void Medidas(double& p_dblAnchoForm, double& p_dblAltoForm, double& p_dblAnchoMarco,
                       double& p_dblAltoMarco, double& p_dblAltoBoton) const = 0;
  virtual void MoverMarco(double p_dblIzquierda, double p_dblArriba) = 0;
};

class PresentadorResumen {
 public:
  explicit PresentadorResumen(VistaResumen& p_Vista);

  std::string strIdioma = "C";
  DatosDeclaracion Datos = plat::Collection::create();
  const std::string strNombre = "F_RES_036";

  // The guard of the order of saving.
  bool booDatosGrabados(std::int16_t p_intIndice, std::string& p_strMsg, bool p_booCausa);

  void Cargar();
  void Redimensionar();
  void Tecla(std::int16_t& p_intKeyAscii);
  void Descargar();
  void BotonPulsado(std::int32_t p_intIndice);
  void DeclarantePulsado();

  // Also reached from the print: marks the annexes that hold data and loads
  // the saved partners and participants.
  void MarcarAnexos(plat::ColRef& p_colSocios, plat::ColRef& p_colParticipes);

 private:
  ValoresObjeto Declaracion() const;
  ValoresObjeto Declarante() const;
  std::string Mensaje(const char* p_strObjeto, std::int32_t p_lngCodigo) const;
  void CargarPantalla();
  void GrabarDatos(std::int16_t p_intIndice);
  void MarcasIniciales();
  bool booPreguntar(std::int32_t p_intIndice);
  void Abrir(std::int32_t p_intIndice);
  bool MostrarFormulario(const std::string& p_strFormulario);
  void MostrarFormularioListado(const std::string& p_strPrimero, const std::string& p_strSegundo);
  void Salir();
  void ImprimirDeclaracion();
  bool booAnexoIntracomunitario();
  void Marcar(const char* p_strAnexo);
  void CargarPartes(const char* p_strTipo, const char* p_strAnexo, plat::ColRef& p_colPartes);
  bool booClaves(plat::ColRef& p_Claves, const char* p_strTipo);

  VistaResumen& vista_;
};
