// The code pick list through the screen manager, the user's actions scripted
// on the shown dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>
#include <QTableView>
#include <QTest>
#include <filesystem>

#include "forms/forms.h"
#include "platform/qt.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "screens/clsGestorPantallas.h"

namespace {

using plat::Variant;
using namespace plat::forms;
using Texts = std::vector<std::string>;

plat::ColRef fila(const std::string& codigo, const std::string& cas, const std::string& eus) {
  auto f = plat::Collection::create();
  f->Add(Variant(codigo), "CODIGO");
  f->Add(Variant(cas), "DES_CAS");
  f->Add(Variant(eus), "DES_EUS");
  return f;
}

// Keyed as the main program's code lists are; the pick list ignores the keys.
plat::ColRef provincias() {
  auto l = plat::Collection::create();
  l->Add(Variant(fila("10", "Gipuzkoa", "Gipuzkoa")), "K_10");
  l->Add(Variant(fila("2", "Álava", "Araba")), "K_2");
  l->Add(Variant(fila("01", "Bizkaia", "Bizkaia")), "K_01");
  return l;
}

// As many headings as the tariff holds, codes 150000 to 179980 by 20.
plat::ColRef epigrafes() {
  auto l = plat::Collection::create();
  for (int i = 0; i < 1500; ++i) {
    const std::string codigo = std::to_string(150000 + 20 * i);
    l->Add(Variant(fila(codigo, "Actividad " + codigo, "Jarduera " + codigo)), "K_" + codigo);
  }
  return l;
}

struct Resultado {
  bool aceptado = false;
  std::string codigo = "antes", descripcion = "antes";
};

class Lista : public plat::testing::Test {
 protected:
  void TearDown() override {
    for (auto& f : Forms()) f->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    plat::testing::Test::TearDown();
  }
  // Opens the list; accion plays the user on the shown dialog.
  Resultado abrir(const plat::ColRef& lista, std::function<void(Form&)> accion, const std::string& idioma = "C",
                  const std::string& titulo = "Provincias", std::int32_t ancho = 0, std::int32_t alto = 0,
                  bool ordenable = true) {
    whenModalShown([&](Form& f) {
      QApplication::setActiveWindow(f.window());
      EXPECT_TRUE(QTest::qWaitForWindowActive(f.window()));
      accion(f);
      if (f.loaded()) f.unload();  // an action that left it open fails below, not hangs
    });
    Resultado r;
    r.aceptado = gestor.booDesplegarListaDescripciones(lista, idioma, r.codigo, r.descripcion, titulo, ancho, alto,
                                                       ordenable);
    return r;
  }
  static std::shared_ptr<FlexGrid> rejilla(Form& f) { return f.controlAs<FlexGrid>("grdLista"); }
  static Texts columna(Form& f, std::int32_t c) {
    auto g = rejilla(f);
    Texts t;
    for (std::int32_t r = 0; r < g->rows(); ++r) t.push_back(g->textMatrix(r, c));
    return t;
  }
  static void pulsar(Form& f, const std::string& nombre, std::int32_t i) {
    QWidget* w = f.control(nombre, i)->widget();
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
  }
  static void tecla(Form& f, Qt::Key k) {
    f.control("grdLista")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), k);
  }
  static void guardarImagen(Form& f, const std::string& nombre) {
    QPixmap shot = f.window()->grab();
    auto dir = std::filesystem::path(ORVANE_TEST_PROGRAM_DIR).parent_path() / "test" / "artefacts";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(shot.save(QString::fromStdString((dir / nombre).string()), "PNG"));
  }
  clsGestorPantallas gestor;
};

TEST_F(Lista, AcceptRightAfterOpeningGivesTheFirstCodeInNumberOrder) {
  Texts codigos;
  auto r = abrir(provincias(), [&](Form& f) {
    codigos = columna(f, 0);
    EXPECT_EQ(rejilla(f)->rowSel(), 0);
    EXPECT_EQ(rejilla(f)->colSel(), 1);
    pulsar(f, "cmd", 0);
  });
  EXPECT_EQ(codigos, (Texts{"01", "2", "10"}));
  EXPECT_TRUE(r.aceptado);
  EXPECT_EQ(r.codigo, "01");
  EXPECT_EQ(r.descripcion, "Bizkaia");
  EXPECT_EQ(boxes().count(), 0u);
}

