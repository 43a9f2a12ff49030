// Reads the previous edition's Jet file for the first run's import, in a
// process of its own: mdbtools is written for well-formed files, and a
// damaged one must not take the program down. Started by the program with
// limits on time, memory and output.
//   orvane-jet <Jet file> <empty SQLite file>
// Exit 0 with "OK <rows>" on standard output once the copy is committed;
// 2 with the reason when the file cannot be read; 3 out of memory. mdbtools'
// warnings go to standard error, which the program bounds.
#include <cstdio>
#include <new>
#include <string>

#include "copia_jet.h"
#include "platform/error.h"
#include "platform/text.h"

int main(int argc, char** argv) {
  if (argc != 3) return 64;
  try {
    const std::int64_t filas = copia_jet::Copiar(plat::fromUtf8(argv[1]), plat::fromUtf8(argv[2]));
    const std::string respuesta = "OK " + std::to_string(filas) + "\n";
    return std::fputs(respuesta.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
  } catch (const std::bad_alloc&) {
    return copia_jet::kSinMemoria;
  } catch (...) {
    const std::string motivo = plat::toUtf8(plat::currentError().description());
    std::fputs(motivo.c_str(), stdout);
    std::fflush(stdout);
    return copia_jet::kIlegible;
  }
}
