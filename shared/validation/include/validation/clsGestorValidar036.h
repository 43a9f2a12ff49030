#pragma once
// The rules of the census declaration 036: set-up and tables, the error list,
// the checks of each section and annex, the declarant's kind, the sections
// that apply, completion and the final check before printing.
//
// Every member traps its own failures and never raises. A rule appends one
// ErrorValidacion {COD, OBJ, CMP1, CMP2, TIP} per failed rule to the caller's
// collection and answers false when it appended one or met an internal error;
// a test whose own check failed answers false and leaves its guarded branch
// alone.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "objects/ValoresObjeto.h"
#include "objects/clsgestorObjetos.h"
#include "platform/collection.h"

class clsGestorValidar036 : public plat::Object {
 public:
  // The fiscal year the rules check dates against.
  static constexpr int kAnoEjercicio = 2003;
  // Severities of an ErrorValidacion; the rules write only the first.
  static constexpr const char* kGrave = "Grave";
  static constexpr const char* kAviso = "Aviso";
  static constexpr const char* kMensaje = "Mensaje";
  // The message number of a final check that met an internal error.
  static constexpr std::int16_t kMsgNoComprobada = 16;

  clsGestorValidar036();
  ~clsGestorValidar036() override;

  // ---- State ----------------------------------------------------------------
  // The tables, the activity codes among them once built (EpigrafesAlUsar).
  plat::ColRef colTablas() {
    CompletarEpigrafes();
    return m_colTablas;
  }
  void colTablas(plat::ColRef p_colTablas) { m_colTablas = std::move(p_colTablas); }
  std::shared_ptr<clsgestorObjetos> goGestorObjetos() const { return m_goGestorObjetos; }
  void goGestorObjetos(std::shared_ptr<clsgestorObjetos> p_gestor) { m_goGestorObjetos = std::move(p_gestor); }
  const std::string& strOBJ_DECLARANTE() const { return m_strOBJ_DECLARANTE; }
  void strOBJ_DECLARANTE(const std::string& v) { m_strOBJ_DECLARANTE = v; }
  const std::string& strOBJ_DECLARACION() const { return m_strOBJ_DECLARACION; }
  void strOBJ_DECLARACION(const std::string& v) { m_strOBJ_DECLARACION = v; }
  const std::string& strOBJ_REPRESENTANTE() const { return m_strOBJ_REPRESENTANTE; }
  void strOBJ_REPRESENTANTE(const std::string& v) { m_strOBJ_REPRESENTANTE = v; }
  // Where booMostrarErrores writes "Errores.txt": the temporary folder unless
  // the caller sets another.
  const std::string& strCarpetaErrores() const { return m_strCarpetaErrores; }
  void strCarpetaErrores(const std::string& v) { m_strCarpetaErrores = v; }

  // ---- Set-up ------------------------------------------------------------------
  bool booInicializar(std::shared_ptr<clsgestorObjetos> p_GesObj, const std::string& p_strDecl,
                      const std::string& p_strCab, const std::string& p_strRepre);
  // Chooses the incompatibility and obligation tables out of colTablas.
  bool booEstablecerTablas(const std::string& p_strInc, const std::string& p_strObl);

  // ---- Rules of the screens ------------------------------------------------------
  bool booValidarDeclarante(const ValoresObjeto& p_colDatos, const plat::ColRef& p_colErrores,
                            bool p_booValRepre);
  bool booValidarOtrosDatos(const DatosDeclaracion& p_colDatos, std::string p_strNif,
                            const plat::ColRef& p_colErrores, const std::string& p_strTipo);
  bool booValidarExportador(const DatosDeclaracion& p_colDatos, const plat::ColRef& p_colErrores);
  bool booValidarCambioDomicilio(const DatosDeclaracion& p_colDatos, const plat::ColRef& p_colErrores,
                                 const std::string& p_strModDomSocial);
  bool booValidarRepresentante(const ValoresObjeto& p_colDatos, const plat::ColRef& p_colErrores);
  bool booValidarCausas(const ValoresObjeto& p_colDatos, const plat::ColRef& p_colErrores);

