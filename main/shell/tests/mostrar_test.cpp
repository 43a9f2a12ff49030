// The viewer: lines from a file and added ones, shown as text or list, the
// printer list, printing and the resize rule.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>
#include <QPlainTextEdit>
#include <filesystem>

#include "forms/controls.h"
#include "forms/forms.h"
#include "platform/files.h"
#include "platform/lineprinter.h"
#include "platform/pageprinter.h"
#include "platform/text.h"
#include "shell/F_MOSTRAR.h"
#include "shell_fixture.h"

namespace {

using plat::forms::ComboBox;
using plat::forms::Form;
using plat::forms::ListBox;
using plat::forms::TextBox;

// Shows the F_MOSTRAR form in a modal loop and checks what it displays and what it sends to the
// printer, with recorders standing in for the real printers. Each test fills the form first, then
// hands Mostrar a lambda that reads and clicks the controls while the form is up. What was printed
// is mostly read from the line recorder once the loop has ended. The recorders outlive a test, so
// SetUp and TearDown reset them around each one.
class Visor : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    plat::useLineRecorder();
    plat::lineRecorder().clear();
    // The default is second in the list, so a selected index of 1 cannot be confused with a list
    // that simply starts on its first entry.
    plat::pageRecorder().setPrinters({"Oficina", "Planta 2", "Recepción"}, "Planta 2");
  }
  void TearDown() override {
    plat::pageRecorder().setPrinters({});
    plat::lineRecorder().clear();
    ShellTest::TearDown();
  }
  // Shows the viewer modally and runs fn inside its loop, then closes it.
  void Mostrar(F_MOSTRAR& v, const std::function<void(F_MOSTRAR&)>& fn) {
    // Set only inside the callback: if the form never came up, the expectations in fn would be
    // skipped without a word, and the check after the loop catches that.
    bool visto = false;
    // Must be registered before showModal, which does not return until the form is closed.
    plat::forms::whenModalShown([&](Form&) {
      visto = true;
      fn(v);
      // Ends the modal loop. A failed ASSERT inside fn returns from fn alone, so this line is
      // still reached and the test does not hang.
      v.unload();
    });
    v.showModal();
    EXPECT_TRUE(visto);
  }
  // Flattens the recorded documents into one list, with "<doc>" ahead of each one's lines. One
  // document of two lines gives "<doc>", "uno", "dos", so a second or an empty document also shows
  // up in a comparison.
  static std::vector<std::string> Impreso() {
    std::vector<std::string> v;
    for (const auto& d : plat::lineRecorder().documents()) {
      v.push_back("<doc>");
      for (const auto& l : d.lines) v.push_back(l.text);
    }
    return v;
  }
  void Imprimir(F_MOSTRAR& v) { v.controlAs<plat::forms::CommandButton>("cmd")->click(); }
  plat::testing::TempDir tmp;
};

TEST_F(Visor, FileLinesEndedEitherWayInTextStyleShowAndPrintInOrder) {
  // CR LF, LF, and a last line without an end; a long line is never wrapped.
  const std::string largo(300, 'x');
  auto v = Form::make<F_MOSTRAR>();
  v->strFichero = tmp.write("errores.txt", "000001 GRV Línea uno\r\n000002 MEN dos\n" + largo);
  // Added after the file name is set, yet expected ahead of the file's lines both on screen and on
  // paper.
  v->AddMensaje("Antes del fichero");
  v->EstiloTexto();
  Mostrar(*v, [&](F_MOSTRAR& f) {
    auto txt = f.controlAs<TextBox>("txtMensajes");
    EXPECT_TRUE(txt->visible());
    EXPECT_FALSE(f.control("lstMensajes")->visible());
    // Four lines give four CR LF ends: the file's lone LF becomes CR LF, and the last line gains
    // the end it lacked.
    EXPECT_EQ(txt->text(), "Antes del fichero\r\n000001 GRV Línea uno\r\n000002 MEN dos\r\n" + largo + "\r\n");
    EXPECT_TRUE(txt->plainTextEdit()->isReadOnly());
    EXPECT_EQ(plat::CStr(txt->get("FontName")), "Courier New");
    EXPECT_DOUBLE_EQ(plat::CDbl(txt->get("FontSize")), 8.25);
    EXPECT_TRUE(f.window()->window()->windowState() & Qt::WindowMaximized);
    Imprimir(f);
  });
  // One added line and three from the file; the collection is still readable after the form was
  // unloaded.
  ASSERT_EQ(v->colMensajes->Count(), 4);
  EXPECT_EQ(Impreso(),
            (std::vector<std::string>{"<doc>", "Antes del fichero", "000001 GRV Línea uno", "000002 MEN dos", largo}));
  const auto docs = plat::lineRecorder().documents();
  // ASSERT and not EXPECT, because docs[0] is indexed below.
  ASSERT_EQ(docs.size(), 1u);
  EXPECT_TRUE(docs[0].ended);
  for (const auto& l : docs[0].lines) {
    EXPECT_EQ(l.font, "Courier New");
    EXPECT_DOUBLE_EQ(l.size, 8.25);
  }
  EXPECT_TRUE(boxes().boxes().empty());
}

