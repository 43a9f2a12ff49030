#pragma once
// The activity-heading screen: a section, then one of its headings, from the
// validation library's activity-code table; for the other activities of a
// NIF request a typed description; the question whether the activity is
// carried out in the territory. It has no bindings: it moves EPI_COD,
// EPI_PAN, EPI_DES and MARCA_QRN itself, checks the choice with its own four
// checks and saves the declaration.
#include <cstdint>
#include <memory>
#include <string>

#include "objects/ValoresObjeto.h"
#include "pantallas/VistaEpigrafes.h"
#include "platform/collection.h"

class clsDeclaracion;

class PresentadorEpigrafes {
 public:
  explicit PresentadorEpigrafes(VistaEpigrafes& p_Vista);
  ~PresentadorEpigrafes();
  PresentadorEpigrafes(const PresentadorEpigrafes&) = delete;
  PresentadorEpigrafes& operator=(const PresentadorEpigrafes&) = delete;

  // ---- What callers set and read ----------------------------------------------
  std::string strIdioma = "C";
  DatosDeclaracion Datos = plat::Collection::create();
  DatosDeclaracion DatosGrabados;
  // The acceptance checks passed (set before the save, kept if it fails).
  bool booAceptar = false;

  // ---- Events the window forwards ---------------------------------------------
  void Cargar();
  void ClickSeccion();
  void ClickEpigrafe();
  void ClickBoton(std::int32_t p_intIndice);
  void FocoDescripcion(bool p_booEntra);
  void TeclaDescripcion(std::int16_t& p_intTecla);
  // What the user put in the box by any path (typed, pasted, dropped),
  // filtered as typed keys are; the window writes it back when it differs.
  std::string DescripcionEditada(const std::string& p_strTexto) const;

  // ---- Rules without a window -------------------------------------------------
  // Trimmed, then padded with blanks or cut to exactly p_intAncho characters.
  static std::string AjustarTexto(const std::string& p_strTexto, std::int32_t p_intAncho);
  // A character of the description: its code, its upper case, or 0 refused.
  static std::int16_t intFiltrarTecla(std::int16_t p_intTecla);
  static constexpr std::int32_t kLongitudDescripcion = 40;
  static constexpr std::int32_t kOtrasActividades = 490000;

  // The headings of a section the screen may list, in table order.
  void ListadoEpigrafesFiltrado(const plat::ColRef& p_Resultado, std::int32_t p_intSeccion) const;
  std::int32_t intSeccionCargada() const { return seccionCargada_; }
  bool booPropios() const { return propios_; }

 private:
  bool CargarSecciones();
  bool CargarEpigrafes(std::int32_t p_intSeccion);
  void MEM_PAN();
  void PAN_MEM();
  void Aceptar();
  bool booComprobar(std::int32_t p_intCheck);
  void Avisar(std::int32_t p_lngMensaje, const std::string& p_strTitulo);
  bool booEsPenultimo() const;
  ValoresObjeto Declaracion() const;
  ValoresObjeto Declarante() const;
  bool booAfirmativa(const char* p_strCasilla) const;
  static plat::ColRef Tabla();

  VistaEpigrafes& vista_;
  std::unique_ptr<clsDeclaracion> declaracion_;
  bool propios_ = false;
  std::int32_t seccionCargada_ = 0;
  std::int32_t codigo_ = 0;
  std::string descripcion_;
  std::string epiPan_;
  bool territorio_ = false;
};
