#pragma once
// The frame of the screens that edit the declaration itself ("DECLARACION"),
// on the data-entry screen protocol (PresentadorPantalla): the summary's own
// "DECLARANTE" and "DECLARACION" in Datos, changed in place; the enabling
// procedure ControlesEntreMarcas run by every check box and tick box click;
// acceptance through clsDeclaracion; the order guard of the causes and
// income-tax screens. Releasing a screen never empties what it shares.
//
// To build a section screen on it:
//   - the window is a FormularioSeccion (pantallas/FormularioSeccion.h)
//     built from the control table, with "ctlSino" as its tick boxes when it
//     has them; its constructor makes the presenter and calls ConectarSeccion;
//   - the presenter derives from PresentadorSeccion and gives the protocol's
//     Constantes and the frame's ConstantesSeccion (section index for the
//     order guard, whether marks run the rules, validation, the confirmation
//     message, the box titles of the buttons and of the check boxes);
//   - override ReglasEntreMarcas() for the screen's rules between PAN_MEM and
//     MEM_PAN: the default applies the relation tables (HabilitarSegunTabla);
//     call ReglasEntreMarcas of this class, or Tablas(), where the screen's
//     Part puts the tables among its own rules;
//   - override DespuesDeLeer() for what PAN_MEM writes after the bindings,
//     ClickMarca()/ClickSiNo() for what a click does besides the rules, and
//     TrasMostrar() (calling this class's last) for load steps between
//     MEM_PAN and the rules;
//   - override Aceptar() only where accepting is not validate, confirm, save
//     (the first VAT page), TrasGrabar() for what a save sets, strAuxiliar()
//     for the validation's last argument.
// Rules write values with Asignar on Declaracion() and reach the main
// window's box services through Servicios() below; they never touch widgets.
#include <cstdint>
#include <string>
#include <vector>

#include "entities/clsDeclaracion.h"
#include "pantallas/PresentadorPantalla.h"
#include "platform/error.h"

// What a section screen asks of the program besides its own window: the main
// window's box services (first open window) and the summary's order guard
// (second open window, by member name). Any of them may raise plat::Error.
class VistaSeccion {
 public:
  virtual ~VistaSeccion() = default;
  // Relation tables on the declaration and on this screen's boxes.
  virtual void HabilitarSegunTabla(const DatosDeclaracion& p_Datos) = 0;
  // The listed boxes this screen shows enabled or disabled (a disabled one
  // gets "N" in p_Declaracion); the list is emptied.
  virtual void HabilitarControl(const std::vector<std::string>& p_Casillas, bool p_booHabilitar,
                                const ValoresObjeto& p_Declaracion) = 0;
  // The VAT and other-tax boxes by the activity code.
  virtual void HabilitarSegunEpigrafe(const DatosDeclaracion& p_Datos) = 0;
  // The summary's booDatosGrabados(index, no message, p_booCausa) by member
  // name; raises when there is no second window or it lacks the member.
  virtual bool booDatosGrabados(std::int16_t p_intIndice, bool p_booCausa) = 0;
  // Enabled of a control that no binding covers (frames, buttons).
  virtual void Habilitado(const std::string& p_strControl, std::int32_t p_intIndice, bool p_booHabilitado) = 0;
  // A check box ticked or cleared by program (its Click follows).
  virtual void Marcar(const std::string& p_strControl, std::int32_t p_intIndice, bool p_booMarcado) = 0;
  // The window's caption as shown: the title of the screen's questions.
  virtual std::string Titulo() const = 0;
};

class PresentadorSeccion : public PresentadorPantalla {
 public:
  struct ConstantesSeccion {
    std::int16_t indiceGuardia;  // the section asked of the order guard; -1: no guard
    bool reglasEnMarcas;         // check box and tick box clicks run ControlesEntreMarcas
    bool validar;                // acceptance validates by screen name
    std::int32_t confirmar;      // "PAN" message asked before saving; 0: none
    const char* tituloBotones;   // "cmd_Click" or "cmd_click"
    const char* tituloMarcas;    // check box Click's box title; nullptr: errors ignored
  };

  PresentadorSeccion(VistaPantalla& p_Vista, VistaSeccion& p_Servicios, const Constantes& p_Constantes,
                     const ConstantesSeccion& p_Seccion);

  // ---- Events the window forwards -------------------------------------------
  // A check box chk(i): trapped under tituloMarcas (or silently).
  void MarcaPulsada(std::int32_t p_intIndice);
  void ClickSiNo(std::int32_t p_intIndice) override;
  // A changed text box left: PAN_MEM then MEM_PAN on Datos.
  void SalirTexto(std::int32_t p_intIndice) override;

  // The enabling procedure; nothing while booCargando is set.
  void ControlesEntreMarcas();

 protected:
  // Rules step of the load: ControlesEntreMarcas (when clicks run it), then
  // the order guard (when the screen has one).
  void TrasMostrar() override;
  // Bindings into Datos itself, then DespuesDeLeer.
  void PAN_MEM(const DatosDeclaracion& p_Datos) override;
  virtual void DespuesDeLeer(const DatosDeclaracion&) {}
  // What a check box click does; the default runs the rules.
  virtual void ClickMarca(std::int32_t p_intIndice);
  // Between ControlesEntreMarcas' PAN_MEM and MEM_PAN, each step trapped by t.
  virtual void ReglasEntreMarcas(plat::Trap& t);
  void Aceptar() override;
  // DatosGrabados emptied, then unload.
  void Cancelar() override;
  const char* TituloBotones() const override { return s_.tituloBotones; }
  virtual void TrasGrabar() {}
  virtual std::string strAuxiliar() const { return ""; }

  // The order guard: true locks fra(1) and cmd(0).
  void Guardia();
  // The relation tables (HabilitarSegunTabla) on Datos.
  void Tablas();
  // Validation by screen name, focusing the field of the first error.
  bool booValidar();
  // Yes to the "PAN" message under the screen's caption.
  bool booPreguntar(std::int32_t p_lngMensaje);
  bool booSi(std::int32_t p_lngMensaje, const std::string& p_strTitulo);
  bool booGrabar();

  ValoresObjeto Declaracion() const;
  ValoresObjeto Declarante() const;
  // A "DECLARACION" property as text.
  std::string Casilla(const std::string& p_strPropiedad) const;
  void Casilla(const std::string& p_strPropiedad, const std::string& p_strValor);
  VistaSeccion& Servicios() { return servicios_; }

  clsDeclaracion declaracion_;

 private:
  VistaSeccion& servicios_;
  const ConstantesSeccion& s_;
};
