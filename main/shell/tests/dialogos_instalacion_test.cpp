// The installation dialogs offscreen: their rules and boxes, their captions
// fitting, and pictures of them (test/artefacts/ in the build folder).
#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetrics>
#include <QPixmap>
#include <QStyle>
#include <filesystem>

#include "forms/controls.h"
#include "helpers/ZEL_FIC.h"
#include "platform/files.h"
#include "platform/qt.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "shell/F_RED.h"
#include "shell/F_RUTA_BD.h"
#include "shell/F_SELECDIRECT.h"
#include "shell_fixture.h"

namespace {

using namespace plat::forms;
using Lista = std::vector<std::string>;

// Drives the three installation forms without a user: a test makes a form, shows it, presses its
// controls and then reads the fields the form leaves behind. A modal form blocks in showModal, so
// the work on it is handed over beforehand with whenModalShown and the final checks come once
// showModal returns. Captions are measured with the widgets' own fonts, and some windows are saved
// as PNG files. The folder picker's tests share a small folder tree made under the temporary
// folder.
void Foto(QWidget* ventana, const std::string& nombre) {
  QPixmap foto = ventana->grab();
  // A fatal assertion leaves this helper alone, so the calling test goes on after a failed
  // picture.
  ASSERT_FALSE(foto.isNull());
  auto dir = std::filesystem::path(ORVANE_TEST_PROGRAM_DIR).parent_path() / "test" / "artefacts";
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(foto.save(QString::fromStdString((dir / (nombre + ".png")).string()), "PNG"));
}

// Every caption of the form fits its control as laid out.
void CaptionsFit(Form& f) {
  for (const auto& c : f.controls()) {
    QWidget* w = c->widget();
    // isVisibleTo asks whether the control would show if the window did, so the answer does not
    // depend on the window being on screen already.
    if (!w || !w->isVisibleTo(f.window())) continue;
    std::string texto;
    try {
      texto = plat::CStr(c->get("Caption"));
    } catch (const plat::Error&) {
      // A plat::Error while the caption is read drops the control from the check instead of
      // failing the test.
      continue;
    }
    if (texto.empty()) continue;
    SCOPED_TRACE(c->name() + "(" + std::to_string(c->index()) + "): " + plat::toUtf8(texto));
    if (TypeName(c) == "Label") {
      QFontMetrics fm(w->font());
      // Wrapped at the label's width with 10000 of height to grow into, the text shows the height
      // it really needs. Ampersands are dropped first, so an access-key mark adds no width.
      QRect r = fm.boundingRect(QRect(0, 0, w->width(), 10000), Qt::TextWordWrap, plat::toQ(plat::Replace(texto, "&", "")));
      // One line passes even in a label lower than its font: with a height of 12 and a font of 15,
      // one line of 15 fits the limit and two lines do not.
      EXPECT_LE(r.height(), std::max(w->height(), fm.height()));
      // Word wrap does not break a single long word, which sticks out sideways without adding
      // height.
      EXPECT_LE(r.width(), w->width());
    } else if (TypeName(c) == "OptionButton") {
      QFontMetrics fm(w->font());
      // The round mark and the gap after it take part of the control's width, as much as the
      // current style says.
      const int marca = w->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                        w->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
      EXPECT_LE(fm.horizontalAdvance(plat::toQ(texto)) + marca, w->width());
    } else if (TypeName(c) == "CommandButton") {
      QFontMetrics fm(w->font());
      // The text must leave 8 to spare: a button 80 wide takes at most 72 of text.
      EXPECT_LE(fm.horizontalAdvance(plat::toQ(plat::Replace(texto, "&", ""))) + 8, w->width());
    }
  }
}

// Base of the dialog tests. The tests that take pictures call ConIcono before they make their
// form.
class Dialogos : public shell_test::ShellTest {
 protected:
  // The generated program folder, for the pictures' icon.
  void ConIcono() { plat::fs::setProgramFolder(ORVANE_TEST_PROGRAM_DIR); }
};

TEST_F(Dialogos, F_REDOpensOnLocalAndContinuesWithTheOptionChosen) {
  ConIcono();
  for (bool red : {false, true}) {
    SCOPED_TRACE(red);
    auto f = Form::make<F_RED>();
    // Handed over before showModal, which returns only when the form closes; the click on Cmd at
    // the end is what closes it.
    whenModalShown([&](Form& v) {
      EXPECT_TRUE(v.controlAs<OptionButton>("optRed", 0)->value());
      EXPECT_EQ(v.borderStyle(), 0);
      if (red) v.controlAs<OptionButton>("optRed", 1)->setValue(true);
      CaptionsFit(v);
      if (red) Foto(v.window(), "instalacion_F_RED");
      v.controlAs<CommandButton>("Cmd")->click();
    });
    f->showModal();
    // The object outlives its window, so the option chosen can still be read after the unload.
    EXPECT_FALSE(f->loaded());
    EXPECT_EQ(f->booRed, red);
  }
}

// One path rule: what is typed, the folder the form must answer and the box expected.
struct Ruta {
  const char* nombre;
  std::string escrito;  // "<t>" the temporary folder, "<p>" the program folder
  std::string aceptado;  // empty: refused, the form stays open
  // Title, " | " and text, with the same marks; empty when no box may appear.
  std::string caja;
};

void PrintTo(const Ruta& r, std::ostream* os) { *os << r.nombre; }

class RutaBD : public Dialogos, public ::testing::WithParamInterface<Ruta> {};

TEST_P(RutaBD, AcceptsAFolderItCanMake) {
  const Ruta& r = GetParam();
  // A plain file where the CannotBeMade row needs a folder, so nothing can be made below it.
  ASSERT_TRUE(plat::fs::writeFile(tmp.file("fichero"), "x"));
  // Puts the real folders in place of the marks, in what is typed and in what is expected: with
  // /tmp/a as temporary folder, "<t>/Red" becomes "/tmp/a/Red".
  auto cambia = [&](std::string s) {
    s = plat::Replace(s, "<t>", tmp.path());
    return plat::Replace(s, "<p>", plat::fs::programFolder());
  };
  auto f = Form::make<F_RUTA_BD>();
  bool abierto = false;
  std::string enfocado;
  whenModalShown([&](Form& v) {
    v.controlAs<TextBox>("Txt", 0)->setText(cambia(r.escrito));
    v.controlAs<CommandButton>("Cmd", 1)->click();
    // A refused path leaves the form open. It must then be cancelled here, or showModal would not
    // return, and the focus has to be read before that.
    abierto = v.loaded();
    if (abierto) {
      if (auto a = v.activeControl()) enfocado = a->name();
      v.controlAs<CommandButton>("Cmd", 2)->click();
    }
  });
  f->showModal();
  EXPECT_EQ(f->booAceptado, !r.aceptado.empty());
  EXPECT_EQ(f->strRuta, cambia(r.aceptado));
  EXPECT_EQ(abierto, r.aceptado.empty());
  // Accepting includes making the folder, so it must be on disk by now.
  if (!r.aceptado.empty()) { EXPECT_TRUE(plat::fs::isDirectory(f->strRuta)); }
  if (r.caja.empty()) {
    EXPECT_EQ(plat::testing::boxLines(), Lista{});
  } else {
    EXPECT_EQ(plat::testing::boxLines(), Lista{cambia(r.caja)}) << r.nombre;
    EXPECT_EQ(boxes().boxes().at(0).icon, plat::BoxIcon::Information);
  }
  if (std::string(r.nombre) == "Empty") { EXPECT_EQ(enfocado, "Txt"); }
}

// Blanks around the text go before the slash is looked at, then a single final slash is removed:
// "<t>/Red//" keeps one, and "/" is not reduced to nothing.
INSTANTIATE_TEST_SUITE_P(
    Reglas, RutaBD,
    ::testing::Values(Ruta{"Empty", "   ", "", " | Debe especificar la ruta."},
                      Ruta{"TrailingSlashRemoved", " <t>/Red/Datos/ ", "<t>/Red/Datos", ""},
                      Ruta{"OnlyOneSlashRemoved", "<t>/Red//", "<t>/Red/", ""},
                      Ruta{"RootKept", "/", "/", ""},
                      Ruta{"RelativeFromTheProgramFolder", "Compartida/Datos", "<p>/Compartida/Datos", ""},
                      Ruta{"CannotBeMade", "<t>/fichero/Datos", "",
                           "Buscar Base de Datos | No se ha podido crear la carpeta <t>/fichero/Datos"}),
    [](const auto& i) { return std::string(i.param.nombre); });

// The picker as F_RUTA_BD opens it: loaded, then accepted or cancelled.
class Selector : public EjecutorModal {
 public:
  explicit Selector(bool acepta) : acepta_(acepta) {}
  // Runs the picker to its end without showing it, so F_RUTA_BD has its answer within the click
  // that opened it. The caption is copied before the button closes the form.
  void Mostrar(Form& f) override {
    f.load();
    caption = f.caption();
    f.controlAs<CommandButton>("Cmd", acepta_ ? 0 : 1)->click();
  }
  std::string caption;

