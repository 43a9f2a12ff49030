// orvane_datagen SOURCE PROGRAM: builds the installed data tree from data/.
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "datagen.h"
#include "platform/error.h"
#include "platform/text.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "uso: orvane_datagen <carpeta data> <carpeta del programa>\n");
    return 2;
  }
  // The pictures' texts need fonts, and a build has no display.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  try {
    datagen::generate({plat::fromUtf8(argv[1]), plat::fromUtf8(argv[2])});
  } catch (const plat::Error& e) {
    std::fprintf(stderr, "orvane_datagen: %s\n", plat::toUtf8(e.description()).c_str());
    return 1;
  }
  return 0;
}
