#include "backup/clsGestorCopiaSeguridad.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "backup/dialogos.h"
#include "helpers/FicheroFlujo.h"
#include "helpers/clsCompresorPkware.h"
#include "helpers/ZEL_FIC.h"
#include "interno.h"
#include "platform/box.h"
#include "platform/dcl.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/text.h"

std::string gstrUltimoError;

namespace {

constexpr std::uintmax_t kTamanoMaximo = 999999999;

}  // namespace

bool clsGestorCopiaSeguridad::booAgregarFichero(const std::string& p_strSubRuta, const std::string& p_strArchivo) {
  return plat::trapped("Agregar fichero", [&] { colFicheros.push_back({p_strSubRuta, p_strArchivo}); });
}

std::string clsGestorCopiaSeguridad::strNombrePorDefecto() {
  std::string r;
  plat::silently([&] { r = "Copia Seguridad " + strModelo_ + " " + std::to_string(intEjercicio_); });
  return r;
}

bool clsGestorCopiaSeguridad::booExisteArchivo(const std::string& p_strRuta) {
  bool r = false;
  plat::silently([&] { r = !plat::Trim(p_strRuta).empty() && plat::fs::exists(plat::Trim(p_strRuta)); });
  return r;
}

bool clsGestorCopiaSeguridad::booSalvar(std::string& p_strFichero, bool& p_booCancelado) {
  p_booCancelado = false;
  std::optional<std::string> elegido;
  if (!plat::trapped("Salvar fichero", [&] {
        elegido = sotavo::fabricaDialogos().guardar(strIdioma_, strRuta_, strNombrePorDefecto());
      }))
    return false;
  if (!elegido) {
    p_booCancelado = true;
    return true;
  }
  p_strFichero = *elegido;
  sotavo::RelojDeArena reloj;
  sotavo::Temporales tmp;
  std::string cuerpo, temporal;
  if (!plat::trapped("Salvar fichero", [&] { cuerpo = tmp.nuevo(); })) return false;
  sotavo::paso("comprimir");
  if (!booSalvarMiembros(cuerpo)) return false;
  // Written beside the chosen name and renamed only once verified, so a file
  // already there stays whole until a good backup replaces it.
  if (!plat::trapped("Salvar fichero", [&] {
        std::string carpeta = plat::fs::parentOf(p_strFichero);
        temporal = tmp.nuevoEn(carpeta.empty() ? "." : carpeta);
      })) {
    p_strFichero = "";
    return false;
  }
  sotavo::paso("escribir");
  if (!booCrearFicheroCopia(cuerpo, temporal)) {
    p_strFichero = "";
    return false;
  }
  sotavo::paso("verificar");
  if (!booComprobarCopiaSeguridad(temporal)) return false;
  sotavo::paso("publicar");
  if (!booPublicarCopia(temporal, p_strFichero)) return false;
  tmp.soltar(temporal);
  return true;
}

bool clsGestorCopiaSeguridad::booSalvarMiembros(const std::string& p_strCuerpo) {
  bool ok = true;
  for (const Miembro& m : colFicheros) {
    std::string ruta = strComponerRutaFichero(strRuta_, strComponerRutaFichero(m.SUBRUTINA, m.NOMBRE));
    sotavo::Temporales tmp;
    std::string comprimido;
    if (!plat::trapped("Salvar fichero", [&] { comprimido = tmp.nuevo(); })) return false;
    // The header has nine digits for each size: a larger member would be
    // written, verified and then never restored.
    auto demasiado = [&] {
      plat::MsgBox(strIdioma_ == "C" ? "El fichero " + ruta + " es demasiado grande para una copia de seguridad."
                                     : ruta + " fitxategia handiegia da segurtasun kopia egiteko.",
                   plat::style::kInformation, "KRO");
      return false;
    };
    if (plat::fs::fileSize(ruta).value_or(0) > kTamanoMaximo) return demasiado();
    if (!clsCompresorPkware().bPKWCompress(ruta, comprimido)) {
      plat::MsgBox(strIdioma_ == "C" ? "No se ha podido comprimir el fichero" : "Fitxategia ezin izan da konprimatu",
                   plat::style::kInformation, "KRO");
      ok = false;
    }
    auto tamComp = plat::fs::fileSize(comprimido), tamOrig = plat::fs::fileSize(ruta);
    if (ok && tamComp.value_or(0) > kTamanoMaximo) return demasiado();
    if (!booRellenarCabeceras(m.SUBRUTINA, m.NOMBRE, static_cast<std::int64_t>(tamComp.value_or(0)),
                              static_cast<std::int64_t>(tamOrig.value_or(0))))
      ok = false;
    if (!booAgregarFicheroBinario(p_strCuerpo, comprimido)) ok = false;
    if (!ok) return false;
  }
  return ok;
}

bool clsGestorCopiaSeguridad::booPublicarCopia(const std::string& p_strTemporal, const std::string& p_strFichero) {
  return plat::trapped("Salvar fichero", [&] {
    // Whoever may open the database may restore its backup, and nobody else.
    if (!colFicheros.empty())
      sotavo::permisosDe(strComponerRutaFichero(strRuta_, strComponerRutaFichero(colFicheros[0].SUBRUTINA,
                                                                                 colFicheros[0].NOMBRE)),
                         p_strTemporal);
    if (!plat::fs::syncFile(p_strTemporal)) plat::raise(plat::err::kPathFileAccess);
    if (!plat::fs::renameFile(p_strTemporal, p_strFichero)) plat::raise(plat::err::kPathFileAccess);
    std::string carpeta = plat::fs::parentOf(p_strFichero);
    plat::fs::syncFolder(carpeta.empty() ? "." : carpeta);
  });
}

bool clsGestorCopiaSeguridad::booComprobarCopiaSeguridad(const std::string& p_strFichero) {
  bool ok = false;
  plat::trapped("Comprobar Copia Seguridad", [&] {
    colCabeceras.clear();
    ok = booRecuperarCabeceras(p_strFichero) && booRecomponerFicheros(p_strFichero, true);
  });
  return ok;
}

bool clsGestorCopiaSeguridad::booCompararBD(const std::string& p_strComprimido, const std::string& p_strOrigen) {
  // The extraction is compared with the file as it comes, piece by piece.
  struct Distinto {};
  bool ok = false;
  plat::trapped("CompararBD", [&] {
    FicheroLectura comprimido(p_strComprimido), origen(p_strOrigen);
    std::vector<std::uint8_t> leido(std::size_t{1} << 16);
    try {
      int estado = plat::dcl::explode([&](std::uint8_t* b, std::size_t n) { return comprimido.Leer(b, n); },
                                      [&](const std::uint8_t* d, std::size_t n) {
                                        while (n > 0) {
                                          const std::size_t k = std::min(n, leido.size());
                                          if (origen.Leer(leido.data(), k) != k ||
                                              std::memcmp(leido.data(), d, k) != 0)
                                            throw Distinto{};
                                          d += k;
                                          n -= k;
                                        }
                                      });
      std::uint8_t resto;
      ok = estado == plat::dcl::kOk && origen.Leer(&resto, 1) == 0;
    } catch (const Distinto&) {
      ok = false;
    }
  });
  return ok;
}
