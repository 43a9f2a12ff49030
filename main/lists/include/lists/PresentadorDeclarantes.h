#pragma once
// The declarant list: every declarant of the user database, added and
// modified through the declarant screen, deleted through the declarant
// entity (the database takes its declarations with it), and the way to a
// declarant's declaration list. It writes nothing itself and reloads after
// every command.
#include <cstdint>
#include <string>

#include "entities/clsDeclaracion.h"
#include "entities/clsDeclarante.h"
#include "lists/PatronLista.h"
#include "lists/ServiciosListas.h"

class PresentadorDeclarantes {
 public:
  static constexpr const char* kPantalla = "F_DECLARANTE_LISTA";
  static constexpr const char* kGrid = "grdDeclarantes";

  PresentadorDeclarantes(listas::VistaLista& p_Vista, listas::Servicios p_Servicios);

  // "C" at creation; the caller adds "DECLARANTE", whose NIF the load selects.
  std::string strIdioma = "C";
  plat::ColRef Datos = plat::Collection::create();

  void Cargar();
  // 0 Nuevo, 1 Modificar, 2 Borrar, 3 Declaraciones, 4 Salir.
  void Comando(std::int32_t p_intIndice);
  // As Modificar.
  void DobleClic() { Comando(1); }
  void Redimensionar() { listas::Redimensionar(vista_, "Form_Resize"); }

  listas::GridLista& Grid() { return grid_; }

 private:
  void CargarGrid(const std::string& p_strClave);
  void Editar(bool p_booNuevo);
  void Borrar();
  void Declaraciones();

  listas::VistaLista& vista_;
  listas::Servicios servicios_;
  listas::GridLista grid_;
  clsDeclarante declarante_;
  clsDeclaracion declaracion_;
};
