#include "entities/Entidades.h"

#include "database/clsInterfazAlmacDAO36.h"
#include "mapping/clsGestorConexSQL.h"
#include "objects/clsgestorObjetos.h"
#include "platform/box.h"
#include "platform/error.h"
#include "platform/text.h"
#include "records/procesador.h"
#include "shell/B_Degub.h"
#include "shell/Orvane_MAIN.h"
#include "shell/VarGlobal.h"

using plat::ColRef;
using plat::Collection;
using plat::Variant;

namespace ent {

namespace {
constexpr const char* kTituloGrabacion = "Error de grabación en Base de Datos ";
constexpr const char* kTituloCls = "Harreldun";

bool booGenerarUno(Tipo p_Tipo, const std::string& p_strConexion, DatosDeclaracion& p_Datos, ColRef& p_Lista) {
  switch (p_Tipo) {
    case Tipo::Insert:
      return goGestorConexSQL->booGenerarINSERT(p_strConexion, p_Datos, *goGestorObjetos, p_Lista);
    case Tipo::Update:
      return goGestorConexSQL->booGenerarUPDATE(p_strConexion, p_Datos, *goGestorObjetos, p_Lista);
    case Tipo::Delete:
      return goGestorConexSQL->booGenerarDELETE(p_strConexion, p_Datos, *goGestorObjetos, p_Lista);
  }
  return false;
}

void MostrarCls(std::int32_t p_lngNumero, const std::string& p_strIdioma) {
  goInterfazEscritura->MostrarCaja(ObtenerMensaje("CLS", p_lngNumero, p_strIdioma), plat::style::kInformation,
                                   kTituloCls);
}

// Runs one statement; a changed-no-row UPDATE or DELETE fails it.
bool booUna(const Sentencia& s, const std::string& p_strSQL, bool p_booCeroFilasVale) {
  std::int32_t filas = 0;
  if (!goInterfazEscritura->booEjecutarSQL(p_strSQL, s.mensajeError, s.siDuplicado, filas)) return false;
  if (s.tipo != Tipo::Insert && filas == 0 && !p_booCeroFilasVale) {
    MostrarRegistroNoEncontrado(p_strSQL);
    return false;
  }
  return true;
}
}  // namespace

std::string Literal(const std::string& p_strTexto) {
  std::string s = "'";
  for (char ch : p_strTexto) s += ch == '\'' ? std::string("''") : std::string(1, ch);
  return s + "'";
}

Sentencia Una(const std::string& p_strConexion, Tipo p_Tipo, bool p_booSiDuplicado, std::int32_t p_lngMensaje) {
  Sentencia s;
  s.conexion = p_strConexion;
  s.tipo = p_Tipo;
  // A duplicate with a message of its own shows that message alone: the
  // statement's text means nothing to the user.
  s.siDuplicado = p_booSiDuplicado && p_lngMensaje == 0;
  s.mensajeDuplicado = p_lngMensaje;
  return s;
}

void MostrarRegistroNoEncontrado(const std::string& p_strSQL) {
  goInterfazEscritura->MostrarCaja(
      "No se ha encontrado el registro en la base de datos; puede que otro puesto lo haya borrado.\r\n\r\n" +
          p_strSQL,
      plat::style::kInformation, kTituloGrabacion);
}

bool booCrearNuevo(const std::string& p_strObjeto, ValoresObjeto& p_Datos) {
  if (!p_Datos) p_Datos = Collection::create();
  while (p_Datos->Count() > 0) p_Datos->Remove(1);
  goGestorObjetos->booCrearObjeto(p_strObjeto, p_Datos);
  return true;
}

bool booGenerar(std::vector<Sentencia>& p_Sentencias, DatosDeclaracion& p_Datos, ColRef& p_colSQL) {
  bool ok = true;
  if (!p_colSQL) p_colSQL = Collection::create();
  for (Sentencia& s : p_Sentencias) {
    ColRef una = Collection::create();
    if (!booGenerarUno(s.tipo, s.conexion, p_Datos, una)) ok = false;
    for (long i = 1; i <= una->Count(); ++i) p_colSQL->Add(una->Item(i));
    if (una->Count() != 1) {
      ok = false;
      continue;
    }
    s.sql = plat::CStr(una->Item(1));
  }
  return ok;
}

bool booEjecutar(Ejecucion& e) {
  if (!goInterfazEscritura->booIniciarTransaccion()) return false;
  bool ok = true;
  try {
    bool borroAlgo = false;
    for (std::size_t i = 0; ok && i < e.sentencias->size(); ++i) {
      if (e.incluir && !e.incluir(i)) continue;
      const Sentencia& s = (*e.sentencias)[i];
      if (booUna(s, s.sql, s.cascada && borroAlgo)) {
        if (s.tipo == Tipo::Delete && goInterfazEscritura->lngFilasAfectadas() > 0) borroAlgo = true;
        continue;
      }
      const bool duplicada = s.tipo == Tipo::Insert && goInterfazEscritura->booClaveDuplicada();
      if (duplicada && s.duplicadoActualiza) {
        // The person is known already: its row takes the new data.
        ColRef una = Collection::create();
        Sentencia u = s;
        u.tipo = Tipo::Update;
        if (booGenerarUno(Tipo::Update, s.conexion, e.datos, una) && una->Count() == 1 &&
            booUna(u, plat::CStr(una->Item(1)), false))
          continue;
      } else if (duplicada && s.mensajeDuplicado != 0) {
        MostrarCls(s.mensajeDuplicado, e.idioma);
      }
      ok = false;
    }
  } catch (...) {
    // A failure raised half-way leaves nothing open: the caller's trap shows
    // its box once the lock is gone.
    goInterfazEscritura->booDeshacerTransaccion();
    throw;
  }
  if (!ok) {
    goInterfazEscritura->booDeshacerTransaccion();
    return false;
  }
  return goInterfazEscritura->booConfirmarTransaccion();
}

bool booCargarConexiones(const std::vector<std::string>& p_Conexiones, DatosDeclaracion& p_Datos) {
  for (const std::string& c : p_Conexiones)
    if (!booRecuperarDatosConexion(c, p_Datos, *goGestorConexSQL, *goGestorObjetos)) return false;
  return true;
}

std::string strPrimerError(const ColRef& p_colErrores, const std::string& p_strObjeto, const std::string& p_strIdioma,
                           std::string& p_strProp) {
  ColRef error = plat::asCollection(p_colErrores->Item(1));
  const std::string cod = plat::CStr(error->Item("COD"));
  const std::string cmp1 = plat::CStr(error->Item("CMP1"));
  const std::string cmp2 = plat::CStr(error->Item("CMP2"));
  ColRef textos = plat::asCollection(plat::asCollection(gcolListas->Item("ERRORES"))->Item("K_" + cod));
  const bool euskera = p_strIdioma == "E";
  std::string texto = plat::CStr(textos->Item(euskera ? "DES_EUS" : "DES_CAS"));
  // Only "E" is Basque here; the object manager would take "e" as Basque too.
  const std::string idioma = euskera ? "E" : "C";
  if (!cmp1.empty()) texto += ":\n" + goGestorObjetos->strDescripcion(p_strObjeto, cmp1, idioma);
  if (!cmp2.empty()) texto += "," + goGestorObjetos->strDescripcion(p_strObjeto, cmp2, idioma);
  p_strProp = cmp1;
  return texto;
}

bool booMostrarPrimerError(const ColRef& p_colErrores, const std::string& p_strObjeto, const std::string& p_strIdioma,
                           std::string& p_strProp) {
  if (p_colErrores->Count() == 0) return false;
  const std::string texto = strPrimerError(p_colErrores, p_strObjeto, p_strIdioma, p_strProp);
  plat::MsgBox(texto, plat::style::kInformation, kTituloCls);
  return false;
}

bool booRegistro(const std::string& p_strObjeto, const ValoresObjeto& p_Valores, const std::string& p_strRegistro,
                 const std::vector<std::pair<std::string, std::string>>& p_Cambios, ColRef& p_colRegistros) {
  ColRef campos = Collection::create();
  if (!goGestorObjetos->booObtenerMAC_FIC(p_Valores, p_strObjeto, campos, false)) return false;
  for (const auto& [clave, texto] : p_Cambios) {
    if (campos->Exists(clave)) campos->Remove(clave);
    campos->Add(Variant(texto), clave);
  }
  const std::string registro = goProcesadorFicheros->strGenerarRegistro(p_strRegistro, campos);
  // A record that lost a value or its length would print wrong in silence.
  if (registro.empty() || goProcesadorFicheros->booValorRechazado()) return false;
  p_colRegistros->Add(Variant(registro));
  return true;
}

bool booCargarParte(const Clase& c, ValoresObjeto& p_Datos, const Contexto& p_Contexto,
                    const std::string& p_strClave) {
  bool ok = true;
  const std::string clave = plat::UCase(plat::Trim(p_strClave));
  ColRef datos = Collection::create();
  if (!plat::trapped(c.tituloCargar, [&] {
        booCrearNuevo(c.objeto, p_Datos);
        datos->Add(Variant(p_Datos), std::string(c.objeto));
        for (const auto& [nombre, instancia] : p_Contexto) datos->Add(Variant(instancia), nombre);
        if (clave.empty()) return;
        goGestorObjetos->AsignarValor(c.objeto, c.clave, Variant(clave), p_Datos);
        std::vector<std::string> conexiones;
        if (c.conexionPersona) conexiones.push_back(c.conexionPersona);
        conexiones.push_back(c.conexionRol);
        ok = booCargarConexiones(conexiones, datos);
      }))
    ok = false;
  return ok;
}

bool booGrabarParte(const Clase& c, DatosDeclaracion& p_Datos, bool p_booAlta, bool p_booAltaPersona,
                    const std::string& p_strIdioma, const std::string* p_strClaveCargada) {
  bool ok = true;
  if (!plat::trapped(c.tituloGrabar, [&] {
        ColRef instancia = p_Datos->ItemAs<Collection>(c.objeto);
        ColRef anterior;
        if (p_strClaveCargada && !p_booAlta) {
          const std::string vieja = plat::UCase(plat::Trim(*p_strClaveCargada));
          // Keys compare without regard to case, as the database does: the
          // same key in other letters is the same row, no move.
          if (vieja != plat::UCase(plat::Trim(plat::CStr(instancia->Item(c.clave))))) {
            // The old row is found by a copy holding the old key.
            anterior = Collection::create();
            for (const auto& e : *instancia) anterior->Add(e.item, e.key);
            goGestorObjetos->AsignarValor(c.objeto, c.clave, Variant(vieja), anterior);
          }
        }
        std::vector<Sentencia> s;
        if (c.conexionPersona) {
          Sentencia p = Una(c.conexionPersona, p_booAltaPersona ? Tipo::Insert : Tipo::Update, false);
          p.duplicadoActualiza = true;
          s.push_back(p);
        }
        const bool insertar = p_booAlta || anterior;
        s.push_back(Una(c.conexionRol, insertar ? Tipo::Insert : Tipo::Update, c.cajaDuplicadoRol, c.mensajeDuplicado));
        ColRef lista = Collection::create();
        ok = booGenerar(s, p_Datos, lista);
        if (anterior) {
          ColRef datosAnterior = Collection::create();
          for (const auto& e : *p_Datos)
            datosAnterior->Add(e.key && plat::UCase(*e.key) == c.objeto ? Variant(anterior) : e.item, e.key);
          std::vector<Sentencia> d = {Una(c.conexionRol, Tipo::Delete, true)};
          if (!booGenerar(d, datosAnterior, lista)) ok = false;
          s.push_back(d[0]);
        }
        MostrarSQLDepuracion("SQL", c.depuracionGrabar, lista, p_strIdioma);
        if (!ok) return;
        Ejecucion e{&s, p_Datos, p_strIdioma, {}};
        ok = booEjecutar(e);
      }))
    ok = false;
  return ok;
}

bool booEliminarParte(const Clase& c, ValoresObjeto& p_Datos, const Contexto& p_Contexto,
                      const std::string& p_strIdioma) {
  bool ok = true;
  if (!plat::trapped(c.tituloEliminar, [&] {
        ColRef datos = Collection::create();
        datos->Add(Variant(p_Datos), std::string(c.objeto));
        for (const auto& [nombre, instancia] : p_Contexto) datos->Add(Variant(instancia), nombre);
        Variant nif = Variant(std::string());
        goGestorObjetos->RecuperarValor(c.objeto, c.clave, nif, p_Datos);
        std::vector<Sentencia> s;
        if (c.conexionPersona) s.push_back(Una(c.conexionPersona, Tipo::Delete, false));
        s.push_back(Una(c.conexionRol, Tipo::Delete, true));
        ColRef lista = Collection::create();
        ok = booGenerar(s, datos, lista);
        MostrarSQLDepuracion("SQL", c.depuracionBorrar, lista, p_strIdioma);
        if (!ok) return;
        const bool conPersona = c.conexionPersona != nullptr;
        auto enUso = [&] {
          if (booPersonaUtilizada(c.rol, plat::CStr(nif))) return true;
          if (!c.tablaPropia) return false;
          // The same role in another declaration, of this declarant or another.
          Variant nifDec = Variant(std::string()), nombre = Variant(std::string());
          goGestorObjetos->RecuperarValor("DECLARANTE", "NIF", nifDec, datos->ItemAs<Collection>("DECLARANTE"));
          goGestorObjetos->RecuperarValor("DECLARACION", "NOMBRE_DECLARACION", nombre,
                                          datos->ItemAs<Collection>("DECLARACION"));
          const std::string sql = std::string("SELECT ") + c.campoNif + " FROM " + c.tablaPropia + " WHERE " +
                                  c.campoNif + " = " + Literal(plat::CStr(nif)) + " AND NOT (" +
                                  c.campoNifDeclarante + " = " + Literal(plat::CStr(nifDec)) + " AND " +
                                  c.campoNombreDeclaracion + " = " + Literal(plat::CStr(nombre)) + ")";
          ColRef filas = Collection::create();
          return !goInterfazEscritura->booRecuperarDatosSQL(sql, filas, false) || filas->Count() > 0;
        };
        // Asked inside the transaction, so no other workstation takes the
        // person into a role between the check and the delete.
        Ejecucion e{&s, datos, p_strIdioma, [&](std::size_t i) { return !(conPersona && i == 0) || !enUso(); }};
        ok = booEjecutar(e);
      }))
    ok = false;
  return ok;
}

}  // namespace ent
