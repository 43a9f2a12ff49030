#pragma once
// Files read and written piece by piece, so that memory does not grow with
// their size. Every failed open, read, write or close raises a plat::Error
// whose number names the system's reason: 61 disk full (no room or quota
// left), 70 permission denied, 53 no such file, 75 anything else.
#include <cstddef>
#include <cstdint>
#include <string>

class FicheroLectura {
 public:
  explicit FicheroLectura(const std::string& p_strFichero);
  ~FicheroLectura();
  FicheroLectura(const FicheroLectura&) = delete;
  FicheroLectura& operator=(const FicheroLectura&) = delete;
  // Up to n bytes; fewer only at the end of the file, 0 there.
  std::size_t Leer(std::uint8_t* p_Destino, std::size_t n);
  void Situar(std::uint64_t p_lngPosicion);

 private:
  std::string fichero_;
  int fd_ = -1;
};

class FicheroEscritura {
 public:
  // An existing file is emptied, or written after its last byte with p_booAnadir.
  FicheroEscritura(const std::string& p_strFichero, bool p_booAnadir);
  ~FicheroEscritura();
  FicheroEscritura(const FicheroEscritura&) = delete;
  FicheroEscritura& operator=(const FicheroEscritura&) = delete;
  void Escribir(const std::uint8_t* p_Datos, std::size_t n);
  // Closes, a failure included.
  void Cerrar();

 private:
  std::string fichero_;
  int fd_ = -1;
};

// The number of a system's reason (errno) as above, raised with its
// description.
[[noreturn]] void FalloDelSistema(int p_intErrno);
