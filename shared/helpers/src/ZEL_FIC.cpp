#include "helpers/ZEL_FIC.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "helpers/ZEL_STR.h"
#include "platform/files.h"

#include "platform/error.h"
#include "platform/text.h"

std::string strComponerRuta(const std::string& p_strCarpeta, const std::string& p_strFichero) {
  std::string carpeta, fichero;
  plat::Trap t("Funciones generales de ficheros:strComponerRuta");
  t.step([&] {
    carpeta = plat::Trim(p_strCarpeta);
    fichero = plat::Trim(p_strFichero);
  });
  if (carpeta.empty()) return fichero;
  t.step([&] {
    if (carpeta.back() != '/') carpeta += '/';
  });
  t.step([&] {
    // Only one leading separator goes: the rest of the name is kept as given.
    if (!fichero.empty() && fichero.front() == '/') fichero = plat::Trim(std::string_view(fichero).substr(1));
  });
  return carpeta + fichero;
}

namespace {

const char* const kTituloRutas = "Funciones generales de ficheros:strExtraerRuta";

}  // namespace

std::string strExtraerRuta(const std::string& p_strRuta) {
  std::string s;
  plat::trapped(kTituloRutas, [&] {
    const std::string ruta = plat::Trim(p_strRuta);
    const auto p = strBurcarCaracterDesdeElFinal(ruta, "/");
    if (p > 0) s = plat::Trim(ruta.substr(0, static_cast<size_t>(p)));
  });
  return s;
}

std::string strExtraerArchivo(const std::string& p_strRuta) {
  std::string s;
  plat::trapped(kTituloRutas, [&] {
    const std::string ruta = plat::Trim(p_strRuta);
    const auto p = strBurcarCaracterDesdeElFinal(ruta, "/");
    s = plat::Trim(ruta.substr(static_cast<size_t>(p)));
  });
  return s;
}

std::string strExtraerNombre(const std::string& p_strRuta) {
  std::string s;
  plat::trapped(kTituloRutas, [&] {
    const std::string nombre = strExtraerArchivo(p_strRuta);
    const auto k = strBurcarCaracterDesdeElFinal(nombre, ".");
    if (k == 0) s = nombre;
    else if (k > 1) s = plat::Trim(nombre.substr(0, static_cast<size_t>(k - 1)));
  });
  return s;
}

bool booQuitarAtributos(const std::string& p_strRuta) {
  std::error_code ec;
  const auto p = plat::fs::native(p_strRuta);
  if (!std::filesystem::exists(p, ec)) return false;
  std::filesystem::permissions(p, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add, ec);
  return !ec;
}

bool booBorrarFichero(const std::string& p_strRuta, std::string* p_strError) {
  if (p_strError) p_strError->clear();
  booQuitarAtributos(p_strRuta);
  if (plat::fs::isFile(p_strRuta) && plat::fs::removeFile(p_strRuta)) return true;
  if (p_strError)
    *p_strError = plat::errorDescription(plat::fs::exists(p_strRuta) ? plat::err::kPermissionDenied
                                                                      : plat::err::kFileNotFound);
  return false;
}

void CrearDirectorio(const std::string& p_strRuta) { booCrearDirectorio(p_strRuta); }

bool booCompararFicheros(const std::string& p_strFichero1, const std::string& p_strFichero2) {
  bool iguales = false;
  plat::trapped("Comparar Ficheros", [&] {
    const auto l1 = plat::fs::fileSize(p_strFichero1), l2 = plat::fs::fileSize(p_strFichero2);
    if (!l1 || !l2) plat::raise(plat::err::kFileNotFound);
    if (*l1 != *l2) return;
    std::ifstream a(plat::fs::native(p_strFichero1), std::ios::binary);
    std::ifstream b(plat::fs::native(p_strFichero2), std::ios::binary);
    if (!a || !b) plat::raise(plat::err::kPathFileAccess);
    constexpr std::uintmax_t kBloque = 5000;
    std::array<char, kBloque> ba{}, bb{};
    const std::uintmax_t bloques = *l1 / kBloque, resto = *l1 % kBloque;
    for (std::uintmax_t i = 1; i <= bloques + 1; ++i) {
      const auto n = static_cast<std::streamsize>(i <= bloques ? kBloque : resto);
      if (n == 0) continue;
      if (!a.read(ba.data(), n) || !b.read(bb.data(), n)) plat::raise(plat::err::kPathFileAccess);
      if (std::memcmp(ba.data(), bb.data(), static_cast<size_t>(n)) != 0) return;
    }
    iguales = true;
  });
  return iguales;
}

bool booExisteFichero(const std::string& p_strRuta) {
  const std::string ruta = plat::Trim(p_strRuta);
  return !ruta.empty() && plat::fs::isFile(ruta) && plat::fs::fileSize(ruta).has_value();
}

bool booEsDirectorio(const std::string& p_strRuta) {
  return !p_strRuta.empty() && plat::fs::isDirectory(p_strRuta);
}

bool booCrearDirectorio(const std::string& p_strRuta) {
  if (p_strRuta.empty() || plat::fs::exists(p_strRuta)) return false;
  return plat::fs::makeFolder(p_strRuta);
}

bool booCrearRuta(const std::string& p_strRuta) {
  if (p_strRuta.empty()) return true;
  std::string ruta = p_strRuta;
  if (ruta.back() != '/') ruta += '/';
  std::string prefijo;
  for (char c : ruta) {
    if (c == '/') {
      // The root before a leading "/" is always there.
      if (!prefijo.empty() && !booEsDirectorio(prefijo) && !booCrearDirectorio(prefijo)) return false;
    }
    prefijo += c;
  }
  return true;
}
