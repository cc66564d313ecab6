#include "platform/store/DataDirLock.h"

#include <filesystem>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace platform {

DataDirLock::~DataDirLock() {
#ifndef __EMSCRIPTEN__
  if (fd_ >= 0) ::close(fd_);  // closing drops the lock
#endif
}

DataDirLock::Result DataDirLock::acquire(const std::string& dir) {
#ifdef __EMSCRIPTEN__
  (void)dir;
  return Result::Held;  // one page, one game: the browser has no second process on this storage
#else
  const std::string path = (std::filesystem::path(dir) / "precinct.lock").string();
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return Result::Unavailable;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return Result::HeldByAnother;
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  return Result::Held;
#endif
}

}  // namespace platform
