#include "shell/VarGlobal.h"

#include <vector>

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

namespace {
struct ListaPendiente {
  std::weak_ptr<plat::Collection> lista;
  std::function<void(plat::Collection&)> lector;
};
std::vector<ListaPendiente> glistasPendientes;
}  // namespace

void ListaAlUsar(const plat::ColRef& p_Lista, std::function<void(plat::Collection&)> p_Lector) {
  std::erase_if(glistasPendientes, [](const ListaPendiente& p) { return p.lista.expired(); });
  glistasPendientes.push_back({p_Lista, std::move(p_Lector)});
}

plat::ColRef colLista(const std::string& p_strNombre) {
  plat::ColRef lista = gcolListas->ItemAs<plat::Collection>(p_strNombre);
  for (auto it = glistasPendientes.begin(); it != glistasPendientes.end(); ++it) {
    if (it->lista.lock() != lista) continue;
    auto lector = std::move(it->lector);
    glistasPendientes.erase(it);
    lector(*lista);
    break;
  }
  return lista;
}
