/*
 * Picks the per-user data folder and tests whether it can be used. The test goes from an empty
 * path, through creating the folder, to writing a one-byte probe file, and the first step that
 * fails decides the result.
 */
#include "platform/store/DataDir.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/runtime/EngineLogItems.h"
#include "platform/runtime/Log.h"

namespace platform {

namespace fs = std::filesystem;

std::string defaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is invalid and must be ignored.
  if (xdg && xdg[0] == '/') return (fs::path(xdg) / "precinct").string();
  const char* home = std::getenv("HOME");
  // An unset or empty HOME falls through to a path relative to the working directory.
  if (home && home[0] != '\0') return (fs::path(home) / ".local" / "share" / "precinct").string();
  return (fs::path(".local") / "share" / "precinct").string();
}

DataDirAccess checkDataDir(const std::string& dir) {
  if (dir.empty()) {
    log::error(EngineLogItem::DataFolderUnusable, "Data folder: no path given");
    return DataDirAccess::Unusable;
  }
  std::error_code ec;
  fs::path path(dir);
  if (!fs::is_directory(path, ec)) {
    fs::create_directories(path, ec);
    // The second test catches a path that exists but is not a folder even when no error code was
    // set.
    if (ec || !fs::is_directory(path)) {
      log::error(EngineLogItem::DataFolderUnusable,
                 "Data folder " + dir + " cannot be created: " + (ec ? ec.message() : "not a folder"));
      return DataDirAccess::Unusable;
    }
  }
  // Permission bits lie (root, read-only mounts): only a real write proves the folder is usable.
  fs::path probe = path / ".write-probe";
  std::FILE* f = std::fopen(probe.c_str(), "wb");
  bool written = f && std::fputc('x', f) != EOF;
  // The byte may sit in the buffer until fclose, so a full disk can first show up there.
  if (f) written = (std::fclose(f) == 0) && written;
  fs::remove(probe, ec);
  if (!written) {
    log::error(EngineLogItem::DataFolderReadOnly, "Data folder " + dir + " is not writable");
    return DataDirAccess::ReadOnly;
  }
  return DataDirAccess::Writable;
}

bool ensureDataDir(const std::string& dir) { return checkDataDir(dir) == DataDirAccess::Writable; }

}  // namespace platform
