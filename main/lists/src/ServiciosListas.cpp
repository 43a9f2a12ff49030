/*
 * Supplies the list windows with their default services: screen factory, modal runner, calls to
 * the main window and the global managers. The main window is called by method name on the first
 * open form, looked up again for each call, so this code depends on no type of it.
 */
#include "lists/ServiciosListas.h"

#include <vector>

#include "forms/form.h"
#include "platform/error.h"
#include "platform/registry.h"
#include "shell/Pantallas.h"

namespace listas {

namespace {

class PrincipalPorNombre : public ServiciosPrincipal {
 public:
  void ListaDeclarantes(const plat::ColRef& p_Declarante) override {
    std::vector<plat::Variant> a{plat::Variant(p_Declarante)};
    plat::CallByName(Principal(), "ListaDeclarantes", plat::CallType::Method, a);
  }
  void ListaDeclaraciones(const plat::ColRef& p_Declarante, const plat::ColRef& p_Cabecera) override {
    std::vector<plat::Variant> a{plat::Variant(p_Declarante), plat::Variant(p_Cabecera)};
    plat::CallByName(Principal(), "ListaDeclaraciones", plat::CallType::Method, a);
  }

 private:
  static plat::ObjectRef Principal() {
    auto formularios = plat::forms::Forms();
    // With no form open there is no main window to call: the object-not-set error is raised before
    // front() could read an empty collection.
    if (formularios.empty()) plat::raise(plat::err::kObjectNotSet);
    return formularios.front();
  }
};

}  // namespace

std::shared_ptr<ServiciosPrincipal> ServiciosPrincipalPredeterminados() {
  // One instance serves every caller: it holds no state.
  static const auto principal = std::make_shared<PrincipalPorNombre>();
  return principal;
}

Servicios ServiciosPredeterminados() {
  return Servicios{FabricaPantallasPredeterminada(), EjecutorModalPredeterminado(), ServiciosPrincipalPredeterminados(),
                   Gestores::Globales()};
}

}  // namespace listas
