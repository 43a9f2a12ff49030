// The lists and the new declaration dialog rendered offscreen in Spanish and
// Basque to pictures a developer can look at (test/artefacts/ in the build
// folder), and the frame placed by the resize rule.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTableView>

#include "database/clsInterfazAlmacDAO36.h"
#include "lists/PatronLista.h"
#include "platform/files.h"
#include "platform/qt.h"
#include "listas_fixture.h"
#include "shell/Identificadores.h"
#include "shell/VarGlobal.h"

namespace lst_test {
namespace {

using plat::forms::Form;

class Ventanas : public Listas, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    Listas::SetUp();
    if (HasFatalFailure()) return;
    auto mdi = plat::forms::Forms().front();
    // A main window of a usual screen's size.
    mdi->window()->resize(1024, 720);
    mdi->controlAs<plat::forms::Menu>(Idioma() == "E" ? "mnuIdEus" : "mnuIdCas", 0)->choose();
    declarante = Declarante("12345678Z", "ETXEBERRIA NÚÑEZ, ANA");
    Declarante("87654321X", "BIDEGAIN SL");
    datos = Declaracion(declarante, "Alta de actividad");
    Declaracion(declarante, "Cambio de domicilio");
    Parte("SOCIO", datos, "11111111H", "GOMEZ ARRIETA, LUIS");
    Parte("PARTICIPE", datos, "22222222J", "ZUBIRI OLANO, MIREN");
  }
  std::string Idioma() const { return GetParam(); }
  void FotoHija(const std::shared_ptr<Form>& f, const char* nombre) {
    ASSERT_TRUE(f);
    EXPECT_EQ(Cajas(), std::vector<std::string>{});
    // The title and the header show whole inside the window, at its size
    // once the user has made it larger and back again.
    const double ancho = f->width(), alto = f->height();
    f->resize(ancho + 1500, alto + 1500);
    f->resize(ancho, alto);
    EXPECT_EQ(plat::CStr(f->control("imgEscudo")->get("Picture")),
              plat::fs::join(plat::fs::programFolder(), "_img/escudo.png"));
    for (const char* n : {"Fra", "lblTitulo", "lblDat"}) {
      QWidget* w = f->control(n, 0)->widget();
      const QRect en(w->mapTo(f->client(), QPoint(0, 0)), w->size());
      EXPECT_TRUE(f->client()->rect().contains(en)) << n << " at " << en.x() << "," << en.y() << " " << en.width()
                                                   << "x" << en.height() << " in " << f->client()->width() << "x"
                                                   << f->client()->height();
    }
    Foto(f->window()->parentWidget(), std::string("lists_") + nombre + "_" + Idioma());
  }
  plat::ColRef declarante, datos;
};

TEST_P(Ventanas, RenderInTheirLanguage) {
  FotoHija(AbrirDeclarantes("12345678Z"), "F_DECLARANTE_LISTA");
  Abierta(ids::kListaDeclarantes)->unload();
  auto d = AbrirDeclaraciones(declarante);
  FotoHija(d, "F_DECLARACION_LISTA");
  plat::forms::whenModalShown([&](Form& n) {
    auto* edit = n.control("txt", 0)->widget()->findChild<QLineEdit*>(QStringLiteral("txt"));
    edit->setFocus();
    // The box refuses accented letters, as every input field does.
    Escribir(edit, "Alta nueva");
    EXPECT_EQ(Cajas(), std::vector<std::string>{});
    Foto(n.window(), "lists_F_NEW_DEC_" + Idioma());
    QTest::mouseClick(n.control("cmd", 1)->widget(), Qt::LeftButton);
  });
  Pulsar(d, 0);
  d->unload();
  for (const char* anexo : {"F_SOCIOS_LISTA", "F_PARTICIPES_LISTA"}) {
    auto a = AbrirAnexo(anexo, datos, Idioma());
    FotoHija(a, anexo);
    a->unload();
  }
}

// 5,000 declarants more, opened on one far down the list: its row is
// selected and in view, with its texts, the header in the language.
TEST_P(Ventanas, ALongListOpensOnItsSelectedRowInView) {
  for (const char* fila : {"DECLARANTES (NIF) SELECT printf('%08dT', i)",
                           "PERSONAS (NIF, NOMBRE) SELECT printf('%08dT', i), printf('APELLIDO%04d ARRIETA, MIREN', i)"})
    ASSERT_TRUE(goInterfazEscritura->booEjecutarSQL(
        std::string("INSERT INTO ") + fila +
            " FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) SELECT i FROM n)",
        true, true));
  auto f = AbrirDeclarantes("00004321T");
  auto grid = f->controlAs<plat::forms::FlexGrid>("grdDeclarantes");
  ASSERT_EQ(grid->rows(), 5003);
  const std::int32_t fila = FilaSeleccionada(f, "grdDeclarantes");
  EXPECT_EQ(grid->textMatrix(fila, 1), "00004321T");
  EXPECT_EQ(grid->textMatrix(fila, 2), "APELLIDO4321 ARRIETA, MIREN");
  QTableView* t = grid->tableView();
  const QModelIndex celda = t->model()->index(fila - 1, 2);
  const QRect donde = t->visualRect(celda);
  EXPECT_TRUE(donde.top() >= 0 && donde.bottom() < t->viewport()->height())
      << "row " << fila << " at " << donde.top() << " in " << t->viewport()->height();
  EXPECT_EQ(plat::fromQ(celda.data().toString()), "APELLIDO4321 ARRIETA, MIREN");
  EXPECT_EQ(plat::fromQ(t->model()->headerData(2, Qt::Horizontal).toString()),
            Idioma() == "E" ? "Abizenak eta izena edo izen soziala" : "Apellidos y nombre o razón social");
  FotoHija(f, "F_DECLARANTE_LISTA_5000");
}

INSTANTIATE_TEST_SUITE_P(Idiomas, Ventanas, ::testing::Values("C", "E"),
                         [](const auto& i) { return std::string(i.param[0] == 'E' ? "Euskera" : "Castellano"); });

// Centred across, one button height above the middle, in single precision,
// never above or left of the window's edge: the header always shows.
TEST(PosicionMarco, CentresAcrossAndOneButtonAboveTheMiddle) {
  struct Caso {
    const char* nombre;
    double ancho, alto, altoMarco;
    listas::Posicion esperada;
  } casos[] = {{"declarant list at design size", 9225, 5730, 5565, {75, 0}},
               {"annex list at design size", 9195, 6945, 6885, {60, 0}},
               {"larger", 15000, 9000, 5565, {2962.5, 1312.5}},
               {"just room for the lift", 9225, 6375, 5565, {75, 0}},
               {"smaller than the frame", 6000, 3000, 5565, {0, 0}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto p = listas::PosicionMarco(c.ancho, c.alto, 9075, c.altoMarco, 405);
    EXPECT_EQ(p.left, c.esperada.left);
    EXPECT_EQ(p.top, c.esperada.top);
  }
}

}  // namespace
}  // namespace lst_test
