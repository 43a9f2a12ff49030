// A sheet with its barcode printed by name on a real print queue: a cupsd of
// the test's own, a cups-pdf queue, and the PDF the queue writes read back.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "../comun.h"
#include "../qt/real.h"
#include "platform/files.h"
#include "platform/qt.h"
#include "platform/text.h"
#include "wrappers/clsPDF.h"

extern char** environ;

namespace paglio_test {
namespace {

const char* const kCupsd = "/usr/sbin/cupsd";
const char* const kPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
const char* const kBackend = "/usr/lib/cups/backend/cups-pdf";

class ColaCups : public Paglio {
 protected:
  void SetUp() override {
    Paglio::SetUp();
    if (!plat::fs::isFile(kCupsd) || !plat::fs::isFile(kBackend) || !plat::fs::isFile(kPpd))
      GTEST_SKIP() << "cups, cups-bsd or printer-driver-cups-pdf is not installed";
    if (::geteuid() != 0) GTEST_SKIP() << "cupsd runs the cups-pdf backend only when started as root";
    raiz = plat::toUtf8(dir.path());
    // Filters run as lp: they must reach the spool under the test's folder.
    ::chmod(raiz.c_str(), 0755);
    for (const char* d : {"etc", "spool", "tmp", "cache", "state", "log", "out"})
      plat::fs::makeDirectories(dir.file(d));
    ::chmod((raiz + "/out").c_str(), 0777);
    ::chmod((raiz + "/tmp").c_str(), 01777);
    socket = raiz + "/cups.sock";
    cola = "OrvanePdf" + std::to_string(::getpid());
    plat::fs::writeFile(dir.file("etc/cupsd.conf"),
                        "Listen " + socket + "\nLogLevel info\nWebInterface No\nBrowsing Off\n"
                        "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                        "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n"
                        "</Policy>\n");
    plat::fs::writeFile(dir.file("etc/cups-files.conf"),
                        "ServerRoot " + raiz + "/etc\nRequestRoot " + raiz + "/spool\nTempDir " + raiz +
                            "/tmp\nCacheDir " + raiz + "/cache\nStateDir " + raiz + "/state\nAccessLog " + raiz +
                            "/log/access_log\nErrorLog " + raiz + "/log/error_log\nPageLog " + raiz +
                            "/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n");
    // cups-pdf reads the settings of a queue named in its device from its own folder.
    ajustes = "/etc/cups/cups-pdf-" + cola + ".conf";
    if (!plat::fs::writeFile(ajustes, "Out " + raiz + "/out\nAnonDirName " + raiz + "/out\nUserUMask 0077\nLabel 0\n"))
      GTEST_SKIP() << "cannot write " << ajustes;
    std::string c = raiz + "/etc/cupsd.conf", s = raiz + "/etc/cups-files.conf";
    const char* args[] = {kCupsd, "-f", "-c", c.c_str(), "-s", s.c_str(), nullptr};
    if (::posix_spawn(&pid, kCupsd, nullptr, nullptr, const_cast<char**>(args), environ) != 0) {
      pid = 0;
      GTEST_SKIP() << "cupsd could not be started";
    }
    for (int i = 0; i < 100 && !plat::fs::exists(socket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!plat::fs::exists(socket))
      GTEST_SKIP() << "cupsd did not start: " << plat::fs::readFile(dir.file("log/error_log")).value_or("");
    std::string alta = salida("lpadmin -h '" + socket + "' -p " + cola + " -E -v cups-pdf:/" + cola + " -P " + kPpd);
    if (!salida("lpstat -h '" + socket + "' -p " + cola).empty() && alta.find("rror") != std::string::npos)
      GTEST_SKIP() << "lpadmin: " << alta;
    ::setenv("CUPS_SERVER", socket.c_str(), 1);
  }
  void TearDown() override {
    if (pid > 0) {
      ::kill(pid, SIGTERM);
      int estado = 0;
      ::waitpid(pid, &estado, 0);
    }
    if (!ajustes.empty()) plat::fs::removeFile(ajustes);
    plat::usePageRecorder();
    Paglio::TearDown();
  }

  plat::testing::TempDir dir, paginas;
  std::string raiz, socket, cola, ajustes;
  pid_t pid = 0;
};

TEST_F(ColaCups, PrintsASheetOnTheQueueByName) {
  auto impresora = std::make_shared<plat::QtPagePrinter>();
  plat::setPagePrinter(impresora);
  auto lista = plat::printers();
  ASSERT_NE(std::find(lista.begin(), lista.end(), cola), lista.end()) << ::testing::PrintToString(lista);

  std::string contenido;
  for (int i = 0; i < 40; ++i) contenido += "R02036  12345678Z  DECLARANTE " + std::to_string(i * 37) + "\r\n";
  clsPDF pdf;
  pdf.intFormato(24);
  pdf.strNF_Origen(tmp.write("pago.txt", contenido));
  ASSERT_TRUE(pdf.booGenerar());
  cargar({P("3601", "FONDO.BMP", "S"), C({"3601", "2000", "1440", "1", "T", "I", "N", "9", "NIF"}),
          C({"3601", "9000", "1200", "4", "B", "I", "N", "1", "BARRAS"})});
  imp.strImpresora("  " + plat::LCase(cola) + " ");
  ASSERT_TRUE(imp.booInicializarImpresora()) << imp.strUltimoError();
  EXPECT_TRUE(imp.ImprimirPagina(valores({{1, "12345678Z"}, {4, pdf.strNF_Bloque(1).str()}}), "3601", "Hoja"))
      << imp.strUltimoError();
  imp.FinalizarDocumento();

  // The job completes and the queue's PDF holds the barcode.
  std::string hecho;
  std::vector<std::string> salidas;
  for (int i = 0; i < 600; ++i) {
    hecho = salida("lpstat -h '" + socket + "' -W completed -o " + cola);
    salidas.clear();
    for (const auto& n : plat::fs::listFolder(dir.file("out")))
      if (n.size() > 4 && plat::LCase(n.substr(n.size() - 4)) == ".pdf") salidas.push_back(n);
    if (!hecho.empty() && !salidas.empty()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_NE(hecho.find(cola), std::string::npos) << hecho << plat::fs::readFile(dir.file("log/error_log")).value_or("");
  ASSERT_EQ(salidas.size(), 1u) << plat::fs::readFile(dir.file("log/error_log")).value_or("");
  auto leido = decodificarPagina(dir.file("out/" + salidas[0]), paginas.path());
  ASSERT_TRUE(leido.has_value());
  EXPECT_EQ(*leido, comprimido(contenido));
}

// QPrinter takes a name no queue has and prints on the default queue: with a
// queue installed, both printers refuse such a name before printing.
TEST_F(ColaCups, APrinterByNameIsThatQueueOrNone) {
  salida("lpadmin -h '" + socket + "' -d " + cola);
  plat::QtLinePrinter lineas;
  lineas.selectPrinter(cola + "Otra");
  EXPECT_EQ(plat::testing::errorOf([&] { lineas.printLine("x"); }), plat::kPrinterError);
  lineas.endDoc();
  EXPECT_EQ(lineas.pagesPrinted(), 0);

  plat::QtPagePrinter paginas;
  EXPECT_EQ(plat::testing::errorOf([&] { paginas.selectTarget(cola + "Otra"); }), plat::kPrinterError);
  // A queue removed once chosen is not replaced by the default either.
  paginas.selectTarget(cola);
  salida("lpadmin -h '" + socket + "' -x " + cola);
  EXPECT_EQ(plat::testing::errorOf([&] { paginas.drawText(100, 100, "x"); }), plat::kPrinterError);
  paginas.endDoc();
  EXPECT_EQ(paginas.pagesPrinted(), 0);
  EXPECT_EQ(salida("lpstat -h '" + socket + "' -o"), "");
}

TEST_F(ColaCups, AnAbandonedDocumentSendsNoJob) {
  auto impresora = std::make_shared<plat::QtPagePrinter>();
  plat::setPagePrinter(impresora);
  impresora->selectTarget(cola);
  plat::setApplicationTitle("Abandonado");
  impresora->drawText(1440, 1440, "abandonado");
  impresora->newPage();
  impresora->drawText(1440, 1440, "abandonado 2");
  impresora->abortDoc();
  plat::setApplicationTitle("Entero");
  impresora->drawText(1440, 1440, "entero");
  impresora->endDoc();
  // Once the whole document has come out, it is the only job there was.
  std::string todos;
  std::vector<std::string> salidas;
  for (int i = 0; i < 600; ++i) {
    const std::string hecho = salida("lpstat -h '" + socket + "' -W completed -o " + cola);
    salidas.clear();
    for (const auto& n : plat::fs::listFolder(dir.file("out")))
      if (n.size() > 4 && plat::LCase(n.substr(n.size() - 4)) == ".pdf") salidas.push_back(n);
    if (!hecho.empty() && !salidas.empty()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  todos = salida("lpstat -h '" + socket + "' -W all -o " + cola);
  EXPECT_EQ(std::count(todos.begin(), todos.end(), '\n'), 1) << todos;
  ASSERT_EQ(salidas.size(), 1u) << plat::fs::readFile(dir.file("log/error_log")).value_or("");
  // The whole document's one page, not the abandoned one's two.
  const std::string info = salida("pdfinfo '" + plat::toUtf8(dir.file("out/" + salidas[0])) + "'");
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
}

}  // namespace
}  // namespace paglio_test
