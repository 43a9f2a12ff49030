/*
 * Extends the common screen with what section screens need from other open windows. Rules that
 * enable controls are passed to the main window together with this form, and the question whether
 * a section has saved data goes to the summary window. Both are found by their position in the
 * list of open forms, so the order of opening matters. Derived forms call ConectarSeccion in place
 * of Conectar.
 */
#include "pantallas/FormularioSeccion.h"

#include "forms/forms.h"
#include "platform/error.h"
#include "platform/registry.h"
#include "shell/Mdi.h"

using plat::Variant;
using plat::forms::Event;

namespace {

// The main window is the first open window; its box services are typed.
Mdi& VentanaPrincipal() {
  const auto formularios = plat::forms::Forms();
  if (formularios.empty()) plat::raise(plat::err::kObjectNotSet);
  // The cast is needed because the services below are called directly on Mdi, not by name.
  auto* mdi = dynamic_cast<Mdi*>(formularios.front().get());
  if (!mdi) plat::raise(plat::err::kTypeMismatch);
  return *mdi;
}

}  // namespace

FormularioSeccion::FormularioSeccion(plat::forms::FormSpec p_Diseno, const char* p_strSiNo,
                                     std::shared_ptr<FabricaPantallas> p_Fabrica,
                                     std::shared_ptr<EjecutorModal> p_Ejecutor)
    : FormularioPantalla(std::move(p_Diseno), p_strSiNo, std::move(p_Fabrica), std::move(p_Ejecutor)) {}

// The typed pointer is taken before the move, which leaves p_Presentador empty. The base owns the
// presenter; seccion_ only refers to it.
void FormularioSeccion::ConectarSeccion(std::unique_ptr<PresentadorSeccion> p_Presentador) {
  seccion_ = p_Presentador.get();
  Conectar(std::move(p_Presentador));
  PresentadorSeccion* p = seccion_;
  on("chk", Event::Click, [p](std::int32_t i) { p->MarcaPulsada(i); });
}

void FormularioSeccion::HabilitarSegunTabla(const DatosDeclaracion& p_Datos) {
  VentanaPrincipal().HabilitarSegunTabla(*this, p_Datos);
}

// The main window takes a collection, so the names are copied into one in the same order.
void FormularioSeccion::HabilitarControl(const std::vector<std::string>& p_Casillas, bool p_booHabilitar,
                                         const ValoresObjeto& p_Declaracion) {
  plat::ColRef lista = plat::Collection::create();
  for (const auto& c : p_Casillas) lista->Add(Variant(c));
  VentanaPrincipal().HabilitarControl(lista, p_booHabilitar, *this, p_Declaracion);
}

void FormularioSeccion::HabilitarSegunEpigrafe(const DatosDeclaracion& p_Datos) {
  VentanaPrincipal().HabilitarSegunEpigrafe(*this, p_Datos);
}

bool FormularioSeccion::booDatosGrabados(std::int16_t p_intIndice, bool p_booCausa) {
  // The summary is the second open window while a section screen runs over it.
  const auto formularios = plat::forms::Forms();
  if (formularios.size() < 2) plat::raise(plat::err::kObjectNotSet);
  // The arguments follow the order the summary expects: index, message, flag. The message starts
  // empty, and whatever the summary writes back to it is dropped here.
  std::vector<Variant> a{Variant(p_intIndice), Variant(std::string()), Variant(p_booCausa)};
  return plat::CBool(plat::CallByName(formularios[1], "booDatosGrabados", plat::CallType::Method, a));
}

// Sets the state directly by control name and index, bypassing the object and property lookup that
// Habilitar and DesHabilitar use.
void FormularioSeccion::Habilitado(const std::string& p_strControl, std::int32_t p_intIndice, bool p_booHabilitado) {
  control(p_strControl, p_intIndice)->let("Enabled", Variant(p_booHabilitado));
}

void FormularioSeccion::Marcar(const std::string& p_strControl, std::int32_t p_intIndice, bool p_booMarcado) {
  // A check box's Value is 0 or 1; True (-1) is refused.
  control(p_strControl, p_intIndice)->let("Value", Variant(static_cast<std::int16_t>(p_booMarcado ? 1 : 0)));
}

std::string FormularioSeccion::Titulo() const { return caption(); }
