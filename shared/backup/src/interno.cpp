#include "interno.h"

#include <sys/stat.h>

#include <QCursor>
#include <QGuiApplication>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <mutex>

#include "backup/dialogos.h"
#include "helpers/FicheroFlujo.h"
#include "helpers/clsFicTemporal.h"
#include "helpers/ZEL_FIC.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/system.h"

namespace sotavo {

namespace {

std::mutex gMutex;
std::function<void(const std::string&)> gGancho;

}  // namespace

Temporales::~Temporales() {
  for (const std::string& f : ficheros_) {
    booBorrarFichero(f);
    plat::fs::removeFile(f + "-lock");  // a staged database checked by the engine
  }
}

std::string Temporales::nuevo() {
  std::string f = clsFicTemporal().strCrear();
  if (f.empty()) plat::raise(plat::err::kPathFileAccess);
  ficheros_.push_back(f);
  return f;
}

std::string Temporales::nuevoEn(const std::string& carpeta) {
  std::string f = plat::sys::tempFileName(carpeta, "KRO");
  ficheros_.push_back(f);
  return f;
}

void Temporales::cuidar(const std::string& fichero) { ficheros_.push_back(fichero); }

void Temporales::soltar(const std::string& fichero) {
  ficheros_.erase(std::remove(ficheros_.begin(), ficheros_.end(), fichero), ficheros_.end());
}

RelojDeArena::RelojDeArena() {
  if (!QGuiApplication::instance()) return;
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  puesto_ = true;
}

RelojDeArena::~RelojDeArena() {
  if (puesto_) QGuiApplication::restoreOverrideCursor();
}

void paso(const std::string& nombre) {
  std::function<void(const std::string&)> g;
  {
    std::lock_guard<std::mutex> l(gMutex);
    g = gGancho;
  }
  if (g) g(nombre);
}

void setGanchoPasos(std::function<void(const std::string& paso)> gancho) {
  std::lock_guard<std::mutex> l(gMutex);
  gGancho = std::move(gancho);
}

void escribiendo(const std::string& idioma, const std::function<void()>& paso) {
  try {
    paso();
  } catch (const plat::Error& e) {
    const bool e_ = idioma == "E";
    if (e.number() == 61)
      plat::raise(61, e_ ? "Ezin izan da segurtasun kopia idatzi: diskoa beteta dago."
                         : "No se ha podido escribir la copia de seguridad: el disco está lleno.");
    if (e.number() == plat::err::kPermissionDenied)
      plat::raise(e.number(), e_ ? "Ezin izan da segurtasun kopia idatzi: baimena ukatu da."
                                 : "No se ha podido escribir la copia de seguridad: permiso denegado.");
    throw;
  }
}

void anadirFichero(const std::string& destino, const std::string& origen) {
  FicheroLectura in(origen);
  FicheroEscritura out(destino, true);
  std::vector<std::uint8_t> bloque(std::size_t{1} << 16);
  for (std::size_t n; (n = in.Leer(bloque.data(), bloque.size())) > 0;) out.Escribir(bloque.data(), n);
  out.Cerrar();
}

void permisosDe(const std::string& de, const std::string& a) {
  struct stat st {};
  if (::stat(plat::fs::native(de).c_str(), &st) != 0) FalloDelSistema(errno);
  if (::chmod(plat::fs::native(a).c_str(), st.st_mode & 0770) != 0) FalloDelSistema(errno);
}

bool esNumeroDeCampo(const std::string& campo) {
  size_t k = 0;
  while (k < campo.size() && campo[k] >= '0' && campo[k] <= '9') ++k;
  if (k == 0) return false;
  return campo.find_first_not_of(' ', k) == std::string::npos;
}

}  // namespace sotavo
