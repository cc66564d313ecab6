// The start-up cache: what it hands back is exactly what was stored for that key, or nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "platform/runtime/BakeCache.h"

namespace fs = std::filesystem;
using platform::BakeCache;

namespace {

struct TempDir : testsupport::TempDir {
  TempDir() : testsupport::TempDir("precinct-bake") {}
};

// A fixed pattern that can be rebuilt for comparison. The cast wraps at 256, so index 37 holds 259
// - 256 = 3, and neighbouring bytes differ, which exposes shifted data.
std::vector<uint8_t> payload() {
  std::vector<uint8_t> v(1000);
  for (size_t i = 0; i < v.size(); ++i) v[i] = static_cast<uint8_t>(i * 7);
  return v;
}

}  // namespace

TEST(BakeCache, GivesBackWhatWasStoredForTheSameKeyOnly) {
  TempDir t;
  // None of these nested folders exist yet; the store below has to create them.
  BakeCache cache({.dir = (t.path / "made/on/demand").string()});
  EXPECT_FALSE(cache.load("atlas", 1).has_value()) << "nothing stored yet";
  ASSERT_TRUE(cache.store("atlas", 1, payload()));
  EXPECT_EQ(cache.load("atlas", 1), payload());
  EXPECT_FALSE(cache.load("atlas", 2).has_value()) << "made from something else: stale";
  EXPECT_FALSE(cache.load("other", 1).has_value());
  // The optional result keeps a stored empty entry apart from a miss, so callers must test
  // has_value and not the size.
  ASSERT_TRUE(cache.store("atlas", 2, {}));
  EXPECT_EQ(cache.load("atlas", 2), std::vector<uint8_t>{}) << "an empty result is a result";
  EXPECT_FALSE(cache.load("atlas", 1).has_value()) << "the new entry replaced the old";
}

// Large entries (sounds) are read into the caller's own storage, which may refuse a size it cannot hold.
TEST(BakeCache, ReadsIntoTheCallersStorageOrRefusesTheSize) {
  TempDir t;
  BakeCache cache({.dir = t.path.string()});
  ASSERT_TRUE(cache.store("clip", 7, payload()));
  std::vector<uint8_t> into;
  // The callback learns the size first and returns where the bytes should go. The vector must not
  // be resized again until loadInto returns, or that pointer would dangle.
  EXPECT_TRUE(cache.loadInto("clip", 7, [&](size_t size) -> void* {
    into.resize(size);
    return into.data();
  }));
  EXPECT_EQ(into, payload());
  EXPECT_FALSE(cache.loadInto("clip", 7, [](size_t) -> void* { return nullptr; })) << "size refused";
  bool asked = false;
  EXPECT_FALSE(cache.loadInto("clip", 8, [&](size_t) -> void* {
    asked = true;
    return nullptr;
  }));
  EXPECT_FALSE(asked) << "a stale entry is not read at all";
}

TEST(BakeCache, DamagedEntriesReadAsMissingAndAreReplaced) {
  TempDir t;
  BakeCache cache({.dir = t.path.string()});
  const fs::path file = cache.pathOf("atlas");
  const struct {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*damage)(const fs::path&);
  } cases[] = {
      {"one payload byte flipped",
       [](const fs::path& f) {
         // Opening for both reading and writing keeps the existing bytes; an output-only stream
         // would truncate the file, and this row would test a different kind of damage.
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         io.seekp(-10, std::ios::end);
         io.put('\xAA');
       }},
      {"cut short", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 1); }},
      {"bytes after the end",
       [](const fs::path& f) { std::ofstream(f, std::ios::app | std::ios::binary) << "x"; }},
      {"shorter than its header", [](const fs::path& f) { fs::resize_file(f, 5); }},
      {"another format", [](const fs::path& f) { std::ofstream(f, std::ios::binary) << "{\"json\": true}"; }},
      {"a folder in its place",
       [](const fs::path& f) {
         fs::remove(f);
         fs::create_directory(f);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts from a clean slate, whatever the previous one left at this path.
    fs::remove_all(file);
    ASSERT_TRUE(cache.store("atlas", 7, payload()));
    c.damage(file);
    EXPECT_FALSE(cache.load("atlas", 7).has_value());
    // The folder row only has to read as missing; storing over it is not part of the check.
    if (fs::is_directory(file)) continue;
    ASSERT_TRUE(cache.store("atlas", 7, payload()));
    EXPECT_EQ(cache.load("atlas", 7), payload()) << "rebuilt";
  }
  // The count takes in the entry itself, or the folder standing in its place, so a leftover
  // temporary file would make it 2.
  EXPECT_EQ(std::distance(fs::directory_iterator(t.path), fs::directory_iterator()), 1)
      << "no half-written files left behind";
}

TEST(BakeCache, WithoutAUsableFolderNothingIsCachedAndNothingFails) {
  TempDir t;
  // A regular file where a parent folder is needed makes creating the cache folder fail even for
  // root, which permission bits would not.
  std::ofstream(t.path / "afile") << "x";
  BakeCache underAFile({.dir = (t.path / "afile/cache").string()});
  EXPECT_FALSE(underAFile.store("atlas", 1, payload()));
  EXPECT_FALSE(underAFile.load("atlas", 1).has_value());

  const char* home = std::getenv("HOME");
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  // Copied before the setenv calls, which may invalidate the strings getenv returned. Afterwards
  // the old pointers are used only to tell whether a variable was set.
  const std::string savedHome = home ? home : "", savedXdg = xdg ? xdg : "";
  setenv("XDG_CACHE_HOME", "relative/cache", 1);  // not absolute: ignored, as the XDG rules say
  setenv("HOME", t.path.c_str(), 1);
  EXPECT_EQ(BakeCache({}).dir(), (t.path / ".cache/precinct").string());
  // With neither variable there is no place to derive a folder from, so the cache reports itself
  // disabled.
  unsetenv("HOME");
  unsetenv("XDG_CACHE_HOME");
  EXPECT_FALSE(BakeCache({}).enabled());
  // Both variables are unset at this point, so one that was missing at the start correctly stays
  // missing.
  if (home) setenv("HOME", savedHome.c_str(), 1);
  if (xdg) setenv("XDG_CACHE_HOME", savedXdg.c_str(), 1);
}

TEST(BakeCache, ContentHashTellsInputsApart) {
  // A key must change with any byte of a font file: in the 8-byte words, in the tail, or in the length.
  std::string ttf(1001, 'x');
  const uint64_t base = platform::textHash(ttf);
  // 1001 bytes are 125 words of 8 plus one more: 0 and 7 are the ends of the first word, 999 is
  // the last byte of the last word and 1000 is the tail.
  for (size_t at : {size_t{0}, size_t{7}, size_t{500}, size_t{999}, size_t{1000}}) {
    std::string changed = ttf;
    changed[at] = 'y';
    EXPECT_NE(platform::textHash(changed), base) << "byte " << at;
  }
  EXPECT_NE(platform::textHash(ttf + '\0'), base);
  // Both inputs hold nothing but zero bytes, so only their length can separate them.
  EXPECT_NE(platform::textHash(std::string(8, '\0')), platform::textHash(std::string(16, '\0')));
  EXPECT_NE(platform::textHash("x", 1), platform::textHash("x", 2)) << "the seed is part of the key";
}
