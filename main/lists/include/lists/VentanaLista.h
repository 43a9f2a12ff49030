#pragma once
// A list window on the forms layer: a child of the main window holding the
// frame Fra(0) with its title, header label, grid and button array cmd. It
// forwards the buttons' clicks, the grid's double-click and resizing to its
// presenter and does what the presenter asks; it decides nothing.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "forms/forms.h"
#include "lists/PatronLista.h"
#include "platform/text.h"

namespace listas {

// What the resize rule measures of a list window: its client area, its
// Fra(0) and the height of its cmd(0).
VistaLista::Medidas MedidasVentana(plat::forms::Form& p_Ventana);

// The design of a list window (twips), as its table builds it.
struct DisenoLista {
  const char* formulario;
  double ancho, alto;
  double left, top;                    // the child's design place
  double marcoLeft, marcoTop;
  const char* titulo;                 // lblTitulo(0)'s design caption
  const char* grid;
  std::int32_t columnas;
  bool cabeceraCentrada;               // lblDat(0): centred, else left in 9.75 bold
  const char* cabecera;                // lblDat(0)'s design text
  std::vector<std::pair<std::int32_t, const char*>> botones;  // cmd index, design caption
};

plat::forms::FormSpec FormularioLista(const DisenoLista& p_Diseno);

class VentanaLista : public plat::forms::Form, public VistaLista {
 public:
  // p_booMaximizada: opened maximised, else at its design state and size.
  VentanaLista(const DisenoLista& p_Diseno, bool p_booMaximizada);

  plat::forms::Form& Formulario() override { return *this; }
  plat::forms::FlexGrid& Grid(const std::string& p_strNombre) override;
  void Rotulo(const std::string& p_strControl, std::int32_t p_intIndice, const std::string& p_strTexto) override;
  void ProcesarEventos() override;
  Medidas Medir() override;
  void ColocarMarco(const Posicion& p_Posicion) override;
  void Descargar() override;

 protected:
  // The buttons' clicks and the grid's double-click go to these.
  void Conectar(std::function<void(std::int32_t)> p_Comando, std::function<void()> p_DobleClic);
  // The child's frame, before the presenter loads: no close box and no
  // system menu (so no Ctrl+F4), maximised or at its design state.
  void PrepararMarco();
  // strIdioma and Datos of the presenter, as every caller reaches them by name.
  template <class P>
  void PublicarDatos(P& p) {
    exposeProperty(
        "strIdioma", [&p] { return plat::Variant(p.strIdioma); },
        [&p](const plat::Variant& v) { p.strIdioma = plat::CStr(v); });
    exposeProperty(
        "Datos", [&p] { return plat::Variant(p.Datos); }, [&p](const plat::Variant& v) { p.Datos = v.as<plat::Collection>(); });
  }

 private:
  std::string grid_;
  bool maximizada_;
};

}  // namespace listas
