/*
 * Derives the two font paths from the asset directory on each call and tests them in order: folder
 * set, file opens, leading tag. The first failure becomes the returned sentence, so a second
 * problem shows up once the first is mended.
 */
#include "platform/render/FontFiles.h"

#include <array>
#include <fstream>

#include "platform/runtime/AssetDir.h"

namespace platform {

namespace {

std::string fontPath(const char* file) {
  const std::string& dir = assetDir();
  return (dir.empty() ? std::string("share/precinct") : dir) + "/fonts/" + file;
}

// TrueType and OpenType files open with one of these four tags.
bool looksLikeFont(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::array<char, 4> tag{};
  // A file shorter than four bytes fails this read and counts as no font.
  if (!in.read(tag.data(), tag.size())) return false;
  const std::string t(tag.data(), tag.size());
  // The explicit length is needed: this tag starts with a zero byte, so the literal alone would
  // give an empty string.
  return t == std::string("\0\1\0\0", 4) || t == "true" || t == "OTTO" || t == "ttcf";
}

}  // namespace

std::string regularFontPath() { return fontPath("DejaVuSans.ttf"); }
std::string boldFontPath() { return fontPath("DejaVuSans-Bold.ttf"); }

std::string fontFilesProblem() {
  if (assetDir().empty()) {
    return "the game's data folder (share/precinct with its fonts) is not beside the program; "
           "reinstall the game or set PRECINCT_ASSET_DIR";
  }
  for (const std::string& path : {regularFontPath(), boldFontPath()}) {
    if (!std::ifstream(path).good()) return "the font " + path + " is missing; reinstall the game";
    if (!looksLikeFont(path))
      return "the font " + path + " is damaged (not a TrueType file); reinstall the game";
  }
  return {};
}

}  // namespace platform
