/*
 * Lets another process drive the program's forms through standard input when ORVANE_ORDENES is set
 * and not empty. A socket notifier on the Qt event loop collects bytes until a line is complete,
 * the line is run against the open forms, and one answer starting with "@@ " goes to standard
 * output. Commands can list the forms, trigger a menu or click a button. Errors come back as text
 * in the answer, so a bad command does not stop the reading.
 */
#include "shell/Ordenes.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <unistd.h>
#include <vector>

#include "forms/forms.h"
#include "platform/error.h"
#include "platform/text.h"

namespace {

// The whole text must be a decimal number that fits 32 bits. "3" gives 3, while "3x" fails because
// parsing stops before the end, and empty or overflowing text fails through the error code.
std::int32_t Indice(const std::string& p_strTexto) {
  std::int32_t i = -1;
  const auto r = std::from_chars(p_strTexto.data(), p_strTexto.data() + p_strTexto.size(), i);
  if (r.ec != std::errc() || r.ptr != p_strTexto.data() + p_strTexto.size()) plat::raise(plat::err::kInvalidCall);
  return i;
}

// Names are compared without regard to case. The loop does not stop at a match, so among forms of
// the same name the last one in the list is taken.
std::shared_ptr<plat::forms::Form> Formulario(const std::string& p_strNombre) {
  std::shared_ptr<plat::forms::Form> hallado;
  for (const auto& f : plat::forms::Forms())
    if (plat::UCase(f->name()) == plat::UCase(p_strNombre)) hallado = f;
  if (!hallado) plat::raise(plat::err::kInvalidCall, "No form " + p_strNombre);
  return hallado;
}

}  // namespace

std::string EjecutarOrden(const std::string& p_strLinea) {
  std::istringstream in(p_strLinea);
  std::vector<std::string> p;
  // Words are split at white space, so a form or control name containing a space cannot be
  // addressed. A known command with the wrong number of words ends as "Unknown command".
  for (std::string s; in >> s;) p.push_back(s);
  try {
    if (p.size() == 1 && plat::UCase(p[0]) == "FORMAS") {
      std::string nombres;
      for (const auto& f : plat::forms::Forms()) nombres += (nombres.empty() ? "" : " ") + f->name();
      return nombres;
    }
    if (p.size() == 3 && plat::UCase(p[0]) == "MENU") {
      auto formas = plat::forms::Forms();
      if (formas.empty()) plat::raise(plat::err::kInvalidCall, "No main window");
      // The first form in the list is taken as the main window that owns the menus.
      formas.front()->controlAs<plat::forms::Menu>(p[1], Indice(p[2]))->action()->trigger();
      return "ok";
    }
    if (p.size() == 4 && plat::UCase(p[0]) == "PULSAR") {
      Formulario(p[1])->controlAs<plat::forms::CommandButton>(p[2], Indice(p[3]))->click();
      return "ok";
    }
    plat::raise(plat::err::kInvalidCall, "Unknown command");
  } catch (...) {
    return "ERROR " + plat::currentError().description();
  }
}

void AtenderOrdenes() {
  const char* e = std::getenv("ORVANE_ORDENES");
  if (!e || !*e) return;
  auto* aviso = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, QCoreApplication::instance());
  // Shared with the handler so that an unfinished line survives from one activation to the next.
  auto pendiente = std::make_shared<std::string>();
  QObject::connect(aviso, &QSocketNotifier::activated, aviso, [aviso, pendiente] {
    char buf[512];
    const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    // End of input or a read error switches the notifier off for good, since a closed input would
    // otherwise keep signalling.
    if (n <= 0) {
      aviso->setEnabled(false);
      return;
    }
    pendiente->append(buf, static_cast<size_t>(n));
    // One read may bring several commands or part of one. With "FORMAS\nMENU a" the first is run
    // and "MENU a" waits for its line end.
    for (size_t fin; (fin = pendiente->find('\n')) != std::string::npos;) {
      const std::string linea = plat::fromUtf8(pendiente->substr(0, fin));
      pendiente->erase(0, fin + 1);
      // A command may open a modal window: the next ones wait for it.
      aviso->setEnabled(false);
      const std::string respuesta = EjecutarOrden(linea);
      aviso->setEnabled(true);
      std::fprintf(stdout, "@@ %s\n", plat::toUtf8(respuesta).c_str());
      // Output to a pipe is buffered, so without the flush the other side could wait for an answer
      // already written.
      std::fflush(stdout);
    }
  });
}