TEST_F(Lista, EachSortOptionOrdersTheRowsAndSelectsTheFirst) {
  Texts porDescripcion, porCodigo;
  auto r = abrir(provincias(), [&](Form& f) {
    pulsar(f, "opt", 1);
    porDescripcion = columna(f, 1);
    pulsar(f, "opt", 0);
    porCodigo = columna(f, 0);
    pulsar(f, "opt", 1);
    tecla(f, Qt::Key_Return);  // the default button
  });
  EXPECT_EQ(porDescripcion, (Texts{"Álava", "Bizkaia", "Gipuzkoa"}));
  EXPECT_EQ(porCodigo, (Texts{"01", "2", "10"}));
  EXPECT_TRUE(r.aceptado);
  EXPECT_EQ(r.codigo, "2");
  EXPECT_EQ(r.descripcion, "Álava");
}

TEST_F(Lista, ADoubleClickAcceptsThatRow) {
  auto r = abrir(provincias(), [&](Form& f) {
    auto* t = rejilla(f)->tableView();
    QPoint p = t->visualRect(t->model()->index(2, 1)).center();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, p);
  });
  EXPECT_TRUE(r.aceptado);
  EXPECT_EQ(r.codigo, "10");
  EXPECT_EQ(r.descripcion, "Gipuzkoa");
}

TEST_F(Lista, CancelEscapeAndTheCloseBoxEmptyBothOutputs) {
  struct Caso {
    const char* nombre;
    std::function<void(Form&)> accion;
  };
  std::vector<Caso> casos{{"cancel button", [](Form& f) { pulsar(f, "cmd", 1); }},
                          {"Escape", [](Form& f) { tecla(f, Qt::Key_Escape); }},
                          {"close box", [](Form& f) { f.window()->close(); }}};
  for (auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    bool cerrado = false;
    auto r = abrir(provincias(), [&](Form& f) {
      c.accion(f);
      cerrado = !f.loaded();
    });
    EXPECT_TRUE(cerrado);
    EXPECT_FALSE(r.aceptado);
    EXPECT_EQ(r.codigo, "");
    EXPECT_EQ(r.descripcion, "");
  }
}

TEST_F(Lista, AnEmptyListLeavesOnlyCancel) {
  bool gridEnabled = true, acceptEnabled = true, stillOpen = false;
  Texts celdas;
  auto r = abrir(plat::Collection::create(), [&](Form& f) {
    gridEnabled = f.control("grdLista")->get("Enabled").boo();
    acceptEnabled = f.control("cmd", 0)->get("Enabled").boo();
    celdas = {rejilla(f)->textMatrix(0, 0), rejilla(f)->textMatrix(0, 1)};
    EXPECT_EQ(rejilla(f)->rows(), 1);
    f.control("cmd", 1)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // presses the focused cancel
    stillOpen = f.loaded();
  });
  EXPECT_FALSE(gridEnabled);
  EXPECT_FALSE(acceptEnabled);
  EXPECT_EQ(celdas, (Texts{"", ""}));
  EXPECT_FALSE(stillOpen);
  EXPECT_FALSE(r.aceptado);
  EXPECT_EQ(boxes().count(), 0u);
}

TEST_F(Lista, BasqueCaptionsAndDescriptions) {
  Texts captions, descripciones;
  std::string caption;
  auto r = abrir(
      provincias(),
      [&](Form& f) {
        for (auto [n, i] : {std::pair{"cmd", 0}, {"cmd", 1}, {"opt", 0}, {"opt", 1}})
          captions.push_back(f.control(n, i)->get("Caption").str());
        caption = f.caption();
        pulsar(f, "opt", 1);
        descripciones = columna(f, 1);
        guardarImagen(f, "lista_eu.png");
        pulsar(f, "cmd", 0);
      },
      "E", "Probintziak");
  EXPECT_EQ(captions, (Texts{"&Onartu", "&Utzi", "Ordenatu kodearen arabera", "Ordenatu deskripzioaren arabera"}));
  EXPECT_EQ(caption, " Probintziak");
  EXPECT_EQ(descripciones, (Texts{"Araba", "Bizkaia", "Gipuzkoa"}));
  EXPECT_EQ(r.descripcion, "Araba");
}

