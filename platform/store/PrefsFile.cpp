/*
 * Opening is done by attempt(), which runs the open, integrity check, schema check, row load and
 * statement preparation in that order and reports an Outcome. open() acts on it: a locked or
 * unwritable file stays where it is, while a damaged one is renamed, attempt() runs again on the
 * freed path and the salvaged rows are committed. fail() classifies SQLite errors from the live
 * connection, so it has to run before close(). commit() relies on the statements that a successful
 * writable attempt() leaves prepared.
 */
#include "platform/store/PrefsFile.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/runtime/EngineLogItems.h"
#include "platform/runtime/Log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// checkSchema() compares names, order, NOT NULL and primary key with this layout, so a change here
// must be matched there or existing files will count as damaged.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK(kind IN ('int','string')), "
    "value NOT NULL)";
constexpr int kSchemaVersion = 1;
const char* const kSideFiles[] = {"-journal", "-wal", "-shm"};

// Taking the length from SQLite keeps text with embedded zero bytes whole; a NULL column becomes
// an empty string.
std::string columnText(sqlite3_stmt* stmt, int col) {
  const unsigned char* text = sqlite3_column_text(stmt, col);
  return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, col))
              : std::string();
}

// Damage means the bytes are not a usable store; anything else (locks, permissions, full disk) leaves the
// file alone.
bool isDamage(int rc) {
  // The low byte of an extended code is its primary code: 267 & 0xff is 11, SQLITE_CORRUPT.
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT ||
         primary == SQLITE_SCHEMA;
}

// Cannot-open is damage only when the path itself is unusable; running out of file handles is not.
bool isUnreadableFile(const std::string& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return false;
  // A folder or other non-file at the path can never be opened as a store, so it counts as damage
  // and gets moved aside.
  if (!fs::is_regular_file(path, ec)) return true;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f) std::fclose(f);
  // errno is still the one from fopen here, because fclose runs only when the open succeeded.
  return f == nullptr && errno == EACCES;
}

const char* typeName(int type) {
  switch (type) {
    case SQLITE_INTEGER:
      return "an integer";
    case SQLITE_FLOAT:
      return "a real";
    case SQLITE_TEXT:
      return "text";
    case SQLITE_BLOB:
      return "a blob";
    default:
      return "null";
  }
}

}  // namespace

PrefsFile::~PrefsFile() { close(); }

// Statements are finalized before their connection is closed. Finalizing null does nothing and the
// pointers are reset, so this can be called repeatedly or after a half-finished attempt().
void PrefsFile::close() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(remove_);
  sqlite3_finalize(clear_);
  upsert_ = remove_ = clear_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool PrefsFile::exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool PrefsFile::prepare(const char* sql, sqlite3_stmt** stmt) {
  return sqlite3_prepare_v2(db_, sql, -1, stmt, nullptr) == SQLITE_OK;
}

// sqlite3_open_v2 usually leaves a handle even when it fails, so the connection's own message and
// extended code are preferred; rc serves when there is no handle.
PrefsFile::Outcome PrefsFile::fail(int rc, std::string& why) {
  why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  if (db_) rc = sqlite3_extended_errcode(db_);
  if ((rc & 0xff) == SQLITE_CANTOPEN) return isUnreadableFile(path_) ? Outcome::Damaged : Outcome::Unwritable;
  if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) return Outcome::Locked;
  return isDamage(rc) ? Outcome::Damaged : Outcome::Unwritable;
}

PrefsFile::Outcome PrefsFile::checkSchema(bool readOnly, bool& hasTable, std::string& why) {
  sqlite3_stmt* info = nullptr;
  if (!prepare("PRAGMA table_info(prefs)", &info)) return fail(sqlite3_errcode(db_), why);
  struct Column {
    const char* name;
    int pk;
  };
  const Column expected[] = {{"key", 1}, {"kind", 0}, {"value", 0}};
  int count = 0;
  bool layoutOk = true;
  int rc;
  while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
    // The guard keeps a fourth column from reading past expected[]; count still rises, so the
    // extra column fails the layout test below.
    if (count < 3) {
      layoutOk = layoutOk && columnText(info, 1) == expected[count].name &&
                 sqlite3_column_int(info, 5) == expected[count].pk && sqlite3_column_int(info, 3) == 1;
    }
    ++count;
  }
  sqlite3_finalize(info);
  if (rc != SQLITE_DONE) return fail(rc, why);
  // table_info gives no rows for a missing table, which is how a new, empty database is told from
  // one with a wrong layout.
  hasTable = count > 0;
  if (hasTable && (count != 3 || !layoutOk)) {
    why = "the prefs table has an unexpected layout";
    return Outcome::Damaged;
  }
  if (!hasTable && !readOnly) {
    // One transaction holds both the table and the version, so an interrupted start cannot leave
    // one without the other.
    std::string create = std::string("BEGIN IMMEDIATE; ") + kCreateTable +
                         "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT;";
    if (!exec(create.c_str())) {
      // The error is read before ROLLBACK, which would replace it on the connection.
      Outcome outcome = fail(sqlite3_errcode(db_), why);
      exec("ROLLBACK");
      return outcome;
    }
    hasTable = true;
  }
  return Outcome::Ok;
}

