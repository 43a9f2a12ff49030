#pragma once
// The partner and participant lists of the open declaration: one presenter,
// two tables of constants. Records are added and modified through the party
// screen and deleted through the entity class; the list holds the summary
// screen's own declarant and declaration and writes nothing itself.
#include <cstdint>
#include <memory>
#include <string>

#include "entities/clsAnexos.h"
#include "lists/PatronLista.h"
#include "lists/ServiciosListas.h"

struct ConstantesAnexo {
  const char* formulario;     // the form name and screen key
  const char* objeto;         // record object, its key property "NIF"
  const char* pantalla;       // party screen
  const char* conexion;
  const char* item;
  const char* grid;
  std::int32_t mensajeBorrar;  // "PAN"
  const char* tituloBorrarC;
  const char* tituloBorrarE;
  const char* tituloBotones;
  const char* tituloDiseno;
  double ancho, alto;          // design size of the form, twips
  std::unique_ptr<clsParteAnexo> (*entidad)();
};

extern const ConstantesAnexo kSocios;
extern const ConstantesAnexo kParticipes;

class PresentadorAnexos {
 public:
  PresentadorAnexos(const ConstantesAnexo& p_Constantes, listas::VistaLista& p_Vista, listas::Servicios p_Servicios);

  std::string strIdioma = "C";
  // "DECLARANTE", "DECLARACION" (the summary screen's) and a new record object.
  plat::ColRef Datos = plat::Collection::create();
  std::string strTitCabecera;

  void Cargar();
  // 0 Nueva, 1 Modificar, 2 Borrar, 4 Salir.
  void Comando(std::int32_t p_intIndice);
  void DobleClic() { Comando(1); }
  void Redimensionar() { listas::Redimensionar(vista_, "Carga..."); }

  const ConstantesAnexo& Constantes() const { return c_; }
  listas::GridLista& Grid() { return grid_; }

 private:
  void CargarGrid(const std::string& p_strClave);
  void Editar(bool p_booNuevo);
  void Borrar();
  plat::ColRef Objeto(const char* p_strObjeto) const;

  const ConstantesAnexo& c_;
  listas::VistaLista& vista_;
  listas::Servicios servicios_;
  listas::GridLista grid_;
  std::unique_ptr<clsParteAnexo> entidad_;
};
