// The installation on real files: the INI's cases, the network folder's
// copies (one process, two at once, one killed midway) and the start-up
// refusing a network installation without a folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QThread>
#include <filesystem>
#include <ostream>

#include "arranque_fixture.h"
#include "helpers/ZEL_FIC.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "puesto.h"
#include "shell/ClsConfInstalacion.h"

namespace {

using Lista = std::vector<std::string>;

// Without the environment variable the folder is empty text; the asserted copy in SetUp is where a
// source file that cannot be found shows up.
std::string Generado(const std::string& nombre) {
  const char* p = std::getenv("ORVANE_PROGRAM_DIR");
  return plat::fs::join(p ? plat::fromUtf8(p) : "", nombre);
}

// The mask 07777 keeps the set-group-ID bit next to the nine permission bits, so a folder can be
// compared with 02770. The struct starts zeroed, so a failed stat gives 0, which no test expects.
unsigned Permisos(const std::string& f) {
  struct stat st {};
  ::stat(plat::fs::native(f).c_str(), &st);
  return st.st_mode & 07777;
}

// Names in the folder that are temporary copies.
Lista Temporales(const std::string& carpeta) {
  Lista v;
  // The size is checked before the substr, since size() - 4 would wrap round on a shorter name.
  // Upper-casing first makes ".tmp" count as well.
  for (const auto& n : plat::fs::listFolder(carpeta))
    if (plat::UCase(n).size() > 4 && plat::UCase(n).substr(n.size() - 4) == ".TMP") v.push_back(n);
  return v;
}

// Gives each test its own program folder holding two real databases, plus the path of an INI that
// does not exist yet. Tests write the INI they need, build the object with Clase and then look at
// the INI, the folders and the message boxes.
class Instalacion : public plat::testing::Test {
 protected:
  void SetUp() override {
    plat::testing::Test::SetUp();
    programa = tmp.file("programa");
    ASSERT_TRUE(plat::fs::makeDirectories(programa));
    // Must point at the temporary folder before any object is built: a missing or relative
    // CarpetaRed is resolved against the program folder.
    plat::fs::setProgramFolder(programa);
    for (const char* n : {"Orvane_BDE.MDB", "QX03RED.MDB"}) {
      ASSERT_TRUE(plat::fs::copyFile(Generado(n), strComponerRuta(programa, n)));
      // Other workstations' users read and write it.
      ::chmod(plat::fs::native(strComponerRuta(programa, n)).c_str(), 0664);
      // The order matters to the tests that index it: origenes[0] is Orvane_BDE.MDB and
      // origenes[1] is QX03RED.MDB.
      origenes.push_back(strComponerRuta(programa, n));
    }
    ini = strComponerRuta(programa, "Orvane.ini");
  }
  // The INI has to be written before this is called, because some tests check the properties
  // straight afterwards with no other call in between.
  std::unique_ptr<ClsConfInstalacion> Clase(std::shared_ptr<EjecutorModal> usuario, const Lista& ficheros) {
    auto c = std::make_unique<ClsConfInstalacion>(usuario);
    for (const auto& f : ficheros) c->AgregarArchivosRed(f);
    c->StrFicheroINI(ini);
    return c;
  }
  // The default tells a key that is missing, "<falta>", from one stored empty, "".
  std::string Leer(const char* clave) { return plat::ini::read("Instalacion", clave, "<falta>", ini); }
  // Every registered database in the folder, byte for byte, with the bits
  // the folder gives (a private folder: the user's alone).
  void Copias(const std::string& carpeta, unsigned bits = 0600) {
    for (const auto& o : origenes) {
      SCOPED_TRACE(o);
      const std::string c = strComponerRuta(carpeta, plat::fs::nameOf(o));
      EXPECT_EQ(plat::fs::readFile(c), plat::fs::readFile(o));
      EXPECT_EQ(Permisos(c), bits);
    }
    // A finished installation must also have removed or renamed its temporary copies.
    EXPECT_EQ(Temporales(carpeta), Lista{});
  }

