#pragma once
// The viewer: lines of a text file and lines added one by one, shown as a
// read-only text or a list in a fixed-pitch font, and printed on the printer
// chosen in its list.
#include <string>

#include "forms/form.h"
#include "platform/collection.h"

class F_MOSTRAR : public plat::forms::Form {
 public:
  F_MOSTRAR();

  std::string strTitulo;
  // Its lines are loaded, after those added, when the window loads.
  std::string strFichero;
  plat::ColRef colMensajes = plat::Collection::create();

  // Set before the window is shown: the load reads the style once.
  void EstiloTexto() { m_booEstiloTexto = true; }
  void EstiloLista() { m_booEstiloTexto = false; }
  void AddMensaje(const std::string& p_strMensaje);
  void Clear();
  void CargarFichero();

 protected:
  void loadEvent() override;
  void resizeEvent() override;

 private:
  void Imprimir();

  bool m_booEstiloTexto = true;
  bool m_booCargado = false;
  // The design sizes, in twips, as the window loaded.
  double m_dblAncho = 0, m_dblAlto = 0;
  double m_dblAnchoLista = 0, m_dblAltoLista = 0;
  double m_dblAnchoImpresoras = 0, m_dblIzquierdaBoton = 0;
  double m_dblAnchoMarco = 0, m_dblAltoMarco = 0;
};
