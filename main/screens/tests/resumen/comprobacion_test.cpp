// A print refused by the final check: the first error of the validation
// list comes from the error code list, a check that could not be made says
// so, each in the summary's language under its caption, and nothing is printed.
#include "objects/clsgestorObjetos.h"
#include "platform/text.h"
#include "resumen_fixture.h"

namespace res_test {
namespace {

struct RechazoFinal {
  const char* nombre;
  const char* idioma;
  const char* titulo;
  const char* texto;
  // An object taken out of the data in memory: the check cannot be made.
  const char* quitar;
};

// CTest names the row, not its bytes.
void PrintTo(const RechazoFinal& p_Fila, std::ostream* p_Salida) { *p_Salida << p_Fila.nombre; }

const RechazoFinal kRechazosFinales[] = {
    // A company requesting its NIF without saying whether it must file company tax.
    {"lista de errores C", "C", "Resumen de la declaración",
     "Solicita un NIF sin indicar si está obligado a declarar por el Impuesto sobre Sociedades o exento de él", ""},
    {"lista de errores E", "E", "Aitorpenaren laburpena",
     "IFZ eskatzen duzu, Sozietateen gaineko Zergagatik aitortzera behartuta edo salbuetsita zauden adierazi gabe",
     ""},
    {"sin comprobar C", "C", "Resumen de la declaración",
     "No se ha podido comprobar la declaración y no se ha impreso.", "DECLARANTE"},
    {"sin comprobar E", "E", "Aitorpenaren laburpena", "Ezin izan da aitorpena egiaztatu eta ez da inprimatu.",
     "DECLARANTE"},
};

class RechazosFinales : public Resumen, public ::testing::WithParamInterface<RechazoFinal> {};

TEST_P(RechazosFinales, MuestranSuTextoBajoElTituloDelResumenYNoImprimen) {
  const RechazoFinal& r = GetParam();
  auto datos = Guardada({{"SOL_NIF", "S"}}, "B95000006");
  Asignar(datos, "DECLARANTE", "RES_ESP", "S");
  auto f = Abrir(datos, r.idioma);
  Sql("UPDATE DATOS_GRABADOS SET GRABADOS = 'S'");
  if (*r.quitar) datos->Remove(r.quitar);
  boxes().clear();
  f->Presentador().BotonPulsado(15);
  ASSERT_FALSE(Cajas().empty());
  // The summary's own box is the last; before it only the boxes of the steps that met the fault.
  EXPECT_EQ(Cajas().back(), std::string(r.titulo) + "|" + r.texto) << ::testing::PrintToString(Cajas());
  EXPECT_EQ(boxes().boxes().back().icon, plat::BoxIcon::Information);
  if (*r.quitar) {
    EXPECT_GT(Cajas().size(), 1u);
  } else {
    EXPECT_EQ(Cajas().size(), 1u) << ::testing::PrintToString(Cajas());
  }
  for (std::size_t i = 0; i + 1 < Cajas().size(); ++i) EXPECT_NE(Cajas()[i].rfind(r.titulo, 0), 0u) << Cajas()[i];
  EXPECT_TRUE(ejecutor->mostradas.empty()) << ejecutor->mostradas.front();
}

INSTANTIATE_TEST_SUITE_P(Resumen, RechazosFinales, ::testing::ValuesIn(kRechazosFinales), [](const auto& i) {
  std::string n = i.param.nombre;
  for (char& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return n;
});

}  // namespace
}  // namespace res_test
