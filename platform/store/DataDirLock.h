#pragma once
// One running game per data folder: a second game on the same folder would overwrite the first one's
// progress with its own. The lock is an advisory lock on `precinct.lock` in the folder, held for as long
// as this object lives and released by the system if the game dies.
#include <string>

namespace platform {

class DataDirLock {
 public:
  DataDirLock() = default;
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  enum class Result { Held, HeldByAnother, Unavailable };
  // Unavailable: the lock file cannot be made (a read-only folder); nothing can be written there anyway.
  Result acquire(const std::string& dir);

 private:
  int fd_ = -1;
};

}  // namespace platform
