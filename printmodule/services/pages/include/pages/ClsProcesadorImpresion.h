#pragma once
// The page printer of the print module: the page definitions of DEF_IMP.TXT
// and the printing of the official sheets on the process's page printer
// (platform/pageprinter.h).
//
// A page definition ("P" line) gives the background picture and a list of
// fields ("C" lines), each printing the value of its counter ("K_" and the
// number in the value collection) at a position in twips, aligned within a
// length in characters. Every operation traps its own failures in boxes; the
// printing members also answer whether the page came out whole, and
// strUltimoError says what went wrong.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/collection.h"

class clsProcesadorFicheros;
class clsPagina;

class ClsProcesadorImpresion {
 public:
  ClsProcesadorImpresion();
  ~ClsProcesadorImpresion();
  ClsProcesadorImpresion(const ClsProcesadorImpresion&) = delete;
  ClsProcesadorImpresion& operator=(const ClsProcesadorImpresion&) = delete;

  // Field separator of the definitions file; "@" to begin with.
  std::string strSeparadorFicheroCarga() const { return separador_; }
  void strSeparadorFicheroCarga(const std::string& v) { separador_ = v; }

  // Chooses the printer strImpresora names and gives it the orientation.
  // False when the choice fails: no printer in the system, a printer that is
  // not installed, a PDF target that cannot be written.
  bool booInicializarImpresora();
  // The page with every field's test value, then the end of the document.
  void ImprimirDePrueba(const std::string& p_strPagina);
  // One annex sheet: the page's background and the items (DatoImpresion
  // collections), which are removed from the list as they print.
  bool COL_ImprimirAnexo(const plat::ColRef& p_Datos, const std::string& p_strPagina);
  // One page under the vital rule, the application titled p_strTitulo while
  // it prints (a document begun by it takes that name).
  bool ImprimirPagina(const plat::ColRef& p_Datos, const std::string& p_strPagina,
                      const std::string& p_strTitulo);
  bool MAC_ImprimirPagina(const plat::ColRef& p_Datos, const std::string& p_strPagina);
  // List pages of p_lngMax rows each; the rows printed are removed from
  // p_DatosLista. Fewer than one row a page prints nothing and answers false.
  bool MAC_ImprimirListado(const plat::ColRef& p_Datos, const plat::ColRef& p_DatosLista,
                           const std::string& p_strPagina, std::int32_t p_lngMax,
                           const std::string& p_strTitulo);
  // Ends the document; false, without a box, when it did not reach the
  // printer or its file whole (strUltimoError says why).
  bool FinalizarDocumento();
  // Asked before each page: lets the window system run (a Cancel pressed
  // meanwhile is answered) and says whether printing goes on. When it says
  // no, the open document is abandoned, nothing is handed over, and the page
  // and every later one are left out without counting as failed. None set:
  // every page prints.
  std::function<bool()> booContinuar;

  // Device name of the printer, or "PDF:" and a file path; set trimmed.
  void strImpresora(const std::string& v);
  std::string strImpresora() const { return impresora_; }
  std::int32_t lngOrientacion() const { return orientacion_; }
  void lngOrientacion(std::int32_t v) { orientacion_ = v; }
  void TipoLetra(const std::string& v);
  // "COURIER" when no name is set.
  std::string strTipoLetra() const;
  // "" gives 0; other texts are read as numbers (decimal ",").
  void TamanoLetra(const std::string& v);
  double dblTamanoLetra() const { return tamano_; }
  // Kept only: every call prints one copy of its page.
  void Copias(const std::string& v);
  // Folder of the background pictures; set trimmed.
  void strRutaArchivo(const std::string& v);
  std::string strRutaArchivo() const { return ruta_; }

  std::int32_t lngNumPaginas() const;
  std::int32_t lngNumCampos(const std::string& p_strCodigo) const;
  // Description lines (items separated by tabs) of the page at a position
  // from 1, and of a page's field at a position from 1.
  std::string strPaginaGrid(std::int16_t p_intPagina) const;
  std::string strCamposGrid(const std::string& p_strPagina, std::int32_t p_lngNumCampo) const;
  std::string strCodigoPagina(std::int16_t p_intPagina) const;
  // Loads the page definitions, replacing those of an earlier load.
  bool booCargar(const std::string& p_strFichero);

  // What the last booInicializarImpresora or printing call could not do; ""
  // when it did everything.
  const std::string& strUltimoError() const { return ultimoError_; }

  // For the definitions: a fault of the call in progress (the first counts).
  void AnotarFallo(const std::string& texto);

 private:
  bool booSeleccionarImpresora();
  // The page of a code, or null after the two boxes of a failed lookup.
  std::shared_ptr<clsPagina> buscar(const std::string& codigo, const std::string& titulo);
  bool terminar();  // the call's answer
  bool seguir();    // booContinuar's answer, the document abandoned on a no

  std::string separador_ = "@";
  plat::ColRef colPaginas_;
  std::unique_ptr<clsProcesadorFicheros> procesador_;
  std::string impresora_;
  std::int32_t orientacion_ = 1;
  std::int32_t copias_ = 1;
  std::string tipoLetra_ = "COURIER NEW";
  double tamano_ = 8;
  std::string ruta_;
  std::string ultimoError_;
};