  std::string programa, ini;
  Lista origenes;
};

// One INI text and the four values expected once it is read. The name also becomes the test's
// name, so it has to be unique and made of letters and digits.
struct CasoIni {
  const char* nombre;
  const char* contenido;  // nullptr: no INI file
  bool primeraVez;
  const char* tipo;
  const char* carpeta;  // "<p>" stands for the program folder
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the bytes of the struct.
void PrintTo(const CasoIni& c, std::ostream* os) { *os << c.nombre; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the one Instalacion already has.
class IniInstalacion : public Instalacion, public ::testing::WithParamInterface<CasoIni> {};

TEST_P(IniInstalacion, ReadsTheWorkingFolder) {
  const CasoIni& c = GetParam();
  if (c.contenido) { ASSERT_TRUE(plat::fs::writeFile(ini, c.contenido)); }
  // No answers and no files: reading the INI must be enough for the values below, with nobody
  // asked and nothing copied.
  auto clase = Clase(std::make_shared<shell_test::UsuarioInstalacion>(Lista{}), {});
  EXPECT_EQ(clase->booPrimeraVez(), c.primeraVez);
  EXPECT_EQ(clase->strTipoInstalacion(), c.tipo);
  // "<p>/datos/Red" turns into the program folder followed by /datos/Red, while "/srv/x" has no
  // mark and is compared as it stands.
  EXPECT_EQ(clase->strCarpetaTrabajo(), plat::Replace(c.carpeta, "<p>", programa));
  EXPECT_TRUE(clase->booPrimerPuesto());
}

// The rows fix how values are normalised: " n " reads as N and " red " as RED, while the folder
// loses its outer blanks but keeps its case. A missing CarpetaRed gives the program folder,
// whereas a blank one gives an empty path, the case that a later test sees refused.
INSTANTIATE_TEST_SUITE_P(
    Casos, IniInstalacion,
    ::testing::Values(
        CasoIni{"NoFile", nullptr, true, "LOCAL", "<p>"},
        CasoIni{"NoSection", "[Opciones]\r\nIdioma=E\r\n", true, "LOCAL", "<p>"},
        CasoIni{"LocalIgnoresTheFolder", "[Instalacion]\r\nPrimeraVez= n \r\nTipoInstalacion= local\r\nCarpetaRed=/x\r\n",
                false, "LOCAL", "<p>"},
        CasoIni{"NetworkKeepsTheFoldersCase", "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion= red \r\n"
                "CarpetaRed=  /Datos/Compartidos  \r\n", false, "RED", "/Datos/Compartidos"},
        CasoIni{"AnyTypeButLocal", "[Instalacion]\r\nPrimeraVez=s\r\nTipoInstalacion=Nfs\r\nCarpetaRed=/srv/x\r\n",
                true, "NFS", "/srv/x"},
        CasoIni{"MissingFolderIsTheProgramFolder", "[Instalacion]\r\nTipoInstalacion=RED\r\n", true, "RED", "<p>"},
        CasoIni{"RelativeFolderFromTheProgramFolder", "[Instalacion]\r\nTipoInstalacion=RED\r\nCarpetaRed=datos/Red\r\n",
                true, "RED", "<p>/datos/Red"},
        CasoIni{"BlankFolder", "[Instalacion]\r\nTipoInstalacion=RED\r\nCarpetaRed=  \r\n", true, "RED", ""}),
    [](const auto& i) { return std::string(i.param.nombre); });

// PrimeraVez=N means no form may be shown, hence the empty list of answers and the check on
// mostrados. Only the blank folder is refused; with the key missing, the folder is the program's
// own, where the registered databases already are.
TEST_F(Instalacion, ANetworkInstallationWithoutAFolderFailsOnEveryRun) {
  struct Caso {
    const char* nombre;
    const char* contenido;
    bool resultado;
  };
  for (Caso c : {Caso{"blank folder", "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=RED\r\nCarpetaRed=\r\n", false},
                 Caso{"missing key", "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=RED\r\n", true},
                 Caso{"local", "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\nCarpetaRed=\r\n", true}}) {
    SCOPED_TRACE(c.nombre);
    // The boxes add up over the loop, so the one from the blank folder would otherwise be counted
    // in the two cases that expect none.
    boxes().clear();
    ASSERT_TRUE(plat::fs::writeFile(ini, c.contenido));
    auto usuario = std::make_shared<shell_test::UsuarioInstalacion>(Lista{});
    EXPECT_EQ(Clase(usuario, origenes)->booCompletarInstalacion(), c.resultado);
    EXPECT_EQ(usuario->mostrados, Lista{});
    if (c.resultado) {
      EXPECT_EQ(plat::testing::boxLines(), Lista{});
    } else {
      EXPECT_EQ(plat::testing::boxLines(),
                Lista{"Completar Instalacion | No se ha indicado la carpeta de red (clave CarpetaRed de la sección "
                      "Instalacion de '" + ini + "')."});
      EXPECT_EQ(boxes().boxes().at(0).icon, plat::BoxIcon::Information);
    }
  }
}

TEST_F(Instalacion, ALocalChoiceCopiesNothing) {
  // The list holds the answers in the order the forms ask for them; LOCAL ends the questions, as
  // no folder is needed.
  auto usuario = std::make_shared<shell_test::UsuarioInstalacion>(Lista{"LOCAL"});
  auto c = Clase(usuario, origenes);
  EXPECT_TRUE(c->booCompletarInstalacion());
  EXPECT_EQ(Leer("TipoInstalacion"), "LOCAL");
  // The folder is written empty rather than left out, while PrimeraVez is not written at all by
  // this call.
  EXPECT_EQ(Leer("CarpetaRed"), "");
  EXPECT_EQ(Leer("PrimeraVez"), "<falta>");
  EXPECT_EQ(c->strCarpetaTrabajo(), programa);
  EXPECT_TRUE(c->booPrimerPuesto());
  EXPECT_EQ(plat::testing::boxLines(), Lista{});
  // Nobody else works on them.
  for (const auto& o : origenes) EXPECT_EQ(Permisos(o), 0600u) << o;
}

// The folder the user names is made inside "Servidor": a private folder, or
// one a group shares as the README prepares it (its group, set-group-ID).
TEST_F(Instalacion, ANetworkFolderGetsBothDatabasesWithTheFoldersBits) {
  // As root a group no file of the test has; else the user's own.
  const gid_t grupo = ::geteuid() == 0 ? 4321 : ::getegid();
  for (const bool compartida : {false, true}) {
    SCOPED_TRACE(compartida ? "shared by a group" : "private");
    const std::string servidor = tmp.file(compartida ? "Grupo" : "Servidor");
    ASSERT_TRUE(plat::fs::makeDirectories(servidor));
    if (compartida) {
      // A user of -1 leaves the owner alone and changes only the group.
      ASSERT_EQ(::chown(plat::fs::native(servidor).c_str(), static_cast<uid_t>(-1), grupo), 0);
      // With set-group-ID on the parent, whatever is made inside takes its group, and new folders
      // take the bit too. That is why the folder made by the installation is expected to have
      // 02770 itself.
      ASSERT_EQ(::chmod(plat::fs::native(servidor).c_str(), 02770), 0);
    }
    const std::string carpeta = servidor + "/Datos Compartidos";
    // Emptied on each round, so the second one does not start from the type and folder stored by
    // the first.
    ASSERT_TRUE(plat::fs::writeFile(ini, ""));
    // The blanks and the final slash around the path must be gone from what is stored, but the
    // blank inside "Datos Compartidos" must stay.
    auto usuario = std::make_shared<shell_test::UsuarioInstalacion>(Lista{"RED", " " + carpeta + "/ "});
    auto c = Clase(usuario, origenes);
    EXPECT_TRUE(c->booCompletarInstalacion());
    EXPECT_EQ(Leer("TipoInstalacion"), "RED");
    EXPECT_EQ(Leer("CarpetaRed"), carpeta);
    EXPECT_EQ(c->strCarpetaTrabajo(), carpeta);
    EXPECT_TRUE(c->booPrimerPuesto());
    // The copies take the read and write bits of their folder: 02770 gives 0660, and the private
    // folder gives 0600.
    Copias(carpeta, compartida ? 0660 : 0600);
    if (compartida) {
      EXPECT_EQ(Permisos(carpeta), 02770u);
      // The empty name checks the folder itself, the other two the copies in it.
      for (const char* n : {"", "/Orvane_BDE.MDB", "/QX03RED.MDB"}) {
        struct stat st {};
        ASSERT_EQ(::stat(plat::fs::native(carpeta + n).c_str(), &st), 0);
        EXPECT_EQ(st.st_gid, grupo) << n;
      }
    }
    // The program folder's are left as they were.
    for (const auto& o : origenes) EXPECT_EQ(Permisos(o), 0664u) << o;
    EXPECT_EQ(plat::testing::boxLines(), Lista{});
  }
}

TEST_F(Instalacion, AFileAlreadyThereIsLeftAndMakesThisNotTheFirstWorkstation) {
  const std::string carpeta = tmp.file("Red");
  ASSERT_TRUE(plat::fs::makeDirectories(carpeta));
  // Another spelling of the same name is the same file.
  ASSERT_TRUE(plat::fs::writeFile(strComponerRuta(carpeta, "orvane_bde.mdb"), "datos de otro puesto"));
  auto c = Clase(std::make_shared<shell_test::UsuarioInstalacion>(Lista{"RED", carpeta}), origenes);
  EXPECT_TRUE(c->booCompletarInstalacion());
  EXPECT_FALSE(c->booPrimerPuesto());
  EXPECT_EQ(plat::fs::readFile(strComponerRuta(carpeta, "orvane_bde.mdb")), "datos de otro puesto");
  // Exactly two entries: the existing database was not joined by a second one under the registered
  // spelling. Capitals sort before small letters, so QX03RED.MDB comes first.
  EXPECT_EQ(plat::fs::listFolder(carpeta), (Lista{"QX03RED.MDB", "orvane_bde.mdb"}));
  EXPECT_EQ(plat::fs::readFile(strComponerRuta(carpeta, "QX03RED.MDB")), plat::fs::readFile(origenes[1]));
}

TEST_F(Instalacion, AFailedCopyStopsTheCopyingAndAsksAgain) {
  const std::string carpeta = tmp.file("Red");
  const std::string falta = strComponerRuta(programa, "FALTA.MDB");
  // The first attempt copies the first file and fails on the second; the
  // second attempt finds the first there.
  auto usuario = std::make_shared<shell_test::UsuarioInstalacion>(Lista{"RED", carpeta, "RED", carpeta, "LOCAL"});
  // The missing file is placed between the two real ones, so that finding origenes[1] in the
  // folder would show that copying went on after the failure.
  auto c = Clase(usuario, {origenes[0], falta, origenes[1]});
  EXPECT_TRUE(c->booCompletarInstalacion());
  // Each failed attempt goes back to the type form, not just to the folder form, until LOCAL ends
  // the round of questions.
  EXPECT_EQ(usuario->mostrados, (Lista{"F_RED", "F_RUTA_BD", "F_RED", "F_RUTA_BD", "F_RED"}));
  EXPECT_EQ(plat::fs::listFolder(carpeta), Lista{"Orvane_BDE.MDB"});
  // The copy found is this workstation's own, of its first attempt.
  EXPECT_TRUE(c->booPrimerPuesto());
  EXPECT_EQ(Leer("TipoInstalacion"), "LOCAL");
  const std::string caja = "Copiar Archivo de Red | No se ha encontrado el archivo\r\nOrigen: " + falta +
                           "\r\nDestino: " + strComponerRuta(carpeta, "FALTA.MDB");
  EXPECT_EQ(plat::testing::boxLines(), (Lista{caja, caja}));
}

TEST_F(Instalacion, CancellingTheFolderAsksTheTypeAgainOnTheLocalOption) {
  auto usuario = std::make_shared<shell_test::UsuarioInstalacion>(Lista{"RED", "CANCELAR", "LOCAL"});
  EXPECT_TRUE(Clase(usuario, origenes)->booCompletarInstalacion());
  EXPECT_EQ(usuario->mostrados, (Lista{"F_RED", "F_RUTA_BD", "F_RED"}));
  // One entry for each time the type form opened: the second opening is on the local option again,
  // although RED had been chosen before the cancel.
  EXPECT_EQ(usuario->localAlAbrir, (std::vector<bool>{true, true}));
  EXPECT_EQ(Leer("TipoInstalacion"), "LOCAL");
}

TEST_F(Instalacion, ARelativeFolderIsMadeInTheProgramFolderAndStoredWhole) {
  auto c = Clase(std::make_shared<shell_test::UsuarioInstalacion>(Lista{"RED", "compartida/Datos"}), origenes);
  EXPECT_TRUE(c->booCompletarInstalacion());
  const std::string carpeta = strComponerRuta(programa, "compartida/Datos");
  // The INI gets the full path, not the relative text the user typed.
  EXPECT_EQ(Leer("CarpetaRed"), carpeta);
  EXPECT_EQ(c->strCarpetaTrabajo(), carpeta);
  Copias(carpeta);
}

TEST_F(Instalacion, ACopyKilledMidwayLeavesNothingUnderTheName) {
  // Big enough to be caught while it is being copied.
  const std::string grande = strComponerRuta(programa, "GRANDE.MDB");
  ASSERT_TRUE(plat::fs::writeFile(grande, std::string(128u << 20, 'x')));
  bool cogido = false;
  // Up to five attempts, each in a new folder, because the copy may finish before the kill reaches
  // it. The first one caught midway ends the loop.
  for (int intento = 0; intento < 5 && !cogido; ++intento) {
    SCOPED_TRACE(intento);
    const std::string carpeta = tmp.file("Red" + std::to_string(intento));
    ASSERT_TRUE(plat::fs::makeDirectories(carpeta));
    const std::string destino = strComponerRuta(carpeta, "GRANDE.MDB");
    // The copying runs in another process, so it can be killed without ending the test.
    shell_test::Puesto puesto(programa);
    puesto.enviar("INSTALAR " + ini + "|" + carpeta + "|" + grande);
    // Killed as soon as any copy of it has started growing in the folder.
    for (int i = 0; i < 4000 && !cogido; ++i) {
      for (const auto& n : plat::fs::listFolder(carpeta)) {
        auto s = plat::fs::fileSize(strComponerRuta(carpeta, n));
        // A size strictly between 0 and the full 128 MiB proves the copy is under way. The size
        // can be absent if the file was renamed or removed after the folder was listed.
        if (s && *s > 0 && *s < (128u << 20)) cogido = true;
      }
      if (!cogido) QThread::usleep(500);
    }
    puesto.Matar();
    // The name exists, so the copy was completed before the kill: it has to be whole, and the
    // attempt does not count as caught.
    if (plat::fs::exists(destino)) {
      EXPECT_EQ(plat::fs::fileSize(destino), plat::fs::fileSize(grande));
      cogido = false;
    } else if (cogido) {
      // A killed process cannot clean up, so its one partial file remains, under a temporary name.
      EXPECT_EQ(Temporales(carpeta).size(), 1u);
    }
  }
  EXPECT_TRUE(cogido);
}

TEST_F(Instalacion, TwoWorkstationsInstallingAtOnceLeaveOneIntactCopyEach) {
  for (int ronda = 0; ronda < 3; ++ronda) {
    SCOPED_TRACE(ronda);
    const std::string carpeta = tmp.file("Red" + std::to_string(ronda));
    ASSERT_TRUE(plat::fs::makeDirectories(carpeta));
    shell_test::Puesto a(programa), b(programa);
    // Both workstations get the same order, with the same INI, folder and databases, so they
    // compete for every file.
    const std::string orden = "INSTALAR " + strComponerRuta(programa, "ini" + std::to_string(ronda)) + "|" +
                              carpeta + "|" + origenes[0] + "|" + origenes[1];
    // Both orders are sent before either answer is read; waiting for the first answer here would
    // make the installations run one after the other.
    a.enviar(orden);
    b.enviar(orden);
    const std::string ra = a.respuesta(), rb = b.respuesta();
    EXPECT_EQ(ra.substr(0, 1), "1");
    EXPECT_EQ(rb.substr(0, 1), "1");
    // Both must succeed, yet they may not both answer "1 1". Neither doing so is accepted, since
    // with two files each workstation may place one of them.
    EXPECT_FALSE(ra == "1 1" && rb == "1 1");
    Copias(carpeta);
    EXPECT_EQ(plat::fs::listFolder(carpeta), (Lista{"Orvane_BDE.MDB", "QX03RED.MDB"}));
  }
}

}  // namespace

namespace shell_test {
namespace {

TEST_F(Arranque, ANetworkInstallationWithoutAFolderEndsTheStartUp) {
  // The registration and the INI have to be in place before Arrancar, which runs the start-up
  // being tested.
  RegistrarInstalacionYRed();
  ASSERT_TRUE(plat::fs::writeFile(Programa("Orvane.INI"),
                                  "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=RED\r\nCarpetaRed=\r\n"));
  Arrancar();
  const auto cajas = Cajas();
  // Asserted rather than expected, because both boxes are indexed below.
  ASSERT_EQ(cajas.size(), 2u);
  // A search from position 0 that returns 0 means the text starts this way; the INI's path, which
  // follows, is not compared.
  EXPECT_EQ(cajas[0].rfind("Completar Instalacion|No se ha indicado la carpeta de red (clave CarpetaRed de la "
                           "sección Instalacion de '", 0),
            0u)
      << cajas[0];
  EXPECT_EQ(cajas[1], "Harreldun|No se pudo iniciar correctamente la carga de la aplicación 'Vadadovazez Aruziv-2003'.");
  // The start-up must end with no form left open behind the two boxes.
  EXPECT_TRUE(plat::forms::Forms().empty());
}

}  // namespace
}  // namespace shell_test
