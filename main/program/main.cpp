// The main program: the display check, the application, the boxes and the
// line and page printers on Qt, the classes created by identifier, then
// start-up. The
// event loop runs once the main window is shown.
#include <QApplication>
#include <QTimer>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "forms/forms.h"
#include "platform/box.h"
#include "platform/files.h"
#include "platform/lineprinter.h"
#include "platform/qt.h"
#include "platform/text.h"
#include "entities/clsDeclarante.h"
#include "lists/DialogosListas.h"
#include "lists/VentanasListas.h"
#include "pantallas/F_RES_036.h"
#include "pantallas/PantallasPartes.h"
#include "pantallas/PantallasSecciones1.h"
#include "pantallas/PantallasSecciones2.h"
#include "pantallas/PantallasSecciones3.h"
#include "pantallas/PantallasSecciones4.h"
#include "print/Impresion.h"
#include "shell/ClsConfInstalacion.h"
#include "shell/ClsImportador.h"
#include "shell/Orvane_MAIN.h"
#include "shell/Ordenes.h"
#include "shell/Vecinos.h"
#include "shell/controles.h"

int main(int argc, char** argv) {
  if (!plat::displayAvailable()) {
    std::fprintf(stderr, "%s\n",
                 plat::forTerminal("Orvane necesita una pantalla gráfica (display). En una máquina "
                                   "sin pantalla, arránquelo con xvfb-run.")
                     .c_str());
    return 2;
  }
  QApplication app(argc, argv);
  plat::setApplicationTitle("Orvane");
  plat::installQtBoxes();
  plat::installQtLinePrinter();
  plat::installQtPagePrinter();
  RegistrarControlesEntrada();
  RegistrarVecinosProvisionales();
  // The real classes replace the stand-ins as their folders land.
  RegistrarInstalacionYRed();
  RegistrarImportador();
  RegistrarEntidades();
  RegistrarListas();
  RegistrarDialogosListas();
  RegistrarPantallasPartes();
  RegistrarPantallasSecciones1();
  RegistrarPantallasSecciones2();
  RegistrarPantallasSecciones3();
  RegistrarPantallasSecciones4();
  RegistrarResumen();
  RegistrarImpresion();

  std::vector<std::string> argumentos;
  for (int i = 1; i < argc; ++i) argumentos.push_back(plat::fromUtf8(argv[i]));
  const std::string programa = plat::fs::nameOf(plat::fromUtf8(argv[0]));
  if (const int estado = Main(programa, argumentos); estado != 0) return estado;
  // Salir unloads the main window without closing it, which Qt does not take
  // for the end of the run: the window's going ends it.
  if (auto formas = plat::forms::Forms(); !formas.empty() && formas.front()->window())
    QObject::connect(formas.front()->window(), &QObject::destroyed, &app, &QCoreApplication::quit);
  AtenderOrdenes();

  // ORVANE_QUIT_AFTER_MS lets scripted runs check that the program starts.
  // A text that is no number quits at once.
  if (const char* q = std::getenv("ORVANE_QUIT_AFTER_MS"); q && *q) {
    int ms = 0;
    std::from_chars(q, q + std::strlen(q), ms);
    QTimer::singleShot(ms, &app, &QApplication::quit);
  }
  return app.exec();
}
