#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <filesystem>

#include "arranque_fixture.h"
#include "forms/forms.h"
#include "helpers/ZEL_FINI.h"
#include "objects/clsgestorObjetos.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/qt.h"
#include "platform/registry.h"
#include "screens/clsGestorPantallas.h"
#include "shell/B_Degub.h"
#include "shell/Identificadores.h"
#include "shell/Mdi.h"
#include "shell/VarGlobal.h"
#include "shell/Vecinos.h"
#include "validation/clsGestorValidar036.h"

namespace shell_test {
namespace {

using plat::Variant;
using plat::forms::Form;

const char* const kFallo = "Harreldun|No se pudo iniciar correctamente la carga de la aplicación 'Vadadovazez Aruziv-2003'.";

std::shared_ptr<Mdi> Principal() {
  auto forms = plat::forms::Forms();
  if (forms.empty()) return nullptr;
  return std::dynamic_pointer_cast<Mdi>(forms.front());
}

void Pulsar(Form& f, const char* menu, std::int32_t indice) {
  f.controlAs<plat::forms::Menu>(menu, indice)->action()->trigger();
}

std::string Rotulo(Form& f, const char* menu, std::int32_t indice) {
  return plat::CStr(f.control(menu, indice)->get("Caption"));
}

bool Activo(Form& f, const char* menu, std::int32_t indice, const char* miembro) {
  return plat::CBool(f.control(menu, indice)->get(miembro));
}

bool BarraVisible(Form& f) {
  auto* w = qobject_cast<QMainWindow*>(f.window());
  return w->menuBar()->isVisibleTo(w);
}

TEST_F(Arranque, AFullStartReachesTheMainWindowWithNoBox) {
  ASSERT_EQ(Arrancar(), 0);
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
  EXPECT_TRUE(goGestorPantallas && goGestorObjetos && goGestorConexSQL && goInterfazLectura && goInterfazEscritura &&
              gcolListas && goGestorValidar && goGestorMensajes && goProcesadorFicheros && goGestorRed);
  EXPECT_EQ(gstrCarpetaTrabajo, programa);
  ASSERT_EQ(gcolListas->Count(), 6);
  for (const char* l : {"SIGLAS", "PROVINCIAS", "MESES", "PAISES", "EPIGRAFES", "ERRORES"}) EXPECT_TRUE(gcolListas->Exists(l)) << l;
  for (const char* t : {"KTI_036", "KTO_036", "KTP_036", "EPIGRAFES"})
    EXPECT_TRUE(goGestorValidar->colTablas()->Exists(t)) << t;

  // The splash is gone and the main window is the first loaded form.
  ASSERT_EQ(plat::forms::Forms().size(), 1u);
  auto mdi = Principal();
  ASSERT_TRUE(mdi);
  EXPECT_EQ(mdi->strIdioma(), "C");
  EXPECT_TRUE(mdi->window()->windowState() & Qt::WindowMaximized);
  EXPECT_EQ(Rotulo(*mdi, "MnuDeclarante", 0), "Declarante");
  EXPECT_EQ(Rotulo(*mdi, "MnuDec", 1), "&Abrir");
  auto* principal = qobject_cast<QMainWindow*>(mdi->window());
  auto* panel = principal->statusBar()->findChild<QWidget*>("stbMDI(1)");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->property("text").toString(), plat::toQ("Versión 2003.0"));
  EXPECT_EQ(plat::ini::read("Instalacion", "PrimeraVez", "", Programa("Orvane.INI")), "N");
}

TEST_F(Arranque, TheSplashShowsEachStepInOrderAndGoesBeforeTheMainWindow) {
  // The splash lets pending events run with each text: a timer of ours reads it then.
  std::vector<std::string> textos;
  bool juntas = false;
  QTimer lector;
  lector.setInterval(0);
  QObject::connect(&lector, &QTimer::timeout, [&] {
    std::shared_ptr<Form> inicio;
    bool principal = false;
    for (const auto& f : plat::forms::Forms()) {
      if (f->name() == "F_INICIO") inicio = f;
      if (f->name() == "Mdi") principal = true;
    }
    if (inicio && principal) juntas = true;
    if (!inicio) return;
    const std::string t = plat::CStr(inicio->control("lblMensaje")->get("Caption"));
    if (textos.empty() || textos.back() != t) textos.push_back(t);
  });
  lector.start();
  ASSERT_EQ(Arrancar(), 0);
  lector.stop();
  const std::vector<std::string> esperados = {
      "Iniciando Aplicación ...", "Abriendo base de datos de lectura ...", "Abriendo base de datos de escritura ...",
      "Abriendo el Interfaz de Red ... ...", "Cargando el gestor de mensajes ...", "Cargando el gestor de pantallas ...",
      "Cargando el gestor de objetos ...", "Cargando el gestor de ficheros ...", "Cargando el gestor de validaciones ...",
      "Cargando el gestor de conexiones SQL ..."};
  EXPECT_EQ(textos, esperados);
  EXPECT_FALSE(juntas);
}

TEST_F(Arranque, TheMenusFollowTheLanguageAndTheActiveChild) {
  ASSERT_EQ(Arrancar(), 0);
  auto mdi = Principal();
  ASSERT_TRUE(mdi);
  EXPECT_TRUE(Activo(*mdi, "mnuIdCas", 0, "Checked"));
  Pulsar(*mdi, "mnuIdEus", 0);
  EXPECT_EQ(mdi->strIdioma(), "E");
  EXPECT_EQ(Rotulo(*mdi, "MnuDeclarante", 0), "Aitortzailea");
  EXPECT_TRUE(Activo(*mdi, "mnuIdEus", 0, "Checked"));
  EXPECT_FALSE(Activo(*mdi, "mnuIdCas", 0, "Checked"));
  // The current language only moves the check marks back.
  mdi->control("MnuDeclarante", 0)->let("Caption", Variant(std::string("x")));
  Pulsar(*mdi, "mnuIdEus", 0);
  EXPECT_EQ(Rotulo(*mdi, "MnuDeclarante", 0), "x");
  Pulsar(*mdi, "mnuIdCas", 0);
  EXPECT_EQ(Rotulo(*mdi, "MnuDeclarante", 0), "Declarante");
  Pulsar(*mdi, "mnuIdEus", 0);

  // Abrir: a declarant list in the current language, the menus aside.
  EXPECT_TRUE(BarraVisible(*mdi));
  Pulsar(*mdi, "MnuDec", 1);
  auto forms = plat::forms::Forms();
  ASSERT_EQ(forms.size(), 2u);
  EXPECT_EQ(forms[1]->name(), ids::kListaDeclarantes);
  EXPECT_EQ(plat::CStr(forms[1]->get("strIdioma")), "E");
  auto datos = forms[1]->get("Datos").as<plat::Collection>();
  EXPECT_TRUE(datos->Exists("DECLARANTE"));
  EXPECT_FALSE(BarraVisible(*mdi));
  EXPECT_FALSE(Activo(*mdi, "MnuDec", 1, "Enabled"));
  Pulsar(*mdi, "MnuDec", 1);
  EXPECT_EQ(plat::forms::Forms().size(), 2u);

  // A child without a menu bar of its own brings the menus back; Abrir stays off.
  auto anexo = Form::make(plat::forms::FormSpec{"F_ANEXO", plat::forms::FormKind::MDIChild, "Anexo", 3000, 2000});
  anexo->show();
  EXPECT_TRUE(QTest::qWaitFor([&] { return BarraVisible(*mdi); }, 30000));
  EXPECT_TRUE(BarraVisible(*mdi));
  EXPECT_FALSE(Activo(*mdi, "MnuDec", 1, "Enabled"));
  forms[1]->unload();
  QCoreApplication::processEvents();
  mdi->ActualizarMenus();
  EXPECT_TRUE(Activo(*mdi, "MnuDec", 1, "Enabled"));
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
}

// A child that notes whether the managers were still there when it closed.
class Testigo : public Form {
 public:
  Testigo() : Form(plat::forms::FormSpec{"F_TESTIGO", plat::forms::FormKind::MDIChild, "Testigo", 3000, 2000}) {}
  static inline int cerradas = 0, conGestores = 0;

