/*
 * Damages a prefs file in many ways and checks that opening a store over it sets the file aside
 * unchanged and carries on with a working one. Each Damage entry prepares the file, then one
 * parameterised test opens, writes, closes and reopens the store. The damaged bytes and the names
 * already taken are recorded before the open, because opening moves the file. The StoreBadRowTest
 * cases cover the milder fault: the file is sound but single rows are not, so it stays in place
 * and only those rows are dropped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "platform/runtime/EngineLogItems.h"
#include "platform/runtime/Log.h"
#include "platform/store/Store.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing::querySqlite;
using testing::readFile;
using testing::TempDir;
using testing::writeFile;

// 400 values of just over 200 bytes come to more than 80,000 bytes, so the file has pages well
// beyond the ones the damage cases cut or overwrite.
constexpr int kRows = 400;

std::string keyOf(int i) { return "key" + std::to_string(i); }
// The text depends on the index, so a value that turns up under the wrong key is noticed: 27 gives
// 200 times 'b' followed by "27".
std::string valueOf(int i) { return std::string(200, static_cast<char>('a' + i % 26)) + std::to_string(i); }

// A healthy store spanning many pages, for the damage cases to break.
void writeHealthyStore(const std::string& dir) {
  Store store(StoreDef{dir});
  for (int i = 0; i < kRows; ++i) store.setString(keyOf(i), valueOf(i));
  store.setInt("levelIndex", 12);
  store.flush();
}

// Replaces as many bytes as it inserts, so the file keeps its size. The range must lie inside the
// file: an offset past the end throws, and a range that runs over the end would make the file
// longer.
void overwrite(const std::string& path, size_t offset, const std::string& bytes) {
  std::string content = readFile(path);
  content.replace(offset, bytes.size(), bytes);
  writeFile(path, content);
}

struct Damage {
  const char* name;
  std::function<void(const std::string& dir, const std::string& file)> apply;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Damage's namespace. It
// makes a failure print the case name instead of raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class StoreRecoveryTest : public ::testing::TestWithParam<Damage> {
 protected:
  void SetUp() override { log::setStderrEnabled(false); }
  void TearDown() override { log::setStderrEnabled(true); }
};

// A generator with a fixed seed, so each run damages the file with the same bytes. The shift takes
// higher bits, because the low bits of such a generator repeat after a short cycle.
std::string garbage(size_t n) {
  std::string bytes(n, '\0');
  unsigned x = 12345;
  for (char& c : bytes) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 16);
  return bytes;
}

const Damage kDamages[] = {
    {"GarbageBytes", [](const std::string&, const std::string& f) { writeFile(f, garbage(8192)); }},
    {"TextFile", [](const std::string&, const std::string& f) { writeFile(f, "moneyCollected=100\n"); }},
    {"TruncatedToOnePage",
     [](const std::string& d, const std::string& f) {
       writeHealthyStore(d);
       // Leaves a believable SQLite header with nearly all the rows' pages gone.
       fs::resize_file(f, 4096);
     }},
    {"TruncatedMidPage",
     [](const std::string& d, const std::string& f) {
       writeHealthyStore(d);
       // The extra 100 bytes put the cut inside a page: with 4096-byte pages, 24 pages are 98,304
       // bytes, and the cut at 49,252 leaves 12 pages and 100 bytes.
       fs::resize_file(f, fs::file_size(f) / 2 + 100);
     }},
    {"HeaderOverwritten",
     [](const std::string& d, const std::string& f) {
       writeHealthyStore(d);
       // The SQLite file header is exactly 100 bytes long, so all of it is lost.
       overwrite(f, 0, garbage(100));
     }},
    {"InnerPageOverwritten",
     [](const std::string& d, const std::string& f) {
       writeHealthyStore(d);
       // With 4096-byte pages this starts at 12,296, eight bytes into the fourth page, and ends
       // before 14,296, so the damage stays within that page and the file header is intact.
       overwrite(f, 4096 * 3 + 8, garbage(2000));
     }},
    {"WrongTableLayout",
     [](const std::string&, const std::string& f) {
       // SQLite itself finds nothing wrong with this file; only the columns differ from what the
       // store expects.
       querySqlite(f,
                   "CREATE TABLE prefs(name TEXT, value TEXT); INSERT INTO prefs VALUES('levelIndex', '3')");
     }},
    {"FolderInItsPlace", [](const std::string&, const std::string& f) { fs::create_directory(f); }},
    {"EarlierDamageAlreadyAside",
     [](const std::string&, const std::string& f) {
       // The first aside name is taken, so the new damage has to go to ".corrupt-2" without
       // replacing this one.
       writeFile(f + ".corrupt-1", "older");
       writeFile(f, garbage(3000));
     }},
};

TEST_P(StoreRecoveryTest, DamagedFileIsMovedAsideAndAFreshStoreWorks) {
  TempDir dir;
  const std::string file = dir.file("prefs.sqlite");
  GetParam().apply(dir.path(), file);
  const bool hadEarlier = fs::exists(file + ".corrupt-1");
  const std::string aside = file + (hadEarlier ? ".corrupt-2" : ".corrupt-1");
  // Read before the store opens and moves the file. A folder in its place gives an empty string,
  // which skips the byte comparison below.
  const std::string damagedBytes = fs::is_regular_file(file) ? readFile(file) : std::string();

  LogCapture logs;
  {
    Store store(StoreDef{dir.path()});
    ASSERT_TRUE(store.isPersistent());
    EXPECT_EQ(logs.count(EngineLogItem::StoreDamaged), 1);
    // Whatever could still be read is carried over, and only with its true value.
    for (int i = 0; i < kRows; ++i) {
      // Rows may be lost to the damage, so a missing key is accepted; a wrong value is not.
      if (store.hasKey(keyOf(i))) {
        EXPECT_EQ(store.getString(keyOf(i)), valueOf(i)) << keyOf(i);
      }
    }
    store.setInt("levelIndex", 99);
    ASSERT_TRUE(store.flush());
  }
  ASSERT_TRUE(fs::exists(aside));
  if (!damagedBytes.empty()) {
    EXPECT_EQ(readFile(aside), damagedBytes);  // kept as it was, for a post-mortem
  }
  if (hadEarlier) {
    EXPECT_EQ(readFile(file + ".corrupt-1"), "older");
  }
  EXPECT_EQ(querySqlite(file, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});

  // Dropping the earlier report lets the last check show that the second open had nothing to say.
  logs.clear();
  Store reopened(StoreDef{dir.path()});
  EXPECT_EQ(reopened.getInt("levelIndex", 1), 99);
  EXPECT_TRUE(logs.lines().empty());
}

// The names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Damage, StoreRecoveryTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return info.param.name; });

TEST(StoreBadRowTest, BadRowsAreSkippedWithOneWarningAndTheRestIsKept) {
  log::setStderrEnabled(false);
  TempDir dir;
  const std::string file = dir.file("prefs.sqlite");
  { Store(StoreDef{dir.path()}).setInt("moneyCollected", 40); }
  // Four bad rows and a good one: text marked int, 2^32, a fraction, and a blob marked string. The
  // value column has no declared type and the table's CHECK looks only at kind, so SQLite accepts
  // them all.
  querySqlite(file,
              "INSERT INTO prefs VALUES('coinCollected', 'int', 'twelve');"
              "INSERT INTO prefs VALUES('highScore', 'int', 4294967296);"
              "INSERT INTO prefs VALUES('Day', 'int', 2.5);"
              "INSERT INTO prefs VALUES('LastTime', 'string', x'00ff');"
              "INSERT INTO prefs VALUES('FirstTime', 'string', '1');");
  LogCapture logs;
  {
    Store store(StoreDef{dir.path()});
    // Four skipped rows still make one line.
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_EQ(logs.lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(logs.count(EngineLogItem::StoreRowsSkipped), 1) << logs.lines()[0].text;
    EXPECT_EQ(store.getInt("moneyCollected", 0), 40);
    EXPECT_EQ(store.getString("FirstTime"), "1");
    for (const char* bad : {"coinCollected", "highScore", "Day", "LastTime"})
      EXPECT_FALSE(store.hasKey(bad)) << bad;
    store.setInt("coinCollected", 12);  // a write replaces the bad row
  }
  EXPECT_FALSE(fs::exists(file + ".corrupt-1"));
  // There was no explicit flush; closing the store at the end of the scope wrote the new value.
  EXPECT_EQ(querySqlite(file, "SELECT kind, value FROM prefs WHERE key='coinCollected'"),
            std::vector<std::string>{"int|12"});
  log::setStderrEnabled(true);
}

TEST(StoreBadRowTest, AnIntegerOutsideTheStoredRangeIsNamedAsSuch) {
  log::setStderrEnabled(false);
  TempDir dir;
  { Store(StoreDef{dir.path()}).setInt("moneyCollected", 40); }
  querySqlite(dir.file("prefs.sqlite"), "INSERT INTO prefs VALUES('highScore', 'int', 4294967296);");
  LogCapture logs;
  Store store(StoreDef{dir.path()});
  ASSERT_EQ(logs.lines().size(), 1u);
  EXPECT_EQ(logs.count(EngineLogItem::StoreRowsSkipped), 1);
  // The reason is what this case is about: the row is an integer, only too large for 32 bits.
  EXPECT_NE(logs.lines()[0].text.find("outside the 32-bit range"), std::string::npos) << logs.lines()[0].text;
  log::setStderrEnabled(true);
}

}  // namespace
}  // namespace platform
