// The programs started as a user starts them, from a copy of the program
// folder: the main program ends when asked, a program killed with a summary
// open leaves no section marks to the next run, and a copied program folder
// runs with the build folder out of sight.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>
#include <string>
#include <vector>

#include "entities/clsDeclaracion.h"
#include "entities/clsDeclarante.h"
#include "forms/forms.h"
#include "helpers/ZEL_FIC.h"
#include "objects/clsgestorObjetos.h"
#include "platform/db_testing.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/qt.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "shell/Orvane_MAIN.h"
#include "shell/VarGlobal.h"
#include "shell/Vecinos.h"
#include "shell/controles.h"

namespace {

using plat::Variant;

// One run of a program, its commands on standard input (ORVANE_ORDENES) and
// its boxes recorded in a file. Hidden, it runs where the build folder is an
// empty folder.
class Ejecucion {
 public:
  Ejecucion(const std::string& p_strPrograma, const std::vector<std::string>& p_Argumentos,
            const std::string& p_strCajas, bool p_booOculta = false) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The program's folder is where it lies, as for a user.
    env.remove(QStringLiteral("ORVANE_PROGRAM_DIR"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ORVANE_ORDENES"), QStringLiteral("1"));
    env.insert(QStringLiteral("ORVANE_BOX_LOG"), plat::toQ(p_strCajas));
    proceso_.setProcessEnvironment(env);
    QStringList args;
    QString programa = plat::toQ(p_strPrograma);
    if (p_booOculta) {
      args << QStringLiteral("-rm") << QStringLiteral("sh") << QStringLiteral("-c")
           << QStringLiteral("mount -t tmpfs oculta \"$0\" && exec \"$@\"") << QStringLiteral(ORVANE_BUILD_DIR)
           << programa;
      programa = QStringLiteral("unshare");
    }
    for (const auto& a : p_Argumentos) args << plat::toQ(a);
    proceso_.start(programa, args);
    proceso_.waitForStarted(10000);
  }
  ~Ejecucion() {
    if (proceso_.state() != QProcess::NotRunning) Matar();
  }
  Ejecucion(const Ejecucion&) = delete;
  Ejecucion& operator=(const Ejecucion&) = delete;

  // The answer to the command; "?" when the program ends or says nothing for a minute.
  std::string orden(const std::string& p_strOrden) {
    proceso_.write(plat::toQ(p_strOrden + "\n").toUtf8());
    proceso_.waitForBytesWritten(5000);
    for (int i = 0; i < 600; ++i) {
      while (proceso_.canReadLine()) {
        const QByteArray l = proceso_.readLine().trimmed();
        if (l.startsWith("@@")) return plat::fromQ(QString::fromUtf8(l.mid(2)).trimmed());
      }
      if (!proceso_.waitForReadyRead(100) && proceso_.state() == QProcess::NotRunning) break;
    }
    return "?";
  }
  // Its exit status once it ended by itself; -1 when it is still running
  // after a minute (then it is killed) or died of a signal.
  int fin() {
    proceso_.closeWriteChannel();
    if (!proceso_.waitForFinished(60000)) {
      Matar();
      return -1;
    }
    return proceso_.exitStatus() == QProcess::NormalExit ? proceso_.exitCode() : -1;
  }
  // As a crash ends it: no clean-up of its own.
  void Matar() {
    proceso_.kill();
    proceso_.waitForFinished(10000);
  }
  std::string errores() { return proceso_.readAllStandardError().toStdString(); }

 private:
  QProcess proceso_;
};

class Programa : public plat::testing::Test {
 protected:
  void SetUp() override {
    plat::testing::Test::SetUp();
    programa = dir.file("programa");
    std::filesystem::copy(ORVANE_TEST_PROGRAM_DIR, plat::fs::native(programa),
                          std::filesystem::copy_options::recursive);
    Ini("[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\n");
    cajas = dir.file("cajas.log");
  }
  void TearDown() override {
    for (auto& f : plat::forms::Forms()) f->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    LiberarObjetosGlobales();
    RegistrarVecinosProvisionales();
    plat::testing::Test::TearDown();
  }
  void Ini(const std::string& p_strTexto) { ASSERT_TRUE(plat::fs::writeFile(programa + "/Orvane.INI", p_strTexto)); }
  std::string Orvane() const { return programa + "/orvane"; }
  std::string Bde() const { return programa + "/Orvane_BDE.MDB"; }
  std::vector<std::string> Filas(const std::string& p_strBase, const std::string& p_strSQL) const {
    return plat::testing::rowsOf(p_strBase, p_strSQL);
  }
  std::string Marcas() const {
    std::string s;
    for (const auto& f : Filas(Bde(), "SELECT [INDEX], GRABADOS FROM DATOS_GRABADOS ORDER BY ORDEN")) s += f + " ";
    return s;
  }
  // A declarant and a declaration with its activity, stored by the program's
  // own entities in this process, which then lets the folder go.
  void Guardar() {
    RegistrarControlesEntrada();
    RegistrarVecinosProvisionales();
    RegistrarEntidades();
    plat::fs::setProgramFolder(programa);
    ASSERT_EQ(Main("orvane", {}), 0);
    {
      auto db = plat::db::Database::open(Bde(), false, false);
      db->execute("INSERT INTO PERSONAS (NIF, NOMBRE, SIGLAS, VIA, MUNICIPIO, PROVINCIA, COD_POSTAL) VALUES "
                  "('12345678Z', 'GARCIA LOPEZ, ANA', 'CL', 'MAYOR', 'ARREKA', 'ARREKA', '01001')");
      db->execute("INSERT INTO DECLARANTES (NIF) VALUES ('12345678Z')");
    }
    DatosDeclaracion datos = plat::Collection::create();
    clsDeclaracion().booNUEVA(datos);
    ValoresObjeto declarante = plat::Collection::create();
    ASSERT_TRUE(clsDeclarante().booBAS_MEM(declarante, "12345678Z"));
    datos->Add(Variant(declarante), std::string("DECLARANTE"));
    auto declaracion = datos->Item("DECLARACION").as<plat::Collection>();
    ASSERT_TRUE(goGestorObjetos->AsignarValor("DECLARACION", "NOMBRE_DECLARACION", Variant(std::string("D1")),
                                              declaracion));
    ASSERT_TRUE(goGestorObjetos->AsignarValor("DECLARACION", "EPI_COD", Variant(std::string("165600")), declaracion));
    ASSERT_TRUE(clsDeclaracion().booMEM_BAS(datos, true, "C"));
    for (auto& f : plat::forms::Forms()) f->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    LiberarObjetosGlobales();
    ASSERT_EQ(plat::testing::boxLines(), std::vector<std::string>{});
  }
  // The declaration's summary, reached as a user reaches it.
  static void AbrirResumen(Ejecucion& o) {
    ASSERT_EQ(o.orden("MENU MnuDec 1"), "ok");
    ASSERT_EQ(o.orden("FORMAS"), "Mdi F_DECLARANTE_LISTA");
    ASSERT_EQ(o.orden("PULSAR F_DECLARANTE_LISTA Cmd 3"), "ok");
    ASSERT_EQ(o.orden("FORMAS"), "Mdi F_DECLARACION_LISTA");
    ASSERT_EQ(o.orden("PULSAR F_DECLARACION_LISTA Cmd 1"), "ok");
    ASSERT_EQ(o.orden("FORMAS"), "Mdi F_RES_036");
  }

