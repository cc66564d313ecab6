/*
 * Serves reads from the values_ map and records changed keys in dirty_, without their values.
 * flush() looks up each dirty key in the map, so several writes to one key cost one row and a key
 * no longer there becomes a delete. If the file cannot be opened for writing, file_ stays null and
 * the same calls work on memory alone, with flush() returning false.
 */
#include "platform/store/Store.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/store/DataDir.h"

namespace platform {

Store::Store(const StoreDef& def) : flushOnClose_(def.flushOnClose), afterCommit_(def.afterCommit) {
  if (def.dataDir.empty()) {
    log::info("Store: no data folder given, values live in memory only");
    return;
  }
  path_ = (std::filesystem::path(def.dataDir) / def.fileName).string();
  bool writable = ensureDataDir(def.dataDir);
  file_ = std::make_unique<PrefsFile>();
  // On failure values_ may still hold rows read from an unwritable file, so the game starts with
  // them. The lock state is copied before file_ is destroyed.
  if (!file_->open(path_, writable, values_)) {
    locked_ = file_->locked();
    file_.reset();
    log::warning("Store: progress is kept in memory only and will be lost at exit (" + path_ + ")");
  }
}

Store::~Store() {
  if (flushOnClose_ && pendingCount() > 0) flush();
}

std::int32_t Store::getInt(std::string_view key, std::int32_t defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // A key of the other kind gives null here, not an exception.
  const auto* value = std::get_if<std::int32_t>(&it->second);
  return value ? *value : defaultValue;
}

std::string Store::getString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const auto* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(defaultValue);
}

bool Store::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Store::set(std::string_view key, StoreValue value) {
  auto it = values_.find(key);
  if (it == values_.end()) it = values_.emplace(std::string(key), StoreValue()).first;
  it->second = std::move(value);
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void Store::setInt(std::string_view key, std::int32_t value) {
  set(key, value);
  trace::emit("store_write", {{"key", std::string(key)}, {"value", value}});
}

void Store::setString(std::string_view key, std::string_view value) {
  set(key, std::string(value));
  trace::emit("store_write", {{"key", std::string(key)}, {"value", std::string(value)}});
}

void Store::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
  // The key is marked even when it was not in memory, so a row skipped at load is deleted from the
  // file too.
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
  trace::emit("store_delete", {{"key", std::string(key)}});
}

void Store::deleteAll() {
  // Deleting the rows one by one keeps the flush count honest; clearAll also drops rows skipped at load.
  for (const auto& entry : values_) dirty_.insert(entry.first);
  values_.clear();
  clearAll_ = true;
  trace::emit("store_delete_all");
}

bool Store::flush() {
  if (!file_) return false;
  std::vector<PrefsFile::Change> changes;
  changes.reserve(dirty_.size());
  for (const std::string& key : dirty_) {
    auto it = values_.find(key);
    changes.push_back({key, it == values_.end() ? std::nullopt : std::optional<StoreValue>(it->second)});
  }
  // clearAll_ counts by itself: the map may be empty while the file still holds skipped rows.
  const bool wrote = !changes.empty() || clearAll_;
  if (wrote) {
    std::string error;
    if (!file_->commit(clearAll_, changes, error)) {
      // The flag silences repeats until a flush succeeds.
      if (!flushFailing_)
        log::error("Store: cannot write " + path_ + " (" + error + "), values kept in memory");
      flushFailing_ = true;
      return false;
    }
  }
  flushFailing_ = false;
  // Pending state is dropped only after the commit, so a failed flush keeps its keys for the next
  // try.
  dirty_.clear();
  clearAll_ = false;
  trace::emit("store_flush", {{"count", static_cast<int>(changes.size())}});
  if (wrote && afterCommit_) afterCommit_();
  return true;
}

}  // namespace platform
