// Backups as an office meets them: any size, shared with other users of the
// folder, on a disk that fills up, of members that are no file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "copia_fixture.h"
#include "platform/files.h"

namespace prueba {
namespace {

unsigned modo(const std::string& f) {
  struct stat st {};
  EXPECT_EQ(::stat(plat::fs::native(f).c_str(), &st), 0) << f;
  return st.st_mode & 07777;
}

// Peak memory of what runs while it lives, above the size before: the
// high-water mark is brought down to the present size first.
long kibDe(const char* campo) {
  std::ifstream in("/proc/self/status");
  std::string linea;
  while (std::getline(in, linea))
    if (linea.rfind(campo, 0) == 0) return std::atol(linea.c_str() + std::string(campo).size());
  return -1;
}

class Pico {
 public:
  Pico() {
    std::ofstream("/proc/self/clear_refs") << "5";
    antes_ = kibDe("VmRSS:");
  }
  long mib() const { return (kibDe("VmHWM:") - antes_) / 1024; }

 private:
  long antes_;
};

// A member of 48 MiB: the backup's three passes and the restore's extraction
// take no more memory for it than for a small one. (The restore then
// refuses it: zeros are no database.)
TEST_F(Copia, MemoryDoesNotGrowWithTheMember) {
  plat::fs::removeFile(bd);
  { std::ofstream(plat::fs::native(bd)); }
  std::filesystem::resize_file(plat::fs::native(bd), std::uintmax_t{48} << 20);
  std::string kro = tmp.file("Grande.KRO");
  {
    Pico p;
    ASSERT_TRUE(salvar(carpeta, kro));
    EXPECT_LT(p.mib(), 16);
  }
  boxes().clear();
  Pico p;
  EXPECT_FALSE(restaurar(kro));
  EXPECT_LT(p.mib(), 16);
  EXPECT_EQ(boxes().last().title, "Descomprimir fichero");
  EXPECT_EQ(std::filesystem::file_size(plat::fs::native(bd)), std::uintmax_t{48} << 20);
  EXPECT_TRUE(temporales().empty());
}

// Another workstation's user restores what this one saved: the backup and
// the safety copy take the database's bits, never those for everybody.
TEST_F(Copia, TheBackupAndTheSafetyCopyTakeTheDatabasesBitsButNotOthers) {
  struct Fila {
    unsigned bd, esperado;
  };
  int n = 0;
  for (Fila f : {Fila{0600, 0600}, Fila{0640, 0640}, Fila{0660, 0660}, Fila{0644, 0640}, Fila{0666, 0660}}) {
    SCOPED_TRACE(f.bd);
    ASSERT_EQ(::chmod(plat::fs::native(bd).c_str(), f.bd), 0);
    std::string kro = carpeta + "/Copia" + std::to_string(++n) + ".KRO";
    ASSERT_TRUE(salvar(carpeta, kro));
    EXPECT_EQ(modo(kro), f.esperado);
    ASSERT_TRUE(restaurar(kro));
    EXPECT_EQ(modo(carpeta + "/_bak/ORVANE_BDE" + std::to_string(n) + ".BAK"), f.esperado);
  }
}

// Only the box that names the trouble: no library's own text before it, and
// nothing under the chosen name.
TEST_F(Copia, AMemberThatCannotBeBackedUpShowsOnlyItsBox) {
  struct Fila {
    const char* nombre;
    std::function<void()> preparar;
    std::string caja;
  };
  const Fila filas[] = {
      {"a folder",
       [&] {
         plat::fs::removeFile(bd);
         plat::fs::makeDirectories(bd);
       },
       "KRO | No se ha podido comprimir el fichero"},
      // Sizes have nine digits in the header: a larger member would be
      // written and verified, and never restored.
      {"too large for the header",
       [&] {
         std::filesystem::remove_all(plat::fs::native(bd));
         { std::ofstream(plat::fs::native(bd)); }
         std::filesystem::resize_file(plat::fs::native(bd), 1000000000);
       },
       "KRO | El fichero " + carpeta + "/ORVANE_BDE.MDB es demasiado grande para una copia de seguridad."},
  };
  for (const Fila& f : filas) {
    SCOPED_TRACE(f.nombre);
    f.preparar();
    boxes().clear();
    std::string kro = tmp.file("Copia.KRO");
    EXPECT_FALSE(salvar(carpeta, kro));
    EXPECT_EQ(plat::testing::boxLines(), std::vector<std::string>{f.caja});
    EXPECT_FALSE(plat::fs::exists(kro));
    EXPECT_TRUE(temporales().empty());
  }
}

// A backup onto a full disk says so, in the user's language, under the box
// of the step that could not write. The disk is a small memory file system
// of a namespace of the test's own, where this same test runs again.
TEST_F(Copia, ABackupOntoAFullDiskSaysTheDiskIsFull) {
  if (const char* lleno = std::getenv("SOTAVO_DISCO_LLENO")) {
    // Room for the header, not for the body.
    rellenar(bd, 3000, 10000);
    plat::fs::removeFile(bd + "-lock");
    for (const char* idioma : {"C", "E"}) {
      SCOPED_TRACE(idioma);
      boxes().clear();
      dialogos->guardado = std::string(lleno) + "/Copia.KRO";
      auto g = gestor(carpeta);
      g->strIdioma(idioma);
      std::string f;
      bool cancelado = false;
      EXPECT_FALSE(g->booSalvar(f, cancelado));
      EXPECT_EQ(plat::testing::boxLines(),
                std::vector<std::string>{std::string("Concatenar Ficheros | ") +
                                         (*idioma == 'C'
                                              ? "No se ha podido escribir la copia de seguridad: el disco está lleno."
                                              : "Ezin izan da segurtasun kopia idatzi: diskoa beteta dago.")});
      EXPECT_TRUE(plat::fs::listFolder(lleno).empty());
      EXPECT_TRUE(temporales().empty());
    }
    return;
  }
  if (std::system("unshare --user --map-root-user --mount true >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "this system lets no user namespace mount a small file system (unshare)";
  std::string lleno = tmp.file("lleno");
  plat::fs::makeDirectories(lleno);
  const std::string programa = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string orden = "SOTAVO_DISCO_LLENO='" + plat::fs::native(lleno).string() +
                            "' unshare --user --map-root-user --mount sh -c "
                            "'mount -t tmpfs -o size=8k tmpfs \"$SOTAVO_DISCO_LLENO\" && exec \"$0\" "
                            "--gtest_filter=Copia.ABackupOntoAFullDiskSaysTheDiskIsFull' '" +
                            programa + "' > '" + plat::fs::native(tmp.file("salida.txt")).string() + "' 2>&1";
  const int r = std::system(orden.c_str());
  EXPECT_TRUE(WIFEXITED(r) && WEXITSTATUS(r) == 0) << plat::fs::readFile(tmp.file("salida.txt")).value_or("");
  EXPECT_NE(plat::fs::readFile(tmp.file("salida.txt")).value_or("").find("[  PASSED  ] 1 test"), std::string::npos);
}

}  // namespace
}  // namespace prueba