TEST_F(Lista, SpanishCaptionsAndTheDefaultTitle) {
  Texts captions;
  std::string caption;
  abrir(
      provincias(),
      [&](Form& f) {
        for (auto [n, i] : {std::pair{"cmd", 0}, {"cmd", 1}, {"opt", 0}, {"opt", 1}})
          captions.push_back(f.control(n, i)->get("Caption").str());
        caption = f.caption();
        guardarImagen(f, "lista_es.png");
      },
      "C", "");
  EXPECT_EQ(captions, (Texts{"&Aceptar", "&Cancelar", "Ordenar por código", "Ordenar por descripción"}));
  EXPECT_EQ(caption, " Harreldun");
}

TEST_F(Lista, AWideDescriptionWidensItsColumn) {
  auto lista = provincias();
  const std::string larga = "Comunidad foral con una descripción muchísimo más larga que las demás";
  lista->Add(Variant(fila("3", larga, larga)));
  double codigo = 0, descripcion = 0, esperado = 0, corta = 0;
  abrir(lista, [&](Form& f) {
    auto g = rejilla(f);
    codigo = g->colWidth(0);
    descripcion = g->colWidth(1);
    esperado = g->textWidth(plat::UCase(larga));
  });
  abrir(provincias(), [&](Form& f) { corta = rejilla(f)->colWidth(1); });
  EXPECT_EQ(codigo, 1000);
  EXPECT_GT(esperado, 3500);
  EXPECT_EQ(descripcion, esperado);
  EXPECT_EQ(corta, 3500);
}

TEST_F(Lista, HiddenSortOptionsStillOpenInCodeOrder) {
  bool visible0 = true, visible1 = true;
  auto r = abrir(
      provincias(),
      [&](Form& f) {
        visible0 = f.control("opt", 0)->get("Visible").boo();
        visible1 = f.control("opt", 1)->get("Visible").boo();
        pulsar(f, "cmd", 0);
      },
      "C", "Provincias", 0, 0, false);
  EXPECT_FALSE(visible0);
  EXPECT_FALSE(visible1);
  EXPECT_EQ(r.codigo, "01");
}

TEST_F(Lista, ACallersSizeMovesAndStretchesTheControls) {
  std::vector<double> rejillaGeo, aceptar, opcion;
  abrir(
      provincias(),
      [&](Form& f) {
        auto geo = [&](const char* n, std::int32_t i) {
          auto c = f.control(n, i);
          return std::vector<double>{c->left(), c->top(), c->width(), c->height()};
        };
        rejillaGeo = geo("grdLista", -1);
        aceptar = geo("cmd", 0);
        opcion = geo("opt", 0);
      },
      "C", "Provincias", 7460, 4540);
  EXPECT_EQ(rejillaGeo, (std::vector<double>{105, 90, 7265, 3805}));
  EXPECT_EQ(aceptar, (std::vector<double>{4970, 4000, 1155, 435}));
  EXPECT_EQ(opcion, (std::vector<double>{120, 3910, 2490, 300}));
}

TEST_F(Lista, TheCallersListIsNeitherChangedNorKept) {
  auto lista = provincias();
  abrir(lista, [&](Form& f) {
    pulsar(f, "opt", 1);
    pulsar(f, "cmd", 0);
  });
  ASSERT_EQ(lista->Count(), 3);
  Texts codigos;
  for (long i = 1; i <= lista->Count(); ++i) codigos.push_back(plat::asCollection(lista->Item(i))->Item("CODIGO").str());
  EXPECT_EQ(codigos, (Texts{"10", "2", "01"}));
  EXPECT_EQ(plat::asCollection(lista->Item("k_2"))->Item("DES_CAS").str(), "Álava");
  EXPECT_EQ(lista.use_count(), 1);  // the dialog let it go
}

