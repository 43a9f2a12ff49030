#include "shell/VarGlobal.h"

#include "objects/clsgestorObjetos.h"
#include "screens/clsGestorPantallas.h"

std::shared_ptr<clsGestorPantallas> goGestorPantallas;
std::shared_ptr<clsgestorObjetos> goGestorObjetos;

#include "database/clsInterfazAlmacDAO36.h"
#include "mapping/clsGestorConexSQL.h"
#include "messages/clsGestorMensajes.h"
#include "records/procesador.h"
#include "shell/Vecinos.h"
#include "validation/clsGestorValidar036.h"

std::shared_ptr<clsGestorConexSQL> goGestorConexSQL;
std::shared_ptr<clsInterfazAlmacDAO36> goInterfazLectura;
std::shared_ptr<clsInterfazAlmacDAO36> goInterfazEscritura;
plat::ColRef gcolListas;
std::shared_ptr<clsGestorValidar036> goGestorValidar;
std::shared_ptr<clsGestorMensajes> goGestorMensajes;
std::shared_ptr<clsProcesadorFicheros> goProcesadorFicheros;
std::shared_ptr<InterfazGestorRed> goGestorRed;
std::string gstrCarpetaTrabajo;
