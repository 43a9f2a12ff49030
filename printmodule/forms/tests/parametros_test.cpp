#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <functional>
#include <string>
#include <vector>

#include "helpers/FuncionesBasicas.h"
#include "parameters/frmCargarParametros.h"
#include "parameters/impresoras.h"
#include "platform/files.h"
#include "platform/qt.h"
#include "platform/qt_testing.h"
#include "ventanas_fixture.h"

namespace {

using ventanas_test::Ventanas;
using plat::forms::Form;

class VentanaParametros : public Ventanas {
 protected:
  // A definition as PAR_ENTRADA.TXT gives it: nine fields.
  static void agregar(frmCargarParametros& f, const std::string& clave, const std::string& nombre,
                      const std::string& entrada) {
    auto d = plat::Collection::create();
    for (const std::string& v : {std::string("N"), std::string("TXT"), std::string("Parametros"), clave, nombre,
                                 std::string("1"), std::string("x"), std::string(""), entrada})
      d->Add(plat::Variant(v));
    f.colPlantillaForm()->Add(plat::Variant(d), nombre);
  }
  // A text, a file and a printer row.
  static void tresFilas(frmCargarParametros& f) {
    castrel::setPrinterSource([] { return std::vector<std::string>{"Laser", "Tinta"}; }, [] { return "Tinta"; });
    agregar(f, "COPIAS", "COP", "TXT");
    agregar(f, "FICHERODATOS", "F_DATOS", "SFC");
    agregar(f, "IMPRESORA", "IMPRESORA", "PRI");
    ASSERT_TRUE(f.booCrearControles());
  }
  static std::string ficPar() { return plat::fs::join(plat::fs::windowsFolder(), "~FicPar.ini"); }
  static std::string leer(const std::string& clave) {
    return FuncionesBasicas::INI_strLeerString(ficPar(), "Parametros", clave, "<falta>");
  }
  // Shows the dialog modally and runs fn inside it, its window active.
  static void conDialogo(frmCargarParametros& f, std::function<void(Form&)> fn) {
    plat::forms::whenModalShown([fn](Form& w) {
      QApplication::setActiveWindow(w.window());
      ASSERT_TRUE(QTest::qWaitForWindowActive(w.window()));
      fn(w);
    });
    f.Show();
  }
  static void pulsar(Form& w, const char* boton, std::int32_t indice = -1) {
    QTest::mouseClick(widget(w, boton, indice), Qt::LeftButton);
  }
  static bool tieneFoco(QWidget* w) {
    QWidget* foco = QApplication::focusWidget();
    return foco && (foco == w || w->isAncestorOf(foco));
  }
};

TEST_F(VentanaParametros, PixelGeometryFromTheTwips) {
  FuncionesBasicas::INI_intEscribirString(ficPar(), "Parametros", "FICHERODATOS", "/guardado.txt");
  frmCargarParametros f;
  tresFilas(f);
  bool visto = false;
  conDialogo(f, [&](Form& w) {
    visto = true;
    EXPECT_EQ(w.client()->size(), QSize(669, 147));  // 10035 x 2200 twips
    EXPECT_EQ(plat::fromQ(w.window()->windowTitle()), "Cargar Parámetros");
    EXPECT_EQ(w.window()->minimumSize(), w.window()->maximumSize());
    EXPECT_EQ(w.window()->windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_FALSE(w.window()->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(widget(w, "lblEntradaTexto", 1)->geometry(), pixeles(180, 250, 3075, 255));
    EXPECT_EQ(widget(w, "txtEntradaParametro", 1)->geometry(), pixeles(3360, 200, 4515, 315));
    EXPECT_EQ(widget(w, "lblEntradaTexto", 2)->geometry(), pixeles(180, 750, 3075, 255));
    EXPECT_EQ(widget(w, "txtEntradaParametro", 2)->geometry(), pixeles(3360, 700, 4515, 315));
    EXPECT_EQ(widget(w, "cmdEscogerFichero", 2)->geometry(), pixeles(7980, 700, 435, 315));
    EXPECT_EQ(widget(w, "cboLista", 3)->geometry(), pixeles(3360, 1200, 4515, 315));
    EXPECT_EQ(widget(w, "cmdAceptar")->geometry(), pixeles(8640, 750, 1215, 375));
    EXPECT_EQ(widget(w, "cmdCancelar")->geometry(), pixeles(8640, 1200, 1215, 375));
    EXPECT_EQ(plat::CStr(w.control("lblEntradaTexto", 2)->get("Caption")), "FICHERODATOS:");
    EXPECT_EQ(plat::CStr(w.control("txtEntradaParametro", 2)->get("Text")), "/guardado.txt");
    auto* lista = qobject_cast<QComboBox*>(widget(w, "cboLista", 3));
    ASSERT_NE(lista, nullptr);
    EXPECT_TRUE(lista->isEditable());
    ASSERT_EQ(lista->count(), 2);
    EXPECT_EQ(plat::fromQ(lista->itemText(1)), "Tinta");
    pulsar(w, "cmdCancelar");
  });
  EXPECT_TRUE(visto);
  EXPECT_FALSE(f.booAceptar());
}

TEST_F(VentanaParametros, TabOrderIsTheRowsOrder) {
  frmCargarParametros f;
  tresFilas(f);
  conDialogo(f, [&](Form& w) {
    w.control("txtEntradaParametro", 1)->setFocus();
    const std::vector<std::pair<const char*, std::int32_t>> orden = {
        {"txtEntradaParametro", 2}, {"cmdEscogerFichero", 2}, {"cboLista", 3},
        {"cmdAceptar", -1},         {"cmdCancelar", -1},      {"txtEntradaParametro", 1}};
    for (auto [nombre, indice] : orden) {
      SCOPED_TRACE(std::string(nombre) + "(" + std::to_string(indice) + ")");
      plat::forms::sendTab();
      EXPECT_TRUE(tieneFoco(widget(w, nombre, indice)));
    }
    pulsar(w, "cmdCancelar");
  });
}

struct Aceptacion {
  const char* nombre;
  bool tecla;  // Enter in the text box, else a click on Aceptar
};
void PrintTo(const Aceptacion& a, std::ostream* os) { *os << a.nombre; }

class Aceptar : public VentanaParametros, public ::testing::WithParamInterface<Aceptacion> {};

TEST_P(Aceptar, WhatIsTypedIsSaved) {
  frmCargarParametros f;
  tresFilas(f);
  conDialogo(f, [&](Form& w) {
    QTest::keyClicks(widget(w, "cboLista", 3), "Laser 2");
    QWidget* copias = widget(w, "txtEntradaParametro", 1);
    w.control("txtEntradaParametro", 1)->setFocus();
    QTest::keyClicks(copias, "3");
    if (GetParam().tecla) QTest::keyClick(copias, Qt::Key_Return);
    else pulsar(w, "cmdAceptar");
  });
  EXPECT_TRUE(f.booAceptar());
  EXPECT_EQ(plat::CStr(f.colValores()->Item("COP")), "3");
  EXPECT_EQ(plat::CStr(f.colValores()->Item("IMPRESORA")), "Laser 2");
  EXPECT_EQ(leer("COPIAS"), "3");
  EXPECT_EQ(leer("FICHERODATOS"), "");  // empty values are written too
  EXPECT_EQ(leer("IMPRESORA"), "Laser 2");
  flushDeletes();
  EXPECT_EQ(form("frmCargarParametros"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(VentanaParametros, Aceptar,
                         ::testing::Values(Aceptacion{"Click", false}, Aceptacion{"EnterKey", true}),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(VentanaParametros, TheCloseBoxEndsItAsCancelDoes) {
  frmCargarParametros f;
  tresFilas(f);
  conDialogo(f, [&](Form& w) {
    QTest::keyClicks(widget(w, "txtEntradaParametro", 1), "7");
    w.window()->close();
  });
  EXPECT_FALSE(f.booAceptar());
  EXPECT_EQ(leer("COPIAS"), "<falta>");
  EXPECT_EQ(boxes().count(), 0u);
  flushDeletes();
  EXPECT_EQ(form("frmCargarParametros"), nullptr);
}

// The chooser is answered from inside its own modal loop, once it is shown.
void responderSelector(const std::string& fichero, std::string& titulo) {
  plat::testing::whenShown<QFileDialog>([fichero, &titulo](QFileDialog& selector) {
    titulo = plat::fromQ(selector.windowTitle());
    if (fichero.empty()) return selector.reject();
    selector.selectFile(QString::fromStdString(plat::fs::native(fichero).string()));
    static_cast<QDialog&>(selector).accept();
  });
}

TEST_F(VentanaParametros, TheChosenFileFillsItsRow) {
  const std::string elegido = tmp.write("datos.txt", "x");
  frmCargarParametros f;
  tresFilas(f);
  std::string titulo;
  conDialogo(f, [&](Form& w) {
    responderSelector(elegido, titulo);
    pulsar(w, "cmdEscogerFichero", 2);
    EXPECT_EQ(plat::CStr(w.control("txtEntradaParametro", 2)->get("Text")), elegido);
    responderSelector("", titulo);  // cancelled: the row keeps its text
    pulsar(w, "cmdEscogerFichero", 2);
    EXPECT_EQ(plat::CStr(w.control("txtEntradaParametro", 2)->get("Text")), elegido);
    pulsar(w, "cmdAceptar");
  });
  EXPECT_EQ(titulo, "Seleccione un Archivo");
  EXPECT_EQ(leer("FICHERODATOS"), elegido);
}

// A picture to look at: the rows of the installed definitions.
TEST_F(VentanaParametros, RendersToAPicture) {
  castrel::setPrinterSource([] { return std::vector<std::string>{"HP LaserJet 4050"}; }, [] { return ""; });
  FuncionesBasicas::INI_intEscribirString(ficPar(), "Parametros", "IMPRESORA", "HP LaserJet 4050");
  frmCargarParametros f;
  agregar(f, "FICHERODATOS", "F_DATOS", "SFC");
  agregar(f, "FICHEROERRORES", "F_ERRORES", "SFC");
  agregar(f, "COPIASINTERESADO", "COP_INT", "TXT");
  agregar(f, "COPIASADMINISTRACION", "COP_ADM", "TXT");
  agregar(f, "IMPRESORA", "IMPRESORA", "PRI");
  agregar(f, "IDIOMA", "IDIOMA", "TXT");
  ASSERT_TRUE(f.booCrearControles());
  conDialogo(f, [&](Form& w) {
    guardar(w.window(), "parametros.png");
    pulsar(w, "cmdCancelar");
  });
}

}  // namespace
