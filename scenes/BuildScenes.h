#pragma once
// The build's scene table: index 0 is the main scene, then the level scenes in a fixed order. Only the
// levels that have a builder are registered, in that order, so the build grows as mini-games land.
#include <string>
#include <vector>

#include "platform/runtime/SceneManager.h"

struct LevelSceneEntry {
  const char* name;
  platform::SceneBuilder builder;  // empty until the mini-game exists
};

// Every level of the game in build order.
const std::vector<LevelSceneEntry>& levelSceneTable();

// Registers the main scene and then each level in `levels` that has a builder, at indices 1, 2, …
void registerBuildScenes(platform::SceneManager& scenes, const std::vector<LevelSceneEntry>& levels);
void registerBuildScenes(platform::SceneManager& scenes);
