// What the program makes in a folder: the group's where a group shares the
// folder (set-group-ID bit or default ACL), the owner's alone elsewhere, and
// never anyone's, whatever the umask.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/database.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/testing.h"

namespace {

// A group the folder is given: as root one no file of the test has, else the
// user's own.
gid_t Grupo() { return ::geteuid() == 0 ? 4321 : ::getegid(); }

// A default ACL in the kernel's own form: the owner, the owning group, the
// group `grupo` with `permisos`, the mask, and others allowed to read.
std::string AclPorDefecto(gid_t grupo, std::uint16_t permisos, std::uint16_t mascara) {
  std::string a;
  auto u32 = [&](std::uint32_t v) { a.append(reinterpret_cast<const char*>(&v), 4); };
  auto entrada = [&](std::uint16_t tag, std::uint16_t perm, std::uint32_t id) {
    a.append(reinterpret_cast<const char*>(&tag), 2);
    a.append(reinterpret_cast<const char*>(&perm), 2);
    u32(id);
  };
  u32(2);
  entrada(0x01, 7, 0xFFFFFFFF);  // owner
  entrada(0x04, 7, 0xFFFFFFFF);  // owning group
  entrada(0x08, permisos, grupo);
  entrada(0x10, mascara, 0xFFFFFFFF);
  entrada(0x20, 5, 0xFFFFFFFF);  // others: read, which nothing made gets
  return a;
}

struct Carpeta {
  const char* nombre;
  bool setgid;
  std::uint16_t mascaraAcl;  // 0: no default ACL
  bool compartida;
  unsigned ficheros, carpetas;  // bits of what is made in it
};

void PrintTo(const Carpeta& c, std::ostream* os) { *os << c.nombre; }

class ReglaDeCarpeta : public plat::testing::Test, public ::testing::WithParamInterface<Carpeta> {
 protected:
  void SetUp() override {
    plat::testing::Test::SetUp();
    // The usual umask of a login, which would take the group's writing.
    mascara_ = ::umask(022);
    carpeta = tmp.file("carpeta");
    ASSERT_EQ(::mkdir(carpeta.c_str(), 0755), 0);
    const Carpeta& c = GetParam();
    if (c.setgid || c.mascaraAcl) {
      ASSERT_EQ(::chown(carpeta.c_str(), static_cast<uid_t>(-1), Grupo()), 0);
    }
    if (c.setgid) {
      ASSERT_EQ(::chmod(carpeta.c_str(), 02770), 0);
    }
    if (c.mascaraAcl) {
      ASSERT_EQ(::chmod(carpeta.c_str(), 0770), 0);
      const std::string acl = AclPorDefecto(Grupo(), 6, c.mascaraAcl);
      if (::setxattr(carpeta.c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0) != 0)
        GTEST_SKIP() << "the temporary folder's file system keeps no ACL: " << std::strerror(errno);
    }
  }
  void TearDown() override {
    ::umask(mascara_);
    plat::testing::Test::TearDown();
  }
  struct stat Estado(const std::string& p) {
    struct stat st{};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st;
  }
  void Comprobar(const std::string& p, unsigned bits) {
    SCOPED_TRACE(p);
    const struct stat st = Estado(p);
    EXPECT_EQ(st.st_mode & 07777, bits);
    EXPECT_EQ(st.st_gid, GetParam().compartida ? Grupo() : ::getegid());
  }

  std::string carpeta;

 private:
  mode_t mascara_ = 022;
};

TEST_P(ReglaDeCarpeta, WhatIsMadeInItFollowsTheFolder) {
  const Carpeta& c = GetParam();
  EXPECT_EQ(plat::fs::sharedByGroup(plat::fs::native(carpeta)), c.compartida);

  Comprobar(plat::sys::tempFileName(carpeta, "ORV"), c.ficheros);

  plat::sys::FileClaim ranura;
  ASSERT_TRUE(ranura.claim(carpeta + "/Usuario_0001.TXT"));
  Comprobar(carpeta + "/Usuario_0001.TXT", c.ficheros);

  const std::string bd = carpeta + "/QX03RED.MDB";
  ASSERT_TRUE(plat::fs::writeFile(bd, ""));
  plat::db::Database::open(bd, false, false).reset();
  Comprobar(bd + "-lock", c.ficheros);
  {
    plat::db::ExclusiveLock lock;
    ASSERT_TRUE(plat::fs::removeFile(bd + "-lock"));
    lock.acquire(bd);
    Comprobar(bd + "-lock", c.ficheros);
  }

  // A file that came with other bits takes the folder's.
  const std::string traido = carpeta + "/Orvane_BDE.MDB";
  ASSERT_TRUE(plat::fs::writeFile(traido, "datos"));
  ASSERT_EQ(::chmod(traido.c_str(), 0644), 0);
  EXPECT_TRUE(plat::fs::settleFile(traido));
  Comprobar(traido, c.compartida ? 0660 : 0600);

  // Folders made inside, and what is made in them.
  ASSERT_TRUE(plat::fs::makeFolder(carpeta + "/_Usuarios"));
  Comprobar(carpeta + "/_Usuarios", c.carpetas);
  ASSERT_TRUE(plat::fs::makeDirectories(carpeta + "/a/b"));
  Comprobar(carpeta + "/a", c.carpetas);
  Comprobar(carpeta + "/a/b", c.carpetas);
  Comprobar(plat::sys::tempFileName(carpeta + "/a/b", "ORV"), c.ficheros);
}

INSTANTIATE_TEST_SUITE_P(
    Carpetas, ReglaDeCarpeta,
    ::testing::Values(
        // Folders stay as the umask makes them there; files are private.
        Carpeta{"Private", false, 0, false, 0600, 0755},
        Carpeta{"SetGroupId", true, 0, true, 0660, 02770},
        Carpeta{"DefaultAcl", false, 7, true, 0660, 0770},
        // The ACL's mask lets the group read only: so be it.
        Carpeta{"DefaultAclReadingMask", false, 5, true, 0640, 0750}),
    [](const auto& i) { return std::string(i.param.nombre); });

}  // namespace
