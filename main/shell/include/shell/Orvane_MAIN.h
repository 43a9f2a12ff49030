#pragma once
// Start-up of the main program and the procedures every part of it calls:
// the global managers' loaders and release, the one-row load of a named
// connection, messages, the person look-ups.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/collection.h"

class InterfazAlmacenamiento;
class clsGestorConexSQL;
class clsgestorObjetos;

// Runs the start-up steps under one failure flag. p_strPrograma is the
// program file's name (its INI is that name and ".INI"), p_Argumentos the
// command line after it. 0 once the main window is shown; otherwise the
// failure box, the managers released and 1.
int Main(const std::string& p_strPrograma, const std::vector<std::string>& p_Argumentos);

// Releases the managers in their fixed order, the network manager last.
void LiberarObjetosGlobales();
bool booCargarListas();
bool booCargarTablasRelaciones();
// Tells now a table the reference database cannot read; its rows are read
// when the validation manager first needs them, from goInterfazLectura.
bool booCargarEpigrafes();

// Loads the first row of the connection's first statement into the data;
// the user database when no storage is given.
bool booRecuperarDatosConexion(const std::string& p_strConexion, plat::ColRef& p_Datos,
                               clsGestorConexSQL& p_GestorConexSQL, clsgestorObjetos& p_GestorObjetos,
                               InterfazAlmacenamiento* p_Almacen = nullptr);
std::string ObtenerMensaje(const std::string& p_strObjeto, std::int32_t p_lngCodigo,
                           const std::string& p_strIdioma);

// A known person by NIF into the role's object of p_Datos (made new when the
// collection is empty); false for a blank NIF or when nothing was found.
bool booRecuperarPersonaDeclarante(const std::string& p_strNIF, plat::ColRef& p_Datos);
bool booRecuperarPersonaRepresentante(const std::string& p_strNIF, plat::ColRef& p_Datos);
bool booRecuperarPersonaParticipe(const std::string& p_strNIF, plat::ColRef& p_Datos);
bool booRecuperarPersonaEntidad(const std::string& p_strNIF, plat::ColRef& p_Datos);
bool booRecuperarPersonaSocio(const std::string& p_strNIF, plat::ColRef& p_Datos);

// True when a role other than p_strRol holds the NIF, and also when a query
// failed: no shared person row is deleted on doubt.
bool booPersonaUtilizada(const std::string& p_strRol, const std::string& p_strNIF);