 protected:
  void unloadEvent(std::int16_t&) override {
    ++cerradas;
    if (goGestorPantallas && goGestorRed) ++conGestores;
  }
};

TEST_F(Arranque, ExitClosesTheChildrenBeforeReleasing) {
  ASSERT_EQ(Arrancar(), 0);
  auto mdi = Principal();
  Testigo::cerradas = Testigo::conGestores = 0;
  Form::make<Testigo>()->show();
  Form::make<Testigo>()->show();
  Pulsar(*mdi, "MnuDec", 3);
  EXPECT_EQ(Testigo::cerradas, 2);
  EXPECT_EQ(Testigo::conGestores, 2);
  EXPECT_TRUE(plat::forms::Forms().empty());
  EXPECT_FALSE(goGestorPantallas || goGestorRed || goInterfazEscritura);
}

// A network manager that refuses the shared access.
class RedBloqueada : public InterfazGestorRed {
 public:
  bool booInicializar(const std::string&) override { return true; }
  void strBD_RED(const std::string&) override {}
  bool booConectarAccesoCompartido() override { return false; }
  bool booConectarAccesoExclusivo() override { return false; }
};

struct Fallo {
  const char* nombre;
  std::function<void(Arranque&, const std::string&)> preparar;
  const char* titulo;  // the component's box
};

// Rows are named by their name alone (CTest names the tests with it).
void PrintTo(const Fallo& f, std::ostream* os) { *os << f.nombre; }

class Fallos : public Arranque, public ::testing::WithParamInterface<Fallo> {};

TEST_P(Fallos, EndWithTheBoxesAndNoWindow) {
  GetParam().preparar(*this, programa);
  EXPECT_EQ(Arrancar(), 1);
  const auto cajas = Cajas();
  ASSERT_GE(cajas.size(), 2u);
  EXPECT_EQ(cajas.back(), kFallo);
  bool componente = false;
  for (size_t i = 0; i + 1 < cajas.size(); ++i)
    if (cajas[i].rfind(GetParam().titulo, 0) == 0) componente = true;
  EXPECT_TRUE(componente) << cajas.front();
  EXPECT_TRUE(plat::forms::Forms().empty());
  EXPECT_FALSE(goGestorPantallas || goGestorObjetos || goGestorConexSQL || goInterfazLectura || goInterfazEscritura ||
               gcolListas || goGestorValidar || goGestorMensajes || goProcesadorFicheros || goGestorRed);
  EXPECT_EQ(plat::ini::read("Instalacion", "PrimeraVez", "S", Programa("Orvane.INI")), "S");
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Fallos,
    ::testing::Values(
        Fallo{"user_database_missing",
              [](Arranque&, const std::string& p) { plat::fs::removeFile(p + "/Orvane_BDE.MDB"); }, ""},
        Fallo{"mapped_column_missing",
              [](Arranque&, const std::string& p) {
                plat::db::Database::open(p + "/Orvane_BDE.MDB", false, false)
                    ->execute("ALTER TABLE DECLARANTES DROP COLUMN TIPO_ENTIDAD");
              },
              ""},
        Fallo{"broken_relation_table",
              [](Arranque&, const std::string& p) {
                plat::fs::writeFile(p + "/_TAB/OBL_036.TAB", "PARTIDAS|1\r\n");
              },
              "Compilación|"},
        Fallo{"print_formats_missing",
              [](Arranque&, const std::string& p) { plat::fs::removeFile(p + "/ZIVEDI/_PRN/F_ENT.TXT"); },
              "Carga Formatos|"},
        Fallo{"network_refusal",
              [](Arranque&, const std::string&) {
                plat::registerClass(ids::kGestorRed, [] { return std::make_shared<RedBloqueada>(); });
              },
              "Harreldun|El programa está bloqueado por otro usuario."}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Arranque, AFlagColumnMissingFromTheActivityCodesIsToldAndStartUpGoesOn) {
  plat::db::Database::open(Programa("Orvane_BDL.MDB"), false, false)
      ->execute("ALTER TABLE LISTA_EPIGRAFES DROP COLUMN EXENTO_IVA");
  EXPECT_EQ(Arrancar(), 0);
  EXPECT_FALSE(Cajas().empty());
  for (const auto& c : Cajas()) EXPECT_NE(c, kFallo);
  EXPECT_TRUE(Principal());
}

TEST_F(Arranque, DebugAnywhereInTheArgumentsInAnyCase) {
  struct Row {
    std::vector<std::string> args;
    bool debug;
  };
  const Row rows[] = {{{}, false}, {{"debug"}, true}, {{"uno", "xDeBuGx"}, true}, {{"DEB", "UG"}, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.args.size());
    SetDebug(!r.debug);
    ASSERT_EQ(Arrancar(r.args), 0);
    EXPECT_EQ(gbooDebug, r.debug);
    for (auto& f : plat::forms::Forms()) f->unload();
  }
  SetDebug(false);
}

// An importer that does what the test says and remembers how it was called.
class ImportadorGuionado : public InterfazImportador {
 public:
  static inline bool lee = false, guarda = false;
  static inline std::vector<std::string> llamadas;
  static inline std::shared_ptr<ImportadorGuionado> ultimo;
  bool booRecuperarDeclarantes(plat::ColRef&) override {
    llamadas.push_back("recuperar");
    return lee;
  }
  bool booCargadeTablas(plat::ColRef&, plat::ColRef& e) override {
    llamadas.push_back("cargar");
    if (!guarda) e->Add(Variant(std::string("1: error")));
    return guarda;
  }
  void MostrarResultado(const plat::ColRef& e) override {
    llamadas.push_back("mostrar " + std::to_string(e->Count()));
  }
};

TEST_F(Arranque, FirstRunImportShowsItsOutcomeOnceAndMarksTheFirstRun) {
  EscribirINI(plat::ini::pathOf("KRO.INI"), "PROGRAMAS DE AYUDA", "QX02", programa + "/ANTERIOR.EXE");
  plat::registerClass(ids::kImportador, [] {
    ImportadorGuionado::ultimo = std::make_shared<ImportadorGuionado>();
    return ImportadorGuionado::ultimo;
  });
  struct Row {
    const char* nombre;
    bool lee, guarda;
    std::vector<std::string> llamadas;
  };
  const Row rows[] = {{"read_fails", false, true, {"recuperar", "mostrar 0"}},
                      {"save_with_errors", true, false, {"recuperar", "cargar", "mostrar 1"}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.nombre);
    EscribirINI(Programa("Orvane.INI"), "Instalacion", "PrimeraVez", "S");
    ImportadorGuionado::lee = r.lee;
    ImportadorGuionado::guarda = r.guarda;
    ImportadorGuionado::llamadas.clear();
    ASSERT_EQ(Arrancar(), 0);
    EXPECT_EQ(ImportadorGuionado::llamadas, r.llamadas);
    auto& i = *ImportadorGuionado::ultimo;
    EXPECT_EQ(i.strCodigoPrograma, "QX02");
    EXPECT_EQ(i.strConsultaRecuperacion, "SELECT NIF FROM DECLARANTES");
    EXPECT_EQ(i.strIdioma, "C");
    EXPECT_EQ(i.strNombreBaseDatosAnterior, "Orvane_BDE.mdb");
    ASSERT_EQ(i.colConexionImportacion->Count(), 2);
    EXPECT_EQ(i.colConexionImportacion->Item(1).str(), "IMPORTAR_PERSONAS_2002");
    EXPECT_EQ(i.colConexionImportacion->Item(2).str(), "IMPORTAR_DECLARANTES_2002");
    EXPECT_TRUE(i.objDeclarante);
    EXPECT_EQ(plat::ini::read("Instalacion", "PrimeraVez", "", Programa("Orvane.INI")), "N");
    EXPECT_TRUE(Cajas().empty());
    for (auto& f : plat::forms::Forms()) f->unload();
  }
  // Not the first run: no import.
  ImportadorGuionado::llamadas.clear();
  ASSERT_EQ(Arrancar(), 0);
  EXPECT_TRUE(ImportadorGuionado::llamadas.empty());
}

TEST_F(Arranque, MainWindowPictures) {
  ASSERT_EQ(Arrancar(), 0);
  auto mdi = Principal();
  mdi->window()->setWindowState(Qt::WindowNoState);
  mdi->window()->resize(800, 500);
  const auto carpeta = std::filesystem::path(ORVANE_TEST_PROGRAM_DIR).parent_path() / "test" / "artefacts";
  std::filesystem::create_directories(carpeta);
  for (const char* idioma : {"C", "E"}) {
    Pulsar(*mdi, std::string(idioma) == "E" ? "mnuIdEus" : "mnuIdCas", 0);
    QCoreApplication::processEvents();
    const auto fichero = carpeta / (std::string("mdi_") + (std::string(idioma) == "E" ? "eu" : "es") + ".png");
    EXPECT_TRUE(mdi->window()->grab().save(QString::fromStdString(fichero.string()), "PNG"));
  }
}

}  // namespace
}  // namespace shell_test
