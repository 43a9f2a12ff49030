/*
 * Starts the program and holds the shared routines for reading persons, lists and messages. Main
 * fills the global managers in dependency order: the screen manager and start window, the two
 * databases, network access, then the managers that load their definitions from the read database,
 * and last the lists, the validation tables and the design check. The first failure makes the
 * remaining guarded steps be skipped, and the globals are released before it returns 1. The person
 * lookups rely on those globals: they put a NIF into an object, have the SQL manager build a
 * SELECT from it, and map the first row back into the same collection.
 */
#include "shell/Orvane_MAIN.h"

#include "database/clsInterfazAlmacDAO36.h"
#include "forms/forms.h"
#include "helpers/FuncConversionYColecciones.h"
#include "helpers/FuncionesBasicas.h"
#include "helpers/ZEL_FIC.h"
#include "mapping/clsGestorConexSQL.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "platform/box.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "records/procesador.h"
#include "screens/F_INICIO.h"
#include "screens/clsGestorPantallas.h"
#include "shell/B_Degub.h"
#include "shell/B_Utilidades_Comun.h"
#include "shell/Identificadores.h"
#include "shell/Mdi.h"
#include "shell/VarGlobal.h"
#include "shell/Vecinos.h"
#include "validation/clsGestorValidar036.h"

using plat::ColRef;
using plat::Collection;
using plat::Variant;

namespace {

// A load call's answer: true only for a true Boolean.
bool Cierto(const Variant& v) { return v.type() == plat::VarType::Boolean && v.boo(); }

ColRef Lista(std::initializer_list<const char*> textos) {
  auto c = Collection::create();
  for (const char* t : textos) c->Add(Variant(std::string(t)));
  return c;
}

// Progress texts are optional: a missing window is ignored and a failing call is swallowed, so
// showing one cannot stop the start-up.
void Mensaje(const plat::ObjectRef& p_Inicio, const std::string& p_strTexto) {
  if (!p_Inicio) return;
  std::vector<Variant> a{Variant(p_strTexto)};
  plat::silently([&] { plat::CallByName(p_Inicio, "strMensaje", plat::CallType::Let, a); });
}

// Holds what differs between the roles. titulo names the error box, clase is the class to create,
// objeto is both the object's name and its key in the collection, propiedad receives the NIF, and
// conexion names the mapping that reads the row. For the entity role propiedad is ENT_NIF instead
// of NIF.
struct Persona {
  const char* titulo;
  const char* clase;
  const char* objeto;
  const char* propiedad;
  const char* conexion;
};

// Answers true only when a row was found and mapped. The collection is changed in place through
// the shared reference; with a null p_Datos a temporary one is used, and the caller gets only the
// answer. An error is trapped under the role's title and leaves the answer false.
bool booRecuperarPersona(const Persona& p, const std::string& p_strNIF, ColRef& p_Datos) {
  bool resultado = false;
  plat::trapped(p.titulo, [&] {
    ColRef datos = p_Datos ? p_Datos : Collection::create();
    // A blank NIF ends here, before an object is created or a query is run.
    if (plat::Trim(p_strNIF).empty()) return;
    // Only an empty collection gets a new object. One that already has entries must contain one
    // under p.objeto, because the assignment below looks it up by that key.
    if (datos->Count() == 0) {
      auto objeto = Collection::create();
      bool nuevo = false;
      try {
        nuevo = plat::CreateObjectAs<InterfazDeclarante>(p.clase)->booNUEVO(objeto);
      } catch (const plat::Error& e) {
        // Until the role's entity class is registered the object manager makes it.
        if (e.number() != plat::err::kCannotCreateObject) throw;
        nuevo = goGestorObjetos->booCrearObjeto(p.objeto, objeto);
      }
      if (!nuevo) return;
      datos->Add(Variant(objeto), std::string(p.objeto));
    }
    // The NIF has to be in the object before the query, since the SELECT is generated from the
    // contents of this collection.
    goGestorObjetos->AsignarValor(p.objeto, p.propiedad, Variant(p_strNIF), datos->ItemAs<Collection>(p.objeto));
    resultado = booRecuperarDatosConexion(p.conexion, datos, *goGestorConexSQL, *goGestorObjetos);
  });
  return resultado;
}

}  // namespace

