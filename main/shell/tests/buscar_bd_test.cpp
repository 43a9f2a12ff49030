// The dialog that points to the previous edition's database: its texts, the
// checks of "&Aceptar", "&Cancelar" and the file-open dialog of "Examinar".
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QListView>
#include <QPixmap>
#include <QTest>
#include <filesystem>

#include "forms/controls.h"
#include "forms/forms.h"
#include "platform/files.h"
#include "platform/qt.h"
#include "platform/qt_testing.h"
#include "platform/text.h"
#include "shell/F_BUSCAR_BD.h"
#include "shell_fixture.h"

namespace {

using plat::forms::CommandButton;
using plat::forms::Form;
using plat::forms::Label;
using plat::forms::TextBox;

class BuscarBD : public shell_test::ShellTest {
 protected:
  std::shared_ptr<F_BUSCAR_BD> Dialogo() {
    auto d = Form::make<F_BUSCAR_BD>();
    d->strAplicacion = "Vevozo RED";
    d->strBDE = esperado;
    return d;
  }
  // Shows the dialog modally, runs fn in its loop and closes it if fn left it open.
  void Mostrar(F_BUSCAR_BD& d, const std::function<void(F_BUSCAR_BD&)>& fn) {
    bool visto = false;
    plat::forms::whenModalShown([&](Form&) {
      visto = true;
      fn(d);
      if (d.loaded()) d.unload();
    });
    d.showModal();
    EXPECT_TRUE(visto);
  }
  static void Pulsar(F_BUSCAR_BD& d, std::int32_t i) { d.controlAs<CommandButton>("Cmd", i)->click(); }
  static void Escribir(F_BUSCAR_BD& d, const std::string& s) { d.controlAs<TextBox>("Txt", 0)->setText(s); }

