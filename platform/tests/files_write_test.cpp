// Every write helper answers false when the disk refuses a byte, its flush or
// its close, and leaves nothing half-written under the real name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/files.h"
#include "platform/ini.h"
#include "platform/testing.h"

namespace {

struct Escritura {
  const char* caso;
  // Writes into the folder (holding "antes.txt" with "antes", 5 bytes) under
  // a 4 KiB file size limit, beside "grande.txt" of 10000 bytes; answers the helper's result and the file that
  // must still hold what it held before.
  std::function<bool(const plat::testing::TempDir&, std::string& p_strIntacto)> escribir;
};

void PrintTo(const Escritura& e, std::ostream* os) { *os << e.caso; }

const std::string kGrande(10000, 'x');

class WriteHelpers : public plat::testing::Test, public ::testing::WithParamInterface<Escritura> {
 protected:
  plat::testing::TempDir carpeta;  // of its own: the fixture's holds the per-user folders
};

TEST_P(WriteHelpers, AFullDiskIsAFailureAndLeavesTheFileAsItWas) {
  const std::string antes = carpeta.write("antes.txt", "antes");
  carpeta.write("grande.txt", kGrande);
  std::string intacto = antes, previo;
  bool ok = true;
  {
    plat::testing::FileSizeLimit lleno(4096);
    ok = GetParam().escribir(carpeta, intacto);
  }
  EXPECT_FALSE(ok);
  if (intacto == antes) {
    EXPECT_EQ(plat::fs::readFile(antes), "antes");
  } else {
    EXPECT_FALSE(plat::fs::exists(intacto)) << intacto;
  }
  // No temporary file of the helper is left beside it.
  const auto quedan = plat::fs::listFolder(carpeta.path());
  for (const auto& n : quedan) EXPECT_TRUE(n == "antes.txt" || n == "grande.txt") << n;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, WriteHelpers,
    ::testing::Values(
        Escritura{"Append", [](const plat::testing::TempDir&, std::string& f) { return plat::fs::appendFile(f, kGrande); }},
        Escritura{"Write", [](const plat::testing::TempDir&, std::string& f) { return plat::fs::writeFile(f, kGrande); }},
        Escritura{"CopyOver",
                  [](const plat::testing::TempDir& d, std::string& f) {
                    return plat::fs::copyFile(d.file("grande.txt"), f);
                  }},
        Escritura{"CopyToANewName",
                  [](const plat::testing::TempDir& d, std::string& f) {
                    f = d.file("copia.txt");
                    return plat::fs::copyFile(d.file("grande.txt"), f);
                  }},
        Escritura{"IniWrite",
                  [](const plat::testing::TempDir&, std::string& f) {
                    return plat::ini::write("Seccion", "Clave", kGrande, f);
                  }}),
    [](const ::testing::TestParamInfo<Escritura>& i) { return std::string(i.param.caso); });

// A device that is always full refuses the bytes only when they are written:
// an append that buffered them would answer before.
class FullDevice : public plat::testing::Test {};

TEST_F(FullDevice, AnAppendToItFails) {
  ASSERT_EQ(::access("/dev/full", W_OK), 0) << "this system has no /dev/full";
  EXPECT_FALSE(plat::fs::appendFile("/dev/full", "una línea\r\n"));
}

}  // namespace
