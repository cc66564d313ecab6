#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "platform/runtime/Log.h"
#include "platform/store/Store.h"

namespace platform {
namespace {

constexpr int kKeys = 24;
constexpr int kKills = 150;

std::string batchKey(int i) { return "batch" + std::to_string(i); }
// Long enough that one batch spans several pages, so a kill can land between page writes.
std::string labelOf(int value) { return "batch-" + std::to_string(value) + std::string(6000, '.'); }

// Child side: every flush writes the next counter into every key, then reports it on the pipe.
[[noreturn]] void flushForever(const std::string& dir, int reportFd) {
  log::setStderrEnabled(false);
  Store store(StoreDef{dir, "prefs.sqlite", false});
  for (int value = store.getInt(batchKey(0), 0) + 1;; ++value) {
    for (int k = 0; k < kKeys; ++k) store.setInt(batchKey(k), value);
    store.setString("label", labelOf(value));
    if (!store.flush()) _exit(3);
    if (write(reportFd, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) _exit(4);
  }
}

// Latest counter the child reported as flushed, or fallback when it reported none.
int lastReported(int fd, int fallback) {
  int value = fallback, got;
  while (read(fd, &got, sizeof got) == static_cast<ssize_t>(sizeof got)) value = got;
  return value;
}

// A journal whose header was written: the next open must play it back. One with a zero header is ignored.
bool isHotJournal(const std::string& path) {
  std::string head = testing::readFile(path).substr(0, 1);
  return !head.empty() && head[0] != '\0';
}

TEST(StoreCrashTest, KilledMidFlushLeavesOneWholeBatch) {
  testing::TempDir dir;
  const std::string file = dir.file("prefs.sqlite");
  std::mt19937 rng(20261223);
  std::uniform_int_distribution<int> delayUs(0, 25000);
  int committed = 0;  // value every key held at the last check
  int hotJournals = 0;
  auto start = std::chrono::steady_clock::now();

  for (int kill = 0; kill < kKills; ++kill) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      flushForever(dir.path(), fds[1]);
    }
    close(fds[1]);
    usleep(static_cast<useconds_t>(delayUs(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child stopped on its own with status " << WEXITSTATUS(status);
    const int acked = lastReported(fds[0], committed);
    close(fds[0]);
    if (isHotJournal(file + "-journal")) ++hotJournals;

    LogCapture logs;
    log::setStderrEnabled(false);
    {
      Store store(StoreDef{dir.path(), "prefs.sqlite", false});
      log::setStderrEnabled(true);
      ASSERT_TRUE(logs.lines().empty()) << "kill " << kill << ": " << logs.lines()[0].text;
      const int value = store.getInt(batchKey(0), 0);
      // A flush the child saw complete is never lost; the one in flight may or may not have landed.
      ASSERT_TRUE(value == acked || value == acked + 1)
          << "kill " << kill << ": " << value << " after " << acked;
      for (int k = 1; k < kKeys; ++k) ASSERT_EQ(store.getInt(batchKey(k), 0), value) << "kill " << kill;
      if (value > 0) {
        ASSERT_EQ(store.getString("label"), labelOf(value)) << "kill " << kill;
      }
      committed = value;
    }
    ASSERT_EQ(testing::querySqlite(file, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos) << entry.path();
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%d kills, %d batches committed, %d left a journal to roll back, %.1f s\n", kKills, committed,
              hotJournals, seconds);
}

}  // namespace
}  // namespace platform
