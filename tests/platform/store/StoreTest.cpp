/*
 * Checks the store from its callers' side and from the file's side. Values set through Store are
 * read back through it, while querySqlite looks at the same file over a separate connection and so
 * sees only what has been committed. Most store tests share a fixture that gives each test its own
 * folder, and scopes are used to close one store before the next opens. The later cases take away
 * the folder or its write permission to see what still works from memory, and the DataDirTest
 * cases cover choosing and creating the folder itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "StoreTestSupport.h"
#include "platform/runtime/EngineLogItems.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/store/DataDir.h"
#include "platform/store/Store.h"

namespace platform {
namespace {

using testing::querySqlite;
using testing::TempDir;

// Would close the literal and drop the table if it were pasted into an SQL statement; it can only
// come back unchanged when it is treated as plain data.
const std::string kInjectionKey = "x'); DROP TABLE prefs;--";

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override { log::setStderrEnabled(false); }
  void TearDown() override { log::setStderrEnabled(true); }

  StoreDef def() const { return StoreDef{dir.path()}; }
  std::string prefsPath() const { return dir.file("prefs.sqlite"); }

  // A member, so it outlives the stores and guards local to a test body, and the folder is removed
  // only after they are gone.
  TempDir dir;
};

TEST_F(StoreTest, ValuesOfBothKindsSurviveAReopen) {
  // The explicit length keeps all three bytes; built from the bare literal, the string would stop
  // at the zero byte and be just "a".
  const std::string nulInside("a\0b", 3);
  {
    Store store(def());
    EXPECT_TRUE(store.isPersistent());
    store.setInt("moneyCollected", 1234);
    store.setInt("lowest", std::numeric_limits<std::int32_t>::min());
    store.setInt("highest", std::numeric_limits<std::int32_t>::max());
    store.setString("LastTime", "2026-01-02 03:04:05");
    store.setString("empty", "");
    // Two-byte and four-byte UTF-8 sequences, to show that the bytes come back untouched.
    store.setString("accents", "D\xC3\xA9tective \xF0\x9F\x9A\x93");
    store.setString(nulInside, nulInside);
    store.setString(kInjectionKey, kInjectionKey);
    EXPECT_TRUE(store.flush());
  }
  Store store(def());
  EXPECT_EQ(store.getInt("moneyCollected", 0), 1234);
  EXPECT_EQ(store.getInt("lowest", 0), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store.getInt("highest", 0), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(store.getString("LastTime", "?"), "2026-01-02 03:04:05");
  EXPECT_TRUE(store.hasKey("empty"));
  // The "?" default tells a stored empty string apart from a missing key.
  EXPECT_EQ(store.getString("empty", "?"), "");
  EXPECT_EQ(store.getString("accents"), "D\xC3\xA9tective \xF0\x9F\x9A\x93");
  EXPECT_EQ(store.getString(nulInside), nulInside);
  EXPECT_EQ(store.getString(kInjectionKey), kInjectionKey);
  // Missing keys read as the caller's default.
  EXPECT_EQ(store.getInt("levelIndex", 1), 1);
  EXPECT_EQ(store.getString("FirstTime", "none"), "none");
  EXPECT_FALSE(store.hasKey("FirstTime"));

  // The file keeps the documented layout that outside tools read.
  EXPECT_EQ(querySqlite(prefsPath(), "SELECT sql FROM sqlite_master WHERE name='prefs'"),
            std::vector<std::string>{"CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL "
                                     "CHECK(kind IN ('int','string')), value NOT NULL)"});
  // SQLite compares keys byte by byte, so the capital L of LastTime sorts ahead of the small m.
  EXPECT_EQ(querySqlite(prefsPath(),
                        "SELECT kind, typeof(value), value FROM prefs WHERE key IN "
                        "('moneyCollected', 'LastTime') ORDER BY key"),
            (std::vector<std::string>{"string|text|2026-01-02 03:04:05", "int|integer|1234"}));
  // "delete" is the rollback journal mode, which leaves no side files next to the database once a
  // commit is done.
  EXPECT_EQ(querySqlite(prefsPath(), "PRAGMA journal_mode"), std::vector<std::string>{"delete"});
}

TEST_F(StoreTest, PendingWritesAndDeletesReachTheFileOnlyOnFlush) {
  Store store(def());
  // Runs the query afresh on each call, over its own connection, so writes still pending in the
  // store do not show.
  auto onDisk = [&] { return querySqlite(prefsPath(), "SELECT key, value FROM prefs ORDER BY key"); };
  using Rows = std::vector<std::string>;

  store.setInt("moneyCollected", 50);
  store.setInt("coinCollected", 7);
  store.setInt("levelIndex", 3);
  EXPECT_EQ(store.getInt("levelIndex", 1), 3);  // reads see the pending value
  // Three different keys, three pending changes, and the file still has no rows.
  EXPECT_EQ(store.pendingCount(), 3);
  EXPECT_EQ(onDisk(), Rows{});
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(store.pendingCount(), 0);
  EXPECT_EQ(onDisk(), (Rows{"coinCollected|7", "levelIndex|3", "moneyCollected|50"}));

  store.deleteKey("coinCollected");
  store.setInt("levelIndex", 4);
  EXPECT_FALSE(store.hasKey("coinCollected"));
  // Neither the delete nor the new level has reached the file, though the store already answers as
  // if both had.
  EXPECT_EQ(onDisk(), (Rows{"coinCollected|7", "levelIndex|3", "moneyCollected|50"}));
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(onDisk(), (Rows{"levelIndex|4", "moneyCollected|50"}));

  // Order matters here: the key set after deleteAll must survive it, while the rows saved earlier
  // go.
  store.deleteAll();
  store.setString("FirstTime", "1");
  EXPECT_FALSE(store.hasKey("levelIndex"));
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(onDisk(), Rows{"FirstTime|1"});
}

TEST_F(StoreTest, AFileLeftInWalModeIsReadAndSwitchedBackToOneFile) {
  // WAL mode is recorded in the database file itself, so it remains after this connection closes
  // and the store meets it on opening.
  querySqlite(
      prefsPath(),
      "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL "
      "CHECK(kind IN ('int','string')), value NOT NULL); INSERT INTO prefs VALUES('levelIndex', 'int', 8)");
  {
    Store store(def());
    EXPECT_EQ(store.getInt("levelIndex", 1), 8);
    store.setInt("levelIndex", 9);
    ASSERT_TRUE(store.flush());
  }
  EXPECT_EQ(querySqlite(prefsPath(), "PRAGMA journal_mode"), std::vector<std::string>{"delete"});
  EXPECT_FALSE(std::filesystem::exists(prefsPath() + "-wal"));
  EXPECT_EQ(Store(def()).getInt("levelIndex", 1), 9);
}

TEST_F(StoreTest, AKeyReadAsTheOtherKindGivesTheDefaultAndAWriteChangesItsKind) {
  Store store(def());
  store.setString("Day", "3");
  // The string "3" is not converted to a number; the caller's default of -1 comes back.
  EXPECT_EQ(store.getInt("Day", -1), -1);
  EXPECT_TRUE(store.hasKey("Day"));
  store.setInt("Day", 4);
  EXPECT_EQ(store.getInt("Day", -1), 4);
  EXPECT_EQ(store.getString("Day", "none"), "none");
  ASSERT_TRUE(store.flush());
  // A single row shows that the write replaced the old kind instead of adding a second entry for
  // the key.
  EXPECT_EQ(querySqlite(prefsPath(), "SELECT kind, typeof(value) FROM prefs"),
            std::vector<std::string>{"int|integer"});
}

TEST_F(StoreTest, ClosingFlushesPendingWritesUnlessTurnedOff) {
  struct Case {
    bool flushOnClose;
    int expected;
  };
  for (Case c : {Case{true, 9}, Case{false, 0}}) {
    // A folder for each case, so the 9 saved by the first cannot be read by the second, which
    // expects the default 0.
    TempDir folder;
    {
      Store store(StoreDef{folder.path(), "prefs.sqlite", c.flushOnClose});
      store.setInt("rounds", 9);
    }
    EXPECT_EQ(Store(StoreDef{folder.path()}).getInt("rounds", 0), c.expected) << c.flushOnClose;
  }
}

TEST_F(StoreTest, WritesAndFlushesAreTraced) {
  std::vector<std::string> events;
  // The observer is a plain function with a user pointer, so the lambda captures nothing and gets
  // the events vector through that pointer.
  trace::setObserver(
      [](void* user, const trace::Fields& line) {
        static_cast<std::vector<std::string>*>(user)->push_back(line.dump());
      },
      &events);
  int commits = 0;
  {
    StoreDef counted = def();
    counted.afterCommit = [&commits] { ++commits; };
    Store store(counted);
    store.setInt("moneyCollected", 20);
    store.setString("FirstTime", "1");
    store.flush();
    // Nothing is pending now: the flush is still traced, with a count of 0, but does not commit.
    store.flush();
  }
  // The observer holds a pointer to the local events vector, so it must be removed before the test
  // returns. The store has closed by now, and the list below shows that closing with nothing
  // pending adds no flush event.
  trace::setObserver(nullptr, nullptr);
  EXPECT_EQ(commits, 1);  // the empty flush wrote nothing
  EXPECT_EQ(events, (std::vector<std::string>{
                        R"({"frame":0,"t":0.0,"event":"store_write","key":"moneyCollected","value":20})",
                        R"({"frame":0,"t":0.0,"event":"store_write","key":"FirstTime","value":"1"})",
                        R"({"frame":0,"t":0.0,"event":"store_flush","count":2})",
                        R"({"frame":0,"t":0.0,"event":"store_flush","count":0})"}));
}

TEST_F(StoreTest, AnUnusableFolderKeepsValuesInMemory) {
  testing::writeFile(dir.file("plain-file"), "x");
  LogCapture logs;
  // The parent is a regular file, so no folder can be made beneath it, whatever rights the user
  // has.
  Store store(StoreDef{dir.file("plain-file/data")});
  EXPECT_FALSE(store.isPersistent());
  EXPECT_EQ(logs.count(EngineLogItem::DataFolderUnusable), 1);
  store.setInt("levelIndex", 5);
  EXPECT_EQ(store.getInt("levelIndex", 1), 5);
  // Reports false because the value has nowhere to go, even though it can be read from memory.
  EXPECT_FALSE(store.flush());
}

TEST_F(StoreTest, AReadOnlyFolderStillServesTheSavedValues) {
  {
    Store store(def());
    store.setInt("levelIndex", 6);
  }
  // Set only after the first store has closed and saved its value. It is declared before the
  // second store, so that one closes while the folder is still read-only.
  testing::ReadOnlyDir readOnly(dir.path());
  if (!readOnly.ok()) GTEST_SKIP() << "cannot make a folder read-only here";
  LogCapture logs;
  Store store(def());
  EXPECT_FALSE(store.isPersistent());
  EXPECT_EQ(logs.count(EngineLogItem::DataFolderReadOnly), 1);
  EXPECT_EQ(store.getInt("levelIndex", 1), 6);
  store.setInt("levelIndex", 7);
  EXPECT_FALSE(store.flush());
  EXPECT_EQ(store.getInt("levelIndex", 1), 7);
}

TEST_F(StoreTest, AFailedFlushKeepsTheWritesPendingUntilTheNextOneSucceeds) {
  // Opened while the folder is writable, so the store is persistent and only the later flush
  // fails.
  Store store(def());
  store.setInt("moneyCollected", 10);
  ASSERT_TRUE(store.flush());
  store.setInt("moneyCollected", 20);
  LogCapture logs;
  {
    testing::ReadOnlyDir readOnly(dir.path());  // the journal cannot be created now
    if (!readOnly.ok()) GTEST_SKIP() << "cannot make a folder read-only here";
    EXPECT_FALSE(store.flush());
    // The second failure in a row checks that the log line is not repeated.
    EXPECT_FALSE(store.flush());
  }
  EXPECT_EQ(logs.lines().size(), 1u);  // one line per run of failures
  EXPECT_EQ(store.getInt("moneyCollected", 0), 20);
  // The failed flushes neither dropped the change nor counted it twice.
  EXPECT_EQ(store.pendingCount(), 1);
  // The guard's scope has ended, so the folder is writable again and the kept change can go
  // through.
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(querySqlite(prefsPath(), "SELECT value FROM prefs WHERE key='moneyCollected'"),
            std::vector<std::string>{"20"});
}

TEST(DataDirTest, DefaultFollowsXdgDataHomeThenHome) {
  struct Case {
    const char* xdg;  // nullptr: unset
    const char* home;
    std::string expected;
  };
  const Case cases[] = {
      {"/xdg/data", "/home/p", "/xdg/data/precinct"},
      {nullptr, "/home/p", "/home/p/.local/share/precinct"},
      {"", "/home/p", "/home/p/.local/share/precinct"},
      {"relative/data", "/home/p", "/home/p/.local/share/precinct"},  // relative paths are ignored
  };
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // Copied into strings because the setenv calls below may invalidate what getenv returned.
  std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
  for (const Case& c : cases) {
    // Unset and empty are separate cases, so a null must remove the variable and not set it to "".
    if (c.xdg)
      setenv("XDG_DATA_HOME", c.xdg, 1);
    else
      unsetenv("XDG_DATA_HOME");
    setenv("HOME", c.home, 1);
    EXPECT_EQ(defaultDataDir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
  // Decided by the pointer and not by the saved text, so a variable that was set but empty is
  // restored as empty.
  if (oldXdg)
    setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  if (oldHome) setenv("HOME", savedHome.c_str(), 1);
}

TEST(DataDirTest, EnsureCreatesNestedFoldersOnce) {
  TempDir dir;
  std::string nested = dir.file("a/b/precinct");
  EXPECT_TRUE(ensureDataDir(nested));
  // The second call finds the folder already there and must succeed as well.
  EXPECT_TRUE(ensureDataDir(nested));
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  EXPECT_TRUE(std::filesystem::is_empty(nested));  // the write probe is gone
}

}  // namespace
}  // namespace platform
