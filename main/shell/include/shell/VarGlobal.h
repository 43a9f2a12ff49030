#pragma once
// The main program's managers, one of each for the whole run: start-up
// makes them, the main window's unload releases them. Empty until then.
#include <memory>

class clsGestorPantallas;
class clsgestorObjetos;

extern std::shared_ptr<clsGestorPantallas> goGestorPantallas;
extern std::shared_ptr<clsgestorObjetos> goGestorObjetos;

// The rest of the managers, made by start-up in the order of its steps and
// released in LiberarObjetosGlobales' order (the network manager last).
#include <string>

#include "platform/collection.h"

class clsGestorConexSQL;
class clsInterfazAlmacDAO36;
class clsGestorValidar036;
class clsGestorMensajes;
class clsProcesadorFicheros;
class InterfazGestorRed;

extern std::shared_ptr<clsGestorConexSQL> goGestorConexSQL;
// The reference database, read-only; the user database of the working folder.
extern std::shared_ptr<clsInterfazAlmacDAO36> goInterfazLectura;
extern std::shared_ptr<clsInterfazAlmacDAO36> goInterfazEscritura;
// The code lists by name.
extern plat::ColRef gcolListas;
extern std::shared_ptr<clsGestorValidar036> goGestorValidar;
extern std::shared_ptr<clsGestorMensajes> goGestorMensajes;
extern std::shared_ptr<clsProcesadorFicheros> goProcesadorFicheros;
extern std::shared_ptr<InterfazGestorRed> goGestorRed;
// The program folder, or the network folder of a network installation.
extern std::string gstrCarpetaTrabajo;
