#pragma once
// The processing of one declaration of the data file: its format check, its
// reference, the record-count conditions, its objects and their loading, the
// dump, the checks, then the output (derived values, barcode, copies).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "objects/ValoresObjeto.h"
#include "output/InformeDeclaracion.h"
#include "platform/collection.h"

class clsgestorObjetos;
class clsProcesadorFicheros;
class ClsProcesadorImpresion;
class clsGestorParametros;
class ClsGestorErrores;
class clsGestorProgreso;
class clsPDF;
namespace castrel {
class clsGestorMensajes;
}

// What the output steps get of one declaration.
struct ContextoSalida {
  ::clsgestorObjetos* clsGestorObjetos = nullptr;
  ::clsGestorParametros* clsGestorParametros = nullptr;
  castrel::clsGestorMensajes* clsGestorMensajes = nullptr;
  ::ClsProcesadorImpresion* clsProcesadorImpresion = nullptr;
  ::clsProcesadorFicheros* clsProcesadorPDF_036 = nullptr;
  ::clsGestorProgreso* clsGestorProgreso = nullptr;
  ::clsPDF* clsPDF = nullptr;
  DatosDeclaracion colDatos;
  std::string strCarpetaEstado;  // where KROPDF.TXT goes
  InformeDeclaracion informe;    // the declaration's grave entries
};

// The output of a declaration: the derived print values, the barcode payload
// and its pictures, the printed copies. Each answers true on success.
class SalidaDeclaracion {
 public:
  virtual ~SalidaDeclaracion() = default;
  virtual bool booObtenerValoresImpresion(ContextoSalida& c) = 0;
  virtual bool booObtenerFicheroPDF(ContextoSalida& c) = 0;
  virtual bool booImprimirDeclaracion036(ContextoSalida& c) = 0;
};

// Tests give other outputs; none given, the output of model 036.
using FabricaSalida = std::function<std::unique_ptr<SalidaDeclaracion>()>;

class clsQuelmod {
 public:
  clsQuelmod();
  ~clsQuelmod();

  ::clsgestorObjetos* clsGestorObjetos = nullptr;
  ::clsProcesadorFicheros* clsProcesadorFicheros = nullptr;
  ::ClsProcesadorImpresion* clsProcesadorImpresion = nullptr;
  ::clsProcesadorFicheros* clsProcesadorPDF_036 = nullptr;
  ::clsGestorParametros* clsGestorParametros = nullptr;
  ::ClsGestorErrores* clsGestorErrores = nullptr;
  castrel::clsGestorMensajes* clsGestorMensajes = nullptr;
  // The per-user folder: dumps and the output's copies.
  std::string strCarpetaEstado;
  FabricaSalida fabricaSalida;
  // Lets the window system process pending events.
  std::function<void()> procesarEventos;

  void intNumeroDeclaracionProceso(std::int16_t v) { numero_ = v; }

  bool booProcesarDeclaracion(std::vector<std::string>& p_Registros, const plat::ColRef& p_colErrores,
                              const std::string& p_strReferencia, clsGestorProgreso& p_GestorProgreso);

  // The loading (public for its tests).
  bool booCargarDeclaracion(std::vector<std::string>& p_Registros, const DatosDeclaracion& p_Datos,
                            const std::string& p_strReferencia, const plat::ColRef& p_colErrores);

 private:
  struct Condicion {
    std::string tipo;
    std::int16_t posicion;
    std::int16_t cuenta;
    std::string mensaje;
  };

  bool booComprobarFormatoRegistros(const std::vector<std::string>& lineas, const plat::ColRef& errores,
                                    const std::string& ref);
  bool booComprobarCondicionesRegistros(const std::vector<std::string>& lineas, const plat::ColRef& errores,
                                        const std::string& ref);
  bool booVerificarCondiciones(const std::vector<std::string>& lineas, const std::vector<Condicion>& condiciones,
                               const std::string& ref, const plat::ColRef& errores);

  bool booCargarRegistroNormal(const std::string& linea, const std::string& ref, const DatosDeclaracion& datos,
                               const plat::ColRef& errores);
  bool booCargarRegistroPartida(const std::string& linea, const std::string& ref, const DatosDeclaracion& datos,
                                const plat::ColRef& errores);
  bool booAsignarPartida_SI_NO(const std::string& objeto, const std::string& propiedad,
                               const DatosDeclaracion& datos);
  bool booCargarRegistroGrupo(const std::string& linea, const std::string& ref, const std::string& objeto,
                              const plat::ColRef& grupo, const plat::ColRef& errores);
  bool booCargarRegistroOperacion(const std::string& linea, const std::string& ref, const DatosDeclaracion& datos,
                                  const plat::ColRef& errores);
  bool booCargarRegistroObservaciones(const std::string& linea, const plat::ColRef& observaciones);
  bool booAsignarValorFichero(const std::string& objeto, const std::string& propiedad, const std::string& valor,
                              const DatosDeclaracion& datos);

  std::string tipoRegistro(const std::string& linea);
  std::string mensaje(const std::string& codigo, const std::string& tipo);
  void anotar(const std::string& codigo, const std::string& tipo, const std::string& descripcion,
              const std::string& ref, const plat::ColRef& errores);

  std::int16_t numero_ = 0;
  std::string idioma_;
};
