#pragma once
// The run of the print module: its services for the whole run, the start-up,
// the copies of the request files, the data file cut into declarations and
// the errors file.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/clsQuelmod.h"
#include "platform/collection.h"

class clsGestorParametros;
class clsProcesadorFicheros;
class ClsProcesadorImpresion;
class clsInterfazAlmac;
class clsgestorObjetos;
class ClsGestorErrores;
class clsGestorProgreso;
namespace castrel {
class clsGestorMensajes;
}

namespace quelvar {
// The command line of the program's arguments: joined by single blanks,
// trimmed, one pair of surrounding double quotes removed.
std::string strLineaComandos(const std::vector<std::string>& p_Argumentos);
// The folder for what the run leaves behind: "ZIVEDI" in the per-user state
// folder, owner-only.
std::string strCarpetaEstado();
// The whole file when it is a regular file (never waits on a FIFO or device).
std::optional<std::string> leerFicheroRegular(const std::string& p_strFichero);
}  // namespace quelvar

class clsMain {
 public:
  clsMain();
  ~clsMain();
  clsMain(const clsMain&) = delete;
  clsMain& operator=(const clsMain&) = delete;

  std::string strLineaComandos;
  FabricaSalida fabricaSalida;
  std::function<void()> procesarEventos;

  bool booRealizarDeclaraciones(clsGestorProgreso& p_GestorProgreso);
  // 0 when the run went through (a cancel too), 1 when the start-up or the
  // run failed or an entry could not be written.
  int intEstadoSalida() const { return estado_; }

  bool booInicializarAplicacion(bool& p_booAceptado);
  bool booLeerFicheroDatos(clsGestorProgreso& p_GestorProgreso);
  // What is wrong with the data file as a whole, as the code of its grave
  // entry followed by the description; empty when nothing is.
  std::string defectoDatos(const std::string& p_strContenido, const std::vector<std::string>& p_Lineas,
                           const std::string& p_strIdioma);
  bool booTratarDeclaracion(std::vector<std::string>& p_Lineas, const plat::ColRef& p_Errores,
                            clsGestorProgreso& p_GestorProgreso);

 private:
  bool booFicheroErroresAdmitido();
  void grabarErrorInicializacion();
  void publicarFicheroErrores();

  std::unique_ptr<::clsGestorParametros> parametros_;
  std::unique_ptr<::clsProcesadorFicheros> procesador_;
  std::unique_ptr<::ClsProcesadorImpresion> impresora_;
  std::shared_ptr<::clsInterfazAlmac> almacen_;
  std::shared_ptr<::clsgestorObjetos> objetos_;
  std::shared_ptr<::ClsGestorErrores> errores_;
  std::unique_ptr<::clsProcesadorFicheros> procesadorPDF_;
  std::shared_ptr<castrel::clsGestorMensajes> mensajes_;

  std::int16_t numeroDeclaracion_ = 0;
  int estado_ = 0;
  std::string pasoActual_, detalle_;
  bool parametrosLeidos_ = false, pasoErrores_ = false, formatoErrores_ = false, intentoFormato_ = false;
  std::string ficheroErrores_;    // F_ERRORES
  std::string ficheroProvisional_;  // where the entries are written first
};
