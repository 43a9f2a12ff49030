#pragma once
// What the activity-heading screen's presenter asks of its window: the two
// lists, the free description box, the territory question and the screen
// manager's captions. The window answers on its own controls; any of these
// may raise plat::Error, which the presenter traps under its own titles.
#include <cstdint>
#include <string>

class VistaEpigrafes {
 public:
  virtual ~VistaEpigrafes() = default;

  // The screen manager's captions of "F_EPIGRAFES" in the language.
  virtual void Rotular(const std::string& p_strIdioma) = 0;

  // ---- The list boxes, by name (lstSecciones, lstEpigrafes) ------------------
  virtual void Vaciar(const std::string& p_strLista) = 0;
  virtual void Anadir(const std::string& p_strLista, const std::string& p_strLinea) = 0;
  virtual std::int32_t Lineas(const std::string& p_strLista) const = 0;
  // -1 when nothing is selected. Selecting raises the list's Click.
  virtual std::int32_t Seleccion(const std::string& p_strLista) const = 0;
  virtual void Seleccionar(const std::string& p_strLista, std::int32_t p_intLinea) = 0;

  // ---- Controls by name and index ----------------------------------------------
  // Text of a text box or tick box, caption of a label.
  virtual std::string Texto(const std::string& p_strControl, std::int32_t p_intIndice) const = 0;
  virtual void Texto(const std::string& p_strControl, std::int32_t p_intIndice, const std::string& p_strValor) = 0;
  virtual bool Visible(const std::string& p_strControl, std::int32_t p_intIndice) const = 0;
  virtual void Visible(const std::string& p_strControl, std::int32_t p_intIndice, bool p_booVisible) = 0;
  virtual void Habilitar(const std::string& p_strControl, std::int32_t p_intIndice, bool p_booEnabled) = 0;
  virtual void Enfocar(const std::string& p_strControl, std::int32_t p_intIndice) = 0;
  virtual void IdiomaSiNo(std::int32_t p_intIndice, const std::string& p_strIdioma) = 0;

  // The description box while it holds the focus: its whole text selected
  // and its colours (&HBBGGRR) given; without it nothing selected.
  virtual void Resaltar(bool p_booFoco, std::int32_t p_lngFondo, std::int32_t p_lngTexto) = 0;

  // ---- The window -------------------------------------------------------------------
  // The hourglass over the whole program, and back to the default pointer.
  virtual void Reloj(bool p_booEspera) = 0;
  virtual void Descargar() = 0;
};