  plat::testing::TempDir tmp;
  const std::string esperado = tmp.file("antes/Orvane_BDE.mdb");
};

TEST_F(BuscarBD, LoadNamesTheExpectedFileAndShowsItsPath) {
  auto d = Dialogo();
  Mostrar(*d, [&](F_BUSCAR_BD& f) {
    EXPECT_EQ(f.caption(), "Vevozo RED - Recuperación de datos de la versión anterior.");
    EXPECT_EQ(f.controlAs<Label>("Lbl", 0)->caption(),
              "Indique la ubicación del archivo Orvane_BDE.mdb si desea importar los datos que tenía grabados en "
              "la versión anterior.");
    EXPECT_EQ(f.controlAs<Label>("Lbl", 1)->caption(), "Nota: sólo podrá ejecutar este proceso en este momento. ");
    EXPECT_EQ(f.controlAs<TextBox>("Txt", 0)->text(), esperado);
    EXPECT_FALSE(f.booAceptado());
    EXPECT_EQ(f.borderStyle(), 3);
    EXPECT_FALSE(f.showInTaskbar());
  });
}

TEST_F(BuscarBD, AcceptTakesAnExistingFileOfTheExpectedNameFromAnyFolder) {
  const std::string otro = tmp.write("otra carpeta/ORVANE_bde.MDB", "x");
  tmp.write("otra carpeta/Otra.mdb", "x");
  struct Fila {
    const char* caso;
    std::string texto;
    const char* caja;  // "" when accepted
  };
  const Fila filas[] = {
      {"no such file", tmp.file("otra carpeta/nada.mdb"), "No existe el fichero."},
      {"another name", tmp.file("otra carpeta/Otra.mdb"), "El fichero debe llamarse 'ORVANE_BDE.MDB'"},
      {"the name in another case, blanks around", "  " + otro + " ", ""},
  };
  for (const Fila& r : filas) {
    SCOPED_TRACE(r.caso);
    boxes().clear();
    auto d = Dialogo();
    bool abierto = false;
    Mostrar(*d, [&](F_BUSCAR_BD& f) {
      Escribir(f, r.texto);
      Pulsar(f, 1);
      abierto = f.loaded();
      if (abierto) { EXPECT_EQ(f.activeControl(), f.control("Txt", 0)); }
    });
    if (*r.caja) {
      ASSERT_EQ(boxes().count(), 1u);
      EXPECT_EQ(boxes().last().text, r.caja);
      EXPECT_EQ(boxes().last().title.value_or(""), "Vevozo RED - Recuperación de datos de la versión anterior.");
      EXPECT_TRUE(abierto);
      EXPECT_FALSE(d->booAceptado());
      EXPECT_EQ(d->strBDE, esperado);
    } else {
      EXPECT_TRUE(boxes().boxes().empty());
      EXPECT_FALSE(abierto);
      EXPECT_TRUE(d->booAceptado());
      EXPECT_EQ(d->strBDE, r.texto);  // as typed
    }
  }
}

TEST_F(BuscarBD, CancelAndTheCloseBoxLeaveItNotAccepted) {
  for (bool cruz : {false, true}) {
    SCOPED_TRACE(cruz);
    auto d = Dialogo();
    Mostrar(*d, [&](F_BUSCAR_BD& f) {
      if (cruz)
        f.window()->window()->close();
      else
        Pulsar(f, 2);
      EXPECT_FALSE(f.loaded());
    });
    EXPECT_FALSE(d->booAceptado());
  }
  EXPECT_TRUE(boxes().boxes().empty());
}

// Runs fn on the file-open dialog once it is up; the dialog is closed
// afterwards whatever fn did, so a failed check cannot leave it waiting.
void CuandoAbra(std::function<void(QFileDialog&)> fn) {
  plat::testing::whenShown<QFileDialog>([fn](QFileDialog& dlg) {
    fn(dlg);
    if (dlg.isVisible()) static_cast<QDialog&>(dlg).done(QDialog::Rejected);
  });
}

// The names the dialog lists in its folder, once it has read it.
QStringList Listados(QFileDialog& dlg) {
  QStringList nombres;
  auto* vista = dlg.findChild<QListView*>(QStringLiteral("listView"));
  if (!vista) return {QStringLiteral("<no list>")};
  QAbstractItemModel* m = vista->model();
  // The folder is read on the file system model's own thread; an empty one
  // lists nothing when the wait ends.
  static_cast<void>(QTest::qWaitFor([&] { return m->rowCount(vista->rootIndex()) > 0; }, 30000));
  for (int r = 0; r < m->rowCount(vista->rootIndex()); ++r)
    nombres << m->index(r, 0, vista->rootIndex()).data().toString();
  return nombres;
}

TEST_F(BuscarBD, BrowseStartsOnTheTypedFileWithDatabaseFilesAndTakesThePick) {
  const std::string elegido = tmp.write("antes/VIEJA.MDB", "x");
  tmp.write("antes/notas.txt", "x");
  auto d = Dialogo();
  Mostrar(*d, [&](F_BUSCAR_BD& f) {
    // Cancelling the file dialog changes nothing and says nothing.
    CuandoAbra([&](QFileDialog& dlg) {
      EXPECT_EQ(dlg.nameFilters().size(), 2);
      EXPECT_EQ(dlg.selectedNameFilter(), QStringLiteral("Archivos de Base de Datos (*.mdb)"));
      EXPECT_EQ(plat::fs::fromNative(dlg.directory().absolutePath().toStdString()), tmp.file("antes"));
      // "*.mdb" takes the upper-case extension too, and only database files.
      EXPECT_EQ(Listados(dlg), QStringList{QStringLiteral("VIEJA.MDB")});
      static_cast<QDialog&>(dlg).done(QDialog::Rejected);
    });
    Pulsar(f, 0);
    EXPECT_EQ(f.controlAs<TextBox>("Txt", 0)->text(), esperado);
    CuandoAbra([&](QFileDialog& dlg) {
      dlg.selectFile(plat::toQ(plat::fs::native(elegido).string()));
      QMetaObject::invokeMethod(&dlg, "accept");
    });
    Pulsar(f, 0);
    EXPECT_EQ(f.controlAs<TextBox>("Txt", 0)->text(), elegido);
    EXPECT_FALSE(f.booAceptado());
  });
  EXPECT_TRUE(boxes().boxes().empty());
}

TEST_F(BuscarBD, Picture) {
  auto d = Dialogo();
  Mostrar(*d, [&](F_BUSCAR_BD& f) {
    for (std::int32_t i = 0; i < 2; ++i) {
      QWidget* w = f.controlAs<Label>("Lbl", i)->widget();
      auto* q = qobject_cast<QLabel*>(w);
      if (!q) q = w->findChild<QLabel*>();
      ASSERT_NE(q, nullptr);
      // The wrapped text fits its height.
      EXPECT_LE(q->heightForWidth(q->width()), q->height()) << i;
    }
    QPixmap foto = f.window()->window()->grab();
    ASSERT_FALSE(foto.isNull());
    auto dir = std::filesystem::path(ORVANE_TEST_PROGRAM_DIR).parent_path() / "test" / "artefacts";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(foto.save(QString::fromStdString((dir / "F_BUSCAR_BD.png").string()), "PNG"));
  });
}

}  // namespace
