#pragma once
// The praise words a level can pop onto the screen ("Great!", "Nice!"); a shared data asset.
#include <string>
#include <vector>

struct TextEffectData {
  std::vector<std::string> phrases;
};
