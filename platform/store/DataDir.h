#pragma once
// Where the game keeps its files on this device.
#include <string>

namespace platform {

// $XDG_DATA_HOME/precinct when that is set to an absolute path, else ~/.local/share/precinct.
std::string defaultDataDir();

// Creates dir (and its parents) if missing and checks that a file can be written in it.
// Returns false and logs an error naming the folder when it cannot be created or written.
bool ensureDataDir(const std::string& dir);

}  // namespace platform
