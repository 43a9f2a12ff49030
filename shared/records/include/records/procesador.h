#pragma once
// The record-format processor: fixed-width record formats loaded from a
// definition file ("|"-separated columns), and the building, identifying,
// splitting, checking, editing, listing and printing of their records.
//
// Texts are Windows-1252; lengths and positions count bytes. Collections are
// the caller's: members empty, fill or read them and keep no reference. No
// member raises: each shows its failure in a box and answers false, 0, an
// empty text or an empty value.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/collection.h"
#include "platform/variant.h"

class ClsFormato;

class clsProcesadorFicheros {
 public:
  clsProcesadorFicheros();
  ~clsProcesadorFicheros();
  clsProcesadorFicheros(const clsProcesadorFicheros&) = delete;
  clsProcesadorFicheros& operator=(const clsProcesadorFicheros&) = delete;

  // Column separator of the definition file ("|" at creation).
  const std::string& strSeparador() const { return strSeparador_; }
  void strSeparador(const std::string& s) { strSeparador_ = s; }

  // Name of the format at a 1-based position in load order, or Empty.
  plat::Variant strNombreFormato(std::int16_t p_intFormato) const;
  // Declared length (without prefix and suffix) of a field or table field.
  std::int32_t lngLongitudCampo(const std::string& p_strFormato, const std::string& p_strTabla,
                                const std::string& p_strCampo);
  std::int32_t lngContadorCampo(const std::string& p_strFormato, const std::string& p_strCampo);
  // The length of the records of the format a record belongs to (identified
  // as booFTO_COL does), prefixes and suffixes included; -1 when it belongs
  // to none.
  std::int32_t lngLongitudRegistro(const std::string& p_strRegistro);

  // Memory values as file texts.
  std::string strCUR_FIC(plat::Currency p_curValor, std::int16_t p_intDecimal,
                         const std::string& p_strSeparadorDecimales, bool p_booConsigno);
  std::string strLNG_FIC(std::int32_t p_lngValor);
  std::string strBOO_FIC_SN(bool p_booValor);
  std::string strBOO_FIC_X(bool p_booValor);

  // Views of the loaded formats.
  bool booFormat_Con_Sin_Tabla(const plat::ColRef& p_Datos);
  bool booGridCampos_Formato(const std::string& p_strFormato, const plat::ColRef& p_Lista);
  void ResumenFormatos(const plat::ColRef& p_Lista);

  // Editing.
  void InsertarCampoVacio(const std::string& p_strFormato, const std::string& p_strCampo);
  bool booABM_Campo(const std::string& p_strFormato, const std::string& p_strCampo,
                    const plat::ColRef& p_Datos, bool p_booBorrar);

  // Loads a definition file, replacing every format.
  bool booFormatos_Cargar(const std::string& p_strFichero);

  bool booTratarFicheroFor(const std::string& p_strFichero);
  bool booFicheroFor_GuardarCambios();
  bool booFicheroFor_Guardar(const std::string& p_strFichero);
  bool booFormatos_Guardar(const std::string& p_strFichero);
  bool booAgregarFormato(const std::string& p_strFormato);
  bool booBorrarFormato(const std::string& p_strFormato);
  bool booModificarFormato(const std::string& p_strViejo, const std::string& p_strNuevo);
  void ColeccionFormato(const plat::ColRef& p_Datos);

  // Data files.
  void TratarFicheroDatos(const std::string& p_strFichero, const plat::ColRef& p_Contenedor);
  bool booDescomponerRegistroDatos(const std::string& p_strRegistro, const plat::ColRef& p_Datos);

  // Splitting records. An empty p_strFormato means: identify the record's
  // format (formats in load order, first match).
  bool booFTO_COL(const std::string& p_strRegistro, const plat::ColRef& p_Datos);
  bool booFTO_CamposValoresCOL(const std::string& p_strRegistro, const plat::ColRef& p_Datos,
                               const std::string& p_strFormato);
  bool booLstbox_Maestro_For(const std::string& p_strFor, const plat::ColRef& p_Maestro,
                             const plat::ColRef& p_colList);
  bool booFTO_MAO(const std::string& p_strRegistro, const plat::ColRef& p_Datos,
                  std::string& p_strFormato);
  bool booFTO_MAC(const std::string& p_strRegistro, const plat::ColRef& p_Datos,
                  std::string& p_strFormato);
  bool booFTO_MAP(const std::string& p_strRegistro, const plat::ColRef& p_Datos);

  // Verification; messages are appended to p_Errores.
  bool booVerificarRegistro(const std::string& p_strRegistro, const plat::ColRef& p_Errores);
  bool booVerificarRegistro_Extendida(const std::string& p_strRegistro, const plat::ColRef& p_Errores,
                                      std::string& p_strFormato);