// Rows go into the map as they are read, so those before a failing step survive for salvage. A row
// whose kind and stored type disagree is skipped and left in the file.
PrefsFile::Outcome PrefsFile::loadRows(StoreRows& rows, std::string& why) {
  sqlite3_stmt* select = nullptr;
  if (!prepare("SELECT key, kind, value FROM prefs", &select)) return fail(sqlite3_errcode(db_), why);
  int skipped = 0;
  std::string firstSkipped;
  int rc;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    std::string key = columnText(select, 0);
    std::string kind = columnText(select, 1);
    int type = sqlite3_column_type(select, 2);
    if (kind == "int" && type == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(select, 2);
      // 2147483647 still fits, while 2147483648 is skipped rather than wrapped to a negative
      // number.
      if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()) {
        rows[key] = static_cast<std::int32_t>(v);
        continue;
      }
      if (skipped++ == 0)
        firstSkipped = "'" + key + "': int row holding " + std::to_string(v) + ", outside the 32-bit range";
      continue;
    } else if (kind == "string" && type == SQLITE_TEXT) {
      rows[key] = columnText(select, 2);
      continue;
    }
    if (skipped++ == 0) firstSkipped = "'" + key + "': " + kind + " row holding " + typeName(type);
  }
  sqlite3_finalize(select);
  if (skipped > 0) {
    log::warning(EngineLogItem::StoreRowsSkipped,
                 "Store: skipped " + std::to_string(skipped) + " unreadable row(s) of " +
                     sqlite3_db_filename(db_, "main") + ", first " + firstSkipped);
  }
  if (rc != SQLITE_DONE) return fail(rc, why);
  return Outcome::Ok;
}

// A result other than Ok can still come with filled rows, and it leaves the connection open;
// open() closes it.
PrefsFile::Outcome PrefsFile::attempt(const std::string& path, bool readOnly, StoreRows& rows,
                                      std::string& why) {
  close();
  path_ = path;
  int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) return fail(rc, why);
  sqlite3_extended_result_codes(db_, 1);
  // Another program's transaction is waited for this long before the file counts as locked.
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // Rollback journal keeps the whole store in the one file between flushes; synchronous is per connection.
  if (!readOnly && !exec("PRAGMA journal_mode=DELETE")) return fail(sqlite3_errcode(db_), why);
  if (!exec("PRAGMA synchronous=FULL")) return fail(sqlite3_errcode(db_), why);

  sqlite3_stmt* check = nullptr;
  // The argument stops the check at the first problem, since one is enough to condemn the file. A
  // sound file gives the single row "ok".
  if (!prepare("PRAGMA integrity_check(1)", &check)) return fail(sqlite3_errcode(db_), why);
  rc = sqlite3_step(check);
  std::string verdict = rc == SQLITE_ROW ? columnText(check, 0) : std::string();
  sqlite3_finalize(check);
  if (rc != SQLITE_ROW) return fail(rc, why);

  bool hasTable = false;
  Outcome schema = checkSchema(readOnly, hasTable, why);
  if (schema != Outcome::Ok) return schema;
  // Read even a damaged file: whatever rows still parse are carried into the fresh store.
  Outcome load = hasTable ? loadRows(rows, why) : Outcome::Ok;
  // The integrity verdict outranks the load result, so a corrupt file is reported as damaged even
  // if its rows all parsed.
  if (verdict != "ok") {
    why = "integrity check failed: " + verdict;
    return Outcome::Damaged;
  }
  // A read-only attempt ends without prepared statements, so commit() would refuse to run on it.
  if (load != Outcome::Ok || readOnly) return load;
  // SQLite may fall back to a read-only connection when asked for read-write, and the open itself
  // still succeeds.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    why = "the file is read-only";
    return Outcome::Unwritable;
  }
  if (!prepare("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", &upsert_) ||
      !prepare("DELETE FROM prefs WHERE key = ?1", &remove_) || !prepare("DELETE FROM prefs", &clear_)) {
    return fail(sqlite3_errcode(db_), why);
  }
  return Outcome::Ok;
}

