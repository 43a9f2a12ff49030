#pragma once
// One annex sheet of one copy: partners (04), participants (05), activities
// and entities (07), previous addresses and observation lines (09). Members
// that do not fit one page continue on the next, each page with the sheet's
// fixed fields.
#include <cstdint>
#include <string>
#include <vector>

#include "objects/ValoresObjeto.h"
#include "output/InformeDeclaracion.h"
#include "platform/collection.h"

class clsgestorObjetos;
class ClsProcesadorImpresion;

class clsGrupos {
 public:
  clsGrupos();

  std::string strPagina;         // "04", "05", "07" or "09"
  std::string strFicheroDefImp;  // the page definitions file
  DatosDeclaracion colDatos;
  ::ClsProcesadorImpresion* clsGestorImpresion = nullptr;
  ::clsgestorObjetos* clsGestorObjetos = nullptr;
  InformeDeclaracion informe;
  std::string strEjemplar;  // the copy, for the entries

  // False, after one grave entry, when the sheet could not be printed whole.
  bool Imprimir_Anexos();

 private:
  using Definicion = std::vector<std::string>;  // fields 1 to 25 as read

  bool booCargarDatos();
  bool booImprimirDocumento();
  bool booImprimirGrupoGeneral(const std::string& p_strGrupo, std::vector<ValoresObjeto>& p_Lista);
  bool booImprimirGrupoDoble();
  bool booObtenerPartidasGrupoDoble(const std::string& p_strGrupo, const std::string& p_strObjeto,
                                    std::vector<ValoresObjeto>& p_Lista, bool& p_booColocado);
  bool booImprimirObservaciones();
  bool booObtenerMacImpGrupo(const std::string& p_strObjeto);
  bool booObtenerCoordenadas(bool p_booPrimero, std::int16_t p_intIndice, const std::string& p_strGrupo);
  bool booObtenerPartidasFijas();
  bool booObtenerValorPartida(std::int32_t p_lngContador, std::string& p_strValor);
  void AgregarDatoImpresion(const std::string& p_strValor, std::int32_t p_lngX, std::int32_t p_lngY,
                            const std::string& p_strAlineacion, std::int32_t p_lngLongitud);
  bool booImprimirPaginaAnexo();
  void LlenarColeccion(const plat::ColRef& p_Origen, std::vector<ValoresObjeto>& p_Destino);

  // A member placed: under its object's key while its print texts are taken,
  // and removed again whatever the outcome.
  bool colocar(const ValoresObjeto& miembro, const std::string& objeto, bool primero, std::int16_t indice,
               const std::string& grupo);
  void anotarFallo(const std::string& texto);

  std::vector<Definicion> colCamposFijos_;
  std::vector<Definicion> colCamposRepetidos_;
  plat::ColRef colMacImp_;
  plat::ColRef colDatosImpresion_;
  std::string fallo_;  // the first fault of the sheet
};

namespace salida_anexos {
// A whole number of a definition field (optional sign, digits); raises 13.
std::int32_t lngEntero(const std::string& p_strCampo);
}  // namespace salida_anexos
