#include "platform/system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "platform/files.h"
#include "platform/testing.h"

namespace {

class System : public plat::testing::Test {};

TEST_F(System, TempNamesAreUniqueCreatedAndOwnerOnly) {
  std::set<std::string> names;
  for (int i = 0; i < 200; ++i) {
    std::string n = plat::sys::tempFileName(tmp.path() + "/", "KROXYZ");
    EXPECT_TRUE(names.insert(n).second);
    EXPECT_EQ(plat::fs::nameOf(n).substr(0, 3), "KRO");
    EXPECT_EQ(n.substr(n.size() - 4), ".TMP");
    EXPECT_EQ(plat::fs::fileSize(n), 0u);
    struct stat st{};
    ASSERT_EQ(::stat(n.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
  EXPECT_EQ(plat::fs::tempFolder().back(), '/');
}

TEST_F(System, ClaimExcludesWithinAndAcrossProcesses) {
  std::string f = tmp.write("slot.usr", "old content");
  plat::sys::FileClaim a, b;
  ASSERT_TRUE(a.claim(f));
  EXPECT_EQ(plat::fs::fileSize(f), 0u);  // truncated only after the claim
  EXPECT_FALSE(b.claim(f));
  EXPECT_TRUE(plat::sys::isFileHeld(f));
  pid_t pid = fork();
  if (pid == 0) {
    plat::sys::FileClaim c;
    _exit(c.claim(f) ? 1 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  a.release();
  EXPECT_FALSE(plat::sys::isFileHeld(f));
  EXPECT_TRUE(b.claim(f));
}

TEST_F(System, FailedClaimLeavesContent) {
  std::string f = tmp.write("slot.usr", "keep");
  plat::sys::FileClaim a, b;
  ASSERT_TRUE(a.claim(f, false));
  EXPECT_FALSE(b.claim(f));
  EXPECT_EQ(plat::fs::readFile(f), "keep");
}

TEST_F(System, RunsProgramsWithoutShell) {
  EXPECT_EQ(plat::sys::runAndWait("/bin/sh", {"-c", "exit 3"}), 3);
  EXPECT_EQ(plat::sys::runAndWait(tmp.file("missing"), {}), -1);
}

TEST_F(System, FilesAreFoundWithoutRegardToCase) {
  plat::fs::makeDirectories(tmp.file("ZIVEDI/_PRN"));
  tmp.write("ZIVEDI/_PRN/F_ENT.TXT", "R01\r\nR02");
  EXPECT_TRUE(plat::fs::exists(tmp.file("zivedi/_prn/f_ent.txt")));
  EXPECT_EQ(plat::fs::readLines(tmp.file("Zivedi/_Prn/F_Ent.txt"))->size(), 2u);
  ASSERT_TRUE(plat::fs::writeFile(tmp.file("zivedi/_prn/f_ent.txt"), "x"));
  EXPECT_EQ(plat::fs::listFolder(tmp.file("ZIVEDI/_PRN")), (std::vector<std::string>{"F_ENT.TXT"}));
  EXPECT_TRUE(plat::fs::removeFile(tmp.file("ZIVEDI/_prn/F_ENT.txt")));
  EXPECT_FALSE(plat::fs::exists(tmp.file("ZIVEDI/_PRN/F_ENT.TXT")));
  EXPECT_EQ(plat::fs::join("/a/", "/b"), "/a/b");
}

}  // namespace

TEST_F(System, TempFoldersAreNewEmptyAndOwnerOnly) {
  std::set<std::string> names;
  const std::string base = tmp.path() + "/with blanks";
  ASSERT_EQ(::mkdir(base.c_str(), 0755), 0);
  for (int i = 0; i < 50; ++i) {
    std::string d = plat::sys::tempFolderName(base, "KROXYZ");
    EXPECT_TRUE(names.insert(d).second);
    ASSERT_EQ(d.back(), '/');
    EXPECT_EQ(d.substr(0, base.size() + 4), base + "/KRO");
    EXPECT_EQ(d.size(), base.size() + 11);
    struct stat st{};
    ASSERT_EQ(::stat(d.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
  }
  EXPECT_NE(plat::testing::errorOf([&] { plat::sys::tempFolderName(tmp.path() + "/missing/", "KRO"); }), 0);
}
