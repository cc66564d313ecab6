#pragma once
// The browser keeps files in memory: the data folder lives on IndexedDB, loaded once at start and
// written back after each store flush so a closed tab loses nothing committed. Browser build only.
#include <string>

namespace platform {

// Mounts IndexedDB at dir and waits until what it held is readable there.
void mountBrowserStorage(const std::string& dir);
// Starts writing the folder back to IndexedDB; a request made while one is running follows it.
void syncBrowserStorage();

}  // namespace platform
