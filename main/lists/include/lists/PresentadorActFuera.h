#pragma once
// The outside activities and entities list's rules: two grids on the list
// pattern, the three net-income ticks copied from the income-tax boxes while
// entities are listed, the creation buttons the declaration rules out, and
// Aceptar, which saves the declaration unless the annex is due and empty.
#include <cstdint>
#include <memory>
#include <string>

#include "lists/PatronLista.h"
#include "objects/ValoresObjeto.h"
#include "platform/collection.h"

class PantallaDialogo;
class ObjetosDeclaracion;
class ValidacionAnexos;
class VentanaPrincipal;
class RegistrosAnexo;
class GrabacionDeclaracion;
class FabricaPantallas;
class EjecutorModal;

class VistaActFuera : public listas::VistaLista {
 public:
  // The grid's current cell: the first column of its selected row.
  virtual std::string strCeldaActual(const std::string& p_strGrid) = 0;
  // The language of every tick box's captions.
  virtual void IdiomaCasillas(const std::string& p_strIdioma) = 0;
  virtual bool booBotonHabilitado(std::int32_t p_intIndice) = 0;
  virtual void HabilitarBoton(std::int32_t p_intIndice, bool p_booHabilitar) = 0;
  virtual std::string strTitulo() = 0;
};

// Everything the list reaches outside itself; Globales() for the program.
struct ServiciosActFuera {
  std::shared_ptr<ObjetosDeclaracion> objetos;
  std::shared_ptr<ValidacionAnexos> validacion;
  std::shared_ptr<VentanaPrincipal> principal;
  std::shared_ptr<RegistrosAnexo> actividades;
  std::shared_ptr<RegistrosAnexo> entidades;
  std::shared_ptr<GrabacionDeclaracion> declaracion;
  std::shared_ptr<FabricaPantallas> fabrica;
  std::shared_ptr<EjecutorModal> modal;
  listas::Gestores gestores;
  static ServiciosActFuera Globales();
};

class PresentadorActFuera {
 public:
  // Buttons of the cmd array.
  enum Boton : std::int32_t {
    kNuevaActividad = 0,
    kModificarActividad,
    kBorrarActividad,
    kNuevaEntidad,
    kModificarEntidad,
    kBorrarEntidad,
    kAceptar,
    kCancelar
  };

  PresentadorActFuera(VistaActFuera& p_Vista, PantallaDialogo& p_Pantalla, ServiciosActFuera p_Servicios);
  ~PresentadorActFuera();

  std::string strIdioma = "C";
  // The caller adds "DECLARANTE" and "DECLARACION" (the summary's own
  // instances), "ACTIVIDAD" and "ENTIDAD" (new ones).
  DatosDeclaracion Datos = plat::Collection::create();
  std::string strTitCabecera;
  const std::string strNombre = "F_ACT_FUERA_LISTA";

  void Cargar();
  void BotonPulsado(std::int32_t p_intIndice);
  void DobleClic(const std::string& p_strGrid);
  void Redimensionar();

 private:
  void CargarGrid(listas::GridLista& p_Grid, const std::string& p_strClave);
  bool RecogerDatosFilaSeleccionada(listas::GridLista& p_Grid, std::string& p_strClave);
  void RecuperarDatosIRPF(const DatosDeclaracion& p_Datos);
  void MEM_PAN(const DatosDeclaracion& p_Datos);
  bool PAN_MEM(const DatosDeclaracion& p_Datos);

  struct Anexo;
  void Editar(const Anexo& p_Anexo, bool p_booModificar);
  void Borrar(const Anexo& p_Anexo);
  void Aceptar();
  ValoresObjeto Objeto(const char* p_strNombre) const;

  VistaActFuera& vista_;
  PantallaDialogo& pantalla_;
  ServiciosActFuera servicios_;
  listas::GridLista actividades_;
  listas::GridLista entidades_;
};
