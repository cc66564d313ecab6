#pragma once
// Helpers for the store tests: a temp folder per test and a second SQLite connection to look at the file.
#include <string>
#include <vector>

namespace platform::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Runs sql on its own connection; each row comes back as its columns joined by '|', an error as "error: ...".
std::vector<std::string> querySqlite(const std::string& dbPath, const std::string& sql);

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

// Makes dir unwritable even for root (mode bits, then the immutable flag); undone when the guard goes.
class ReadOnlyDir {
 public:
  explicit ReadOnlyDir(const std::string& dir);
  ~ReadOnlyDir();
  ReadOnlyDir(const ReadOnlyDir&) = delete;
  ReadOnlyDir& operator=(const ReadOnlyDir&) = delete;
  bool ok() const { return ok_; }  // false: this machine cannot make the folder read-only

 private:
  std::string dir_;
  bool immutable_ = false;
  bool ok_ = false;
};

}  // namespace platform::testing
