// The declarant list's own commands: a delete takes the declarant's
// declarations with it, Declaraciones opens that declarant's list in its
// place, Salir leaves.
#include <gtest/gtest.h>

#include "listas_fixture.h"
#include "platform/text.h"
#include "shell/Identificadores.h"

namespace lst_test {
namespace {

constexpr const char* kGrid = "grdDeclarantes";

// The tests share one pattern: store records first, open the list so that it reads them, press a
// button by its index, then check the database, the open children or the grid.
class Declarantes : public Listas {
 protected:
  // The row of the declarant with that NIF, or 0.
  static std::int32_t Fila(const std::shared_ptr<plat::forms::Form>& f, const std::string& nif) {
    const auto lineas = Lineas(f, kGrid);
    // Grid rows count from 1 and the vector from 0, so a NIF found at index 1 gives row 2.
    for (size_t i = 0; i < lineas.size(); ++i)
      if (plat::Split(lineas[i], "|")[0] == nif) return static_cast<std::int32_t>(i + 1);
    return 0;
  }
};

TEST_F(Declarantes, DeleteTakesTheDeclarantsDeclarationsWithIt) {
  auto ana = Declarante("11111111H", "ANA");
  auto bea = Declarante("22222222J", "BEA");
  Declaracion(ana, "UNO");
  Declaracion(ana, "DOS");
  Declaracion(bea, "TRES");
  auto f = AbrirDeclarantes();
  // Finding the row by NIF keeps the test independent of the list's order.
  Seleccionar(f, kGrid, Fila(f, "11111111H"));
  // The answer must be waiting before the press, because the delete asks its question during the
  // command.
  boxes().answer(plat::BoxAnswer::Yes);
  Pulsar(f, 2);
  EXPECT_EQ(Filas("SELECT NIF FROM DECLARANTES"), std::vector<std::string>{"22222222J"});
  EXPECT_EQ(Filas("SELECT NIF_DEC || '|' || NOMBRE_DEC FROM DECLARACIONES"),
            std::vector<std::string>{"22222222J|TRES"});
  // COUNT returns a row even when nothing matches, hence "0" and not an empty vector.
  EXPECT_EQ(Filas("SELECT COUNT(*) FROM DATOS_DEC WHERE NIF_DEC = '11111111H'"), std::vector<std::string>{"0"});
  // An empty list also shows one blank line, so the queries above are what prove that BEA remains.
  EXPECT_EQ(Lineas(f, kGrid).size(), 1u);
}

TEST_F(Declarantes, DeclaracionesOpensThatDeclarantsListInItsPlace) {
  Declarante("11111111H", "ANA");
  auto bea = Declarante("22222222J", "BEA");
  Declaracion(bea, "UNO");
  Declaracion(bea, "DOS");
  auto f = AbrirDeclarantes();
  Seleccionar(f, kGrid, Fila(f, "22222222J"));
  Pulsar(f, 3);
  EXPECT_FALSE(f->loaded());
  EXPECT_EQ(Hijas(), std::vector<std::string>{ids::kListaDeclaraciones});
  auto l = Abierta(ids::kListaDeclaraciones);
  ASSERT_TRUE(l);
  EXPECT_EQ(l->controlAs<plat::forms::Label>("lblDat", 0)->caption(), " BEA");
  // ANA has no declarations and would show one blank line; two lines can only be BEA's.
  EXPECT_EQ(Lineas(l, "grdDeclaraciones").size(), 2u);
  EXPECT_EQ(FilaSeleccionada(l, "grdDeclaraciones"), 1);
  EXPECT_EQ(Cajas(), std::vector<std::string>{});
}

TEST_F(Declarantes, OpenedOnANifSelectsThatDeclarant) {
  for (const char* n : {"11111111H", "22222222J", "33333333P"}) Declarante(n, "X");
  // The spaces and the lower-case letter must not prevent the match with the stored 22222222J.
  auto f = AbrirDeclarantes(" 22222222j ");
  EXPECT_EQ(FilaSeleccionada(f, kGrid), Fila(f, "22222222J"));
}

TEST_F(Declarantes, SalirLeaves) {
  auto f = AbrirDeclarantes();
  Pulsar(f, 4);
  EXPECT_FALSE(f->loaded());
  EXPECT_EQ(Hijas(), std::vector<std::string>{});
}

}  // namespace
}  // namespace lst_test
