#pragma once
// The SQLite file behind a Store: opens it (setting a damaged file aside), loads every row, commits changes.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/StoreValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

using StoreRows = std::map<std::string, StoreValue, std::less<>>;

class PrefsFile {
 public:
  struct Change {
    std::string key;
    std::optional<StoreValue> value;  // empty deletes the key
  };

  PrefsFile() = default;
  ~PrefsFile();
  PrefsFile(const PrefsFile&) = delete;
  PrefsFile& operator=(const PrefsFile&) = delete;

  // Loads every valid row of path into rows and keeps the file open for commits. A damaged file is renamed
  // to path.corrupt-<n> and replaced by a fresh one. Returns false (after logging) when the file cannot be
  // written; rows then holds whatever could still be read.
  bool open(const std::string& path, bool folderWritable, StoreRows& rows);

  // All changes in one transaction; clearAll empties the table first. Rolls back and returns false on error.
  bool commit(bool clearAll, const std::vector<Change>& changes, std::string& error);

  void close();
  // The last open failed because another program held the file past the busy timeout.
  bool locked() const { return locked_; }

  static constexpr int kBusyTimeoutMs = 1000;

 private:
  enum class Outcome { Ok, Damaged, Unwritable, Locked };

  Outcome attempt(const std::string& path, bool readOnly, StoreRows& rows, std::string& why);
  Outcome checkSchema(bool readOnly, bool& hasTable, std::string& why);
  Outcome loadRows(StoreRows& rows, std::string& why);
  Outcome fail(int rc, std::string& why);
  bool exec(const char* sql);
  bool prepare(const char* sql, sqlite3_stmt** stmt);

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* clear_ = nullptr;
  bool locked_ = false;
};

// Renames path (and its journal files) to the first free path.corrupt-<n>; returns that name, empty on
// failure.
std::string moveAside(const std::string& path);

}  // namespace platform
