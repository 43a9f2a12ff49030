#pragma once
// The intra-community operations, change-of-address and other census data
// screens opened as the summary opens them: a stored declaration loaded
// through the entity, its "DECLARANTE" and "DECLARACION" handed to the
// screen by reference.
#include <QPixmap>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "../seccion_guardada.h"
#include "entities/clsDeclaracion.h"
#include "objects/clsgestorObjetos.h"
#include "pantallas/PantallasSecciones4.h"
#include "platform/variant.h"
#include "shell/VarGlobal.h"

namespace pan_test {

// NIFs of each declarant class: a natural person ("A"), a company ("B");
// the company not resident is "C".
constexpr const char* kPersona = "12345678Z";
constexpr const char* kSociedad = "B95000006";

class Secciones4 : public SeccionGuardada {
 public:
  void SetUp() override {
    SeccionGuardada::SetUp();
    RegistrarPantallasSecciones4();
  }

  // A stored declarant (its NIF, other values over the valid ones) and a
  // stored declaration of it with the texts given.
  plat::ColRef Declaracion(const Valores& p_Textos, const std::string& p_strNif = kPersona,
                           const Valores& p_Declarante = {}) {
    auto valores = DeclaranteValido(p_strNif);
    for (const auto& v : p_Declarante) {
      bool puesto = false;
      for (auto& w : valores)
        if (w.first == v.first) w.second = v.second, puesto = true;
      if (!puesto) valores.push_back(v);
    }
    declarante = GrabarDeclarante(valores);
    return GrabarDeclaracion(declarante, "PRUEBA", p_Textos);
  }

  static bool Marcado(FormularioPantalla& f, std::int32_t i) { return plat::CBool(f.control("chk", i)->get("Value")); }
  static double Twips(FormularioPantalla& f, const std::string& p_strControl, std::int32_t i, const char* m) {
    return plat::CDbl(f.control(p_strControl, i)->get(m));
  }
  static bool Visible(FormularioPantalla& f, const std::string& p_strControl, std::int32_t i) {
    return plat::CBool(f.control(p_strControl, i)->get("Visible"));
  }

  // The window as shown, under the build folder's test/artefacts/screens/.
  static void Foto(FormularioPantalla& f, const std::string& p_strNombre) {
    QPixmap foto = f.window()->grab();
    ASSERT_FALSE(foto.isNull());
    auto carpeta = std::filesystem::path(ORVANE_TEST_PROGRAM_DIR).parent_path() / "test" / "artefacts" / "screens";
    std::filesystem::create_directories(carpeta);
    EXPECT_TRUE(foto.save(QString::fromStdString((carpeta / (p_strNombre + ".png")).string()), "PNG"));
  }
};

}  // namespace pan_test
