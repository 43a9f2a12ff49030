#pragma once
// The Qt side of a data-entry screen: a form of the forms layer built from
// the screen's control table, answering its presenter's VistaPantalla
// through the screen manager, and forwarding every event to the presenter.
// It holds no rule. A screen's class gives the table and makes its
// presenter; the window exposes by name what callers read and set
// (strIdioma, Datos, DatosGrabados, strNombre).
#include <memory>
#include <string>

#include "forms/form.h"
#include "pantallas/PresentadorPantalla.h"
#include "pantallas/VistaPantalla.h"
#include "shell/Pantallas.h"

class FormularioPantalla : public plat::forms::Form, public VistaPantalla {
 public:
  ~FormularioPantalla() override;

  PresentadorPantalla& presentador() { return *presentador_; }

  // ---- VistaPantalla ------------------------------------------------------------
  void Rotular(const std::string& p_strIdioma) override;
  void PrepararEnlaces(const std::string& p_strIdioma) override;
  void CargarNumerosPartida() override;
  void MostrarValores(const DatosDeclaracion& p_Datos, const std::string& p_strIdioma) override;
  void LeerValores(const DatosDeclaracion& p_Datos, const std::string& p_strIdioma) override;
  void DesHabilitar(const std::string& p_strObjeto, const std::string& p_strPropiedad) override;
  void Habilitar(const std::string& p_strObjeto, const std::string& p_strPropiedad) override;
  void Enfocar(const std::string& p_strObjeto, const std::string& p_strPropiedad) override;
  bool booEscribirEnlazado(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                           const std::string& p_strTexto, const std::string* p_strCodigo,
                           bool p_booEnfocar) override;
  bool booElegirDeLista(const plat::ColRef& p_Lista, const std::string& p_strIdioma, std::string& p_strCodigo,
                        std::string& p_strDescripcion, const std::string& p_strTitulo) override;
  std::string Texto(const std::string& p_strControl, std::int32_t p_intIndice) const override;
  void Texto(const std::string& p_strControl, std::int32_t p_intIndice, const std::string& p_strValor) override;
  bool Valor(const std::string& p_strControl, std::int32_t p_intIndice) const override;
  void Valor(const std::string& p_strControl, std::int32_t p_intIndice, bool p_booValor) override;
  bool Visible(const std::string& p_strControl, std::int32_t p_intIndice) const override;
  void Visible(const std::string& p_strControl, std::int32_t p_intIndice, bool p_booVisible) override;
  bool Habilitado(const std::string& p_strControl, std::int32_t p_intIndice) const override;
  void IdiomaSiNo(const std::string& p_strControl, std::int32_t p_intIndice, const std::string& p_strIdioma) override;
  std::int32_t Elementos(const std::string& p_strControl) const override;
  void Descargar() override;
  void EnviarTab(std::int16_t& p_intTecla) override;
  plat::ObjectRef CrearPantalla(const std::string& p_strFormulario) override;
  void MostrarModal(const plat::ObjectRef& p_Pantalla) override;

 protected:
  // p_strSiNo: the tick boxes' array name, whose Click and leave reach the
  // presenter. The factory and modal runner open the screens this one opens.
  FormularioPantalla(plat::forms::FormSpec p_Diseno, const char* p_strSiNo,
                     std::shared_ptr<FabricaPantallas> p_Fabrica, std::shared_ptr<EjecutorModal> p_Ejecutor);
  // Called by the screen's constructor once it has made its presenter.
  void Conectar(std::unique_ptr<PresentadorPantalla> p_Presentador);

  void loadEvent() override;
  void keyPressEvent(std::int16_t& keyAscii) override;

 private:
  std::unique_ptr<PresentadorPantalla> presentador_;
  std::string siNo_;
  std::shared_ptr<FabricaPantallas> fabrica_;
  std::shared_ptr<EjecutorModal> ejecutor_;
};

// A control of a screen's table.
plat::forms::ControlSpec Control(const char* p_strTipo, const char* p_strNombre, std::int32_t p_intIndice,
                                 double p_dblIzq, double p_dblArr, double p_dblAncho, double p_dblAlto,
                                 const char* p_strTitulo = "", const char* p_strMarco = "",
                                 std::int32_t p_intMarco = -1, plat::forms::Properties p_Propiedades = {});
