/*
 * Gives the store tests their scratch folders, raw file access, a separate SQLite connection and a
 * way to make a folder refuse writes. TempDir and ReadOnlyDir undo their work in their
 * destructors, so a ReadOnlyDir has to go before the TempDir it guards, or the files could not be
 * deleted.
 */
#include "StoreTestSupport.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace platform::testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
  // mkdtemp needs the six trailing X's and replaces them in place, hence the writable buffer.
  std::string pattern = (fs::temp_directory_path() / "precinct-store-XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  path_ = made ? made : pattern;
}

TempDir::~TempDir() {
  // The overload with an error code does not throw on a failed removal; an exception leaving a
  // destructor would end the program.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::vector<std::string> querySqlite(const std::string& dbPath, const std::string& sql) {
  std::vector<std::string> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    // SQLite normally returns a handle even when opening fails. The message belongs to it, so it
    // is copied before the close.
    rows.push_back(std::string("error: ") + sqlite3_errmsg(db));
    sqlite3_close(db);
    return rows;
  }
  auto collect = [](void* out, int n, char** values, char**) {
    std::string row;
    for (int i = 0; i < n; ++i) {
      if (i > 0) row.push_back('|');
      row.append(values[i] ? values[i] : "NULL");
    }
    static_cast<std::vector<std::string>*>(out)->push_back(row);
    // Any other value would make sqlite3_exec stop early.
    return 0;
  };
  char* error = nullptr;
  // Rows gathered before a failing statement stay in the result, with the error as the last entry.
  if (sqlite3_exec(db, sql.c_str(), collect, &rows, &error) != SQLITE_OK) {
    rows.push_back(std::string("error: ") + (error ? error : "?"));
    sqlite3_free(error);
  }
  sqlite3_close(db);
  return rows;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

namespace {

// Really creates a file, because mode bits alone do not tell what root may do.
bool canWriteIn(const std::string& dir) {
  std::string probe = dir + "/.probe";
  int fd = ::open(probe.c_str(), O_CREAT | O_WRONLY, 0644);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

bool setImmutable(const std::string& dir, bool on) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  int flags = 0;
  // Reads the current flags first so that the folder's other flags are written back unchanged.
  bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
  ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

ReadOnlyDir::ReadOnlyDir(const std::string& dir) : dir_(dir) {
  ::chmod(dir.c_str(), 0555);
  if (canWriteIn(dir)) immutable_ = setImmutable(dir, true);  // root ignores mode bits
  // Tested again, since setting the flag can fail on some file systems or without the privilege.
  ok_ = !canWriteIn(dir);
}

ReadOnlyDir::~ReadOnlyDir() {
  // The flag has to go first: an immutable folder refuses the chmod.
  if (immutable_) setImmutable(dir_, false);
  ::chmod(dir_.c_str(), 0755);
}

}  // namespace platform::testing
