#pragma once
// The withholdings, other-taxes and exporters screens opened as the summary
// opens them: a stored declaration loaded through the entity, its
// "DECLARANTE" and "DECLARACION" handed to the screen by reference.
#include <string>
#include <utility>
#include <vector>

#include "../pantallas_fixture.h"
#include "entities/clsDeclaracion.h"
#include "objects/clsgestorObjetos.h"
#include "pantallas/PantallasSecciones3.h"
#include "platform/variant.h"
#include "shell/VarGlobal.h"

namespace pan_test {

class Secciones3 : public Pantallas {
 public:
  using Valores = std::vector<std::pair<std::string, std::string>>;

  void SetUp() override {
    Pantallas::SetUp();
    RegistrarPantallasSecciones3();
    declarante = GrabarDeclarante(DeclaranteValido("12345678Z"));
  }

  // A stored declaration with the texts and amounts ("1234.5600") given,
  // as the summary holds it after loading.
  plat::ColRef Declaracion(const Valores& p_Textos, const Valores& p_Importes = {}) {
    plat::ColRef datos = GrabarDeclaracion(declarante, "PRUEBA", p_Textos);
    if (!p_Importes.empty()) {
      plat::ColRef d = Objeto(datos, "DECLARACION");
      for (const auto& [p, v] : p_Importes)
        EXPECT_TRUE(goGestorObjetos->AsignarValor("DECLARACION", p, plat::Variant(plat::parseCurrency(v)), d)) << p;
      clsDeclaracion declaracion;
      EXPECT_TRUE(declaracion.booMEM_BAS(datos, false, "C"));
    }
    return datos;
  }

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