bool PrefsFile::open(const std::string& path, bool folderWritable, StoreRows& rows) {
  std::string why;
  std::error_code ec;
  if (!folderWritable) {
    // Nothing can be written here, but the values already saved can still be played with.
    if (fs::exists(path, ec)) {
      const Outcome outcome = attempt(path, true, rows, why);
      locked_ = outcome == Outcome::Locked;
      if (outcome != Outcome::Ok) log::error("Store: " + path + " cannot be read (" + why + ")");
    }
    close();
    return false;
  }
  Outcome outcome = attempt(path, false, rows, why);
  if (outcome == Outcome::Ok) return true;
  // The connection must be gone before moveAside() renames the file under it.
  close();
  if (outcome == Outcome::Locked) {
    // Never mistaken for damage: the file is fine, only held by someone else.
    locked_ = true;
    log::error(EngineLogItem::StoreLocked, "Store: " + path + " is locked by another program (" + why + ")");
    return false;
  }
  if (outcome == Outcome::Unwritable) {
    log::error("Store: " + path + " cannot be opened for writing (" + why + ")");
    return false;
  }
  std::string aside = moveAside(path);
  if (aside.empty()) {
    log::error(EngineLogItem::StoreDamaged,
               "Store: " + path + " is damaged (" + why + ") and cannot be moved aside");
    return false;
  }
  log::error(EngineLogItem::StoreDamaged,
             "Store: " + path + " is damaged (" + why + "); moved to " + aside + ", starting a fresh store" +
                 (rows.empty() ? std::string()
                               : " with the " + std::to_string(rows.size()) + " value(s) still readable"));
  // The second attempt loads into its own map, so rows keeps the salvaged values for the commit
  // below and for the caller.
  StoreRows fresh;
  outcome = attempt(path, false, fresh, why);
  if (outcome != Outcome::Ok) {
    close();
    log::error("Store: a fresh " + path + " cannot be created (" + why + ")");
    return false;
  }
  if (rows.empty()) return true;
  std::vector<Change> salvaged;
  for (const auto& [key, value] : rows) salvaged.push_back({key, value});
  if (!commit(false, salvaged, why)) log::error("Store: recovered values cannot be written (" + why + ")");
  return true;
}

bool PrefsFile::commit(bool clearAll, const std::vector<Change>& changes, std::string& error) {
  if (!db_ || !upsert_) {
    error = "the store file is not open";
    return false;
  }
  // A statement must be reset before it can run again, and clearing the bindings drops pointers
  // into the change just written.
  auto run = [](sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
  };
  // IMMEDIATE takes the write lock up front, so a competing writer is met here and not halfway
  // through the changes.
  bool ok = exec("BEGIN IMMEDIATE");
  // The clear comes first; after the loop it would delete the values just written.
  if (ok && clearAll) ok = run(clear_);
  for (size_t i = 0; ok && i < changes.size(); ++i) {
    const Change& change = changes[i];
    sqlite3_stmt* stmt = change.value ? upsert_ : remove_;
    // SQLITE_STATIC makes SQLite keep the pointer without copying. That holds because changes
    // outlives run(), which clears the binding.
    sqlite3_bind_text(stmt, 1, change.key.data(), static_cast<int>(change.key.size()), SQLITE_STATIC);
    if (change.value) {
      if (const auto* number = std::get_if<std::int32_t>(&*change.value)) {
        sqlite3_bind_text(stmt, 2, "int", 3, SQLITE_STATIC);
        sqlite3_bind_int(stmt, 3, *number);
      } else {
        const std::string& text = std::get<std::string>(*change.value);
        sqlite3_bind_text(stmt, 2, "string", 6, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      }
    }
    ok = run(stmt);
  }
  if (ok) ok = exec("COMMIT");
  if (ok) return true;
  // The message is fetched before ROLLBACK can overwrite it.
  error = sqlite3_errmsg(db_);
  // Some errors make SQLite roll back by itself. Autocommit is then on again and there is no
  // transaction left to end.
  if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
  return false;
}

std::string moveAside(const std::string& path) {
  std::error_code ec;
  std::string aside;
  // If .corrupt-1 exists, or just its -journal, the name becomes .corrupt-2, so an earlier damaged
  // copy is never overwritten.
  for (int n = 1;; ++n) {
    aside = path + ".corrupt-" + std::to_string(n);
    if (!fs::exists(aside, ec) && !fs::exists(aside + "-journal", ec)) break;
  }
  // The main file moves first: if that fails, its side files are still next to it and nothing has
  // changed.
  fs::rename(path, aside, ec);
  if (ec) return std::string();
  // A stale journal left beside a fresh file would be played back into it: it goes with the damaged file.
  for (const char* suffix : kSideFiles) {
    if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
  }
  return aside;
}

}  // namespace platform
