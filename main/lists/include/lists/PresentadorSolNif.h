#pragma once
// The NIF request dialog's rules: which entity type each option stands for,
// both ways, and Accept allowed only once the user has chosen. The window
// shows the options and the button and tells the presenter what the user did.
#include <array>
#include <cstdint>
#include <string>

class PantallaDialogo;

// What the presenter asks of the window.
class VistaSolNif {
 public:
  virtual ~VistaSolNif() = default;
  static constexpr int kOpciones = 10;
  virtual bool booOpcion(int p_intIndice) const = 0;
  // Selects the option as a click would, its Click included.
  virtual void SeleccionarOpcion(int p_intIndice) = 0;
  virtual void HabilitarAceptar(bool p_booHabilitar) = 0;
  virtual void Cerrar() = 0;
};

class PresentadorSolNif {
 public:
  struct Opcion {
    const char* tipo;
    const char* subtipo;
  };
  // Top to bottom, in the order of the option array.
  static const std::array<Opcion, VistaSolNif::kOpciones> kOpciones;

  PresentadorSolNif(VistaSolNif& p_Vista, PantallaDialogo& p_Pantalla) : vista_(p_Vista), pantalla_(p_Pantalla) {}

  std::string strIdioma = "C";
  std::string strTipoEntidad;
  std::string strSubTipoEntidad;

  // The option of the two letters, or -1: "G" by its subtype, any other type
  // whatever the subtype.
  static int intOpcionDe(const std::string& p_strTipo, const std::string& p_strSubTipo);

  void Cargar();
  void MEM_PAN();
  void PAN_MEM();
  void OpcionPulsada();
  void BotonPulsado(std::int32_t p_intIndice);

 private:
  VistaSolNif& vista_;
  PantallaDialogo& pantalla_;
};