  plat::testing::TempDir dir;
  std::string programa, cajas;
};

struct Modo {
  const char* nombre;
  bool red;
};

class Salir : public Programa, public ::testing::WithParamInterface<Modo> {};

TEST_P(Salir, EndsTheProgramWithStatusZeroAndLetsGoOfTheWorkstation) {
  const std::string red = dir.file("red");
  if (GetParam().red) {
    ASSERT_TRUE(plat::fs::makeDirectories(red));
    for (const char* n : {"Orvane_BDE.MDB", "QX03RED.MDB"}) ASSERT_TRUE(plat::fs::copyFile(programa + "/" + n, red + "/" + n));
    Ini("[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=RED\r\nCarpetaRed=" + red + "\r\n");
  }
  const std::string usuarios = (GetParam().red ? red : programa) + "/_Usuarios";
  Ejecucion o(Orvane(), {}, cajas);
  ASSERT_EQ(o.orden("FORMAS"), "Mdi") << o.errores();
  EXPECT_EQ(plat::fs::listFolder(usuarios).size(), 1u);
  EXPECT_EQ(o.orden("MENU MnuDec 3"), "ok");
  EXPECT_EQ(o.fin(), 0) << o.errores();
  EXPECT_TRUE(plat::fs::listFolder(usuarios).empty());
  EXPECT_TRUE(Filas((GetParam().red ? red : programa) + "/QX03RED.MDB", "SELECT * FROM BLOQUEOS").empty());
  EXPECT_FALSE(plat::fs::isFile(cajas)) << plat::fs::readFile(cajas).value_or("");
}

INSTANTIATE_TEST_SUITE_P(Programa, Salir, ::testing::Values(Modo{"local", false}, Modo{"network", true}),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(Programa, AProgramKilledWithASummaryOpenLeavesNoMarksToTheNextRun) {
  Guardar();
  if (HasFatalFailure()) return;
  std::string marcas;
  {
    Ejecucion o(Orvane(), {}, cajas);
    ASSERT_EQ(o.orden("FORMAS"), "Mdi") << o.errores();
    AbrirResumen(o);
    if (HasFatalFailure()) return;
    marcas = Marcas();
    ASSERT_NE(marcas.find("1|S"), std::string::npos) << marcas;
    o.Matar();
  }
  // As the killed program left them.
  EXPECT_EQ(Marcas(), marcas);

  Ejecucion o(Orvane(), {}, cajas);
  ASSERT_EQ(o.orden("FORMAS"), "Mdi") << o.errores();
  EXPECT_EQ(Marcas(), "0|N 1|N 13|N 2|N ");
  AbrirResumen(o);
  if (HasFatalFailure()) return;
  EXPECT_EQ(Marcas(), marcas);
  EXPECT_EQ(o.orden("MENU MnuDec 3"), "ok");
  EXPECT_EQ(o.fin(), 0) << o.errores();
  EXPECT_EQ(Marcas(), "0|N 1|N 13|N 2|N ");
  EXPECT_FALSE(plat::fs::isFile(cajas)) << plat::fs::readFile(cajas).value_or("");
}

TEST_F(Programa, ACopiedProgramFolderRunsWithTheBuildFolderOutOfSight) {
  ASSERT_NE(plat::fs::native(programa).string().rfind(ORVANE_BUILD_DIR, 0), 0u) << "the copy lies in the build folder";
  // The means first: the build's own program folder cannot be seen.
  {
    Ejecucion ver("test", {"-e", std::string(ORVANE_TEST_PROGRAM_DIR) + "/orvane"}, cajas, true);
    ASSERT_EQ(ver.fin(), 1) << ver.errores();
  }
  Ejecucion o(Orvane(), {}, cajas, true);
  ASSERT_EQ(o.orden("FORMAS"), "Mdi") << o.errores();
  EXPECT_EQ(o.orden("MENU MnuDec 3"), "ok");
  EXPECT_EQ(o.fin(), 0) << o.errores();

  // The print module starts, reads its command line and says what is missing.
  Ejecucion q(programa + "/ZIVEDI/quelvar", {dir.file("falta.txt")}, cajas, true);
  const int estado = q.fin();
  const std::string errores = q.errores();
  EXPECT_EQ(errores.find("error while loading shared libraries"), std::string::npos) << errores;
  EXPECT_NE(errores.find("Quelvar: ["), std::string::npos) << errores;
  EXPECT_GT(estado, 0);
  EXPECT_NE(estado, 127);
}

}  // namespace
