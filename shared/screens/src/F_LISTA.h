#pragma once
// The code pick list: a code list's codes and descriptions in the screen's
// language, sortable by code or by description; the accepted row is read
// from the public members once the dialog has unloaded.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "clsManejadorControles.h"
#include "forms/form.h"
#include "platform/collection.h"

namespace plat::forms {
class FlexGrid;
}

class F_LISTA : public plat::forms::Form {
 public:
  F_LISTA();

  std::string strIdioma = "C";      // "E" Basque, anything else Spanish
  std::string strTitulo = "Harreldun";
  std::int32_t lngAncho = 0;        // twips; 0 keeps the designed size
  std::int32_t lngAlto = 0;
  bool booOrdenable = true;         // the sort options are shown
  plat::ColRef Lista;               // rows keyed CODIGO, DES_CAS, DES_EUS; never changed here
  bool booAceptar = false;
  std::string strCodigo;
  std::string strDescripcion;

 protected:
  void loadEvent() override;
  void resizeEvent() override;
  void unloadEvent(std::int16_t& cancel) override;

 private:
  std::shared_ptr<plat::forms::FlexGrid> grid() const;
  void Ordenar(std::int32_t p_intIndice);
  void Aceptar();
  void Cancelar();
  void PonerTextos();
  void LlenarRejilla();
  // The list's rows that hold a code and the description in use, in order.
  std::vector<std::pair<std::string, std::string>> FilasValidas() const;
  void RegistrarAdaptables();

  std::string m_strCampoDescripcion = "DES_CAS";
  clsManejadorControles m_Manejador;
};
