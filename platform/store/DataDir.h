#pragma once
// Where the game keeps its files on this device.
#include <string>

namespace platform {

// $XDG_DATA_HOME/precinct when that is set to an absolute path, else ~/.local/share/precinct.
std::string defaultDataDir();

enum class DataDirAccess { Writable, ReadOnly, Unusable };

// Creates dir (and its parents) if missing and probes it with a real write. ReadOnly: the folder exists
// and can be read but not written (a read-only mount); Unusable: it cannot be created or is not a folder.
// Logs what is wrong.
DataDirAccess checkDataDir(const std::string& dir);

// checkDataDir(dir) == DataDirAccess::Writable.
bool ensureDataDir(const std::string& dir);

}  // namespace platform
