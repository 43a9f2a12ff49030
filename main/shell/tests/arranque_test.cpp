#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "arranque_fixture.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "puesto.h"
#include "shell/ClsConfInstalacion.h"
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

using plat::ColRef;
using plat::Collection;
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
  EXPECT_FALSE(mdi->window()->windowIcon().isNull());
  EXPECT_EQ(Rotulo(*mdi, "MnuDeclarante", 0), "Declarante");
  EXPECT_EQ(Rotulo(*mdi, "MnuDec", 1), "&Abrir");
  auto* principal = qobject_cast<QMainWindow*>(mdi->window());
  auto* panel = principal->statusBar()->findChild<QWidget*>("stbMDI(1)");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->property("text").toString(), plat::toQ("Versión 2003.0"));
  EXPECT_EQ(plat::ini::read("Instalacion", "PrimeraVez", "", Programa("Orvane.INI")), "N");
}

// A file this process may only read, root included: the immutable flag for
// root, the permissions for anyone else; both undone at the end.
class SoloLectura {
 public:
  explicit SoloLectura(const std::string& p_strRuta) : ruta_(plat::fs::native(p_strRuta).string()) {
    if (::geteuid() != 0) {
      activo_ = ::chmod(ruta_.c_str(), 0444) == 0;
      return;
    }
    activo_ = Inmutable(true);
  }
  ~SoloLectura() {
    if (!activo_) return;
    if (::geteuid() != 0) ::chmod(ruta_.c_str(), 0644);
    else Inmutable(false);
  }
  bool activo() const { return activo_; }

 private:
  bool Inmutable(bool p_booSi) {
    const int fd = ::open(ruta_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int banderas = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &banderas) == 0;
    banderas = p_booSi ? (banderas | FS_IMMUTABLE_FL) : (banderas & ~FS_IMMUTABLE_FL);
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &banderas) == 0;
    ::close(fd);
    return ok;
  }
  std::string ruta_;
  bool activo_ = false;
};

