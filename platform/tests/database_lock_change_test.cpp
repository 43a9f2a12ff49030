// An open connection's lock changed in place, shared to exclusive and back,
// against other connections of this process and of a child.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/database.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/testing.h"

using plat::db::Database;
using plat::db::ExclusiveLock;
using plat::testing::errorOf;

namespace {

class DbLockChange : public plat::testing::Test {
 protected:
  std::string newDb() {
    std::string f = tmp.write("QX03RED.MDB", "");
    Database::open(f, false, false)->execute("CREATE TABLE T (A TEXT COLLATE JET)");
    return f;
  }
  // Whether f succeeds in another process.
  static bool inChild(const std::function<void()>& f) {
    pid_t pid = fork();
    if (pid == 0) {
      bool ok = true;
      try {
        f();
      } catch (...) {
        ok = false;
      }
      _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  static bool sharedOpensElsewhere(const std::string& f) {
    return inChild([&] { Database::open(f, false, false); });
  }
  static bool lockTakenElsewhere(const std::string& f) {
    return inChild([&] { ExclusiveLock().acquire(f); });
  }
};

// A child holding a shared connection until told to end.
class SharedHolder {
 public:
  explicit SharedHolder(const std::string& f) {
    int ready[2], end[2];
    EXPECT_EQ(pipe(ready), 0);
    EXPECT_EQ(pipe(end), 0);
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      close(end[1]);
      char c = 0;
      std::unique_ptr<Database> db;
      try {
        db = Database::open(f, false, false);
        c = 1;
      } catch (...) {
      }
      (void)!write(ready[1], &c, 1);
      (void)!read(end[0], &c, 1);
      _exit(0);
    }
    close(ready[1]);
    close(end[0]);
    end_ = end[1];
    char c = 0;
    EXPECT_EQ(read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 1);
    close(ready[0]);
  }
  ~SharedHolder() {
    close(end_);
    int status = 0;
    waitpid(pid_, &status, 0);
  }

 private:
  pid_t pid_ = -1;
  int end_ = -1;
};

TEST_F(DbLockChange, UpgradeAloneExcludesEveryOtherAndDowngradeLetsThemBack) {
  std::string f = newDb();
  auto db = Database::open(f, false, false);
  db->execute("INSERT INTO T VALUES ('antes')");
  db->setExclusive(true);
  EXPECT_TRUE(db->exclusive());
  EXPECT_FALSE(sharedOpensElsewhere(f));
  EXPECT_EQ(errorOf([&] { Database::open(f, false, true); }), plat::db::err::kFileInUse);
  // The same connection goes on working, its rows still there.
  db->execute("INSERT INTO T VALUES ('durante')");
  EXPECT_EQ(db->query("SELECT A FROM T").rowCount(), 2);

  db->setExclusive(false);
  EXPECT_FALSE(db->exclusive());
  EXPECT_TRUE(sharedOpensElsewhere(f));
  EXPECT_NO_THROW(Database::open(f, false, false));
  // Still shared: nobody takes the file alone.
  EXPECT_FALSE(lockTakenElsewhere(f));
  db->execute("INSERT INTO T VALUES ('despues')");
  db.reset();
  EXPECT_TRUE(lockTakenElsewhere(f));
}

TEST_F(DbLockChange, RefusedUpgradeKeepsTheSharedLock) {
  std::string f = newDb();
  struct Other {
    const char* name;
    bool childProcess;
  };
  for (Other o : {Other{"this process", false}, Other{"another process", true}}) {
    SCOPED_TRACE(o.name);
    auto db = Database::open(f, false, false);
    {
      std::unique_ptr<Database> mine;
      std::unique_ptr<SharedHolder> child;
      if (o.childProcess)
        child = std::make_unique<SharedHolder>(f);
      else
        mine = Database::open(f, false, false);
      EXPECT_EQ(errorOf([&] { db->setExclusive(true); }), plat::db::err::kFileInUse);
      EXPECT_FALSE(db->exclusive());
      // Others still get in beside it.
      EXPECT_TRUE(sharedOpensElsewhere(f));
    }
    // The other has gone; the refused connection still holds its shared lock.
    EXPECT_FALSE(lockTakenElsewhere(f));
    EXPECT_EQ(db->query("SELECT A FROM T").columnCount(), 1);
    // And can now take the file alone.
    EXPECT_NO_THROW(db->setExclusive(true));
    EXPECT_FALSE(sharedOpensElsewhere(f));
  }
}

TEST_F(DbLockChange, AnExclusiveOpenGoesBackToSharedAndAClosedOneHasNoLock) {
  std::string f = newDb();
  auto db = Database::open(f, true, false);
  db->setExclusive(false);
  ExclusiveLock lock;
  EXPECT_EQ(errorOf([&] { lock.acquire(f); }), plat::db::err::kFileInUse);
  db->close();
  EXPECT_EQ(errorOf([&] { db->setExclusive(true); }), plat::err::kObjectNotSet);
}

}  // namespace