// Each release is trapped on its own, so a failure in one does not keep the rest from being
// released. The screen, object and SQL managers go before the two database interfaces.
void LiberarObjetosGlobales() {
  plat::silently([] { goGestorPantallas.reset(); });
  plat::silently([] { goGestorObjetos.reset(); });
  plat::silently([] { goGestorConexSQL.reset(); });
  plat::silently([] { goInterfazLectura.reset(); });
  plat::silently([] { goInterfazEscritura.reset(); });
  plat::silently([] { gcolListas.reset(); });
  plat::silently([] { goGestorValidar.reset(); });
  plat::silently([] { goGestorMensajes.reset(); });
  plat::silently([] { goProcesadorFicheros.reset(); });
  plat::silently([] { goGestorRed.reset(); });
}

// Fills gcolListas from the read database, so both must exist before the call. Each row gives the
// list's name, its table, whether its code is numeric, and the sort column.
bool booCargarListas() {
  struct L {
    const char *nombre, *tabla;
    bool numerico;
    const char* orden;
  };
  // PAISES is ordered by its Castilian text, the others by code.
  const L listas[] = {{"SIGLAS", "LISTA_SIGLAS", false, "CODIGO"},
                      {"PROVINCIAS", "LISTA_PROVINCIAS", true, "CODIGO"},
                      {"MESES", "LISTA_MESES", false, "CODIGO"},
                      {"PAISES", "LISTA_PAISES", true, "TXT_CAS"},
                      {"EPIGRAFES", "LISTA_EPIGRAFES", true, "CODIGO"},
                      {"ERRORES", "LISTA_ERRORES", false, "CODIGO"}};
  for (const L& l : listas) {
    // Starts as false, so only a returned answer other than a true Boolean stops the loading. An
    // exception is swallowed and the loop goes on to the next list.
    bool fallo = false;
    plat::silently([&] {
      fallo = !Cierto(goInterfazLectura->booAgregarLista(l.nombre, "CODIGO", l.numerico, "TXT_CAS", "TXT_EUS",
                                                         l.orden, l.tabla, gcolListas));
    });
    if (fallo) return false;
  }
  return true;
}

// Adds the three relation files from the program folder to the validator's table collection, each
// under its key. That collection must have been assigned beforehand.
bool booCargarTablasRelaciones() {
  const std::pair<const char*, const char*> tablas[] = {
      {"_TAB/INC_036.TAB", "KTI_036"}, {"_TAB/OBL_036.TAB", "KTO_036"}, {"_TAB/PAN_036.TAB", "KTP_036"}};
  for (const auto& [fichero, clave] : tablas) {
    // Starts as false, so an exception counts as a failed load just as a false answer does, and
    // ends the loading.
    bool ok = false;
    plat::silently([&] {
      ok = booAgregarTablaRelaciones(strComponerRuta(plat::fs::programFolder(), fichero), clave,
                                     goGestorValidar->colTablas());
    });
    if (!ok) return false;
  }
  return true;
}

namespace {

// The start-up probe and the later full read both take their columns from here, so the probe
// checks exactly the fields that will be read.
const char* const kCamposEpigrafes[] = {"CODIGO",  "EPI_PAN", "TXT_CAS", "TXT_EUS",     "TXT_CAS_EXT", "TXT_EUS_EXT",
                                        "IVA_SIM", "IVA_AGR", "REN_MOD", "IVA_COM_MIN", "PROPIO",      "EXENTO_IVA"};

// Handed to the validator as a callback and therefore run at some time after start-up. That is why
// it tests the read interface for null, and why a trapped error yields the rows gathered so far,
// possibly none, instead of an exception.
ColRef LeerEpigrafes() {
  ColRef filas = Collection::create();
  plat::trapped("Cargar epígrafes", [&] {
    ColRef campos = Collection::create();
    for (const char* c : kCamposEpigrafes) campos->Add(Variant(std::string(c)));
    ColRef tablas = Lista({"LISTA_EPIGRAFES"});
    ColRef opciones = Collection::create();
    ColRef orden = Lista({"CODIGO"});
    if (goInterfazLectura) goInterfazLectura->booRecuperarDatos(campos, tablas, opciones, orden, filas);
  });
  return filas;
}

}  // namespace

