#pragma once
// Where the game's read-only data (fonts, baked atlases) lives: share/precinct beside the program.
// The build tree mirrors the install layout, so a built, an installed and an unpacked program all
// find their own copy and never the source tree's.
#include <string>

namespace platform {

// $PRECINCT_ASSET_DIR when set; else the first <dir>/share/precinct that holds fonts/, walking up from
// the program's folder (/share/precinct where the program's path cannot be read); empty when none.
const std::string& assetDir();

// The same search from a given program path (tests).
std::string findAssetDir(const std::string& programPath);

}  // namespace platform
