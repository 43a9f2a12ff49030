#pragma once
// What the list presenters reach outside their window: the main window's two
// list services, the screen factory, the modal runner and the managers. The
// program's are the first loaded form, the class registry, showModal and the
// run's globals; a test may give others.
#include <memory>
#include <string>

#include "lists/PatronLista.h"
#include "platform/collection.h"

class FabricaPantallas;
class EjecutorModal;

namespace listas {

// The main window's services, as the screens call them.
class ServiciosPrincipal {
 public:
  virtual ~ServiciosPrincipal() = default;
  virtual void ListaDeclarantes(const plat::ColRef& p_Declarante) = 0;
  virtual void ListaDeclaraciones(const plat::ColRef& p_Declarante, const plat::ColRef& p_Cabecera) = 0;
};

// By member name on the application's first loaded form, the main window.
std::shared_ptr<ServiciosPrincipal> ServiciosPrincipalPredeterminados();

struct Servicios {
  std::shared_ptr<FabricaPantallas> fabrica;
  std::shared_ptr<EjecutorModal> modal;
  std::shared_ptr<ServiciosPrincipal> principal;
  Gestores gestores;
};

Servicios ServiciosPredeterminados();

}  // namespace listas
