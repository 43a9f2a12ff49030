#pragma once
// The barcode of a declaration's administration copies: the payload records
// of F_PDF_036.TXT built from the declaration's objects (in the OEM code
// page), the payload file and its PDF417 pictures, whose files go into OTROS.
#include <cstdint>
#include <functional>
#include <string>

#include "objects/ValoresObjeto.h"
#include "output/InformeDeclaracion.h"
#include "platform/collection.h"

class clsgestorObjetos;
class clsProcesadorFicheros;
class clsGestorProgreso;
class clsPDF;

class clsFicheroPDF {
 public:
  clsFicheroPDF();

  ::clsgestorObjetos* clsGestorObjetos = nullptr;
  ::clsProcesadorFicheros* clsProcesadorPDF_036 = nullptr;
  ::clsGestorProgreso* clsGestorProgreso = nullptr;
  ::clsPDF* clsPDF = nullptr;
  DatosDeclaracion colDatos;
  InformeDeclaracion informe;
  // Where the copy of the last payload, KROPDF.TXT, is left (owner-only).
  std::string strCarpetaCopia;

  bool booObtenerFicheroPDF();
  // Appends the payload lines, R000 to R009, to p_colPDF.
  bool booObtenerColRegsPDF_036(const plat::ColRef& p_MAC_FIC, const plat::ColRef& p_colPDF);
  // The member-state operations of boxes 10001-10014; p_booConValores
  // becomes true when any row carries a value.
  bool booObtenerTablaPartidasOPE(const ValoresObjeto& p_ValoresObjeto, const plat::ColRef& p_TablaPartidas,
                                  bool& p_booConValores);

 private:
  using Derivacion = bool (clsFicheroPDF::*)();

  bool booObtenerReg000PDF(const plat::ColRef& mac, const plat::ColRef& lineas);
  bool booObtenerReg001PDF(const plat::ColRef& mac, const plat::ColRef& lineas);
  bool booObtenerReg002PDF(const plat::ColRef& mac, const plat::ColRef& lineas);
  bool booObtenerReg003PDF(const plat::ColRef& mac, const plat::ColRef& lineas);
  bool booObtenerReg004PDF(const plat::ColRef& mac, const plat::ColRef& lineas);
  bool booObtenerReg005PDF(const plat::ColRef& mac, const plat::ColRef& lineas);
  bool booObtenerReg006PDF(const plat::ColRef& mac, const plat::ColRef& lineas);
  bool booObtenerReg007PDF(const plat::ColRef& mac, const plat::ColRef& lineas);
  bool booObtenerReg008PDF(const plat::ColRef& mac, const plat::ColRef& lineas);
  bool booObtenerReg009PDF(const plat::ColRef& mac, const plat::ColRef& lineas);

  void BorrarPartidasPDF(const plat::ColRef& p_Tabla);
  void BorrarPartidasNumericasPDF(const plat::ColRef& p_Tabla);

  bool booObtenerValoresCalculadosR000PDF();
  bool booObtenerValoresCalculadosR003PDF();
  bool booObtenerValoresCalculadosR004PDF();
  bool booObtenerValoresCalculadosR005PDF();
  bool booObtenerValoresCalculadosR006PDF();
  bool booObtenerValoresCalculadosR009PDF();
  void FechaPDF(const std::string& p_strOrigen, const std::string& p_strDestino);

  // A group's records (R003 to R006): one per member, the member under its
  // key while its line is built.
  bool grupo(const std::string& titulo, const std::string& registro, const std::string& coleccion,
             const std::string& clave, Derivacion derivacion, const plat::ColRef& mac, const plat::ColRef& lineas);
  // The file views of the objects; false at the first that fails.
  bool vistas(std::initializer_list<const char*> objetos, const plat::ColRef& mac);
  // The record's line appended, or false (with its entry) when the record
  // would not be whole.
  bool linea(const std::string& registro, const std::string& miembro, const plat::ColRef& mac,
             const plat::ColRef& lineas);
  // False (with its entry) when the table holds more rows than the record's.
  bool caben(const std::string& registro, const std::string& tabla, const plat::ColRef& filas,
             const std::string& miembro);

  std::string texto(const std::string& objeto, const std::string& propiedad) const;
  void asignar(const std::string& propiedad, const plat::Variant& valor) const;
  ValoresObjeto instancia(const std::string& objeto) const;
};

namespace salida_pdf {
// The text turned into the payload's date: characters 1-2, 4-5 and 7-10 of
// the trimmed text (DD/MM/YYYY becomes DDMMYYYY).
std::string strFechaPDF(const std::string& p_strFecha);
}  // namespace salida_pdf
