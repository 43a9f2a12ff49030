#include "helpers/FicheroFlujo.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/error.h"
#include "platform/files.h"

void FalloDelSistema(int p_intErrno) {
  switch (p_intErrno) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: plat::raise(61);
    case EACCES:
    case EPERM:
    case EROFS: plat::raise(plat::err::kPermissionDenied);
    case ENOENT: plat::raise(plat::err::kFileNotFound);
    default: plat::raise(plat::err::kPathFileAccess);
  }
}

FicheroLectura::FicheroLectura(const std::string& p_strFichero) : fichero_(p_strFichero) {
  fd_ = ::open(plat::fs::native(p_strFichero).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) FalloDelSistema(errno);
}

FicheroLectura::~FicheroLectura() {
  if (fd_ >= 0) ::close(fd_);
}

std::size_t FicheroLectura::Leer(std::uint8_t* p_Destino, std::size_t n) {
  std::size_t hecho = 0;
  while (hecho < n) {
    const ssize_t k = ::read(fd_, p_Destino + hecho, n - hecho);
    if (k < 0 && errno == EINTR) continue;
    if (k < 0) FalloDelSistema(errno);
    if (k == 0) break;
    hecho += static_cast<std::size_t>(k);
  }
  return hecho;
}

void FicheroLectura::Situar(std::uint64_t p_lngPosicion) {
  if (::lseek(fd_, static_cast<off_t>(p_lngPosicion), SEEK_SET) < 0) FalloDelSistema(errno);
}

FicheroEscritura::FicheroEscritura(const std::string& p_strFichero, bool p_booAnadir) : fichero_(p_strFichero) {
  fd_ = ::open(plat::fs::native(p_strFichero).c_str(),
               O_WRONLY | O_CREAT | O_CLOEXEC | (p_booAnadir ? O_APPEND : O_TRUNC), 0600);
  if (fd_ < 0) FalloDelSistema(errno);
}

FicheroEscritura::~FicheroEscritura() {
  if (fd_ >= 0) ::close(fd_);
}

void FicheroEscritura::Escribir(const std::uint8_t* p_Datos, std::size_t n) {
  std::size_t hecho = 0;
  while (hecho < n) {
    const ssize_t k = ::write(fd_, p_Datos + hecho, n - hecho);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) FalloDelSistema(k < 0 ? errno : ENOSPC);
    hecho += static_cast<std::size_t>(k);
  }
}

void FicheroEscritura::Cerrar() {
  if (fd_ < 0) return;
  // A network folder or a quota may tell only here.
  const int c = ::close(fd_) == 0 ? 0 : errno;
  fd_ = -1;
  if (c) FalloDelSistema(c);
}
