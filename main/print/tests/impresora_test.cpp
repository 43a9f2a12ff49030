// The print options dialog on its real window: first use, the remembered
// options, each check and message in both languages, the printers, the keys.
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>
#include <filesystem>

#include "forms/controls.h"
#include "forms/forms.h"
#include "impresion_fixture.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/pageprinter.h"
#include "platform/qt.h"
#include "platform/text.h"
#include "print/F_IMPRESORA.h"
#include "shell/B_Utilidades_Comun.h"

namespace imp_test {
namespace {

using plat::Variant;

// Opens dialogs without a modal loop and keeps hold of each, so that they are closed even when an
// assertion leaves the test early. In the txt array 0 is the place, 1 and 2 the copies for the
// declarant and the administration, 3 the date and 4 the capacity of the signer.
class Dialogo : public Impresion {
 protected:
  std::shared_ptr<F_IMPRESORA> Abrir(const std::string& idioma = "C") {
    auto d = plat::forms::Form::make<F_IMPRESORA>();
    // Set before load, which writes the captions in that language.
    d->Presentador().strIdioma = idioma;
    d->load();
    abiertos.push_back(d);
    return d;
  }
  static void Caja(F_IMPRESORA& d, int i, const std::string& t) { d.control("txt", i)->let("Text", Variant(t)); }
  static std::string Texto(F_IMPRESORA& d, int i) { return plat::CStr(d.control("txt", i)->get("Text")); }
  static int Impresora(F_IMPRESORA& d) { return d.controlAs<plat::forms::ComboBox>("cboImpresoras")->listIndex(); }
  std::string Ini() const { return strRutaFicheroINI("($WINDIR)", "KRO.INI"); }
  // The default text tells a key that is absent from one stored empty.
  std::string LeerIni(const char* clave) { return LeerINI("($WINDIR)", "KRO.INI", "OPCIONES IMPRESION", clave, "<no>"); }
  // The dialogs go first, while the global objects released by the base TearDown still exist.
  void TearDown() override {
    for (auto& d : abiertos) {
      if (d->loaded()) d->unload();
    }
    abiertos.clear();
    Impresion::TearDown();
  }
  std::vector<std::shared_ptr<F_IMPRESORA>> abiertos;
};

TEST_F(Dialogo, LaPrimeraVezPideLoQueFaltaConLaImpresoraActualYLaFechaDeHoy) {
  auto d = Abrir();
  EXPECT_EQ(Texto(*d, 0), "");
  EXPECT_EQ(Texto(*d, 1), "1");
  EXPECT_EQ(Texto(*d, 2), "1");
  EXPECT_EQ(Texto(*d, 3), PresentadorImpresora::strHoy());
  EXPECT_EQ(Texto(*d, 4), "");
  EXPECT_EQ(Impresora(*d), 0);
  EXPECT_EQ(d->caption(), "Opciones de Impresión");
  EXPECT_TRUE(d->control("Cmd", 0)->enabled());
  const std::string hoy = PresentadorImpresora::strHoy();
  ASSERT_EQ(hoy.size(), 10u);
  EXPECT_EQ(hoy[2], '/');
  EXPECT_EQ(hoy[5], '/');
  // Loading the dialog writes nothing; the options file appears only on accepting.
  EXPECT_FALSE(plat::fs::isFile(Ini()));
}

// The place is stored trimmed and in capitals, so "  vitoria " comes back as VITORIA in the
// values, in the file and in the next dialog.
TEST_F(Dialogo, AceptarRecuerdaLasOpcionesYCancelarNoEscribeNada) {
  auto d = Abrir();
  Caja(*d, 0, "  vitoria ");
  Caja(*d, 4, "Titular");
  Caja(*d, 1, "3");
  // Zero is allowed for one kind of copy as long as the other is not zero as well.
  Caja(*d, 2, "0");
  d->controlAs<plat::forms::ComboBox>("cboImpresoras")->setListIndex(1);
  d->Presentador().Aceptar();
  EXPECT_TRUE(d->Presentador().booAceptarPulsado);
  EXPECT_FALSE(d->loaded());
  EXPECT_EQ(d->Presentador().strValorParametro("LOC"), "VITORIA");
  EXPECT_EQ(d->Presentador().strValorParametro("IMP"), "Sala");
  EXPECT_EQ(LeerIni("Localidad"), "VITORIA");
  EXPECT_EQ(LeerIni("Interesado"), "3");
  EXPECT_EQ(LeerIni("Administracion"), "0");
  EXPECT_EQ(LeerIni("Impresora"), "Sala");

  auto e = Abrir();
  EXPECT_EQ(Texto(*e, 0), "VITORIA");
  EXPECT_EQ(Texto(*e, 1), "3");
  EXPECT_EQ(Texto(*e, 2), "0");
  // The capacity of the signer was filled in and accepted, yet it is not among the remembered
  // options.
  EXPECT_EQ(Texto(*e, 4), "");
  EXPECT_EQ(Impresora(*e), 1);
  // The whole file is compared before and after, so a cancel that rewrote any key would show.
  const auto antes = plat::fs::readFile(Ini());
  Caja(*e, 0, "BILBAO");
  e->Presentador().Cancelar();
  EXPECT_FALSE(e->Presentador().booAceptarPulsado);
  EXPECT_FALSE(e->loaded());
  EXPECT_EQ(plat::fs::readFile(Ini()), antes);
  EXPECT_TRUE(Cajas().empty());
}

// One set of entries with its expected outcome. A rejected row gives the message in both languages
// and the box that must get the focus; an accepted one has empty messages, -1 as focus and the
// date as it must be normalised.
struct Comprobacion {
  const char* nombre;
  const char* loc;
  const char* fec;
  const char* cal;
  const char* interesado;
  const char* administracion;
  // Empty: accepted.
  const char* cas;
  const char* eus;
  int foco;
  const char* fecha;
};

// Rows differ from a valid entry mainly in the field under test. 31/04/2003 fails because April
// has 30 days, while 5/3/2003, 05-03-03 and 050303 all have to come out as 05/03/2003. Copies are
// refused only when both counts come to 0, so 0 and 1 pass, and 2A counts as 2.
const Comprobacion kComprobaciones[] = {
    {"sin localidad", "", "05/03/2003", "X", "1", "1", "Falta dato obligatorio", "Nahitezko datuak falta dira", 0, ""},
    {"sin fecha", "A", "", "X", "1", "1", "Falta dato obligatorio", "Nahitezko datuak falta dira", 3, ""},
    {"sin calidad", "A", "05/03/2003", "", "1", "1", "Falta dato obligatorio", "Nahitezko datuak falta dira", 4, ""},
    {"31 de abril", "A", "31/04/2003", "X", "1", "1", "Fecha incorrecta", "Data oker dago", 3, ""},
    {"fecha con letra", "A", "5/3/2003X", "X", "1", "1", "Fecha incorrecta", "Data oker dago", 3, ""},
    {"cero copias", "A", "05/03/2003", "X", "0", "0", "El número de copias no puede ser 0",
     "0 aldaki inprimatzeko eskatu duzu", 1, ""},
    {"copias vacias", "A", "05/03/2003", "X", "", "", "El número de copias no puede ser 0",
     "0 aldaki inprimatzeko eskatu duzu", 1, ""},
    // A count has no sign: -5 and 5 do not make 0 copies, they make none.
    {"copias negativas", "A", "05/03/2003", "X", "-5", "0", "El número de copias no puede ser 0",
     "0 aldaki inprimatzeko eskatu duzu", 1, ""},
    {"una copia", "A", "05/03/2003", "X", "0", "1", "", "", -1, "05/03/2003"},
    {"2A cuenta 2", "A", "5/3/2003", "X", "2A", "0", "", "", -1, "05/03/2003"},
    {"guiones y dos cifras", "A", "05-03-03", "X", "1", "1", "", "", -1, "05/03/2003"},
    {"seis cifras", "A", "050303", "X", "1", "1", "", "", -1, "05/03/2003"},
};

// Every row is run once in each language, so 12 rows make 24 tests.
class Comprobaciones : public Dialogo, public ::testing::WithParamInterface<std::tuple<Comprobacion, const char*>> {};

TEST_P(Comprobaciones, RechazanConSuMensajeOAceptan) {
  const auto& [c, idioma] = GetParam();
  auto d = Abrir(idioma);
  // The window has to be on screen for the focus check further down.
  d->show();
  Caja(*d, 0, c.loc);
  Caja(*d, 3, c.fec);
  Caja(*d, 4, c.cal);
  Caja(*d, 1, c.interesado);
  Caja(*d, 2, c.administracion);
  d->Presentador().Aceptar();
  const std::string titulo = std::string(idioma) == "C" ? "Opciones de Impresión" : "Inprimatzeko aukerak";
  // An empty message marks a row that must be accepted: no box at all, and a normalised date.
  if (*c.cas == 0) {
    EXPECT_TRUE(d->Presentador().booAceptarPulsado);
    EXPECT_TRUE(Cajas().empty()) << Cajas().front();
    EXPECT_EQ(d->Presentador().strValorParametro("FEC"), c.fecha);
    return;
  }
  EXPECT_FALSE(d->Presentador().booAceptarPulsado);
  EXPECT_TRUE(d->loaded());
  // Comparing the full list also proves that a single box appeared, even if more than one entry
  // were wrong.
  EXPECT_EQ(Cajas(), std::vector<std::string>{titulo + "|" + (std::string(idioma) == "C" ? c.cas : c.eus)});
  auto activo = d->activeControl();
  ASSERT_TRUE(activo);
  EXPECT_EQ(activo->name() + std::to_string(activo->index()), "txt" + std::to_string(c.foco));
  // A rejected dialog must not leave options behind for the next time.
  EXPECT_FALSE(plat::fs::isFile(Ini()));
  // The negative count never reaches the values as a negative number.
  EXPECT_EQ(d->Presentador().strValorParametro("INT").find('-'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Dialogo, Comprobaciones,
                         ::testing::Combine(::testing::ValuesIn(kComprobaciones), ::testing::Values("C", "E")),
                         [](const auto& i) {
                           std::string n = std::string(std::get<0>(i.param).nombre) + "_" + std::get<1>(i.param);
                           // Test names take only letters, digits and underscores, so "31 de
                           // abril" in C becomes 31_de_abril_C. The cast is needed because isalnum
                           // is undefined for negative char values.
                           for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return n;
                         });

TEST_F(Dialogo, SinImpresorasSoloSePuedeCancelarYElDialogoDicePorQue) {
  // The printers are changed before the dialog is opened, since loading it fills the list.
  plat::pageRecorder().setPrinters({}, "");
  for (const auto& [idioma, aviso] : {std::pair<const char*, const char*>{"C", "No hay ninguna impresora instalada: no se puede imprimir."},
                                      {"E", "Ez dago inprimagailurik instalatuta: ezin da inprimatu."}}) {
    SCOPED_TRACE(idioma);
    auto d = Abrir(idioma);
    EXPECT_FALSE(d->control("Cmd", 0)->enabled());
    // An index of -1 means that nothing is selected.
    EXPECT_EQ(Impresora(*d), -1);
    d->show();
    QApplication::processEvents();
    auto etiqueta = d->control("LblSinImpresora");
    EXPECT_TRUE(etiqueta->visible());
    EXPECT_EQ(plat::CStr(etiqueta->get("Caption")), aviso);
    EXPECT_FALSE(d->control("cboImpresoras")->visible());
    // The notice shows whole in its place.
    auto* w = d->control("LblSinImpresora")->widget();
    QFontMetrics m(w->font());
    // Measures the wrapped text at the label's real width, with a height limit too large to
    // matter. A result taller than the widget would mean that the last lines are cut off.
    const QRect hace = m.boundingRect(QRect(0, 0, w->width(), 10000), Qt::TextWordWrap, plat::toQ(aviso));
    EXPECT_LE(hace.height(), w->height());
    QPixmap foto = d->window()->grab();
    auto dir = std::filesystem::path(ORVANE_TEST_PROGRAM_DIR).parent_path() / "test" / "artefacts" / "screens";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(foto.save(QString::fromStdString((dir / (std::string("F_IMPRESORA-sin-impresora-") + idioma + ".png")).string()), "PNG"));
    d->unload();
  }
  // With a printer the list is there and nothing is said.
  plat::pageRecorder().setPrinters({"Oficina"}, "Oficina");
  auto d = Abrir();
  EXPECT_FALSE(d->control("LblSinImpresora")->visible());
  EXPECT_TRUE(d->control("Cmd", 0)->enabled());
}

// Each text is checked along two paths: through the box, which is rewritten when left, and through
// lngCopias on the raw text. A plus sign is skipped and reading stops at the first character that
// is no digit, so 2A gives 2, while a lone plus or a minus gives 0.
TEST_F(Dialogo, LasCopiasSeLeenPorSuNumeroDelanteConSuSignoMas) {
  auto d = Abrir();
  // The boxes take two characters.
  const std::pair<const char*, const char*> casos[] = {{"+5", "5"}, {"5", "5"}, {"2A", "2"}, {"+", "0"}, {"-5", "0"}};
  for (const auto& [escrito, leido] : casos) {
    SCOPED_TRACE(escrito);
    Caja(*d, 1, escrito);
    // Called directly, so the test depends on neither a visible window nor a change of focus.
    d->Presentador().CajaAbandonada();
    EXPECT_EQ(Texto(*d, 1), leido);
    EXPECT_EQ(PresentadorImpresora::lngCopias(escrito), std::stoi(leido));
  }
}

TEST_F(Dialogo, UnaImpresoraRecordadaQueYaNoEstaDejaLaActual) {
  EscribirINICarpeta("($WINDIR)", "KRO.INI", "OPCIONES IMPRESION", "Impresora", "Desaparecida");
  plat::pageRecorder().setPrinters({"Oficina", "Sala"}, "Sala");
  auto d = Abrir();
  // The current printer is the second one on purpose of the check: index 1 shows that the dialog
  // fell back to it and not simply to the first in the list.
  EXPECT_EQ(Impresora(*d), 1);
}

TEST_F(Dialogo, LasTeclasSeEscribenEnMayusculas) {
  auto d = Abrir();
  d->show();
  auto caja = d->controlAs<plat::forms::TextBox>("txt", 4);
  caja->setFocus();
  // Real key events go through the conversion. After the backspace the trailing blank is still
  // there, so nothing is trimmed while typing.
  QTest::keyClicks(caja->lineEdit(), "calidad x");
  QTest::keyClick(caja->lineEdit(), Qt::Key_Backspace);
  EXPECT_EQ(Texto(*d, 4), "CALIDAD ");
  // Pairs of code typed and code expected. Letters move down by 0x20, as 0xF1 to 0xD1, including
  // those beyond ASCII; the digit and the backspace, code 8, must pass unchanged.
  const std::pair<unsigned char, unsigned char> teclas[] = {{'a', 'A'}, {0xF1, 0xD1}, {0xE9, 0xC9}, {'1', '1'}, {8, 8}};
  for (const auto& [tecla, escrita] : teclas) {
    SCOPED_TRACE(int{tecla});
    // TeclaCaja changes the code in place, so each round needs its own variable.
    std::int16_t k = tecla;
    d->Presentador().TeclaCaja(k);
    EXPECT_EQ(k, escrita);
  }
  // Leaving the place shows it as it will be used.
  auto lugar = d->controlAs<plat::forms::TextBox>("txt", 0);
  lugar->setFocus();
  // Setting the text skips the key handling, so the trimming and capitals seen below come from
  // losing the focus.
  lugar->setText("  bilbao ");
  d->controlAs<plat::forms::TextBox>("txt", 1)->setFocus();
  EXPECT_EQ(Texto(*d, 0), "BILBAO");
}

// The flag is the expected result both for the accept mark and for the existence of the options
// file.
struct Tecla {
  const char* nombre;
  Qt::Key tecla;
  bool aceptado;
};

class Teclas : public Dialogo, public ::testing::WithParamInterface<Tecla> {};

TEST_P(Teclas, EnterAceptaYEscapeCancela) {
  auto d = plat::forms::Form::make<F_IMPRESORA>();
  // Registered beforehand because showModal does not return until the dialog closes; the keys have
  // to be sent from inside it.
  plat::forms::whenModalShown([&](plat::forms::Form&) {
    // Place and capacity are the two required entries without a default, so Enter can pass the
    // checks.
    Caja(*d, 0, "A");
    Caja(*d, 4, "B");
    auto caja = d->controlAs<plat::forms::TextBox>("txt", 0);
    caja->setFocus();
    QTest::keyClick(caja->lineEdit(), GetParam().tecla);
    // If the key did not close the dialog, closing it here lets showModal return and the test fail
    // instead of hanging.
    if (d->loaded()) d->unload();
  });
  d->showModal();
  EXPECT_EQ(d->Presentador().booAceptarPulsado, GetParam().aceptado);
  EXPECT_EQ(plat::fs::isFile(Ini()), GetParam().aceptado);
}

INSTANTIATE_TEST_SUITE_P(Dialogo, Teclas,
                         ::testing::Values(Tecla{"Enter", Qt::Key_Return, true}, Tecla{"Escape", Qt::Key_Escape, false}),
                         [](const auto& i) { return std::string(i.param.nombre); });

// Saves a picture of the dialog in each language for a person to look at. The test itself only
// requires that the file can be written; no pixels are compared.
TEST_F(Dialogo, SeDibujaEnLosDosIdiomas) {
  for (const char* idioma : {"C", "E"}) {
    SCOPED_TRACE(idioma);
    auto d = Abrir(idioma);
    d->show();
    // Lets pending layout and paint events run before the window is grabbed.
    QApplication::processEvents();
    QPixmap foto = d->window()->grab();
    auto dir = std::filesystem::path(ORVANE_TEST_PROGRAM_DIR).parent_path() / "test" / "artefacts" / "screens";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(foto.save(QString::fromStdString((dir / (std::string("F_IMPRESORA-") + idioma + ".png")).string()), "PNG"));
    d->unload();
  }
}

}  // namespace
}  // namespace imp_test