// Told at once, not at the first save after a declarant was typed; the
// program still opens, as before.
TEST_F(Arranque, AReadOnlyUserDatabaseIsToldAtStartAndTheProgramGoesOn) {
  SoloLectura bloqueo(Bde());
  if (!bloqueo.activo()) GTEST_SKIP() << "the file system cannot make the user database read-only";
  ASSERT_EQ(Arrancar(), 0);
  const auto cajas = Cajas();
  ASSERT_EQ(cajas.size(), 1u) << ::testing::PrintToString(cajas);
  EXPECT_EQ(cajas[0], "Harreldun|La base de datos " + Bde() +
                          " es de sólo lectura: podrá consultar los datos, pero no grabar ningún cambio.");
  EXPECT_EQ(boxes().last().icon, plat::BoxIcon::Warning);
  EXPECT_TRUE(Principal());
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
  auto* version = mdi->window()->findChild<QWidget*>("stbMDI(1)");
  ASSERT_TRUE(version);
  EXPECT_EQ(plat::boxLanguage(), "C");
  Pulsar(*mdi, "mnuIdEus", 0);
  EXPECT_EQ(mdi->strIdioma(), "E");
  EXPECT_EQ(Rotulo(*mdi, "MnuDeclarante", 0), "Aitortzailea");
  // The status bar and every box speak it too.
  EXPECT_EQ(version->property("text").toString(), plat::toQ("Bertsioa 2003.0"));
  EXPECT_EQ(plat::boxLanguage(), "E");
  EXPECT_TRUE(Activo(*mdi, "mnuIdEus", 0, "Checked"));
  EXPECT_FALSE(Activo(*mdi, "mnuIdCas", 0, "Checked"));
  // The current language only moves the check marks back.
  mdi->control("MnuDeclarante", 0)->let("Caption", Variant(std::string("x")));
  Pulsar(*mdi, "mnuIdEus", 0);
  EXPECT_EQ(Rotulo(*mdi, "MnuDeclarante", 0), "x");
  Pulsar(*mdi, "mnuIdCas", 0);
  EXPECT_EQ(Rotulo(*mdi, "MnuDeclarante", 0), "Declarante");
  EXPECT_EQ(version->property("text").toString(), plat::toQ("Versión 2003.0"));
  EXPECT_EQ(plat::boxLanguage(), "C");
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
        Fallo{"activity_code_list_column_missing",
              [](Arranque&, const std::string& p) {
                plat::db::Database::open(p + "/Orvane_BDL.MDB", false, false)
                    ->execute("ALTER TABLE LISTA_EPIGRAFES DROP COLUMN TXT_EUS");
              },
              "Consulta SQL|"},
        Fallo{"activity_code_list_missing",
              [](Arranque&, const std::string& p) {
                plat::db::Database::open(p + "/Orvane_BDL.MDB", false, false)->execute("DROP TABLE LISTA_EPIGRAFES");
              },
              "Consulta SQL|"},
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

// The activity codes are read from the reference database when first
// needed, not at start-up, and answer as a table built from its rows at once.
TEST_F(Arranque, TheActivityCodesAreReadWhenFirstNeededAndAnswerAsTheReferenceDatabase) {
  ASSERT_EQ(Arrancar(), 0);
  plat::db::Database::open(Programa("Orvane_BDL.MDB"), false, false)
      ->execute("UPDATE LISTA_EPIGRAFES SET TXT_CAS = 'Cambiada tras el arranque' WHERE CODIGO = 101100");
  std::string descripcion;
  EXPECT_TRUE(goGestorValidar->booValidarEpigrafe("101100", descripcion));
  EXPECT_EQ(descripcion, "Cambiada tras el arranque");

  ColRef campos = Collection::create(), tablas = Collection::create(), opciones = Collection::create(),
         orden = Collection::create(), filas = Collection::create();
  for (const char* c : {"CODIGO", "EPI_PAN", "TXT_CAS", "TXT_EUS", "TXT_CAS_EXT", "TXT_EUS_EXT", "IVA_SIM", "IVA_AGR",
                        "REN_MOD", "IVA_COM_MIN", "PROPIO", "EXENTO_IVA"})
    campos->Add(Variant(std::string(c)));
  tablas->Add(Variant(std::string("LISTA_EPIGRAFES")));
  orden->Add(Variant(std::string("CODIGO")));
  ASSERT_TRUE(goInterfazLectura->booRecuperarDatos(campos, tablas, opciones, orden, filas));
  clsGestorValidar036 deUnaVez;
  ASSERT_TRUE(deUnaVez.booAlmacenarEpigrafes(filas));
  auto volcado = [](const ColRef& tabla) {
    std::vector<std::string> r;
    for (const auto& s : *tabla)
      for (const auto& e : *plat::asCollection(s.item)->ItemAs<Collection>("LISTA")) {
        std::string linea = e.key.value_or("?");
        for (const auto& x : *plat::asCollection(e.item)) linea += "|" + x.item.str();
        r.push_back(linea);
      }
    return r;
  };
  const auto leida = volcado(goGestorValidar->colTablas()->ItemAs<Collection>("EPIGRAFES"));
  EXPECT_GT(leida.size(), 1000u);
  EXPECT_EQ(leida, volcado(deUnaVez.colTablas()->ItemAs<Collection>("EPIGRAFES")));
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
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

TEST_F(Arranque, AFirstStartThatFailsAfterTheCopiesIsRepeatedWholeOnTheNext) {
  const std::string red = dir.file("Red");
  auto usuario = std::make_shared<UsuarioInstalacion>(std::vector<std::string>{"RED", red, "RED", red});
  RegistrarInstalacionYRed();
  plat::registerClass(ids::kConfInstalacion, [usuario] { return std::make_shared<ClsConfInstalacion>(usuario); });
  plat::registerClass(ids::kImportador, [] {
    ImportadorGuionado::ultimo = std::make_shared<ImportadorGuionado>();
    return ImportadorGuionado::ultimo;
  });
  ImportadorGuionado::lee = false;
  ImportadorGuionado::llamadas.clear();
  EscribirINI(plat::ini::pathOf("KRO.INI"), "PROGRAMAS DE AYUDA", "QX02", programa + "/ANTERIOR.EXE");
  // The first start copies the databases, then fails on the print formats.
  const std::string formatos = Programa("ZIVEDI/_PRN/F_ENT.TXT");
  const auto guardados = plat::fs::readFile(formatos);
  ASSERT_TRUE(guardados && plat::fs::removeFile(formatos));
  EXPECT_EQ(Arrancar(), 1);
  ASSERT_TRUE(plat::fs::isFile(red + "/Orvane_BDE.MDB"));
  EXPECT_EQ(plat::ini::read("Instalacion", "PrimeraVez", "S", Programa("Orvane.INI")), "S");
  EXPECT_TRUE(ImportadorGuionado::llamadas.empty());
  const auto bde = plat::fs::readFile(red + "/Orvane_BDE.MDB");

  // Repeated: the copies are kept, this is still the first workstation, the import runs.
  ASSERT_TRUE(plat::fs::writeFile(formatos, *guardados));
  boxes().clear();
  ASSERT_EQ(Arrancar(), 0);
  EXPECT_EQ(usuario->mostrados, (std::vector<std::string>{"F_RED", "F_RUTA_BD", "F_RED", "F_RUTA_BD"}));
  EXPECT_EQ(ImportadorGuionado::llamadas, (std::vector<std::string>{"recuperar", "mostrar 0"}));
  EXPECT_EQ(plat::fs::readFile(red + "/Orvane_BDE.MDB"), bde);
  EXPECT_EQ(gstrCarpetaTrabajo, red);
  EXPECT_EQ(plat::ini::read("Instalacion", "PrimeraVez", "", Programa("Orvane.INI")), "N");
  EXPECT_EQ(plat::ini::read("Instalacion", "CarpetaCopiada", "", Programa("Orvane.INI")), "");
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
}

TEST_F(Arranque, AnotherWorkstationsCopiesStillMakeThisNotTheFirst) {
  const std::string red = dir.file("Red");
  ASSERT_TRUE(plat::fs::makeDirectories(red));
  for (const char* n : {"Orvane_BDE.MDB", "QX03RED.MDB"})
    ASSERT_TRUE(plat::fs::copyFile(Programa(n), red + "/" + n));
  auto usuario = std::make_shared<UsuarioInstalacion>(std::vector<std::string>{"RED", red});
  RegistrarInstalacionYRed();
  plat::registerClass(ids::kConfInstalacion, [usuario] { return std::make_shared<ClsConfInstalacion>(usuario); });
  plat::registerClass(ids::kImportador, [] {
    ImportadorGuionado::ultimo = std::make_shared<ImportadorGuionado>();
    return ImportadorGuionado::ultimo;
  });
  ImportadorGuionado::llamadas.clear();
  EscribirINI(plat::ini::pathOf("KRO.INI"), "PROGRAMAS DE AYUDA", "QX02", programa + "/ANTERIOR.EXE");
  ASSERT_EQ(Arrancar(), 0);
  EXPECT_TRUE(ImportadorGuionado::llamadas.empty());
  EXPECT_EQ(plat::ini::read("Instalacion", "PrimeraVez", "", Programa("Orvane.INI")), "N");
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
