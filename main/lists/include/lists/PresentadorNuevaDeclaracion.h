#pragma once
// The new declaration dialog: the user names a declaration of the declarant;
// on acceptance its header values are written and the declaration entity
// inserts it. booAceptar tells the caller whether it was inserted.
#include <cstdint>
#include <string>

#include "entities/clsDeclaracion.h"
#include "lists/PatronLista.h"

// What the presenter asks of the dialog.
class VistaNuevaDeclaracion {
 public:
  virtual ~VistaNuevaDeclaracion() = default;
  virtual plat::forms::Form& Formulario() = 0;
  // txt(0) as typed.
  virtual std::string strNombre() = 0;
  virtual void FocoNombre() = 0;
  virtual std::string strTitulo() = 0;
  virtual void Descargar() = 0;
};

class PresentadorNuevaDeclaracion {
 public:
  static constexpr const char* kPantalla = "F_NEW_DEC";

  PresentadorNuevaDeclaracion(VistaNuevaDeclaracion& p_Vista, listas::Gestores p_Gestores);

  std::string strIdioma = "C";
  // The caller adds "DECLARANTE"; the load adds a new "DECLARACION".
  plat::ColRef Datos = plat::Collection::create();
  bool booAceptar = false;

  void Cargar();
  // 0 Aceptar, 1 Cancelar.
  void Comando(std::int32_t p_intIndice);

 private:
  void Aceptar();
  void EscribirCabecera(const std::string& p_strNombre);

  VistaNuevaDeclaracion& vista_;
  listas::Gestores gestores_;
  clsDeclaracion declaracion_;
};
