#pragma once
// Persistent key-value store of the player's progress: 32-bit ints and strings under text keys.
// Every value is read into memory at open; writes stay pending until flush() commits them all in one
// transaction, so values set together before one flush reach the disk together or not at all.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/store/PrefsFile.h"
#include "platform/store/StoreValue.h"

namespace platform {

struct StoreDef {
  std::string dataDir;                    // folder of the file, created if missing; empty: memory only
  std::string fileName = "prefs.sqlite";  // inside dataDir
  bool flushOnClose = true;               // the destructor commits writes still pending
  std::function<void()> afterCommit;      // after each flush that wrote to the file (browser storage sync)
};

class Store {
 public:
  explicit Store(const StoreDef& def = {});
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Reads see pending writes. A key holding the other kind reads as the default.
  std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const;
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
  bool hasKey(std::string_view key) const;

  // Pending until flush(); a key can change kind.
  void setInt(std::string_view key, std::int32_t value);
  void setString(std::string_view key, std::string_view value);
  void deleteKey(std::string_view key);
  void deleteAll();

  // Commits every pending write and delete in one durable transaction. False when the values could not be
  // written (they stay pending and in memory, and the next flush tries again).
  bool flush();

  bool isPersistent() const { return file_ != nullptr; }  // false: values live in memory only
  // The file could not be read because another program held it locked: the saved values are unknown.
  bool lockedByAnotherProgram() const { return locked_; }
  int pendingCount() const { return static_cast<int>(dirty_.size()) + (clearAll_ ? 1 : 0); }
  const std::string& path() const { return path_; }

 private:
  void set(std::string_view key, StoreValue value);

  std::string path_;
  bool flushOnClose_ = true;
  std::function<void()> afterCommit_;
  StoreRows values_;
  std::set<std::string, std::less<>> dirty_;  // keys written or deleted since the last flush
  bool clearAll_ = false;                     // deleteAll() since the last flush
  bool flushFailing_ = false;                 // one log line per run of failed flushes
  std::unique_ptr<PrefsFile> file_;
  bool locked_ = false;
};

}  // namespace platform
