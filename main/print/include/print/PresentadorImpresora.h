#pragma once
// The print options dialog's rules: its captions and messages in the
// language, the options by key, the printers, the remembered options of
// KRO.INI, the checks of Aceptar. The window only shows and forwards.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/collection.h"

// Text boxes of the dialog, by their index in the array "txt".
namespace impresora {
constexpr std::int32_t kLocalidad = 0, kCopiasInteresado = 1, kCopiasAdministracion = 2, kFecha = 3,
                       kCalidad = 4;
}  // namespace impresora

class VistaImpresora {
 public:
  virtual ~VistaImpresora() = default;
  virtual void Titulo(const std::string& p_strTexto) = 0;
  // A captioned control: "Cmd", "Lbl", "Chk" with its index, "LblInternet" with -1.
  virtual void Rotulo(const std::string& p_strControl, std::int32_t p_intIndice, const std::string& p_strTexto) = 0;
  virtual std::string strTexto(std::int32_t p_intCaja) = 0;
  virtual void Texto(std::int32_t p_intCaja, const std::string& p_strTexto) = 0;
  virtual void LongitudMaxima(std::int32_t p_intCaja, std::int32_t p_lngLongitud) = 0;
  virtual void SeleccionarTodo(std::int32_t p_intCaja) = 0;
  virtual void Enfocar(std::int32_t p_intCaja) = 0;
  virtual std::string strFichero() = 0;
  virtual void Fichero(const std::string& p_strTexto) = 0;
  virtual bool booMarcada(std::int32_t p_intCasilla) = 0;
  virtual void Marcar(std::int32_t p_intCasilla, bool p_booMarcada) = 0;
  // The print panel, the internet-file panel and the deferral panel; the
  // dialog grows by p_dblCrecer twips.
  virtual void Paneles(bool p_booImpresion, bool p_booInternet, bool p_booAplazamiento, double p_dblCrecer) = 0;
  virtual void Impresoras(const std::vector<std::string>& p_Nombres) = 0;
  // -1: none selected.
  virtual std::int32_t intImpresora() = 0;
  virtual void ElegirImpresora(std::int32_t p_intPosicion) = 0;
  virtual void HabilitarAceptar(bool p_booHabilitado) = 0;
  // Why nothing can be printed, shown in the printer list's place.
  virtual void AvisoSinImpresoras(const std::string& p_strTexto) = 0;
  virtual void Cerrar() = 0;
};

class PresentadorImpresora {
 public:
  explicit PresentadorImpresora(VistaImpresora& p_Vista);

  std::string strIdioma = "C";
  bool booImpresion = true;
  bool booHabilDeudaAplaza = false;
  bool booAceptarPulsado = false;
  // The three messages of the dialog's language, filled at load.
  std::vector<std::string> colMensajes;

  std::string strValorParametro(const std::string& p_strParametro) const;
  void strValorParametro(const std::string& p_strParametro, const std::string& p_strValor);

  void Cargar();
  void Aceptar();
  void Cancelar();
  // Every typed key but Backspace goes upper case.
  void TeclaCaja(std::int16_t& p_intKeyAscii) const;
  void CajaEnfocada(std::int32_t p_intCaja);
  void CajaAbandonada();
  void CasillaPulsada(std::int32_t p_intCasilla);

  // The number a copy count's leading digits give, after a "+" that may
  // lead them: a count is never negative, so "-5" is 0 and never reaches the
  // print module as a negative number.
  static std::int32_t lngCopias(const std::string& p_strTexto);
  // Today in the fixed form DD/MM/YYYY, whatever the machine's settings.
  static std::string strHoy();

 private:
  bool booEuskera() const { return strIdioma != "C"; }
  const char* texto(const char* p_strCas, const char* p_strEus) const { return booEuskera() ? p_strEus : p_strCas; }
  void Rotular();
  void LlenarImpresoras();
  void LeerOpcionesIni();
  void GrabarOpcionesIni();
  void ParametrosAControles();
  void ControlesAParametros();
  bool booDatoObligatorio(const std::string& p_strClave, std::int32_t p_intCaja);
  bool booValidarDatos();
  void Avisar(const std::string& p_strTexto, std::int32_t p_intCaja);
  std::string strMensajeColeccion(std::size_t p_intPosicion) const;

  VistaImpresora& vista_;
  plat::ColRef valores_;
  std::vector<std::string> impresoras_;
  std::string strTitulo_;
};