  // ---- Code lists ------------------------------------------------------------------
  bool booValidarSiglas(const plat::ColRef& p_colSiglas, const std::string& p_strCod);
  bool booValidarProvincia(const plat::ColRef& p_colProvincias, const std::string& p_strProv,
                           bool& p_booCorrecta, const std::string& p_strIdioma, std::int32_t& p_lngCod);
  bool booValidarPais(const plat::ColRef& p_colPaises, const std::string& p_strPais, bool& p_booCorrecta,
                      const std::string& p_strIdioma, std::int32_t& p_lngCod);

  // ---- Tax situations and annexes ------------------------------------------------------
  bool booSituacionIRPF(const DatosDeclaracion& p_colDatos, const plat::ColRef& p_colErrores);
  bool booSituacionIVA(const DatosDeclaracion& p_Datos, const plat::ColRef& p_colErrores);
  bool booSituacionSociedades(const DatosDeclaracion& p_colAct, const plat::ColRef& p_colErrores);
  bool booSocio(const ValoresObjeto& p_colDeclaracion, const ValoresObjeto& p_colSocio,
                const plat::ColRef& p_colErrores);
  bool booEntidad(const ValoresObjeto& p_colDeclaracion, const ValoresObjeto& p_colEntidad,
                  const plat::ColRef& p_colErrores);
  bool booActividadFuera(const ValoresObjeto& p_colDeclaracion, const ValoresObjeto& p_colAct,
                         const plat::ColRef& p_colErrores);
  bool booParticipe(const ValoresObjeto& p_colDeclaracion, const ValoresObjeto& p_colParticipe,
                    const plat::ColRef& p_colErrores);

  // ---- Tick boxes of the declaration object and identifiers ------------------------------
  bool booCasillaAfirmativa(const std::string& p_strCasilla, const ValoresObjeto& p_colDatos);
  bool booCasillaNegativa(const std::string& p_strCasilla, const ValoresObjeto& p_colDatos);
  bool booCasillaSinContestar(const std::string& p_strCasilla, const ValoresObjeto& p_colDatos);
  bool booNIFCorrecto(const std::string& p_strNif);

  // ---- Activity codes -------------------------------------------------------------------
  // The flags of the declaration's EPI_COD; left as given when it is not in the table.
  bool booDefinirTipo(const ValoresObjeto& p_colDatos, bool& p_booSim, bool& p_booAgr, bool& p_booMod,
                      bool& p_booCom, bool& p_booExenIva);
  // Builds the activity-code table from the rows of the code list and keeps
  // it in colTablas under "EPIGRAFES".
  bool booAlmacenarEpigrafes(const plat::ColRef& p_colDatos);
  // The table is built from the rows p_Lector gives, once, when it is first
  // needed: a code validated, a declaration's kind, or colTablas read. Most
  // runs never open a screen that needs it, and its 1,400 rows are the
  // costliest of the start-up's reads. booAlmacenarEpigrafes forgets it.
  void EpigrafesAlUsar(std::function<plat::ColRef()> p_Lector);

  // ---- Error report ------------------------------------------------------------------------
  bool booMostrarErrores(const plat::ColRef& p_colErrores, const plat::ColRef& p_colMensajes);
  bool booExistenErrores(const plat::ColRef& p_colErrores);

  // ---- Messages ---------------------------------------------------------------------------
  void AgregarMsg(const std::string& p_strValor, const std::string& p_strKey);
  void VaciarMsg();

  // ---- Declarant ---------------------------------------------------------------------------
  // "A" natural person, "B" resident legal person or NIF request, "C"
  // non-resident, or empty.
  std::string strTipoABC(const ValoresObjeto& p_Declarante);
  bool booTraspasarOtrosDatosCensales(const DatosDeclaracion& p_Datos, const std::string& p_strTipo);
  // Takes the declarant's instance, not the declaration data.
  bool booDomFiscalArreka(const ValoresObjeto& p_Datos);
  bool booValidarEpigrafe(const std::string& p_strCodigo, std::string& p_strDes);

