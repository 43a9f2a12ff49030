#pragma once
// The printed form of one declaration: its derived print values, and the
// administration's and the interested party's copies of sheets 1 to 9.
#include <cstdint>
#include <string>

#include "objects/ValoresObjeto.h"
#include "output/InformeDeclaracion.h"
#include "platform/collection.h"

class clsgestorObjetos;
class clsGestorParametros;
class ClsProcesadorImpresion;
class clsGestorProgreso;
namespace castrel {
class clsGestorMensajes;
}

class clsImprimir {
 public:
  clsImprimir();

  ::clsgestorObjetos* clsGestorObjetos = nullptr;
  ::clsGestorParametros* clsGestorParametros = nullptr;
  castrel::clsGestorMensajes* clsGestorMensajes = nullptr;
  ::ClsProcesadorImpresion* clsProcesadorImpresion = nullptr;
  ::clsGestorProgreso* clsGestorProgreso = nullptr;
  DatosDeclaracion colDatos;
  InformeDeclaracion informe;

  // Rewrites the declaration's values in their printed form; once only.
  bool booObtenerValoresImpresion();
  bool booImprimirDeclaracion036();
  bool booImprimirHojasModelo036(const std::int16_t& p_intNumHoja, const bool& p_booAdministracion);

 private:
  std::string idioma() const;
  std::string texto(const std::string& objeto, const std::string& propiedad, const ValoresObjeto& instancia) const;
  void asignar(const std::string& objeto, const std::string& propiedad, const plat::Variant& valor,
               const ValoresObjeto& instancia) const;
  ValoresObjeto instancia(const std::string& objeto) const;
  void fechaImpresa(const std::string& objeto, const std::string& propiedad, const ValoresObjeto& instancia) const;
  void cuota(const std::string& objeto, const ValoresObjeto& instancia) const;
  void marcasSiNo(const std::string& propiedad, const ValoresObjeto& instancia) const;
  bool booPaginasCargadas();
  void grave(const std::string& codigo, const std::string& detalle) const { informe.Grave(codigo, detalle); }

  std::string ejemplar_;  // the copy being printed, for the entries
};