// The answer is true even when the probe fails, so a missing activity table is reported without
// stopping the start-up.
bool booCargarEpigrafes() {
  plat::trapped("Cargar epígrafes", [] {
    // A table or field the reference database lacks is told now, with the
    // box the full read would show; the rows are read when first needed.
    std::string sql = "SELECT ";
    // "SELECT " is 7 characters long, so the first field is added without a comma and the later
    // ones with it: SELECT [CODIGO], [EPI_PAN] and so on.
    for (const char* c : kCamposEpigrafes) sql += std::string(sql.size() > 7 ? ", [" : "[") + c + "]";
    // LIMIT 0 makes the database resolve the table and each column without returning a row.
    sql += " FROM [LISTA_EPIGRAFES] LIMIT 0";
    ColRef ninguna = Collection::create();
    // A table that cannot be read stays empty, as a failed full read left it.
    if (goInterfazLectura->booRecuperarDatosSQL(sql, ninguna, false))
      goGestorValidar->EpigrafesAlUsar(LeerEpigrafes);
    else
      goGestorValidar->booAlmacenarEpigrafes(Collection::create());
  });
  return true;
}

// Runs the mapping p_strConexion from objects to SQL and back. A null p_Almacen means the global
// write database. False covers a SELECT that could not be generated, a failed query, no row found
// and a trapped error, so a caller cannot tell these apart by the answer.
bool booRecuperarDatosConexion(const std::string& p_strConexion, ColRef& p_Datos,
                               clsGestorConexSQL& p_GestorConexSQL, clsgestorObjetos& p_GestorObjetos,
                               InterfazAlmacenamiento* p_Almacen) {
  bool resultado = false;
  plat::trapped("Recuperar datos conexion", [&] {
    ColRef sentencias = Collection::create();
    ColRef filas = Collection::create();
    if (!p_GestorConexSQL.booGenerarSELECT(p_strConexion, p_Datos, *goGestorObjetos, sentencias)) return;
    // The raw pointer only borrows the interface; ownership stays with the global or with the
    // caller.
    InterfazAlmacenamiento* almacen = p_Almacen ? p_Almacen : goInterfazEscritura.get();
    if (!almacen->booRecuperarDatosSQL(sentencias->Item(1).str(), filas, false)) return;
    if (filas->Count() == 0) return;
    // Only the first generated statement was run, and only its first row is mapped; further rows
    // are ignored.
    ColRef fila = filas->ItemAs<Collection>(1);
    p_GestorConexSQL.booBAS_MEM(p_strConexion, fila, p_Datos, p_GestorObjetos);
    resultado = true;
  });
  return resultado;
}

// An error while looking up the text shows its box and gives an empty string, so callers can join
// the result without a check.
std::string ObtenerMensaje(const std::string& p_strObjeto, std::int32_t p_lngCodigo,
                           const std::string& p_strIdioma) {
  std::string s;
  plat::trapped("Obtener Mensaje", [&] { s = goGestorMensajes->strMensaje(p_strObjeto, p_lngCodigo, p_strIdioma); });
  return s;
}