 private:
  bool acepta_;
};

TEST_F(Dialogos, F_RUTA_BDTakesThePickersFolderOnlyWhenAccepted) {
  ConIcono();
  for (bool acepta : {false, true}) {
    SCOPED_TRACE(acepta);
    auto selector = std::make_shared<Selector>(acepta);
    auto f = Form::make<F_RUTA_BD>(selector);
    whenModalShown([&](Form& v) {
      // A known text, so that a cancelled picker can be seen to leave the box alone.
      v.controlAs<TextBox>("Txt", 0)->setText("previa");
      if (acepta) {
        CaptionsFit(v);
        Foto(v.window(), "instalacion_F_RUTA_BD");
      }
      v.controlAs<CommandButton>("Cmd", 0)->click();
      // Nothing is chosen in the picker, so accepting it answers the current folder, on which it
      // starts.
      EXPECT_EQ(v.controlAs<TextBox>("Txt", 0)->text(), acepta ? plat::fromQ(QDir::currentPath()) : "previa");
      // Accepting the picker does not accept the dialog, which stays open until Cmd 2 cancels it;
      // hence booAceptado is false in both rounds.
      EXPECT_TRUE(v.loaded());
      v.controlAs<CommandButton>("Cmd", 2)->click();
    });
    f->showModal();
    EXPECT_FALSE(f->booAceptado);
    // Opened by the dialog, it is always in Spanish.
    EXPECT_EQ(selector->caption, "Seleccionar directorio");
  }
}

class SelecDirect : public Dialogos {
 protected:
  void SetUp() override {
    Dialogos::SetUp();
    datos = tmp.file("Datos");
    // Sorted by bytes, Beta would come before alfa; the list is expected the other way round, and
    // without .oculta.
    for (const char* n : {"Beta", "alfa", ".oculta", "alfa/uno"})
      ASSERT_TRUE(plat::fs::makeDirectories(strComponerRuta(datos, n)));
    ASSERT_TRUE(plat::fs::writeFile(strComponerRuta(datos, "fichero.txt"), "x"));
  }
  std::string Rotulo(Form& f) { return f.controlAs<Label>("Lbl", 1)->caption(); }
  // The folder and its ancestors from the root down, each parent put in front: "/a/b" gives "/",
  // "/a", "/a/b". The root is cut short by hand so that the loop ends.
  Lista Arriba(const std::string& c) {
    Lista v;
    for (std::string p = c; !p.empty(); p = p == "/" ? "" : plat::fs::parentOf(p)) v.insert(v.begin(), p);
    return v;
  }
  std::string datos;
};

TEST_F(SelecDirect, ShowsTheBranchEntersAClickedFolderAndKeepsItsPlaceOnAnUnreadableVolume) {
  auto f = Form::make<F_SELECDIRECT>();
  // The first volume exists; SinMontar is never made, so choosing it must fail.
  f->Unidades = {tmp.path(), tmp.file("SinMontar")};
  f->strArchivoDefecto = datos;
  f->show();
  auto dir = f->controlAs<ListBox>("Dir");
  auto unidades = f->controlAs<ComboBox>("DriveListBox");
  EXPECT_EQ(Rotulo(*f), datos);
  EXPECT_EQ(unidades->listIndex(), 0);
  Lista esperadas = Arriba(datos);
  esperadas.push_back(datos + "/alfa");
  esperadas.push_back(datos + "/Beta");
  EXPECT_EQ(f->Carpetas(), esperadas);
  // The current folder is the last of its branch: with a branch of three entries, index 2. The
  // subfolders start right after it.
  EXPECT_EQ(dir->listIndex(), static_cast<std::int32_t>(Arriba(datos).size()) - 1);

  // One click enters alfa.
  dir->setListIndex(static_cast<std::int32_t>(Arriba(datos).size()));
  EXPECT_EQ(Rotulo(*f), datos + "/alfa");
  EXPECT_EQ(f->Carpetas().back(), datos + "/alfa/uno");
  // And one goes back up to the temporary folder.
  dir->setListIndex(static_cast<std::int32_t>(Arriba(tmp.path()).size()) - 1);
  EXPECT_EQ(Rotulo(*f), tmp.path());

  // A failed change of volume is undone whole: the combo, the label and the current folder stay as
  // they were.
  unidades->setListIndex(1);
  EXPECT_EQ(plat::testing::boxLines(), Lista{"Drive Change  | No se ha encontrado la ruta de acceso"});
  EXPECT_EQ(unidades->listIndex(), 0);
  EXPECT_EQ(Rotulo(*f), tmp.path());
  EXPECT_EQ(f->strCarpetaActual(), tmp.path());

  f->controlAs<CommandButton>("Cmd", 0)->click();
  EXPECT_FALSE(f->loaded());
  EXPECT_TRUE(f->booAceptado);
  EXPECT_EQ(f->strPath, tmp.path());
}

TEST_F(SelecDirect, StartsOnTheCurrentFolderAmongTheMountedVolumes) {
  auto f = Form::make<F_SELECDIRECT>();
  EXPECT_NE(std::find(f->Unidades.begin(), f->Unidades.end(), "/"), f->Unidades.end());
  f->show();
  EXPECT_EQ(Rotulo(*f), plat::fromQ(QDir::currentPath()));
  auto unidades = f->controlAs<ComboBox>("DriveListBox");
  ASSERT_GE(unidades->listIndex(), 0);
  // rfind from position 0 tests for a prefix: the volume selected must begin the current folder's
  // path, as "/" begins "/home/x".
  EXPECT_EQ(plat::fromQ(QDir::currentPath()).rfind(unidades->list(unidades->listIndex()), 0), 0u);
  f->controlAs<CommandButton>("Cmd", 1)->click();
  EXPECT_FALSE(f->booAceptado);
  EXPECT_EQ(f->strPath, "");
}

struct Idioma {
  const char* codigo;
  Lista rotulos;  // form, Lbl(0), Lbl(2), Cmd(0), Cmd(1)
};

void PrintTo(const Idioma& i, std::ostream* os) { *os << i.codigo; }

class SelecDirectIdioma : public SelecDirect, public ::testing::WithParamInterface<Idioma> {};

TEST_P(SelecDirectIdioma, CaptionsInTheLanguageFit) {
  ConIcono();
  auto f = Form::make<F_SELECDIRECT>();
  f->strIdioma = GetParam().codigo;
  f->strArchivoDefecto = datos;
  f->show();
  EXPECT_EQ((Lista{f->caption(), f->controlAs<Label>("Lbl", 0)->caption(), f->controlAs<Label>("Lbl", 2)->caption(),
                   f->controlAs<CommandButton>("Cmd", 0)->caption(), f->controlAs<CommandButton>("Cmd", 1)->caption()}),
            GetParam().rotulos);
  CaptionsFit(*f);
  // The "c" row has the same captions as "C", so it takes no picture.
  if (std::string(GetParam().codigo) != "c") Foto(f->window(), std::string("instalacion_F_SELECDIRECT_") + GetParam().codigo);
  // Not movable: dragged away, it comes back to the screen's centre.
  const QPoint centro = f->window()->pos();
  EXPECT_FALSE(f->moveable());
  f->window()->move(centro + QPoint(50, 20));
  // The move is answered by later window events, so these are run before the position is read
  // again.
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(f->window()->pos(), centro);
  f->unload();
  EXPECT_FALSE(f->booAceptado);
}

// The two Spanish rows would have names differing only in case, so the lower-case one is spelt
// out.
INSTANTIATE_TEST_SUITE_P(
    Idiomas, SelecDirectIdioma,
    ::testing::Values(Idioma{"C", {"Seleccionar directorio", "Unidad o carpeta destino:", "Unidades", "Seleccionar",
                                   "Cancelar"}},
                      Idioma{"c", {"Seleccionar directorio", "Unidad o carpeta destino:", "Unidades", "Seleccionar",
                                   "Cancelar"}},
                      Idioma{"E", {"Aukeratu Direktorioa", "Destinoko unitatea edo karpeta:", "Unitateak", "Aukeratu",
                                   "Utzi"}}),
    [](const auto& i) { return std::string(i.param.codigo) == "c" ? std::string("MinusculaC") : std::string(i.param.codigo); });

}  // namespace
