#pragma once
// The declarant, declaration, partner and participant lists and the new
// declaration dialog as the forms layer shows them; each answers the public
// members its callers use by name and hands everything else to its
// presenter.
#include <memory>
#include <string>

#include "forms/forms.h"
#include "lists/PresentadorAnexos.h"
#include "lists/PresentadorDeclaraciones.h"
#include "lists/PresentadorDeclarantes.h"
#include "lists/PresentadorNuevaDeclaracion.h"
#include "lists/VentanaLista.h"

class F_DECLARANTE_LISTA : public listas::VentanaLista {
 public:
  explicit F_DECLARANTE_LISTA(listas::Servicios p_Servicios);
  PresentadorDeclarantes& Presentador() { return presentador_; }

 protected:
  void loadEvent() override;
  void resizeEvent() override { presentador_.Redimensionar(); }

 private:
  PresentadorDeclarantes presentador_;
};

class F_DECLARACION_LISTA : public listas::VentanaLista {
 public:
  explicit F_DECLARACION_LISTA(listas::Servicios p_Servicios);
  PresentadorDeclaraciones& Presentador() { return presentador_; }

 protected:
  void loadEvent() override;
  void resizeEvent() override { presentador_.Redimensionar(); }

 private:
  PresentadorDeclaraciones presentador_;
};

// F_SOCIOS_LISTA or F_PARTICIPES_LISTA, by its constants.
class F_ANEXO_LISTA : public listas::VentanaLista {
 public:
  F_ANEXO_LISTA(const ConstantesAnexo& p_Constantes, listas::Servicios p_Servicios);
  PresentadorAnexos& Presentador() { return presentador_; }

 protected:
  void loadEvent() override;
  void resizeEvent() override { presentador_.Redimensionar(); }

 private:
  PresentadorAnexos presentador_;
};

class F_NEW_DEC : public plat::forms::Form, public VistaNuevaDeclaracion {
 public:
  explicit F_NEW_DEC(listas::Gestores p_Gestores);
  PresentadorNuevaDeclaracion& Presentador() { return presentador_; }

  plat::forms::Form& Formulario() override { return *this; }
  std::string strNombre() override;
  void FocoNombre() override;
  std::string strTitulo() override { return caption(); }
  void Descargar() override { unload(); }

 protected:
  void loadEvent() override { presentador_.Cargar(); }
  // Enter acts as Tab.
  void keyPressEvent(std::int16_t& keyAscii) override;

 private:
  PresentadorNuevaDeclaracion presentador_;
};

// Registers the five windows under their form names (plat::CreateObject),
// in the places of the shell's stand-in lists; again replaces the earlier
// registration.
void RegistrarListas();
