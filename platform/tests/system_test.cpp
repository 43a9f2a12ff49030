#include "platform/system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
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

// ---------------------------------------------------------------- limited children

namespace {

using End = plat::sys::Outcome::End;

struct Limitado {
  const char* caso;
  std::string script;  // run by /bin/sh; "{dir}" stands for the test's folder
  plat::sys::Limits limits;
  End end;
  int code;  // exit code or signal; -1 not compared
};

void PrintTo(const Limitado& l, std::ostream* os) { *os << l.caso; }

plat::sys::Limits Con(long seconds, std::size_t output, std::uint64_t file) {
  plat::sys::Limits l;
  l.seconds = seconds;
  l.outputBytes = output;
  l.fileBytes = file;
  return l;
}

class LimitedChild : public plat::testing::Test, public ::testing::WithParamInterface<Limitado> {};

TEST_P(LimitedChild, EndsWithinItsLimitsAndSaysHow) {
  std::string script = GetParam().script;
  if (auto p = script.find("{dir}"); p != std::string::npos) script.replace(p, 5, tmp.path());
  const auto o = plat::sys::runLimited("/bin/sh", {"-c", script}, GetParam().limits);
  EXPECT_EQ(static_cast<int>(o.end), static_cast<int>(GetParam().end)) << o.err;
  if (GetParam().code >= 0) {
    EXPECT_EQ(o.code, GetParam().code);
  }
  // Whatever it writes, what is kept of it stays small.
  EXPECT_LE(o.err.size(), 64u << 10);
  EXPECT_LE(o.out.size(), 64u << 10);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LimitedChild,
    ::testing::Values(Limitado{"Exits", "echo hola; exit 3", {}, End::Exited, 3},
                      Limitado{"Crashes", "kill -SEGV $$", {}, End::Signal, SIGSEGV},
                      Limitado{"RunsForEver", "while :; do :; done", Con(1, 1u << 20, 1u << 20), End::Time, -1},
                      Limitado{"WarnsForEver", "while :; do echo aviso >&2; done", Con(60, 100000, 1u << 20),
                               End::Output, -1},
                      Limitado{"WritesAFileTooBig", "exec head -c 100000 /dev/zero > '{dir}/grande'",
                               Con(60, 1u << 20, 10000), End::Output, -1}),
    [](const ::testing::TestParamInfo<Limitado>& i) { return std::string(i.param.caso); });

TEST_F(System, ALimitedChildGetsItsMemoryLimit) {
  plat::sys::Limits l;
  l.memoryBytes = 300u << 20;
#if defined(__SANITIZE_ADDRESS__)
  // A sanitized child needs the whole address space: its sanitizer keeps the limit.
  const auto o = plat::sys::runLimited("/bin/sh", {"-c", "echo \"$ASAN_OPTIONS\""}, l);
  EXPECT_NE(o.out.find("hard_rss_limit_mb=300"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("malloc_limit_mb=300"), std::string::npos) << o.out;
#else
  const auto o = plat::sys::runLimited("/bin/sh", {"-c", "ulimit -v"}, l);
  EXPECT_EQ(o.out, std::to_string(300 * 1024) + "\n");
#endif
  EXPECT_EQ(o.end, End::Exited);
}

TEST_F(System, TheCallerKeepsWorkingWhileALimitedChildRuns) {
  int llamadas = 0;
  const auto o = plat::sys::runLimited("/bin/sh", {"-c", "sleep 0.3"}, {}, [&] { ++llamadas; });
  EXPECT_EQ(o.end, End::Exited);
  EXPECT_GT(llamadas, 3);
  EXPECT_EQ(plat::sys::runLimited(tmp.file("missing"), {}, {}).end, End::NotStarted);
}

}  // namespace