  // ---- Final check and section applicability ---------------------------------------------
  bool booValidarDeclaracionDefinitiva(const DatosDeclaracion& p_Datos, std::int16_t& p_intCodMsg,
                                       const plat::ColRef& p_colSocios, const plat::ColRef& p_colParticipes,
                                       bool& p_booListaErr);
  bool booRellenarSocios(const DatosDeclaracion& p_Datos);
  bool booRellenarParticipes(const DatosDeclaracion& p_Datos);
  bool booRellenarActFuera(const DatosDeclaracion& p_Datos);
  bool booRellenarIRPF(const DatosDeclaracion& p_Datos);
  bool booRellenarIVA(const DatosDeclaracion& p_Datos);
  bool booRellenarSociedades(const DatosDeclaracion& p_Datos);
  bool booRellenarOtrosImpuestos(const DatosDeclaracion& p_Datos);
  bool booRellenarRetenciones(const DatosDeclaracion& p_Datos);

  // ---- Kinds of declarant (each given the declaration data) -------------------------------
  bool booDeclarantePF(const DatosDeclaracion& p_Datos);
  bool booDeclaranteComBienes(const DatosDeclaracion& p_Datos);
  bool booDeclaranteSocCivil(const DatosDeclaracion& p_Datos);
  bool booDeclaranteUTE(const DatosDeclaracion& p_Datos);
  bool booDeclaranteOtrasAsociaciones(const DatosDeclaracion& p_Datos);
  bool booDeclaranteSocMercantil(const DatosDeclaracion& p_Datos);
  bool booDeclaranteNoResidente(const DatosDeclaracion& p_Datos);
  bool booDeclaranteSocCooperativa(const DatosDeclaracion& p_Datos);
  bool booDeclaranteComPropietarios(const DatosDeclaracion& p_Datos);

  // ---- Questions before a section opens (true: skip the section) ---------------------------
  bool booNoGranEmpresa(const DatosDeclaracion& p_Datos, const std::string& p_strMsg1,
                        const std::string& p_strMsg2, const std::string& p_strTitulo, bool& p_booCambiado);
  bool booMiembro(const DatosDeclaracion& p_Datos, const std::string& p_strMsg1,
                  const std::string& p_strMsg2, const std::string& p_strTitulo, bool& p_booCambiado);

 private:
  friend struct KestrinPrivado;  // the tests reach the private checks through it

  enum class Tipo { PF, ComBienes, SocCivil, UTE, OtrasAsociaciones, SocMercantil, NoResidente,
                    SocCooperativa, ComPropietarios };
  // A test that met an internal error answers nullopt (its box already shown).
  using Respuesta = std::optional<bool>;

  clsgestorObjetos& gestor() const;
  ValoresObjeto instancia(const DatosDeclaracion& p_Datos, const std::string& p_strObjeto) const;
  std::string leerTexto(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                        const ValoresObjeto& p_Objeto) const;
  plat::Currency leerImporte(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                             const ValoresObjeto& p_Objeto) const;
  std::int32_t leerEntero(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                          const ValoresObjeto& p_Objeto) const;
  // The declaration's activity code EPI_COD as a whole number.
  std::int32_t leerEpigrafe(const ValoresObjeto& p_Declaracion) const;

  void voidAnadirError(std::int32_t p_lngCod, const std::string& p_strObj, const std::string& p_strTip,
                       const plat::ColRef& p_colErrores, const std::string& p_strCmp1 = "",
                       const std::string& p_strCmp2 = "");
  bool booCamposObligatorios(const std::string& p_strObjeto, const ValoresObjeto& p_Objeto,
                             const plat::ColRef& p_colErrores, const std::string& p_strModalidad);
  std::string strObtenerMsg(std::int32_t p_lngNumero) const;

