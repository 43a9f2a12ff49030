#pragma once
// What the declaration's entity classes share: each class is a table of
// constants (its object, key, connections, messages and box titles) driving
// the same steps. A save or delete runs in one transaction of the user
// database: the first failing statement rolls it back whole and no later
// statement runs; the boxes follow the rollback in their order.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "objects/ValoresObjeto.h"
#include "platform/collection.h"

namespace ent {

// A party class's constants. The person row is optional (the activity has none).
struct Clase {
  const char* objeto;
  const char* clave;             // the key property of objeto
  const char* conexionPersona;   // nullptr: no person row
  const char* conexionRol;
  const char* rol;               // role letter for the shared-person check
  std::int32_t mensajeDuplicado; // "CLS" number; 0: none
  const char* depuracionGrabar;
  const char* depuracionBorrar;
  const char* registro;          // print record
  const char* tituloNuevo;
  const char* tituloCargar;
  const char* tituloGrabar;
  const char* tituloEliminar;
  const char* tituloValidar;
  const char* tituloImprimir;
  // The role's own table, when it holds the NIF for other declarations too:
  // its NIF field and the declaration key fields of the row being deleted.
  const char* tablaPropia = nullptr;
  const char* campoNif = nullptr;
  const char* campoNifDeclarante = nullptr;
  const char* campoNombreDeclaracion = nullptr;
  // The interface's own box for a duplicate role row that has no message.
  bool cajaDuplicadoRol = true;
};

// Other instances a member puts beside its own: {object name, instance}.
using Contexto = std::vector<std::pair<std::string, ValoresObjeto>>;

enum class Tipo { Insert, Update, Delete };

// One statement of a save or delete, with the contract's flags.
struct Sentencia {
  std::string conexion;
  Tipo tipo;
  bool mensajeError = true;
  bool siDuplicado = true;
  std::int32_t mensajeDuplicado = 0;  // "CLS" n after a duplicate key; 0: none
  // A duplicate INSERT becomes this connection's UPDATE (a shared person row).
  bool duplicadoActualiza = false;
  // A DELETE whose rows an earlier statement's cascade may already have taken.
  bool cascada = false;
  std::string sql;
};

// A statement shown on any failure but, unless p_booSiDuplicado, a duplicate key.
Sentencia Una(const std::string& p_strConexion, Tipo p_Tipo, bool p_booSiDuplicado, std::int32_t p_lngMensaje = 0);

// Empties p_Datos and fills it with the object's defaults.
bool booCrearNuevo(const std::string& p_strObjeto, ValoresObjeto& p_Datos);

// Generates each statement's text from the container into s.sql. Every
// connection is generated; false (nothing may run) when one failed or gave
// other than one statement. p_colSQL receives the texts for the trace.
bool booGenerar(std::vector<Sentencia>& p_Sentencias, DatosDeclaracion& p_Datos, plat::ColRef& p_colSQL);

// Runs the statements in order in one transaction on goInterfazEscritura.
// p_booSeguirTrasFallo: statements after a failure that is no duplicate key
// still count as the caller's steps but never run, the transaction being lost.
// p_booAntes runs inside the transaction before the statement of its index
// and may leave a statement out (false).
struct Ejecucion {
  std::vector<Sentencia>* sentencias;
  DatosDeclaracion datos;
  std::string idioma;
  std::function<bool(std::size_t)> incluir;  // empty: every statement
};
bool booEjecutar(Ejecucion& p_Ejecucion);

// Loads the connections in order from the user database while each finds its row.
bool booCargarConexiones(const std::vector<std::string>& p_Conexiones, DatosDeclaracion& p_Datos);

// The first validation error as the user sees it: the "ERRORES" text in the
// language, ":" LF and CMP1's description, "," and CMP2's. p_strProp gets CMP1.
std::string strPrimerError(const plat::ColRef& p_colErrores, const std::string& p_strObjeto,
                           const std::string& p_strIdioma, std::string& p_strProp);
// After a check that answered false: the first error's box ("Harreldun"), if any.
bool booMostrarPrimerError(const plat::ColRef& p_colErrores, const std::string& p_strObjeto,
                           const std::string& p_strIdioma, std::string& p_strProp);

// Builds the record from the instance's file view after p_Cambios replaced
// fields {key, text}; appends it unless it came back empty or a value was refused.
bool booRegistro(const std::string& p_strObjeto, const ValoresObjeto& p_Valores, const std::string& p_strRegistro,
                 const std::vector<std::pair<std::string, std::string>>& p_Cambios, plat::ColRef& p_colRegistros);

// The party members every class of the table shares.
bool booCargarParte(const Clase& c, ValoresObjeto& p_Datos, const Contexto& p_Contexto, const std::string& p_strClave);
// With p_strClaveCargada (the key the record was loaded with) differing
// from the current key, trimmed and without regard to case, an existing
// record moves: its role row is inserted
// under the new key and the old key's row deleted, in the one transaction.
bool booGrabarParte(const Clase& c, DatosDeclaracion& p_Datos, bool p_booAlta, bool p_booAltaPersona,
                    const std::string& p_strIdioma, const std::string* p_strClaveCargada = nullptr);
bool booEliminarParte(const Clase& c, ValoresObjeto& p_Datos, const Contexto& p_Contexto,
                      const std::string& p_strIdioma);

// A text as an SQL literal: quoted, inner quotes doubled.
std::string Literal(const std::string& p_strTexto);

// The box of a statement that changed no row.
void MostrarRegistroNoEncontrado(const std::string& p_strSQL);

}  // namespace ent
