// A store file held by another program: waited for while the hold is brief, reported (never taken for
// damage, never moved aside) when it lasts; one running game per data folder.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "StoreTestSupport.h"
#include "platform/runtime/EngineLogItems.h"
#include "platform/runtime/Log.h"
#include "platform/store/DataDirLock.h"
#include "platform/store/PrefsFile.h"
#include "platform/store/Store.h"

namespace platform {
namespace {

using testing::TempDir;

// Another program's write transaction on the file, from its own connection.
class ForeignLock {
 public:
  // BEGIN EXCLUSIVE takes the file lock at once instead of at the first write, so the file is
  // already held when the constructor returns.
  explicit ForeignLock(const std::string& file) {
    sqlite3_open(file.c_str(), &db_);
    sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
  }
  ~ForeignLock() { release(); }
  void release() {
    // A test may release early and the destructor then calls this again; the null db_ turns the
    // second call into a no-op.
    if (!db_) return;
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
};

TEST(StoreLockTest, ABriefHoldIsWaitedForAndALastingOneIsReportedNotMovedAside) {
  log::setStderrEnabled(false);
  TempDir dir;
  { Store(StoreDef{dir.path()}).setInt("levelIndex", 7); }
  {
    ForeignLock lock(dir.file("prefs.sqlite"));
    std::thread release([&lock] {
      // A quarter of the busy timeout, so the hold ends while the store opening below is still
      // willing to wait.
      std::this_thread::sleep_for(std::chrono::milliseconds(PrefsFile::kBusyTimeoutMs / 4));
      lock.release();
    });
    Store store(StoreDef{dir.path()});
    // The thread changes lock.db_, so it has to finish before lock is destroyed; destroying a
    // joinable thread would also end the program.
    release.join();
    EXPECT_TRUE(store.isPersistent());
    EXPECT_FALSE(store.lockedByAnotherProgram());
    EXPECT_EQ(store.getInt("levelIndex", 1), 7);
  }
  {
    ForeignLock lock(dir.file("prefs.sqlite"));
    LogCapture logs;
    // No thread releases this lock, so it outlasts the wait and the open has to give up.
    Store store(StoreDef{dir.path()});
    EXPECT_TRUE(store.lockedByAnotherProgram());
    EXPECT_FALSE(store.isPersistent());
    // ASSERT, because the next check indexes into the lines.
    ASSERT_EQ(logs.lines().size(), 2u);
    EXPECT_EQ(logs.lines()[0].item, static_cast<LogItemCode>(EngineLogItem::StoreLocked))
        << logs.lines()[0].text;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("prefs.sqlite.corrupt-1")));
  EXPECT_EQ(Store(StoreDef{dir.path()}).getInt("levelIndex", 1), 7) << "the saved level is still there";
  log::setStderrEnabled(true);
}

TEST(DataDirLockTest, OneHolderPerFolderUntilItGoes) {
  TempDir dir;
  auto first = std::make_unique<DataDirLock>();
  ASSERT_EQ(first->acquire(dir.path()), DataDirLock::Result::Held);
  DataDirLock second;
  EXPECT_EQ(second.acquire(dir.path()), DataDirLock::Result::HeldByAnother);
  // Destroying the first holder frees the folder. The same second object that was refused can then
  // acquire it.
  first.reset();
  EXPECT_EQ(second.acquire(dir.path()), DataDirLock::Result::Held);
}

}  // namespace
}  // namespace platform
