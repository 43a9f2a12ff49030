#pragma once
// What the manager's sources share: temporary files that go on every path,
// the hourglass and the test hook.
#include <functional>
#include <string>
#include <vector>

namespace sotavo {

// Temporary files removed when the holder goes, whatever path it took.
class Temporales {
 public:
  Temporales() = default;
  ~Temporales();
  Temporales(const Temporales&) = delete;
  Temporales& operator=(const Temporales&) = delete;
  // A new owner-only file in the temporary folder ("KRO…"); raises on failure.
  std::string nuevo();
  // A new owner-only file in the given folder.
  std::string nuevoEn(const std::string& carpeta);
  // Takes a file (and the database lock file beside it) into care.
  void cuidar(const std::string& fichero);
  // Forgets a file that has become something kept.
  void soltar(const std::string& fichero);

 private:
  std::vector<std::string> ficheros_;
};

// The hourglass while alive; the previous cursor comes back on every path.
class RelojDeArena {
 public:
  RelojDeArena();
  ~RelojDeArena();
  RelojDeArena(const RelojDeArena&) = delete;
  RelojDeArena& operator=(const RelojDeArena&) = delete;

 private:
  bool puesto_ = false;
};

// Runs the test hook for a step (nothing when none is set).
void paso(const std::string& nombre);

// Runs a step that writes the backup: a full disk or a refused write is
// raised again with the reason in the user's language.
void escribiendo(const std::string& idioma, const std::function<void()>& paso);

// Copies a file onto the end of another, in blocks.
void anadirFichero(const std::string& destino, const std::string& origen);

// Gives `a` the permission bits of `de`, never those of others than its
// owner and group; raises when either cannot be reached.
void permisosDe(const std::string& de, const std::string& a);

// Sizes of header fields: digits, then blanks only.
bool esNumeroDeCampo(const std::string& campo);

}  // namespace sotavo
