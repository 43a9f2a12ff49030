/*
 * Puts the backup save and open dialogs through what a user does with them, in both interface
 * languages, and checks texts, button states, list contents and the path that comes out. Each test
 * makes a form, sets its starting fields, registers a callback with whenModalShown and then calls
 * showModal. The callback looks at the open dialog and ends it by pressing a button, so it has to
 * be registered first. The outcome is read from booAceptar and strArchivoEscogido once showModal
 * has returned.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QPixmap>
#include <QTest>
#include <QTreeView>
#include <QWidget>
#include <functional>
#include <utility>

#include "backup/F_ELEGIR.h"
#include "backup/F_GUARDAR.h"
#include "forms/forms.h"
#include "platform/files.h"
#include "platform/qt.h"
#include "platform/testing.h"
#include "carpetas.h"

using namespace plat::forms;

namespace {

class Dialogos : public plat::testing::Test {
 protected:
  // Also runs after an ASSERT has left a test early, so forms still loaded at that point are
  // unloaded before the base fixture goes.
  void TearDown() override {
    for (auto& f : Forms()) f->unload();
    plat::testing::Test::TearDown();
  }
  // Goes through Qt's own click(), which does nothing on a disabled button. Index 0 accepts the
  // dialog and index 1 cancels it.
  static void pulsar(Form& f, std::int32_t i) { static_cast<QAbstractButton*>(f.control("cmd", i)->widget())->click(); }
  static std::string texto(Form& f, const std::string& nombre, std::int32_t i = -1) {
    return plat::CStr(plat::CallByName(f.control(nombre, i), "Caption", plat::CallType::Get));
  }
  // Copies the entries in the order shown, so one comparison checks both contents and order.
  static std::vector<std::string> lista(Form& f, const std::string& nombre) {
    auto l = f.controlAs<ListControl>(nombre);
    std::vector<std::string> r;
    for (std::int32_t i = 0; i < l->listCount(); ++i) r.push_back(l->list(i));
    return r;
  }
  // A picture of the dialog as shown, to look at.
  static void retratar(Form& f, const std::string& nombre) {
    QDir().mkpath(QStringLiteral(SOTAVO_ARTEFACTOS));
    f.window()->grab().save(QStringLiteral(SOTAVO_ARTEFACTOS) + "/" + QString::fromStdString(nombre) + ".png");
  }
};

// The code goes into strIdioma; the other three are the texts the dialog must then show. The &
// before a shortcut letter is part of the compared caption.
struct Idioma {
  const char *codigo, *titulo, *aceptar, *cancelar;
};

TEST_F(Dialogos, SaveDialogCaptionsButtonsAndAcceptEnabling) {
  for (Idioma i : {Idioma{"C", "Indicar el nombre del fichero donde crear la copia de seguridad", "&Aceptar", "&Cancelar"},
                   Idioma{"E", "Adierazi segurtasun kopia gordeko den fitxategiaren izena", "&Onartu", "&Ezeztatu"}}) {
    SCOPED_TRACE(i.codigo);
    auto f = Form::make<F_GUARDAR>();
    f->strIdioma = i.codigo;
    f->strPathDefecto = tmp.path();
    whenModalShown([&](Form& d) {
      EXPECT_EQ(d.caption(), i.titulo);
      EXPECT_EQ(texto(d, "cmd", 0), i.aceptar);
      EXPECT_EQ(texto(d, "cmd", 1), i.cancelar);
      EXPECT_TRUE(d.control("cmd", 0)->enabled());  // no name proposed: not checked until typed
      auto txt = d.controlAs<TextBox>("txtArchivo");
      // Blanks alone do not count as a name, so they must turn Accept off, and the real name typed
      // next must turn it on again.
      txt->setText("   ");
      EXPECT_FALSE(d.control("cmd", 0)->enabled());
      txt->setText("Copia");
      EXPECT_TRUE(d.control("cmd", 0)->enabled());
      retratar(d, std::string("F_GUARDAR_") + i.codigo);
      pulsar(d, 1);
    });
    f->showModal();
    // Cancelled with a usable name typed: the button decides, not the text.
    EXPECT_FALSE(f->booAceptar);
  }
}

// The name is trimmed and cut at its first dot before .KRO is added: " a.b.c " gives a.KRO, not
// a.b.c.KRO.
TEST_F(Dialogos, SaveDialogForcesTheExtension) {
  struct Row {
    const char *carpeta, *nombre, *esperado;
  };
  // An empty carpeta stands for the test's temporary folder, whose path is put before esperado.
  // The root row carries its whole path, and checks that the folder's slash is not doubled into
  // //raiz.KRO.
  for (Row r : {Row{"", "Copia Seguridad 036 2003", "/Copia Seguridad 036 2003.KRO"},
                Row{"", " a.b.c ", "/a.KRO"}, Row{"/", "raiz", "/raiz.KRO"}}) {
    SCOPED_TRACE(r.nombre);
    std::string carpeta = *r.carpeta ? r.carpeta : tmp.path();
    auto f = Form::make<F_GUARDAR>();
    f->strPathDefecto = carpeta;
    f->strArchivoDefecto = r.nombre;
    whenModalShown([&](Form& d) { pulsar(d, 0); });
    f->showModal();
    EXPECT_TRUE(f->booAceptar);
    EXPECT_EQ(f->strArchivoEscogido(), (*r.carpeta ? std::string() : tmp.path()) + r.esperado);
  }
}

TEST_F(Dialogos, OpenDialogListsByPatternAndAsksBeforeReplacing) {
  // b.kro checks that the pattern ignores case, and SINPUNTO that *.* also takes a name without a
  // dot.
  for (const char* n : {"a.KRO", "b.kro", "c.txt", "SINPUNTO"}) tmp.write(n, "x");
  struct Caso {
    Idioma idioma;
    const char* kro;
    const char* todos;
    const char* aviso;
    plat::BoxAnswer respuesta;
  };
  for (Caso c : {Caso{{"C", "Seleccionar el fichero de copia de seguridad para restaurar", "&Aceptar", "&Cancelar"},
                      "Copia de seguridad (*.KRO)", "Todos los archivos (*.*)",
                      "Al restaurar la copia de seguridad perderá todos los datos que tiene en el programa en este "
                      "momento , siendo sustituidos por los de la copia de seguridad. ¿Desea continuar?",
                      plat::BoxAnswer::Yes},
                 Caso{{"E", "Hautatu berreskuratu beharreko segurtasun kopia dagoen fitxategia", "&Onartu", "&Ezeztatu"},
                      "Segurtasun  kopia (*.KRO)", "Artxivo Guztiak (*.*)",
                      "Segurtasun kopia berreskuratzen baduzu programan dituzun datu guztiak galduko dituzu eta haien "
                      "ordez kopiakoak sartuko dituzu. Jarraitu nahi duzu?",
                      plat::BoxAnswer::No}}) {
    SCOPED_TRACE(c.idioma.codigo);
    boxes().clear();
    // Set before the dialog runs, because the question comes up inside showModal, when Accept is
    // pressed.
    boxes().answer(c.respuesta);
    auto f = Form::make<F_ELEGIR>();
    f->strIdioma = c.idioma.codigo;
    f->strPathDefecto = tmp.path();
    // One pattern with its description in each language; the "all files" entry expected below is
    // added by the dialog itself.
    f->AddExtension("*.KRO", "Copia de seguridad", "Segurtasun  kopia");
    whenModalShown([&](Form& d) {
      EXPECT_EQ(d.caption(), c.idioma.titulo);
      EXPECT_EQ(texto(d, "cmd", 0), c.idioma.aceptar);
      EXPECT_EQ(texto(d, "cmd", 1), c.idioma.cancelar);
      EXPECT_EQ(lista(d, "cboExtension"), (std::vector<std::string>{c.kro, c.todos}));
      EXPECT_EQ(lista(d, "Archivo"), (std::vector<std::string>{"a.KRO", "b.kro"}));
      EXPECT_FALSE(d.control("cmd", 0)->enabled());
      d.controlAs<ComboBox>("cboExtension")->setListIndex(1);
      EXPECT_EQ(lista(d, "Archivo"), (std::vector<std::string>{"SINPUNTO", "a.KRO", "b.kro", "c.txt"}));
      d.controlAs<ComboBox>("cboExtension")->setListIndex(0);
      // Index 1 is b.kro only because the first pattern is back; in the unfiltered list it would
      // be a.KRO.
      d.controlAs<ListBox>("Archivo")->setListIndex(1);
      EXPECT_TRUE(d.control("cmd", 0)->enabled());
      retratar(d, std::string("F_ELEGIR_") + c.idioma.codigo);
      pulsar(d, 0);
    });
    f->showModal();
    // An ASSERT, since the lines below read the last box and need one to exist.
    ASSERT_EQ(boxes().count(), 1u);
    EXPECT_EQ(boxes().last().text, c.aviso);
    EXPECT_EQ(boxes().last().title.value_or(""), c.idioma.titulo);
    EXPECT_EQ(boxes().last().buttons, plat::BoxButtons::YesNo);
    EXPECT_EQ(boxes().last().icon, plat::BoxIcon::Information);
    bool si = c.respuesta == plat::BoxAnswer::Yes;
    EXPECT_EQ(f->booAceptar, si);
    // Answering No counts as a cancel: the file was chosen, yet no path comes out.
    EXPECT_EQ(f->strArchivoEscogido(), si ? tmp.file("b.kro") : "");
  }
}

TEST_F(Dialogos, OpenDialogCancelGivesNothing) {
  auto f = Form::make<F_ELEGIR>();
  f->strPathDefecto = tmp.path();
  whenModalShown([&](Form& d) { pulsar(d, 1); });
  f->showModal();
  EXPECT_FALSE(f->booAceptar);
  EXPECT_EQ(f->strArchivoEscogido(), "");
  EXPECT_TRUE(boxes().boxes().empty());
}

// The user sees where the dialog opens: the folder list shows the folder it
// starts in, chosen and in view, once the folders have been read.
TEST_F(Dialogos, TheFolderListShowsTheFolderTheDialogOpensIn) {
  const std::string padre = plat::fs::join(tmp.path(), "uno");
  const std::string carpeta = plat::fs::join(padre, "dos");
  ASSERT_TRUE(plat::fs::makeDirectories(carpeta));
  // Neighbours that sort before it, read after the list has opened.
  const int vecinos = 300;
  // Gives c100 to c399, which all sort before "dos" and push it far down the list.
  for (int i = 0; i < vecinos; ++i)
    ASSERT_TRUE(plat::fs::makeDirectories(plat::fs::join(padre, "c" + std::to_string(100 + i))));
  auto mirar = [&](Form& d) {
    auto* arbol = qobject_cast<QTreeView*>(sotavo::carpetaDe(d)->widget());
    ASSERT_TRUE(arbol);
    // The folders are read on the file system model's own thread; the list
    // scrolls to its folder once they are in.
    auto enVista = [&] {
      // The whole row must lie inside the viewport; a row cut off at the edge, or no current row,
      // does not count.
      QModelIndex i = arbol->currentIndex();
      return i.isValid() && arbol->viewport()->rect().contains(arbol->visualRect(i));
    };
    // The parent holds the 300 neighbours and "dos" itself, 301 rows, so more than 300 means all
    // have been read. qWaitFor keeps handling events meanwhile, which lets the model deliver its
    // rows.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return arbol->model()->rowCount(arbol->currentIndex().parent()) > vecinos && enVista(); }, 30000));
    EXPECT_EQ(sotavo::carpetaDe(d)->path(), carpeta);
    EXPECT_TRUE(enVista());
    pulsar(d, 1);
  };
  // The two forms are different types, so each entry sets the field on its own type and hands back
  // a plain Form for the common loop.
  const std::pair<const char*, std::function<std::shared_ptr<Form>()>> dialogos[] = {
      {"F_GUARDAR", [&] { auto f = Form::make<F_GUARDAR>(); f->strPathDefecto = carpeta; return f; }},
      {"F_ELEGIR", [&] { auto f = Form::make<F_ELEGIR>(); f->strPathDefecto = carpeta; return f; }},
  };
  for (const auto& [nombre, crear] : dialogos) {
    SCOPED_TRACE(nombre);
    auto f = crear();
    whenModalShown(mirar);
    f->showModal();
  }
}

}  // namespace