  // One field.
  std::string strFTO_ExtraerCampo(const std::string& p_strRegistro, const std::string& p_strNombre,
                                  const std::string& p_strTabla, std::int16_t p_intNumFila,
                                  const std::string& p_strFormato);
  bool booFTO_AsignarValor(std::string& p_strRegistro, const std::string& p_strValor,
                           const std::string& p_strNombreCampo, const std::string& p_strTabla,
                           std::int16_t p_intNumFila, const std::string& p_strFormato);
  std::int32_t lngNumFilasTabla(const std::string& p_strFormato, const std::string& p_strTabla);
  std::int32_t lngFTO_ExtraerCampo(const std::string& p_strRegistro, const std::string& p_strNombre,
                                   const std::string& p_strTabla, std::int16_t p_intNumFila);
  bool booFTO_ExtraerCampo(const std::string& p_strRegistro, const std::string& p_strNombre,
                           const std::string& p_strTabla, std::int16_t p_intNumFila);
  plat::Currency curFTO_ExtraerCampo(const std::string& p_strRegistro, const std::string& p_strNombre,
                                     const std::string& p_strTabla, std::int16_t p_intNumFila,
                                     plat::Currency p_booImporte);
  plat::Currency curFTO_ExtraerCampoDecimal(const std::string& p_strRegistro,
                                            const std::string& p_strNombre,
                                            const std::string& p_strTabla, std::int16_t p_intNumFila);

  bool booFTO_Validar(const std::string& p_strRegistro, const plat::ColRef& p_Errores);
  bool booFTO_Validar_Extendida(const std::string& p_strRegistro, const plat::ColRef& p_Errores,
                                std::string& p_strFormato);
  bool booFTO_VerificarRegistro(const std::string& p_strRegistro, const plat::ColRef& p_Errores,
                                const std::string& p_strFormato);

  // Building records: the record, or an empty text.
  std::string strGenerarRegistro(const std::string& p_strRegistro, const plat::ColRef& p_Datos);
  std::string strMAO_FTO(const std::string& p_strTipo, const plat::ColRef& p_Datos);
  std::string strMAC_FTO(const std::string& p_strTipo, const plat::ColRef& p_Datos);
  std::string strCOL_FTO(const std::string& p_strTipo, const plat::ColRef& p_Datos);

  // Splits a separated line (needs no loaded formats).
  bool booDescomponerRegistro(const std::string& p_strRegistro, const plat::ColRef& p_Datos,
                              const std::string& p_strSeparador, std::int16_t p_intCampos);
  bool booFSP_COL(const std::string& p_strRegistro, const plat::ColRef& p_Datos,
                  const std::string& p_strSeparador, std::int16_t p_intCampos);

  // Printing (plat::linePrinter()) and text files.
  bool booFormato_A_Impresora(const std::string& p_strFormato);
  bool booFormato_A_Fichero(const std::string& p_strFormato, const std::string& p_strFichero);
  bool booGenerarImpreso(const plat::ColRef& p_Datos, bool p_booFinalizarImpreso);
  bool booCOL_IMP(const plat::ColRef& p_Datos, bool p_booFinalizarImpreso);
  bool booGenerarFichero(const std::string& p_strFichero, const plat::ColRef& p_Datos);
  bool booCOL_FTX(const std::string& p_strFichero, const plat::ColRef& p_Datos, bool p_booSinSaltoL);

  void ListaTiposDeCampo(const plat::ColRef& p_Col);
  // Checks the column values of one field definition (keys "FOR_NOM",
  // "CPO_CON" … "CPO_OBJ"); p_Errores gets {"CAMPO","MENSAJE"} items.
  bool booValidarCampo(const plat::ColRef& p_Datos, const plat::ColRef& p_Errores,
                       const std::string& p_strCampo);
  plat::Variant ObtenerDatosFormato(const std::string& p_strFormato, const plat::ColRef& p_Datos);

  // True after a build or an assignment in which a value did not fit its
  // field and was written as the field's zero or blank form.
  bool booValorRechazado() const { return booValorRechazado_; }

 private:
  std::shared_ptr<ClsFormato> formato(const std::string& nombre) const;  // raises 5
  std::shared_ptr<ClsFormato> identificar(const std::string& registro) const;
  std::shared_ptr<ClsFormato> formatoDado(const std::string& nombre, const std::string& registro) const;
  std::string construir(const std::string& tipo, const plat::ColRef& datos, const char* modo,
                        const std::string& tituloError);
  bool informeFormatos(const std::string& nombre, const plat::ColRef& lista);
  bool validarExtendida(const std::string& registro, const plat::ColRef& errores, std::string& formato);
  std::string extraerTrim(const std::string& registro, const std::string& nombre,
                          const std::string& tabla, std::int16_t fila);

  std::string strSeparador_ = "|";
  plat::ColRef formatos_;
  std::string strFicheroCargado_;
  bool booValorRechazado_ = false;
};
