#pragma once
// The withholdings, other-taxes and exporters screens opened as the summary
// opens them: a stored declaration loaded through the entity, its
// "DECLARANTE" and "DECLARACION" handed to the screen by reference.
#include <string>
#include <utility>
#include <vector>

#include "../seccion_guardada.h"
#include "entities/clsDeclaracion.h"
#include "objects/clsgestorObjetos.h"
#include "pantallas/PantallasSecciones3.h"
#include "platform/variant.h"
#include "shell/VarGlobal.h"

namespace pan_test {

class Secciones3 : public SeccionGuardada {
 public:
  void SetUp() override {
    SeccionGuardada::SetUp();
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
};

}  // namespace pan_test
