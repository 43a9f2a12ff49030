#pragma once
// The summary over a stored declaration on a copy of the generated program
// folder, with stand-ins for the section screens, the declarant screen and
// the annex lists that follow the screens' protocol: strIdioma, Datos and,
// once "saved", DatosGrabados. Each stand-in runs the test's steps when shown.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "forms/form.h"
#include "objects/ValoresObjeto.h"
#include "pantallas/F_RES_036.h"
#include "platform/testing.h"
#include "shell/Pantallas.h"

namespace res_test {

class Sustituta : public plat::forms::Form {
 public:
  explicit Sustituta(const std::string& p_strNombre);
  std::string strIdioma = "C", strTitCabecera;
  DatosDeclaracion Datos = plat::Collection::create();
  plat::Variant DatosGrabados;
};

class Ejecutor : public EjecutorModal {
 public:
  void Mostrar(plat::forms::Form& p_Formulario) override;
  // What each stand-in does when shown, by form name.
  std::map<std::string, std::function<void(Sustituta&)>> pasos;
  std::vector<std::string> mostradas;
};

class Resumen : public plat::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void Sql(const std::string& p_strSQL) const;
  std::vector<std::string> Filas(const std::string& p_strSQL) const;
  std::vector<std::string> Cajas();
  // A stored declarant and declaration (all six rows) with the given values.
  DatosDeclaracion Guardada(const std::vector<std::pair<std::string, std::string>>& p_Valores = {},
                            const std::string& p_strNif = "12345678Z");
  static void Asignar(const DatosDeclaracion& p_Datos, const char* p_strObjeto, const char* p_strPropiedad,
                      const std::string& p_strValor);
  static std::string Valor(const DatosDeclaracion& p_Datos, const char* p_strObjeto, const char* p_strPropiedad);
  // The summary loaded over the data, as the declaration list opens it.
  std::shared_ptr<F_RES_036> Abrir(const DatosDeclaracion& p_Datos, const std::string& p_strIdioma = "C");
  std::string Grabados() const;

  plat::testing::TempDir dir;
  std::string programa;
  std::shared_ptr<Ejecutor> ejecutor = std::make_shared<Ejecutor>();
  // Stand-ins made, by form name, the last of each.
  std::map<std::string, std::shared_ptr<Sustituta>> hechas;
};

}  // namespace res_test
