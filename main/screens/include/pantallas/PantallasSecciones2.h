#pragma once
// The activity-heading screen and the two VAT pages. Callers create them
// by form name (plat::CreateObject, or the shell's FabricaPantallas) and
// reach them by member name; these classes are for the registration and
// the tests.
#include <memory>

#include "forms/form.h"
#include "pantallas/FormularioSeccion.h"
#include "pantallas/PresentadorEpigrafes.h"
#include "pantallas/VistaEpigrafes.h"

// The activity-heading screen: no bindings and no strNombre; by name it
// offers strIdioma, Datos, DatosGrabados and booAceptar.
class F_EPIGRAFES : public plat::forms::Form, public VistaEpigrafes {
 public:
  F_EPIGRAFES();
  ~F_EPIGRAFES() override;

  PresentadorEpigrafes& presentador() { return *presentador_; }

  // ---- VistaEpigrafes -------------------------------------------------------------
  void Rotular(const std::string& p_strIdioma) override;
  void Vaciar(const std::string& p_strLista) override;
  void Anadir(const std::string& p_strLista, const std::string& p_strLinea) override;
  std::int32_t Lineas(const std::string& p_strLista) const override;
  std::int32_t Seleccion(const std::string& p_strLista) const override;
  void Seleccionar(const std::string& p_strLista, std::int32_t p_intLinea) override;
  std::string Texto(const std::string& p_strControl, std::int32_t p_intIndice) const override;
  void Texto(const std::string& p_strControl, std::int32_t p_intIndice, const std::string& p_strValor) override;
  bool Visible(const std::string& p_strControl, std::int32_t p_intIndice) const override;
  void Visible(const std::string& p_strControl, std::int32_t p_intIndice, bool p_booVisible) override;
  void Habilitar(const std::string& p_strControl, std::int32_t p_intIndice, bool p_booEnabled) override;
  void Enfocar(const std::string& p_strControl, std::int32_t p_intIndice) override;
  void IdiomaSiNo(std::int32_t p_intIndice, const std::string& p_strIdioma) override;
  void Resaltar(bool p_booFoco, std::int32_t p_lngFondo, std::int32_t p_lngTexto) override;
  void Reloj(bool p_booEspera) override;
  void Descargar() override;

 protected:
  void loadEvent() override;

 private:
  std::unique_ptr<PresentadorEpigrafes> presentador_;
  bool reloj_ = false;
};

// The first VAT page: "&Siguiente_" copies the page into Datos and closes
// it, saving nothing.
class F_IVA1 : public FormularioSeccion {
 public:
  F_IVA1();
};

// The second VAT page: validates both pages and saves; "Anterior_" opens a
// new first page over the same instances, through the factory and the modal
// runner given (the program's when none is).
class F_IVA2 : public FormularioSeccion {
 public:
  explicit F_IVA2(std::shared_ptr<FabricaPantallas> p_Fabrica = nullptr,
                  std::shared_ptr<EjecutorModal> p_Ejecutor = nullptr);
};

// Registers the three under their form names.
void RegistrarPantallasSecciones2();
