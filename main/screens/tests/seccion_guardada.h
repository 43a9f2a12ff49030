#pragma once
// A section screen opened as the summary opens it: a stored declaration of
// the test's declarant, its "DECLARANTE" and "DECLARACION" handed to the
// screen by reference, and the declaration read back as stored.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "entities/clsDeclaracion.h"
#include "objects/clsgestorObjetos.h"
#include "pantallas_fixture.h"
#include "platform/variant.h"
#include "shell/VarGlobal.h"

namespace pan_test {

class SeccionGuardada : public Pantallas {
 public:
  using Valores = std::vector<std::pair<std::string, std::string>>;

  // The screen with the summary's two instances in its Datos.
  static std::shared_ptr<FormularioPantalla> Abrir(const std::string& p_strFormulario, const plat::ColRef& p_Datos,
                                                   const std::string& p_strIdioma = "C") {
    auto f = Crear(p_strFormulario);
    f->let("strIdioma", plat::Variant(p_strIdioma));
    auto datos = f->get("Datos").as<plat::Collection>();
    datos->Add(p_Datos->Item("DECLARANTE"), std::string("DECLARANTE"));
    datos->Add(p_Datos->Item("DECLARACION"), std::string("DECLARACION"));
    return f;
  }

  // The declaration as stored now.
  plat::ColRef Releer() {
    plat::ColRef leido = plat::Collection::create();
    plat::ColRef d = declarante;
    clsDeclaracion declaracion;
    EXPECT_TRUE(declaracion.booBAS_MEM(leido, d, "PRUEBA"));
    return Objeto(leido, "DECLARACION");
  }

  static std::string Casilla(const plat::ColRef& p_Datos, const char* p_strPropiedad) {
    return Valor(Objeto(p_Datos, "DECLARACION"), p_strPropiedad);
  }
  static void Casilla(const plat::ColRef& p_Datos, const char* p_strPropiedad, const std::string& p_strValor) {
    EXPECT_TRUE(goGestorObjetos->AsignarValor("DECLARACION", p_strPropiedad, plat::Variant(p_strValor),
                                              Objeto(p_Datos, "DECLARACION")));
  }
  static bool Grabado(FormularioPantalla& f) { return !f.get("DatosGrabados").isEmpty(); }

  plat::ColRef declarante;
};

}  // namespace pan_test
