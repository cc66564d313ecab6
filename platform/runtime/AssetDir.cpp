#include "platform/runtime/AssetDir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {
// bin/ -> share/ is one step; a test deep in the build tree needs a few more.
constexpr int kMaxLevelsUp = 6;
}  // namespace

std::string findAssetDir(const std::string& programPath) {
  std::error_code ec;
  fs::path dir = fs::path(programPath).parent_path();
  for (int i = 0; i <= kMaxLevelsUp && !dir.empty(); ++i) {
    fs::path candidate = dir / "share" / "precinct";
    if (fs::is_directory(candidate / "fonts", ec)) return candidate.string();
    if (dir == dir.parent_path()) break;
    dir = dir.parent_path();
  }
  return {};
}

const std::string& assetDir() {
  static const std::string dir = [] {
    if (const char* env = std::getenv("PRECINCT_ASSET_DIR"); env && *env) return std::string(env);
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return findAssetDir(self.string());
    // No program path to start from (a sandbox without /proc): the packed files' own root.
    return fs::is_directory("/share/precinct/fonts", ec) ? std::string("/share/precinct") : std::string();
  }();
  return dir;
}

}  // namespace platform