// This and the four functions after it differ only in the role description they pass on; the
// lookup itself is shared.
bool booRecuperarPersonaDeclarante(const std::string& p_strNIF, ColRef& p_Datos) {
  return booRecuperarPersona({"booRecuperarPersonaDeclarante", ids::kDeclarante, "DECLARANTE", "NIF",
                              "DEC_DATOS_PERSONA"},
                             p_strNIF, p_Datos);
}
bool booRecuperarPersonaRepresentante(const std::string& p_strNIF, ColRef& p_Datos) {
  return booRecuperarPersona({"booRecuperarPersonaRepresentante", "clsRepresentante", "REPRESENTANTE", "NIF",
                              "DEC_DATOS_REPPER"},
                             p_strNIF, p_Datos);
}
bool booRecuperarPersonaParticipe(const std::string& p_strNIF, ColRef& p_Datos) {
  return booRecuperarPersona(
      {"booRecuperarPersonaParticipe", "clsParticipe", "PARTICIPE", "NIF", "DEC_DATOS_PARPER"}, p_strNIF, p_Datos);
}
bool booRecuperarPersonaEntidad(const std::string& p_strNIF, ColRef& p_Datos) {
  return booRecuperarPersona(
      {"booRecuperarPersonaEntidad", "clsEntidad", "ENTIDAD", "ENT_NIF", "DEC_DATOS_ENTPER"}, p_strNIF, p_Datos);
}
bool booRecuperarPersonaSocio(const std::string& p_strNIF, ColRef& p_Datos) {
  return booRecuperarPersona({"booRecuperarPersonaSocio", "clsSocio", "SOCIO", "NIF", "DEC_DATOS_SOCPER"},
                             p_strNIF, p_Datos);
}

// Tells whether the NIF appears in the table of a role other than p_strRol. For "D" it searches
// representatives, partners, members and entities, but not declarants; a letter outside the list
// makes it search all five tables. Doubt counts as use: a failed query or a trapped error also
// answers true.
bool booPersonaUtilizada(const std::string& p_strRol, const std::string& p_strNIF) {
  bool resultado = false;
  const bool ok = plat::trapped("booPersonaUtilizada", [&] {
    const std::pair<const char*, std::pair<const char*, const char*>> roles[] = {
        {"D", {"DECLARANTES", "NIF"}},
        {"R", {"REPRESENTANTES", "NIF"}},
        {"P", {"PARTICIPES", "NIF"}},
        {"S", {"SOCIOS", "NIF"}},
        {"E", {"ENT_REG_AT_REN", "ENT_NIF"}}};
    std::string nif;
    // Apostrophes are doubled because the value goes into a quoted SQL literal: A'B becomes A''B.
    for (char c : p_strNIF) nif += c == '\'' ? std::string("''") : std::string(1, c);
    ColRef filas = Collection::create();
    for (const auto& [letra, tabla] : roles) {
      if (p_strRol == letra) continue;
      const std::string sql = std::string("SELECT ") + tabla.second + " FROM " + tabla.first + " WHERE " +
                              tabla.second + " = '" + nif + "'";
      // A query that fails counts as a use.
      if (!goInterfazEscritura->booRecuperarDatosSQL(sql, filas, false) || filas->Count() > 0) resultado = true;
    }
  });
  return resultado || !ok;
}

