#pragma once
// The declaration list of one declarant: a new declaration named in the new
// declaration dialog and opened at once, the selected one opened in the
// summary screen, deleted through the declaration entity, and the way back
// to the declarant list. A declaration that cannot be opened is said so and
// the list stays, reloaded.
#include <cstdint>
#include <string>

#include "entities/clsDeclaracion.h"
#include "lists/PatronLista.h"
#include "lists/ServiciosListas.h"

class PresentadorDeclaraciones {
 public:
  static constexpr const char* kPantalla = "F_DECLARACION_LISTA";
  static constexpr const char* kGrid = "grdDeclaraciones";
  // The value position holding the name as the list compares it.
  static constexpr std::int32_t kPosicionNombre = 5;

  PresentadorDeclaraciones(listas::VistaLista& p_Vista, listas::Servicios p_Servicios);

  std::string strIdioma = "C";
  // "DECLARANTE" (the condition and the header) and "DECLARACION" (its name
  // selects a row); after an accepted Nueva, the dialog's Datos.
  plat::ColRef Datos = plat::Collection::create();

  void Cargar();
  // 0 Nueva, 1 Modificar, 2 Borrar, 4 Salir.
  void Comando(std::int32_t p_intIndice);
  void DobleClic() { Comando(1); }
  void Redimensionar() { listas::Redimensionar(vista_, "Carga..."); }

  listas::GridLista& Grid() { return grid_; }

 private:
  void CargarGrid(const std::string& p_strClave);
  bool booClaveSeleccionada(std::string& p_strClave) const;
  std::string strNombre(const plat::ColRef& p_Instancia) const;
  void Nueva();
  bool NuevaDeclaracion();
  void Modificar();
  // True once the summary screen shows the declaration.
  bool ResumenDeclaracion(const plat::ColRef& p_Declarante, const std::string& p_strNombre);
  void NoSeAbre();
  void Borrar();
  void Salir();

  listas::VistaLista& vista_;
  listas::Servicios servicios_;
  listas::GridLista grid_;
  clsDeclaracion declaracion_;
};