TEST_F(Visor, ListStyleShowsEachLineAsAnEntry) {
  auto v = Form::make<F_MOSTRAR>();
  v->strTitulo = "Errores de impresión";
  v->AddMensaje("uno");
  v->AddMensaje("dos");
  v->EstiloLista();
  Mostrar(*v, [&](F_MOSTRAR& f) {
    EXPECT_EQ(f.caption(), "Errores de impresión");
    auto lst = f.controlAs<ListBox>("lstMensajes");
    EXPECT_TRUE(lst->visible());
    EXPECT_FALSE(f.control("txtMensajes")->visible());
    ASSERT_EQ(lst->listCount(), 2);
    EXPECT_EQ(lst->list(0), "uno");
    EXPECT_EQ(lst->list(1), "dos");
  });
}

TEST_F(Visor, MissingOrNoFileOpensEmptyAndPrintsNothing) {
  // An empty name and a name with no file behind it must behave alike; the trace tells which of
  // the two failed.
  for (const std::string& fichero : {std::string(), tmp.file("no_existe.txt")}) {
    SCOPED_TRACE(fichero);
    auto v = Form::make<F_MOSTRAR>();
    v->strFichero = fichero;
    v->EstiloTexto();
    Mostrar(*v, [&](F_MOSTRAR& f) {
      EXPECT_EQ(f.controlAs<TextBox>("txtMensajes")->text(), "");
      Imprimir(f);
    });
    // The button was clicked, so this shows that printing no lines starts no document at all, not
    // even an empty one.
    EXPECT_TRUE(plat::lineRecorder().documents().empty());
  }
  EXPECT_TRUE(boxes().boxes().empty());
}

TEST_F(Visor, PrinterListHoldsTheInstalledPrintersWithTheDefaultSelected) {
  auto v = Form::make<F_MOSTRAR>();
  Mostrar(*v, [&](F_MOSTRAR& f) {
    auto cbo = f.controlAs<ComboBox>("cboImpresoras");
    ASSERT_EQ(cbo->listCount(), 3);
    EXPECT_EQ(cbo->list(0), "Oficina");
    EXPECT_EQ(cbo->list(2), "Recepción");
    EXPECT_EQ(cbo->listIndex(), 1);
    EXPECT_TRUE(cbo->enabled());
    EXPECT_TRUE(f.control("cmd")->enabled());
  });
}

TEST_F(Visor, PrintsOnThePrinterChosenInTheList) {
  auto v = Form::make<F_MOSTRAR>();
  v->AddMensaje("uno");
  Mostrar(*v, [&](F_MOSTRAR& f) {
    Imprimir(f);
    // Index 2 is "Recepción". The first click came before any choice and so belongs to the default
    // printer.
    f.controlAs<ComboBox>("cboImpresoras")->setListIndex(2);
    Imprimir(f);
  });
  const auto docs = plat::lineRecorder().documents();
  ASSERT_EQ(docs.size(), 2u);
  EXPECT_EQ(docs[0].printer, plat::defaultPrinterName());
  EXPECT_EQ(docs[1].printer, "Recepción");
}

TEST_F(Visor, NoPrinterDisablesTheListAndTheButton) {
  // Replaces the three printers of SetUp, and must come before the form is made and shown.
  plat::pageRecorder().setPrinters({});
  auto v = Form::make<F_MOSTRAR>();
  v->AddMensaje("uno");
  Mostrar(*v, [&](F_MOSTRAR& f) {
    EXPECT_EQ(f.controlAs<ComboBox>("cboImpresoras")->listCount(), 0);
    EXPECT_FALSE(f.control("cboImpresoras")->enabled());
    EXPECT_FALSE(f.control("cmd")->enabled());
    // The click on the disabled button must have no effect: one message is waiting, yet no
    // document may appear.
    Imprimir(f);
  });
  EXPECT_TRUE(plat::lineRecorder().documents().empty());
}

