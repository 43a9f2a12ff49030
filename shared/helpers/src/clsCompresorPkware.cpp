#include "helpers/clsCompresorPkware.h"

#include <cstdint>

#include "helpers/FicheroFlujo.h"
#include "platform/box.h"
#include "platform/dcl.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/system.h"

namespace {

constexpr unsigned kDictionary = 4096;

// A failure outside the codec's own status and the files (which answer a
// plain false): the description in a plain box under the program's title.
void report() { plat::MsgBox(plat::currentError().description(), plat::style::kOKOnly); }

// Writes a file through a new owner-only file beside it, which takes its
// name only once complete: a destination naming the source itself loses
// nothing, and a failure leaves the destination as it was.
template <typename Escribir>
bool reemplazar(const std::string& sDestiny, Escribir&& escribir) {
  const std::string carpeta = plat::fs::parentOf(sDestiny);
  const std::string temporal = plat::sys::tempFileName(carpeta.empty() ? "." : carpeta, "PKW");
  try {
    FicheroEscritura out(temporal, false);
    if (!escribir(out)) {
      plat::fs::removeFile(temporal);
      return false;
    }
    out.Cerrar();
    if (plat::fs::exists(sDestiny)) plat::fs::copyPermissions(sDestiny, temporal);
    if (!plat::fs::renameFile(temporal, sDestiny)) plat::raise(plat::err::kPathFileAccess);
    return true;
  } catch (...) {
    plat::fs::removeFile(temporal);
    throw;
  }
}

}  // namespace

bool clsCompresorPkware::bPKWCompress(const std::string& sSource, const std::string& sDestiny) {
  // Neither a missing file nor a folder is a source: a plain false.
  if (!plat::fs::isFile(sSource)) return false;
  try {
    FicheroLectura in(sSource);
    return reemplazar(sDestiny, [&](FicheroEscritura& out) {
      plat::dcl::implode([&](std::uint8_t* b, std::size_t n) { return in.Leer(b, n); },
                         [&](const std::uint8_t* d, std::size_t n) { out.Escribir(d, n); },
                         plat::dcl::Literals::Ascii, kDictionary);
      return true;
    });
  } catch (const plat::Error&) {
    return false;
  } catch (...) {
    report();
    return false;
  }
}

bool clsCompresorPkware::bPKWExtract(const std::string& sSource, const std::string& sDestiny,
                                     std::size_t nMaxSize) {
  if (!plat::fs::isFile(sSource)) return false;
  try {
    FicheroLectura in(sSource);
    return reemplazar(sDestiny, [&](FicheroEscritura& out) {
      return plat::dcl::explode([&](std::uint8_t* b, std::size_t n) { return in.Leer(b, n); },
                                [&](const std::uint8_t* d, std::size_t n) { out.Escribir(d, n); },
                                nMaxSize) == plat::dcl::kOk;
    });
  } catch (const plat::Error&) {
    return false;
  } catch (...) {
    report();
    return false;
  }
}
