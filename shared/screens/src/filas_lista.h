#pragma once
// The lines of one load of a list grid: the rows as the query gave them,
// each turned into its item instance the first time the screen, the
// reselection or the grid needs it, and into its grid line when the grid
// first shows or reads it. A load of thousands of rows so costs the rows
// shown, not the rows read.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "forms/grid.h"
#include "platform/collection.h"

class clsGestorPantallas;
class clsgestorObjetos;
class clsInterfazPantalla;
class InterfazConexionSQL;

class FilasLista : public plat::forms::GridLines {
 public:
  // What makes instances and lines; the controller keeps it alive while it
  // lives and calls Soltar when it ends.
  struct Contexto {
    clsgestorObjetos* objetos = nullptr;
    InterfazConexionSQL* conexiones = nullptr;
    clsGestorPantallas* pantallas = nullptr;
    std::shared_ptr<clsInterfazPantalla> interfaz;  // the item's binding set
    std::string strItem, strConexion, strIdioma;
  };

  // Rows of texts by position, in the connection's field order.
  static std::shared_ptr<FilasLista> DeFilas(plat::ColRef p_Filas, Contexto p_Contexto);
  // Instances already made.
  static std::shared_ptr<FilasLista> DeInstancias(plat::ColRef p_Datos, Contexto p_Contexto);

  std::int32_t count() const override { return static_cast<std::int32_t>(instancias_.size()); }
  std::string line(std::int32_t i) override;
  // The instance of row p_lngFila (from 1), made once; raises 9 outside the rows.
  plat::ColRef Instancia(long p_lngFila);
  // The managers are no longer there: lines not yet made stay blank.
  void Soltar() { soltada_ = true; }

 private:
  FilasLista(plat::ColRef p_Filas, plat::ColRef p_Datos, Contexto p_Contexto);
  plat::ColRef Convertir(long p_lngFila) const;

  plat::ColRef filas_;  // null when made from instances
  plat::ColRef datos_;
  Contexto contexto_;
  std::vector<plat::ColRef> instancias_;
  bool soltada_ = false;
};
