#pragma once
// A full start on a copy of the generated program folder placed under a
// path with blanks, a temporary folder with blanks, the entity classes and
// the print request's windows in their places; a test modal runner that
// answers the options dialog and records what the viewer would show.
#include <functional>
#include <string>
#include <vector>

#include "objects/ValoresObjeto.h"
#include "platform/testing.h"
#include "shell/Pantallas.h"

class F_IMPRESORA;

namespace imp_test {

class EjecutorPrueba : public EjecutorModal {
 public:
  void Mostrar(plat::forms::Form& p_Formulario) override;
  // Fills the loaded dialog; then Aceptar (unless cancelled) and Cancelar.
  std::function<void(F_IMPRESORA&)> rellenar;
  bool cancelar = false;
  int dialogos = 0;
  // The errors file as the viewer found it, one entry per viewer shown.
  std::vector<std::string> visor;
};

class Impresion : public plat::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string Bde() const;
  void Sql(const std::string& p_strSQL) const;
  std::vector<std::string> Cajas();
  // A declarant (natural person) and a declaration of it, saved as rows, in memory.
  DatosDeclaracion Declaracion(const std::string& p_strNif, const std::string& p_strNombre);
  void Asignar(const DatosDeclaracion& p_Datos, const char* p_strObjeto, const char* p_strPropiedad,
               const std::string& p_strValor);
  // An errors-file record of the installed format.
  std::string RegistroError(const std::string& p_strCodigo, const std::string& p_strTipo) const;
  // The folder's entries, "" when it holds none.
  static std::vector<std::string> Entradas(const std::string& p_strCarpeta);

  plat::testing::TempDir dir;
  std::string programa, temporal, zivedi;
  std::shared_ptr<EjecutorPrueba> ejecutor = std::make_shared<EjecutorPrueba>();

 private:
  std::string tmpdirAnterior_;
  bool habiaTmpdir_ = false;
};

}  // namespace imp_test