  Respuesta casilla(const std::string& p_strCasilla, const ValoresObjeto& p_colDatos, const char* p_strValor);
  Respuesta tipoDeclarante(Tipo p_tipo, const DatosDeclaracion& p_Datos);
  Respuesta domFiscalArreka(const ValoresObjeto& p_Declarante);
  bool boTraspasarDatoCensal(const DatosDeclaracion& p_Datos, const std::string& p_strOrigen,
                             const std::string& p_strDestino);
  bool booPartidasOBLParticipe(const ValoresObjeto& p_colDeclaracion, const ValoresObjeto& p_colParticipe,
                               const plat::ColRef& p_colErrores, const std::string& p_strCasilla,
                               const std::string& p_strPropiedad);
  Respuesta booFechaEjercicioActual(const std::string& p_strFecha, bool p_booPosterior);
  Respuesta booEstimacionObjetiva(const ValoresObjeto& p_Declaracion);
  Respuesta booRegimenSimplificado(const ValoresObjeto& p_Declaracion);
  Respuesta booRegimenAgricultura(const ValoresObjeto& p_Declaracion);
  Respuesta algunaAfirmativa(const ValoresObjeto& p_Declaracion, std::initializer_list<const char*> p_casillas);
  // nullopt after an internal error.
  std::optional<bool> booValidarImporte(const std::string& p_strPrefijo, const ValoresObjeto& p_Declaracion,
                                        const plat::ColRef& p_colErrores);
  // The company-tax rules; p_booFallo tells an internal error apart from a failed rule.
  bool situacionSociedades(const DatosDeclaracion& p_colAct, const plat::ColRef& p_colErrores, bool& p_booFallo);

  Respuesta rellenarSocios(const DatosDeclaracion& p_Datos);
  Respuesta rellenarParticipes(const DatosDeclaracion& p_Datos);
  Respuesta rellenarActFuera(const DatosDeclaracion& p_Datos);
  Respuesta rellenarIRPF(const DatosDeclaracion& p_Datos);
  Respuesta rellenarIVA(const DatosDeclaracion& p_Datos);
  Respuesta rellenarSociedades(const DatosDeclaracion& p_Datos);
  Respuesta rellenarOtrosImpuestos(const DatosDeclaracion& p_Datos);
  Respuesta rellenarRetenciones(const DatosDeclaracion& p_Datos);
  // Both answer whether they met an internal error.
  bool CompletarDeclaracion(const DatosDeclaracion& p_Datos);
  bool ContestarNO(const std::string& p_strCasilla, const DatosDeclaracion& p_Datos);

  bool booIncompatibilidades(const ValoresObjeto& p_Objeto, const plat::ColRef& p_colErrores,
                             const std::string& p_strObjeto);
  bool booObligatorias(const ValoresObjeto& p_Objeto, const plat::ColRef& p_colErrores,
                       const std::string& p_strObjeto);
  bool relaciones(bool p_booIncompatibles, const char* p_strTitulo, std::int32_t p_lngCod,
                  const ValoresObjeto& p_Objeto, const plat::ColRef& p_colErrores,
                  const std::string& p_strObjeto);
  void CompletarEpigrafes();
  bool booBuscarIncompatibles(const std::string& p_strPropiedad, plat::ColRef& p_colRelacion) const;
  bool booBuscarObligatorias(const std::string& p_strPropiedad, plat::ColRef& p_colRelacion) const;

  plat::ColRef m_colTablas;
  std::shared_ptr<clsgestorObjetos> m_goGestorObjetos;
  std::string m_strOBJ_DECLARANTE;
  std::string m_strOBJ_DECLARACION;
  std::string m_strOBJ_REPRESENTANTE;
  std::string m_strCarpetaErrores;
  plat::ColRef m_colIncompatibilidades;
  plat::ColRef m_colObligatorias;
  plat::ColRef m_colTablaEpigrafes;
  std::function<plat::ColRef()> m_LectorEpigrafes;
  plat::ColRef m_colMsg;
};
