// The declarant screen driven as the user drives it, over the real managers,
// entities and user database of a started program.
#include <gtest/gtest.h>

#include "entities/clsDeclarante.h"
#include "entities/clsRepresentante.h"
#include "objects/clsgestorObjetos.h"
#include "pantallas/PresentadorDeclarante.h"
#include "pantallas_fixture.h"
#include "platform/text.h"
#include "shell/B_Degub.h"
#include "shell/VarGlobal.h"

namespace pan_test {
namespace {

using plat::ColRef;
using plat::Collection;
using plat::Variant;

class Declarante : public Pantallas {
 protected:
  PresentadorDeclarante& P(FormularioPantalla& f) { return static_cast<PresentadorDeclarante&>(f.presentador()); }
  // The fields of a valid new declarant, typed.
  void Rellenar(FormularioPantalla& f, const std::string& nif) {
    Escribir(f, 0, nif);
    Escribir(f, 1, "GARCIA LOPEZ ANA");
    Escribir(f, 3, "MAYOR");
    Escribir(f, 9, "madrid");
    Escribir(f, 10, "VITORIA");
    Escribir(f, 11, "01001");
    Enfocar(f, "txt", 12);
    f.control("ctlSiNo", 0)->let("Text", Variant("S"));
  }
  std::vector<std::string> Declarantes() {
    return Filas("SELECT D.NIF, P.NOMBRE, D.COD_PRO, D.TIPO_G, D.SOL_NIF_TIPO, D.SOL_NIF_SUBTIPO, D.TIPO_ENTIDAD "
                 "FROM DECLARANTES D JOIN PERSONAS P ON P.NIF = D.NIF ORDER BY 1");
  }
};

TEST_F(Declarante, NewOnEmptyDataSavedAndReadBack) {
  auto f = Crear("F_DECLARANTE");
  Mostrar(*f, [&] {
    EXPECT_TRUE(Habilitado(*f, "txt", 0));
    EXPECT_TRUE(P(*f).booAlta);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(plat::CBool(f->control("OPT", i)->get("Visible")));
    Rellenar(*f, "12345678Z");
    Pulsar(*f, "cmd", 0);
  });
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
  ASSERT_TRUE(P(*f).DatosGrabados);
  EXPECT_EQ(Valor(Objeto(P(*f).DatosGrabados, "DECLARANTE"), "NIF"), "12345678Z");
  EXPECT_EQ(Declarantes(), std::vector<std::string>{"12345678Z|GARCIA LOPEZ ANA|28||||"});
  ColRef leido = Collection::create();
  ASSERT_TRUE(clsDeclarante().booBAS_MEM(leido, "12345678Z"));
  EXPECT_EQ(Valor(leido, "PRO"), "MADRID");
  EXPECT_EQ(Valor(leido, "RES_ESP"), "S");
  EXPECT_EQ(Valor(leido, "REP_LEGAL"), "_");
}

TEST_F(Declarante, ExistingHasItsNifFixedAndItsRepresentantShown) {
  ColRef rep = Nuevo("REPRESENTANTE", {{"NIF", "00000001R"}, {"NOM", "PEREZ JUAN"}});
  auto valores = DeclaranteValido("12345678Z");
  valores.emplace_back("REP_LEGAL", "S");
  ColRef declarante = GrabarDeclarante(valores, rep);
  auto f = Crear("F_DECLARANTE");
  P(*f).Datos->Add(Variant(declarante), std::string("DECLARANTE"));
  Mostrar(*f, [&] {
    EXPECT_FALSE(Habilitado(*f, "txt", 0));
    EXPECT_FALSE(P(*f).booAlta);
    EXPECT_EQ(Texto(*f, "txt", 0), "12345678Z");
    EXPECT_EQ(Texto(*f, "lbl", 16), "PEREZ JUAN");
  });
  EXPECT_FALSE(P(*f).DatosGrabados);
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
}

}  // namespace
}  // namespace pan_test
