// A section screen accepted after another connection deleted its
// declaration: the save finds no row, says so, and the screen stays open
// with nothing saved.
#include <gtest/gtest.h>

#include <functional>

#include "pantallas/PantallasSecciones2.h"
#include "platform/box.h"
#include "secciones1_fixture.h"

namespace pan_test {
namespace {

using plat::BoxAnswer;

// What an accepting user does on each screen before Aceptar, so that the
// screen's own checks pass.
struct Aceptable {
  const char* formulario;
  const char* nif;
  std::vector<std::pair<std::string, std::string>> declaracion;
  std::function<void(FormularioSeccion&)> rellenar;
  std::int32_t pregunta;  // "PAN" message asked before saving; 0: none
};

void SiNo(FormularioSeccion& f, std::int32_t i, const char* valor) {
  f.control("ctlSino", i)->let("Text", plat::Variant(std::string(valor)));
  QCoreApplication::processEvents();
}

const Aceptable kAceptables[] = {
    {"F_CAUSA", "B95000006", {}, [](FormularioSeccion& f) { Pantallas::Clic(f, "chk", 12); }, 23},
    {"F_IRPF", "12345678Z", {{"INI_DEC", "S"}},
     [](FormularioSeccion& f) {
       Pantallas::Clic(f, "chk", 0);
       SiNo(f, 3, "N");
     },
     27},
    {"F_SOC", "B95000006", {}, [](FormularioSeccion& f) { SiNo(f, 0, "S"); }, 0},
    {"F_IVA2", "12345678Z", {{"EPI_COD", "186110"}},
     [](FormularioSeccion& f) {
       SiNo(f, 0, "S");
       for (std::int32_t i = 1; i < 7; ++i) SiNo(f, i, "N");
     },
     0},
};

class DeclaracionBorrada : public Secciones, public ::testing::WithParamInterface<Aceptable> {
 public:
  void SetUp() override {
    Secciones::SetUp();
    RegistrarPantallasSecciones2();
  }
};

TEST_P(DeclaracionBorrada, SaveKeepsTheScreenOpenWithNothingSaved) {
  const Aceptable& a = GetParam();
  auto datos = Declaracion(a.nif, {{"PRO", "ARREKA"}}, a.declaracion);
  const bool grabado = Abrir(a.formulario, datos, "C", [&](FormularioSeccion& f) {
    a.rellenar(f);
    Sql("DELETE FROM DECLARACIONES");
    boxes().clear();
    boxes().answer(BoxAnswer::Yes);
    Pulsar(f, "cmd", 0);
    EXPECT_TRUE(f.loaded());
    EXPECT_TRUE(f.get("DatosGrabados").isEmpty());
    const auto cajas = Cajas();
    ASSERT_EQ(cajas.size(), a.pregunta ? 2u : 1u) << ::testing::PrintToString(cajas);
    if (a.pregunta) { EXPECT_EQ(cajas.front(), f.caption() + "|" + ObtenerMensaje("PAN", a.pregunta, "C")); }
    EXPECT_EQ(cajas.back().rfind("Error de grabación en Base de Datos |No se ha encontrado el registro", 0), 0u)
        << cajas.back();
  });
  EXPECT_FALSE(grabado);
  // No row of the declaration came back.
  for (const char* tabla : {"DECLARACIONES", "DATOS_DEC", "DATOS_DEC_BIS"}) {
    SCOPED_TRACE(tabla);
    EXPECT_EQ(Filas(std::string("SELECT COUNT(*) FROM ") + tabla), std::vector<std::string>{"0"});
  }
}

INSTANTIATE_TEST_SUITE_P(Secciones, DeclaracionBorrada, ::testing::ValuesIn(kAceptables),
                         [](const ::testing::TestParamInfo<Aceptable>& i) { return std::string(i.param.formulario); });

}  // namespace
}  // namespace pan_test