TEST_F(Visor, ResizingMovesTheDesignMarginsAlong) {
  struct Fila {
    double ancho, alto;
    double marcoAncho, marcoAlto, listaAncho, listaAlto, impresorasAncho, botonIzquierda;
  };
  // Each size keeps a fixed distance from the form's: frame width 90 less and height 75 less, list
  // 360 and 870 less, printer list 900 less, button left edge 675 less. For the first row, 5045 -
  // 360 = 4685 and 4710 - 870 = 3840.
  const Fila filas[] = {
      // Narrower by 1000 twips.
      {5045, 4710, 4955, 4635, 4685, 3840, 4145, 4370},
      // Wider and taller.
      {8045, 6210, 7955, 6135, 7685, 5340, 7145, 7370},
  };
  auto v = Form::make<F_MOSTRAR>();
  Mostrar(*v, [&](F_MOSTRAR& f) {
    // Leaves the maximized state, in which the window would not take the sizes set below.
    f.window()->window()->setWindowState(Qt::WindowNoState);
    for (const Fila& r : filas) {
      SCOPED_TRACE(r.ancho);
      f.resize(r.ancho, r.alto);
      // Lets the pending resize events reach the form before its controls are measured.
      QApplication::processEvents();
      EXPECT_DOUBLE_EQ(f.control("fra")->width(), r.marcoAncho);
      EXPECT_DOUBLE_EQ(f.control("fra")->height(), r.marcoAlto);
      EXPECT_DOUBLE_EQ(f.control("lstMensajes")->width(), r.listaAncho);
      EXPECT_DOUBLE_EQ(f.control("lstMensajes")->height(), r.listaAlto);
      EXPECT_DOUBLE_EQ(f.control("txtMensajes")->width(), r.listaAncho);
      // Both take the list's design height.
      EXPECT_DOUBLE_EQ(f.control("txtMensajes")->height(), r.listaAlto);
      EXPECT_DOUBLE_EQ(f.control("cboImpresoras")->width(), r.impresorasAncho);
      EXPECT_DOUBLE_EQ(f.control("cmd")->left(), r.botonIzquierda);
      EXPECT_DOUBLE_EQ(f.control("fra")->left(), 30);
      EXPECT_DOUBLE_EQ(f.control("cboImpresoras")->left(), 120);
    }
    // So small that the list would get a negative width: it keeps its size;
    // the frame, still positive, follows.
    f.resize(300, 4710);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(f.control("fra")->width(), 210);
    // 300 - 360 would be -60, so the width from the last row of the table stays.
    EXPECT_DOUBLE_EQ(f.control("lstMensajes")->width(), 7685);
    // A position, unlike a width, may go negative: 300 - 675 = -375.
    EXPECT_DOUBLE_EQ(f.control("cmd")->left(), -375);
  });
  EXPECT_TRUE(boxes().boxes().empty());
}

// Checks only that a picture can be taken and saved; it is not compared with another one.
TEST_F(Visor, Picture) {
  // The print button's picture comes from the program folder.
  plat::fs::setProgramFolder(ORVANE_TEST_PROGRAM_DIR);
  auto v = Form::make<F_MOSTRAR>();
  v->strTitulo = "Fichero de errores";
  v->AddMensaje("000001----------  GRVNo se ha podido importar el declarante 12345678Z");
  v->AddMensaje("000002----------  GRVNo se ha podido importar el declarante B95000001");
  Mostrar(*v, [&](F_MOSTRAR& f) {
    f.window()->window()->setWindowState(Qt::WindowNoState);
    f.resize(9000, 4710);
    QApplication::processEvents();
    QPixmap foto = f.window()->grab();
    ASSERT_FALSE(foto.isNull());
    // The picture goes to test/artefacts beside the program folder, not into the test's temporary
    // folder, so it remains after the run.
    auto dir = std::filesystem::path(ORVANE_TEST_PROGRAM_DIR).parent_path() / "test" / "artefacts";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(foto.save(QString::fromStdString((dir / "F_MOSTRAR.png").string()), "PNG"));
  });
}

}  // namespace
