// The summary as a child of the real main window: closed with it or by a
// restore, its frame placed on every resize, and Enter moving the focus.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <functional>
#include <ostream>

#include "backup/dialogos.h"
#include "forms/controls.h"
#include "forms/forms.h"
#include "platform/text.h"
#include "resumen_fixture.h"
#include "shell/Mdi.h"

namespace res_test {
namespace {

using plat::Variant;

// The restore asks for its backup file: the user cancels.
struct SinCopia : sotavo::FabricaDialogos {
  std::optional<std::string> guardar(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> elegir(const std::string&, const std::string&,
                                    const std::vector<sotavo::Extension>&) override {
    return std::nullopt;
  }
};

class Ventana : public Resumen {
 protected:
  void SetUp() override {
    Resumen::SetUp();
    if (HasFatalFailure()) return;
    mdi = std::dynamic_pointer_cast<Mdi>(plat::forms::Forms().front());
    ASSERT_TRUE(mdi);
    sotavo::setFabricaDialogos(std::make_shared<SinCopia>());
  }
  void TearDown() override {
    sotavo::setFabricaDialogos(nullptr);
    mdi.reset();
    Resumen::TearDown();
  }
  std::shared_ptr<Mdi> mdi;
};

struct Cierre {
  const char* nombre;
  std::function<void(Mdi&)> cerrar;
  // The main window is still open afterwards.
  bool sigue;
};

// CTest names the row, not its bytes.
void PrintTo(const Cierre& p_Fila, std::ostream* p_Salida) { *p_Salida << p_Fila.nombre; }

const Cierre kCierres[] = {
    {"menu Salir", [](Mdi& m) { m.controlAs<plat::forms::Menu>("MnuDec", 3)->action()->trigger(); }, false},
    {"cierre de la ventana", [](Mdi& m) { m.window()->close(); }, false},
    {"recuperar copia", [](Mdi& m) { m.controlAs<plat::forms::Menu>("mnuRecuperarCopia", 0)->action()->trigger(); },
     true},
};

class Cierres : public Ventana, public ::testing::WithParamInterface<Cierre> {};

TEST_P(Cierres, ElResumenCierraYBorraLasMarcasConLaBaseAunAbierta) {
  auto f = Abrir(Guardada({{"EPI_COD", "165600"}}));
  ASSERT_TRUE(f->isMDIChild());
  Sql("UPDATE DATOS_GRABADOS SET GRABADOS = 'S'");
  boxes().clear();
  GetParam().cerrar(*mdi);
  EXPECT_FALSE(f->loaded());
  EXPECT_EQ(mdi->loaded(), GetParam().sigue);
  EXPECT_EQ(Grabados(), "0|N 1|N 13|N 2|N ");
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
}

INSTANTIATE_TEST_SUITE_P(Resumen, Cierres, ::testing::ValuesIn(kCierres), [](const auto& i) {
  std::string n = i.param.nombre;
  for (char& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return n;
});

// The form's client size in twips and where the frame goes.
struct Tamano {
  const char* nombre;
  double ancho, alto;
  double izquierda, arriba;
};

// CTest names the row, not its bytes.
void PrintTo(const Tamano& p_Fila, std::ostream* p_Salida) { *p_Salida << p_Fila.nombre; }

const Tamano kTamanos[] = {
    {"amplio", 15000, 7500, 2347.5, 1232.5},
    // At the design size the frame already rises above the top edge.
    {"de_diseno", 10425, 4620, 60, -207.5},
    // Smaller than the frame: no lower bound, the frame goes partly out of sight.
    {"estrecho", 6000, 3000, -2152.5, -1017.5},
};

class Tamanos : public Ventana, public ::testing::WithParamInterface<Tamano> {};

TEST_P(Tamanos, ElMarcoSeCentraSobreLaAlturaDeUnBoton) {
  const Tamano& t = GetParam();
  auto f = Abrir(Guardada());
  auto* sub = qobject_cast<QMdiSubWindow*>(f->window()->parentWidget());
  ASSERT_TRUE(sub);
  sub->showNormal();
  f->resize(t.ancho, t.alto);
  QApplication::processEvents();
  ASSERT_EQ(f->client()->width() * 15, t.ancho);
  ASSERT_EQ(f->client()->height() * 15, t.alto);
  auto marco = f->control("Marco", 0);
  EXPECT_EQ(plat::CDbl(marco->get("Left")), t.izquierda);
  EXPECT_EQ(plat::CDbl(marco->get("Top")), t.arriba);
  EXPECT_EQ(plat::CDbl(marco->get("Width")), 10305);
  EXPECT_EQ(plat::CDbl(marco->get("Height")), 4515);
  // Where the frame really is, to the pixel.
  EXPECT_NEAR(marco->widget()->x() * 15.0, t.izquierda, 15.0);
  EXPECT_NEAR(marco->widget()->y() * 15.0, t.arriba, 15.0);
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
}

INSTANTIATE_TEST_SUITE_P(Resumen, Tamanos, ::testing::ValuesIn(kTamanos),
                         [](const auto& i) { return std::string(i.param.nombre); });

// Maximised, the summary follows the main window: each new size places the frame again.
// The summary opens filling the main window's client area, not at its
// design size with the maximised flag alone.
TEST_F(Ventana, AbreLlenandoLaVentanaPrincipal) {
  auto f = Abrir(Guardada());
  auto* sub = qobject_cast<QMdiSubWindow*>(f->window()->parentWidget());
  ASSERT_TRUE(sub && sub->mdiArea());
  EXPECT_TRUE(sub->isMaximized());
  EXPECT_EQ(sub->geometry(), sub->mdiArea()->viewport()->rect());
}

TEST_F(Ventana, MaximizadoElMarcoSigueALaVentanaPrincipal) {
  auto f = Abrir(Guardada());
  auto* sub = qobject_cast<QMdiSubWindow*>(f->window()->parentWidget());
  ASSERT_TRUE(sub);
  mdi->window()->setWindowState(Qt::WindowNoState);
  int anterior = -1;
  for (const auto& [ancho, alto] : {std::pair{1200, 720}, std::pair{640, 300}}) {
    SCOPED_TRACE(ancho);
    mdi->window()->resize(ancho, alto);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_TRUE(sub->isMaximized());
    const int cliente = f->client()->width();
    EXPECT_NE(cliente, anterior);
    EXPECT_LT(cliente, ancho);
    anterior = cliente;
    const float izquierda = (static_cast<float>(cliente * 15) - 10305.0f) / 2.0f;
    const float arriba = (static_cast<float>(f->client()->height() * 15) - 4515.0f) / 2.0f - 260.0f;
    auto marco = f->control("Marco", 0);
    EXPECT_EQ(plat::CDbl(marco->get("Left")), izquierda);
    EXPECT_EQ(plat::CDbl(marco->get("Top")), arriba);
  }
}

// Each control that takes the focus, by name and index.
struct Foco {
  const char* nombre;
  std::int32_t indice;
};

void PrintTo(const Foco& p_Foco, std::ostream* p_Salida) { *p_Salida << p_Foco.nombre << "(" << p_Foco.indice << ")"; }

class Intro : public Ventana, public ::testing::WithParamInterface<Foco> {
 protected:
  // The control that has the focus, "name(index)".
  static std::string Enfocado() {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName().toStdString() : "<ninguno>";
  }
};

TEST_P(Intro, PasaAlControlQueDaTabYNoPulsaNada) {
  auto f = Abrir(Guardada());
  // Every section may open: a pressed button would show at once.
  Sql("UPDATE DATOS_GRABADOS SET GRABADOS = 'S'");
  mdi->window()->activateWindow();
  QApplication::processEvents();
  auto control = f->control(GetParam().nombre, GetParam().indice);
  const std::string inicio = control->widget()->objectName().toStdString();
  control->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(Enfocado(), inicio);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  const std::string trasTab = Enfocado();
  ASSERT_NE(trasTab, inicio);
  control->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(Enfocado(), inicio);
  boxes().clear();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(Enfocado(), trasTab);
  EXPECT_TRUE(f->loaded());
  EXPECT_TRUE(ejecutor->mostradas.empty()) << ejecutor->mostradas.front();
  EXPECT_TRUE(hechas.empty()) << hechas.begin()->first;
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
  // The keypad's Enter too.
  control->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
  EXPECT_EQ(Enfocado(), trasTab);
  EXPECT_TRUE(f->loaded());
  EXPECT_TRUE(ejecutor->mostradas.empty()) << ejecutor->mostradas.front();
}

INSTANTIATE_TEST_SUITE_P(Resumen, Intro,
                         ::testing::Values(Foco{"cmdDeclarante", 0}, Foco{"cmd", 0}, Foco{"cmd", 14}, Foco{"cmd", 15},
                                           Foco{"cmd", 16}),
                         [](const auto& i) {
                           return std::string(i.param.nombre) + (i.param.indice ? std::to_string(i.param.indice) : "");
                         });

}  // namespace
}  // namespace res_test