// The long lists are searched as a list box is: typing the heading's digits
// goes to it, Home and End to the first and last line, wherever the row was
// clicked.
TEST_F(Lista, TypingHomeAndEndFindTheirLine) {
  // However slow the machine, the digits typed are one search.
  const int intervalo = QApplication::keyboardInputInterval();
  QApplication::setKeyboardInputInterval(60000);
  struct Caso {
    const char* nombre;
    std::function<void(QTableView*)> teclas;
    const char* codigo;
  } casos[] = {
      {"digits typed", [](QTableView* t) { QTest::keyClicks(t, "169120"); }, "169120"},
      {"End", [](QTableView* t) { QTest::keyClick(t, Qt::Key_End); }, "179980"},
      {"End, then Home", [](QTableView* t) { QTest::keyClick(t, Qt::Key_End); QTest::keyClick(t, Qt::Key_Home); },
       "150000"},
      {"digits typed after a click on a description",
       [](QTableView* t) {
         QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(2, 1)).center());
         QTest::keyClicks(t, "16912");
       },
       "169120"},
      {"End after a click on a description",
       [](QTableView* t) {
         QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(2, 1)).center());
         QTest::keyClick(t, Qt::Key_End);
         QTest::keyClicks(t, "1501");
       },
       "150100"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto r = abrir(epigrafes(), [&](Form& f) {
      auto* t = rejilla(f)->tableView();
      t->setFocus();
      c.teclas(t);
      EXPECT_EQ(rejilla(f)->colSel(), 1);  // still the whole row
      QTest::keyClick(t, Qt::Key_Return);
    });
    EXPECT_TRUE(r.aceptado);
    EXPECT_EQ(r.codigo, c.codigo);
  }
  QApplication::setKeyboardInputInterval(intervalo);
}

// A row without the description in use is left out with one box; the rest
// of the list stays and is chosen from.
TEST_F(Lista, RowsWithoutTheirDescriptionAreLeftOutWithOneBox) {
  auto lista = provincias();
  for (const char* codigo : {"20", "48"}) {
    auto solo = plat::Collection::create();
    solo->Add(Variant(std::string(codigo)), "CODIGO");
    solo->Add(Variant(std::string("Euskaraz")), "DES_EUS");
    lista->Add(Variant(solo));
  }
  Texts castellano, euskera;
  auto r = abrir(lista, [&](Form& f) {
    castellano = columna(f, 0);
    pulsar(f, "cmd", 0);
  });
  EXPECT_EQ(castellano, (Texts{"01", "2", "10"}));
  EXPECT_TRUE(r.aceptado);
  EXPECT_EQ(r.codigo, "01");
  ASSERT_EQ(boxes().count(), 1u);
  EXPECT_EQ(boxes().last().title, "Load");
  boxes().clear();
  abrir(lista, [&](Form& f) { euskera = columna(f, 0); }, "E");
  EXPECT_EQ(euskera, (Texts{"01", "2", "10", "20", "48"}));
  EXPECT_EQ(boxes().count(), 0u);
}

// Accept answers a choice only with a code: a list of bad rows offers none,
// a row without a code is no choice.
TEST_F(Lista, NoChoiceWithoutACode) {
  auto sinDescripcion = plat::Collection::create();
  auto mala = plat::Collection::create();
  mala->Add(Variant(std::string("7")), "CODIGO");
  sinDescripcion->Add(Variant(mala));
  auto sinCodigo = plat::Collection::create();
  sinCodigo->Add(Variant(fila("", "Sin código", "Koderik gabe")));
  for (const auto& [nombre, lista] : {std::pair{"no row left", sinDescripcion}, {"an empty code", sinCodigo}}) {
    SCOPED_TRACE(nombre);
    bool abierto = false;
    auto r = abrir(lista, [&](Form& f) {
      f.control("cmd", 0)->let("Value", Variant(true));
      // Enter where the focus is: the disabled grid of an empty list takes none.
      QWidget* foco = QApplication::focusWidget();
      QTest::keyClick(foco ? foco : f.window(), Qt::Key_Return);
      abierto = f.loaded();
    });
    EXPECT_TRUE(abierto);
    EXPECT_FALSE(r.aceptado);
    EXPECT_EQ(r.codigo, "");
    EXPECT_EQ(r.descripcion, "");
  }
}

}  // namespace