// Returns 0 with the main window shown and the globals alive, or 1 after releasing them. It does
// not run the event loop itself.
int Main(const std::string& p_strPrograma, const std::vector<std::string>& p_Argumentos) {
  bool fallo = false;
  bool anteriorEncontrada = false, primeraVez = false, primerPuesto = false;
  std::string idioma, copiada;
  const std::string aplicacion = "Vadadovazez Aruziv", modelo = "Modelo 036", ejercicio = "2003";
  plat::ObjectRef ventana;
  const std::string programa = plat::fs::programFolder();
  const std::string ini = p_strPrograma + ".INI";

  // A trapped failure shows its box under "Main", sets the flag, and the
  // steps after it are skipped.
  plat::Trap t("Main");
  // Runs its step even after an earlier failure and turns an exception into the flag. Later code
  // depends on values such as the working folder, so these steps are not skipped.
  auto paso = [&](auto&& f) {
    if (!t.step(f)) fallo = true;
  };
  // For steps that need the earlier ones: nothing runs once fallo is set, and a false answer
  // counts as a failure just as an exception does. The text, if given, is shown before the step
  // begins.
  auto guardado = [&](const char* texto, auto&& f) {
    if (fallo) return;
    if (texto) Mensaje(ventana, texto);
    paso([&] {
      if (!f()) fallo = true;
    });
  };

  // The arguments are joined and searched in capitals, so "debug" in any case, even inside a
  // longer argument, switches debugging on.
  paso([&] {
    std::string linea;
    for (const auto& a : p_Argumentos) linea += (linea.empty() ? "" : " ") + a;
    SetDebug(plat::UCase(plat::Trim(linea)).find("DEBUG") != std::string::npos);
  });
  paso([&] {
    // Without an entry in the INI file the language is "C". It is set early so that the boxes of
    // the following steps already use it.
    idioma = LeerINI(programa, ini, "Opciones", "Idioma", "C");
    // The causes the system names (a full disk, a permission) in the user's language.
    plat::setBoxLanguage(idioma);
  });
  // Checks or completes the installation and collects the folders the later steps use.
  paso([&] {
    auto instalacion = plat::CreateObjectAs<InterfazConfInstalacion>(ids::kConfInstalacion);
    // A second trap encloses only the installation itself. If that fails, the lines below still
    // read its results, and the copied folder is then known when the failure is recorded at the
    // end.
    plat::Trap lectura("Main");
    lectura.step([&] {
      instalacion->AgregarArchivosRed(strComponerRuta(programa, "Orvane_BDE.MDB"));
      instalacion->AgregarArchivosRed(strComponerRuta(programa, "QX03RED.MDB"));
      instalacion->StrFicheroINI(strComponerRuta(programa, ini));
      if (!instalacion->booCompletarInstalacion()) fallo = true;
    });
    if (!lectura.ok()) fallo = true;
    primeraVez = instalacion->booPrimeraVez();
    primerPuesto = instalacion->booPrimerPuesto();
    gstrCarpetaTrabajo = instalacion->strCarpetaTrabajo();
    copiada = instalacion->strCarpetaCopiada();
  });
  // Only the first start on the first workstation looks for an earlier program's data. The path is
  // taken from the QX02 entry of KRO.INI, and a blank entry means there is nothing to import.
  paso([&] {
    if (!(primeraVez && primerPuesto)) return;
    const std::string valor = FuncionesBasicas::INI_strLeerString("KRO.INI", "PROGRAMAS DE AYUDA", "QX02", "");
    if (plat::Trim(valor).empty()) return;
    anteriorEncontrada = booExisteFichero(strComponerRuta(strExtraerRuta(valor), "Orvane_BDE.MDB"));
  });
  paso([&] { goGestorPantallas = std::make_shared<clsGestorPantallas>(); });
  // The start window comes before the databases so that the following steps can show their
  // progress in it. It is reached by member name only.
  guardado(nullptr, [&] {
    ObtenerPantallaInicio(*goGestorPantallas, ventana);
    std::vector<Variant> a{Variant(aplicacion + "\r\n\r\n" + modelo + "\r\n")};
    plat::CallByName(ventana, "strAplicacion", plat::CallType::Let, a);
    std::vector<Variant> e{Variant(ejercicio)};
    plat::CallByName(ventana, "strEjercicio", plat::CallType::Let, e);
    plat::CallByName(ventana, "Show");
    return true;
  });
  // Reference data is opened from the program folder, while the user's own data in the next step
  // comes from the working folder.
  guardado("Abriendo base de datos de lectura", [&] {
    goInterfazLectura = std::make_shared<clsInterfazAlmacDAO36>();
    return goInterfazLectura->booConectar(strComponerRuta(programa, "Orvane_BDL.MDB"), false, true);
  });
  guardado("Abriendo base de datos de escritura", [&] {
    goInterfazEscritura = std::make_shared<clsInterfazAlmacDAO36>();
    const std::string bde = strComponerRuta(gstrCarpetaTrabajo, "Orvane_BDE.MDB");
    // A read-only database does not fail the start-up; the user is warned and the loading
    // continues.
    if (!goInterfazEscritura->booConectar(bde, false, false)) return false;
    // Said now, not at the first save after the user has typed a declarant.
    if (goInterfazEscritura->booSoloLectura())
      plat::MsgBox("La base de datos " + bde + " es de sólo lectura: podrá consultar los datos, pero no grabar "
                   "ningún cambio.", plat::style::kExclamation, std::string("Harreldun"));
    return true;
  });
  // The users folder and the network database are set before shared access is requested. A refusal
  // shows its own box here and, as the step returns false, the general start-up failure box later.
  guardado("Abriendo el Interfaz de Red ...", [&] {
    goGestorRed = plat::CreateObjectAs<InterfazGestorRed>(ids::kGestorRed);
    if (!goGestorRed->booInicializar(strComponerRuta(gstrCarpetaTrabajo, "_Usuarios"))) return false;
    goGestorRed->strBD_RED(strComponerRuta(gstrCarpetaTrabajo, "QX03RED.MDB"));
    if (goGestorRed->booConectarAccesoCompartido()) return true;
    plat::MsgBox("El programa está bloqueado por otro usuario.", plat::style::kInformation, std::string("Harreldun"));
    return false;
  });
  guardado("Cargando el gestor de mensajes", [&] {
    goGestorMensajes = std::make_shared<clsGestorMensajes>();
    return Cierto(goGestorMensajes->booInicializar(strComponerRuta(programa, "Orvane_BDL.MDB"), "CON", "CON"));
  });
  guardado("Cargando el gestor de pantallas",
           [&] { return goGestorPantallas->booCargarGestorPantallas(goInterfazLectura); });
  guardado("Cargando el gestor de objetos", [&] {
    goGestorObjetos = std::make_shared<clsgestorObjetos>();
    return goGestorObjetos->booCargarGestorObjetos(goInterfazLectura);
  });
  guardado("Cargando el gestor de ficheros", [&] {
    goProcesadorFicheros = std::make_shared<clsProcesadorFicheros>();
    return goProcesadorFicheros->booFormatos_Cargar(strComponerRuta(programa, "ZIVEDI/_prn/F_ENT.TXT"));
  });
  // Has to follow the loading of the object manager, which it receives together with the names of
  // the three objects.
  guardado("Cargando el gestor de validaciones", [&] {
    goGestorValidar = std::make_shared<clsGestorValidar036>();
    return goGestorValidar->booInicializar(goGestorObjetos, "DECLARANTE", "DECLARACION", "REPRESENTANTE");
  });
  guardado("Cargando el gestor de conexiones SQL", [&] {
    goGestorConexSQL = std::make_shared<clsGestorConexSQL>();
    return goGestorConexSQL->booCargarConexiones(goInterfazLectura);
  });
  // The collection is created first because the loader adds to it and does not create it.
  guardado(nullptr, [&] {
    gcolListas = Collection::create();
    return booCargarListas();
  });
  // The validator needs its empty table collection before the loader can add the relation files to
  // it.
  guardado(nullptr, [&] {
    goGestorValidar->colTablas(Collection::create());
    return booCargarTablasRelaciones();
  });
  guardado(nullptr, [&] { return booCargarEpigrafes(); });
  // Compares the user's database with the design the SQL mappings describe, so it must come after
  // both are loaded. A restored backup has to pass the same comparison.
  guardado(nullptr, [&] {
    ColRef diseno = Collection::create();
    goGestorConexSQL->DisenoBaseDatos(diseno);
    return Cierto(goInterfazEscritura->booValidarDisenoBaseDatos(diseno));
  });
  // No summary is open yet: the section marks a killed program left behind
  // belong to no declaration. A read-only database was told once already.
  guardado(nullptr, [&] {
    if (!goInterfazEscritura->booSoloLectura())
      goInterfazEscritura->booEjecutarSQL("UPDATE DATOS_GRABADOS SET GRABADOS = 'N' WHERE GRABADOS = 'S'", true, false);
    return true;
  });
  // Earlier data is imported only after a start without failures, on the first start of the first
  // workstation, and when the old database was found.
  if (!fallo && primeraVez && anteriorEncontrada && primerPuesto) {
    paso([&] {
      ColRef declarantes = Collection::create();
      auto importador = plat::CreateObjectAs<InterfazImportador>(ids::kImportador);
      // The importer is configured completely through its fields before the first call that reads
      // declarants.
      importador->objDeclarante = plat::CreateObject(ids::kDeclarante);
      importador->strCodigoPrograma = "QX02";
      importador->colConexionImportacion->Add(Variant(std::string("IMPORTAR_PERSONAS_2002")));
      importador->colConexionImportacion->Add(Variant(std::string("IMPORTAR_DECLARANTES_2002")));
      // PERSONAS also holds partners only: the declarants are those of their own table.
      importador->strConsultaRecuperacion = "SELECT NIF FROM DECLARANTES";
      importador->strIdioma = idioma;
      importador->strNombreBaseDatosAnterior = "Orvane_BDE.mdb";
      importador->objInicio = ventana;
      ColRef errores = Collection::create();
      // Neither answer fails the start-up; the user hears how it went either way.
      bool leidos = false;
      plat::trapped("Main", [&] { leidos = importador->booRecuperarDeclarantes(declarantes); });
      // The tables are loaded only if the declarants were read, but the result is shown in both
      // cases. The separate traps keep an error in either call from setting fallo.
      if (leidos) plat::trapped("Main", [&] { importador->booCargadeTablas(declarantes, errores); });
      importador->MostrarResultado(errores);
    });
  }
  // The window is closed on success and on failure alike, after the import that uses it and before
  // the failure box appears.
  if (ventana) {
    plat::silently([&] { plat::CallByName(ventana, "Descargar"); });
    ventana.reset();
  }
  // A failed first start is repeated by the next one, which takes the copies
  // it made as its own.
  if (fallo && primeraVez && !copiada.empty())
    EscribirINICarpeta(programa, ini, "Instalacion", "CarpetaCopiada", copiada);
  if (fallo) {
    plat::MsgBox("No se pudo iniciar correctamente la carga de la aplicación '" + aplicacion + "-" + ejercicio + "'.",
                 plat::style::kCritical, std::string("Harreldun"));
    LiberarObjetosGlobales();
    return 1;
  }
  // Stays false if creating or showing the main window raises an error. The trap has handled that
  // error by then, so the branch below adds no box of its own, records the copied folder and
  // releases the globals.
  bool mostrada = false;
  plat::trapped("Main", [&] {
    auto mdi = plat::forms::Form::make<Mdi>();
    mdi->strIdioma("C");
    mdi->show();
    // Maximized is added to the current state, which keeps the other state flags of the window.
    mdi->window()->setWindowState(mdi->window()->windowState() | Qt::WindowMaximized);
    mostrada = true;
  });
  if (!mostrada) {
    if (primeraVez && !copiada.empty()) EscribirINICarpeta(programa, ini, "Instalacion", "CarpetaCopiada", copiada);
    LiberarObjetosGlobales();
    return 1;
  }
  // The first start is done only now that every step of it ran to its end;
  // until then each start repeats it.
  if (primeraVez) {
    // Clearing the first-start mark goes together with emptying the copied folder's name, which is
    // recorded only for repeating a failed first start.
    EscribirINICarpeta(programa, ini, "Instalacion", "PrimeraVez", "N");
    EscribirINICarpeta(programa, ini, "Instalacion", "CarpetaCopiada", "");
  }
  return 0;
}
