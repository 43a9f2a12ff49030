// Moving between the main children: one at a time, each closed and gone
// once it has opened the next, with the right row selected; the main menus
// stand aside under the lists and the summary and come back under an annex
// list; no child closes but through its buttons.
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

#include "listas_fixture.h"
#include "platform/text.h"
#include "shell/Identificadores.h"

namespace lst_test {
namespace {

class Navegacion : public Listas {
 protected:
  static QMainWindow* Principal() { return qobject_cast<QMainWindow*>(plat::forms::Forms().front()->window()); }
  static bool MenusVisibles() { return !Principal()->menuBar()->isHidden(); }
  static bool AbrirHabilitado() { return plat::forms::Forms().front()->control("MnuDec", 1)->enabled(); }
  static QMdiSubWindow* Marco(const std::shared_ptr<plat::forms::Form>& f) {
    return qobject_cast<QMdiSubWindow*>(f->window()->parentWidget());
  }
  static std::string Seleccionada(const std::shared_ptr<plat::forms::Form>& f, const char* grid, int columna) {
    return plat::Split(Lineas(f, grid).at(static_cast<size_t>(FilaSeleccionada(f, grid) - 1)), "|").at(
        static_cast<size_t>(columna));
  }
};

TEST_F(Navegacion, OneMainChildAtATimeWithTheRightRow) {
  Declarante("11111111H", "ANA");
  auto bea = Declarante("22222222J", "BEA");
  Declaracion(bea, "UNO");
  Declaracion(bea, "DOS");
  EXPECT_TRUE(MenusVisibles());

  plat::forms::Forms().front()->controlAs<plat::forms::Menu>("MnuDec", 1)->choose();
  auto l = Abierta(ids::kListaDeclarantes);
  ASSERT_TRUE(l);
  EXPECT_EQ(Hijas(), std::vector<std::string>{ids::kListaDeclarantes});
  EXPECT_TRUE(Marco(l)->isMaximized());
  EXPECT_FALSE(MenusVisibles());
  EXPECT_FALSE(AbrirHabilitado());
  EXPECT_EQ(FilaSeleccionada(l, "grdDeclarantes"), 1);

  Seleccionar(l, "grdDeclarantes", Seleccionada(l, "grdDeclarantes", 0) == "22222222J" ? 1 : 2);
  Pulsar(l, 3);
  auto d = Abierta(ids::kListaDeclaraciones);
  ASSERT_TRUE(d);
  EXPECT_EQ(Hijas(), std::vector<std::string>{ids::kListaDeclaraciones});
  EXPECT_FALSE(Marco(d)->isMaximized());
  EXPECT_FALSE(MenusVisibles());

  Seleccionar(d, "grdDeclaraciones", 2);
  const std::string abierta = Seleccionada(d, "grdDeclaraciones", 1);
  Pulsar(d, 1);
  EXPECT_EQ(Hijas(), std::vector<std::string>{ids::kResumen});
  EXPECT_FALSE(MenusVisibles());
  EXPECT_FALSE(AbrirHabilitado());

  // The summary's exit: back to the declaration list on the one that was open.
  auto r = std::dynamic_pointer_cast<PantallaPrueba>(Abierta(ids::kResumen));
  ASSERT_TRUE(r);
  AbrirDeclaraciones(r->Datos->ItemAs<plat::Collection>("DECLARANTE"), abierta);
  r->unload();
  d = Abierta(ids::kListaDeclaraciones);
  EXPECT_EQ(Hijas(), std::vector<std::string>{ids::kListaDeclaraciones});
  EXPECT_EQ(Seleccionada(d, "grdDeclaraciones", 1), abierta);

  Pulsar(d, 4);
  l = Abierta(ids::kListaDeclarantes);
  ASSERT_TRUE(l);
  EXPECT_EQ(Hijas(), std::vector<std::string>{ids::kListaDeclarantes});
  EXPECT_EQ(Seleccionada(l, "grdDeclarantes", 0), "22222222J");

  Pulsar(l, 4);
  EXPECT_EQ(Hijas(), std::vector<std::string>{});
  EXPECT_TRUE(MenusVisibles());
  EXPECT_TRUE(AbrirHabilitado());
  EXPECT_EQ(Cajas(), std::vector<std::string>{});
}

// Maximised is what the user sees, not only the frame's state: the list
// fills the main window's client area from the first time it shows.
TEST_F(Navegacion, TheDeclarantListFillsTheMainWindowWhenItOpens) {
  Declarante("11111111H", "ANA");
  plat::forms::Forms().front()->controlAs<plat::forms::Menu>("MnuDec", 1)->choose();
  auto l = Abierta(ids::kListaDeclarantes);
  ASSERT_TRUE(l);
  QMdiSubWindow* marco = Marco(l);
  ASSERT_TRUE(marco && marco->mdiArea());
  EXPECT_EQ(marco->geometry(), marco->mdiArea()->viewport()->rect());
  Pulsar(l, 4);
}

TEST_F(Navegacion, TheMainMenusComeBackUnderAnAnnexList) {
  auto ana = Declarante("11111111H", "ANA");
  auto datos = Declaracion(ana, "UNO");
  auto d = AbrirDeclaraciones(ana);
  Pulsar(d, 1);
  ASSERT_TRUE(Abierta(ids::kResumen));
  EXPECT_FALSE(MenusVisibles());
  for (const char* anexo : {"F_SOCIOS_LISTA", "F_PARTICIPES_LISTA"}) {
    SCOPED_TRACE(anexo);
    auto a = AbrirAnexo(anexo, datos);
    EXPECT_FALSE(Marco(a)->isMaximized());
    EXPECT_TRUE(MenusVisibles());
    EXPECT_FALSE(AbrirHabilitado());
    Pulsar(a, 4);
    EXPECT_FALSE(a->loaded());
  }
}

TEST_F(Navegacion, AListHasNoCloseBoxAndCtrlF4LeavesItOpen) {
  auto l = AbrirDeclarantes();
  QMdiSubWindow* marco = Marco(l);
  ASSERT_TRUE(marco);
  EXPECT_FALSE(marco->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(marco->windowFlags() & Qt::WindowSystemMenuHint);
  EXPECT_EQ(marco->systemMenu(), nullptr);
  QTest::keyClick(marco, Qt::Key_F4, Qt::ControlModifier);
  QTest::keyClick(l->control("cmd", 0)->widget(), Qt::Key_F4, Qt::ControlModifier);
  EXPECT_TRUE(l->loaded());
}

}  // namespace
}  // namespace lst_test
