#pragma once
// What the print module's tests share: a copy of the installed print module
// folder (program included), data lines built with the record formats of its
// F_ENT.TXT, the parameters file, the program run as a process with the box
// recorder's script and log, and the errors file read back through F_LOG.TXT.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/collection.h"
#include "platform/testing.h"

class clsProcesadorFicheros;

namespace quelvar_test {

using Lineas = std::vector<std::string>;
using Campos = std::map<std::string, std::string>;

struct Entrada {
  std::string correlativo, referencia, codigo, tipo, descripcion;
};

struct Caja {
  std::string titulo, texto, icono, botones, respuesta;
};

struct Ejecucion {
  int estado = -1;
  std::string error;  // standard error, UTF-8
  std::vector<Caja> cajas;
};

// A copy of the installed ZIVEDI folder in a temporary folder, with page
// definitions of the nine sheets (the declarant's NIF on each) and their
// picture.
class Arbol {
 public:
  explicit Arbol(const std::string& carpeta);
  ~Arbol();
  const std::string& carpeta() const { return carpeta_; }
  std::string programa() const;
  std::string prn(const std::string& nombre) const;

  // One record of F_ENT.TXT: the fields named, the others their defaults.
  std::string registro(const std::string& formato, const Campos& campos = {}) const;
  // The field of a record, read through F_ENT.TXT.
  std::string campo(const std::string& linea, const std::string& nombre) const;
  // A declaration that passes every check: R01, R04, R05, R06.
  Lineas declaracion(const std::string& referencia = "", const Campos& declarante = {},
                     const Campos& cabecera = {}, const Campos& actividad = {}) const;
  // The errors file's records, continuation records joined to their entry.
  std::vector<Entrada> leerErrores(const std::string& fichero) const;

 private:
  std::string carpeta_;
  std::unique_ptr<clsProcesadorFicheros> ent_, log_;
  std::map<std::string, std::vector<std::string>> orden_;
};

std::string fichero(const Lineas& lineas);

// The program run as a process: offscreen, boxes answered from the script
// and logged; a limit of time so that a hang fails the test.
Ejecucion ejecutar(const std::string& programa, const std::vector<std::string>& argumentos,
                   const std::string& carpetaTrabajo, const std::vector<std::string>& guion = {},
                   const std::vector<std::pair<std::string, std::string>>& entorno = {});

// The parameters file of a request.
std::string parametros(const std::string& ruta, const std::map<std::string, std::string>& claves);

std::vector<std::string> codigos(const std::vector<Entrada>& e);
std::vector<std::string> titulos(const std::vector<Caja>& c);
// File mode bits (permissions only).
unsigned modo(const std::string& ruta);

class Quelvar : public plat::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The per-user folder of the tests' runs.
  std::string estado() const;
  // The request files in tmp/peticion; F_ERRORES empty as the main program leaves it.
  std::string peticion(const Lineas& datos, std::map<std::string, std::string> claves = {});
  Ejecucion correr(const std::vector<std::string>& argumentos, const std::vector<std::string>& guion = {});
  Ejecucion correr(const std::string& ini, const std::vector<std::string>& guion = {}) {
    return correr(std::vector<std::string>{ini}, guion);
  }
  std::vector<Entrada> errores() const { return arbol->leerErrores(ferrores); }

  std::unique_ptr<Arbol> arbol;
  std::string fdatos, ferrores, fini, pdf;
};

}  // namespace quelvar_test
