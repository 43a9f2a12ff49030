// Restoring a backup: nothing is replaced before the member is staged,
// verified and kept in "_bak"; the replacement itself is one rename.
#include <sys/stat.h>

#include <filesystem>

#include "backup/clsGestorCopiaSeguridad.h"
#include "backup/comprobacion.h"
#include "backup/dialogos.h"
#include "helpers/clsCompresorPkware.h"
#include "helpers/ZEL_FIC.h"
#include "interno.h"
#include "platform/box.h"
#include "platform/database.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

constexpr const char* kTituloDescomprimir = "Descomprimir fichero";

void fallo(const std::string& texto) { plat::raise(plat::err::kPathFileAccess, texto); }

}  // namespace

bool clsGestorCopiaSeguridad::booRestaurar(bool& p_booCancelado) {
  std::optional<std::string> elegido;
  if (!plat::trapped("Restaurar", [&] {
        elegido = sotavo::fabricaDialogos().elegir(
            strIdioma_, strRuta_, {{"*" ".KRO", "Copia de seguridad", "Segurtasun  kopia"}});
      }))
    return false;
  if (!elegido) {
    p_booCancelado = true;
    return true;
  }
  sotavo::RelojDeArena reloj;
  if (plat::Trim(*elegido).empty()) return false;
  colCabeceras.clear();
  sotavo::paso("cabeceras");
  return booRecuperarCabeceras(*elegido) && booRecomponerFicheros(*elegido, false);
}

bool clsGestorCopiaSeguridad::booDescomprimirFichero(const std::string& p_strDestino,
                                                    const std::string& p_strComprimido, std::int64_t p_lngTamOrig) {
  sotavo::Temporales tmp;
  std::string preparado;
  std::string carpeta = strExtraerRuta(p_strDestino);
  if (!plat::trapped(kTituloDescomprimir, [&] { preparado = tmp.nuevoEn(carpeta); })) return false;
  if (!booPrepararFichero(p_strDestino, p_strComprimido, p_lngTamOrig, preparado)) return false;
  bool existe = booExisteArchivo(p_strDestino);
  if (existe && !booCopiaDeRespaldo(p_strDestino)) return false;
  return plat::trapped(kTituloDescomprimir, [&] {
    // Other workstations open the database under their own users: the
    // restored file keeps the permissions of the one it replaces.
    sotavo::paso("permisos");
    struct stat st {};
    if (existe && ::stat(plat::fs::native(p_strDestino).c_str(), &st) == 0)
      std::filesystem::permissions(plat::fs::native(preparado), static_cast<std::filesystem::perms>(st.st_mode & 07777));
    sotavo::paso("renombrar");
    if (!plat::fs::renameFile(preparado, p_strDestino)) fallo("No se pudo sustituir el fichero " + p_strDestino + ".");
    tmp.soltar(preparado);
    plat::fs::removeFile(preparado + "-lock");
    sotavo::paso("sincronizar");
    plat::fs::syncFolder(carpeta);
  });
}

// The member goes into its own file beside the target and must come out as
// the database the header describes before anything else is touched.
bool clsGestorCopiaSeguridad::booPrepararFichero(const std::string& p_strDestino, const std::string& p_strComprimido,
                                                std::int64_t p_lngTamOrig, const std::string& p_strPreparado) {
  bool extraido = false;
  if (!plat::trapped(kTituloDescomprimir, [&] {
        sotavo::paso("extraer");
        // Extraction stops once the member passes its recorded size: a small
        // member that expands enormously never reaches memory or disk.
        extraido = p_lngTamOrig >= 0 &&
                   clsCompresorPkware().bPKWExtract(p_strComprimido, p_strPreparado,
                                                    static_cast<std::size_t>(p_lngTamOrig)) &&
                   plat::fs::fileSize(p_strPreparado) == static_cast<std::uintmax_t>(p_lngTamOrig);
      }))
    return false;
  if (!extraido) {
    plat::MsgBox(strIdioma_ == "C" ? "No se ha podido descomprimir el fichero" : "Fitxategia ezin izan da deskonprimatu",
                 plat::style::kInformation, "KRO");
    return false;
  }
  std::string motivo;
  bool ok = plat::trapped(kTituloDescomprimir, [&] {
    sotavo::paso("comprobar");
    // Checked before the engine opens it: a write-ahead log would leave its
    // files beside the database.
    motivo = sotavo::strDiarioDistinto(p_strPreparado, strIdioma_);
    if (!motivo.empty()) return;
    auto db = plat::db::Database::open(p_strPreparado, true, true);
    auto rs = db->query("PRAGMA integrity_check");
    if (rs.eof() || rs.text(0) != "ok")
      plat::raise(plat::db::err::kUnrecognisedFormat, "La base de datos de la copia de seguridad está dañada.");
    db->close();
    // What the program needs of its database, as its start-up checks it.
    if (comprobar_) motivo = comprobar_(p_strPreparado);
    if (!motivo.empty()) return;
    if (!plat::fs::syncFile(p_strPreparado)) fallo("No se pudo escribir el fichero " + p_strPreparado + ".");
    (void)p_strDestino;
  });
  if (ok && !motivo.empty()) {
    plat::MsgBox(motivo, plat::style::kInformation, "Recuperar copia de seguridad");
    return false;
  }
  return ok;
}

// A complete, synced copy of the file about to be replaced, under the first
// free number; without it nothing is replaced.
bool clsGestorCopiaSeguridad::booCopiaDeRespaldo(const std::string& p_strDestino) {
  return plat::trapped(kTituloDescomprimir, [&] {
    sotavo::paso("respaldo");
    std::string bak = strExtraerRuta(p_strDestino) + "_bak";
    CrearDirectorio(bak);
    std::string copia;
    for (std::int32_t n = 1; n <= 32767 && copia.empty(); ++n) {
      std::string ruta = bak + "/" + strExtraerNombre(p_strDestino) + std::to_string(n) + ".BAK";
      if (!booExisteArchivo(ruta)) copia = ruta;
    }
    if (copia.empty()) fallo("No queda ningún número libre para la copia de " + p_strDestino + " en " + bak + ".");
    bool hecha = plat::fs::copyFile(p_strDestino, copia, false) &&
                 plat::silently([&] { sotavo::permisosDe(p_strDestino, copia); }) &&
                 plat::fs::fileSize(copia) == plat::fs::fileSize(p_strDestino) && plat::fs::syncFile(copia) &&
                 plat::fs::syncFolder(bak);
    if (!hecha) {
      plat::fs::removeFile(copia);
      fallo("No se pudo guardar la copia de " + p_strDestino + " en " + bak + ".");
    }
  });
}
