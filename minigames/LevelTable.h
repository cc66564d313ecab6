#pragma once
// The levels of the game, one row each: build index, scene name, scene builder, bot factory. Scene
// registration, the scripted players, the level benchmark and the bot test all read this table, so a
// new level is its folder plus one row in LevelTable.cpp.
//
// Rows exist only for levels that are built. The stored level number picks scene 1, 2, … N−1 in order,
// so registration closes the gaps: the rows are registered at scene indices 1, 2, … in build-index
// order, and a row's scene index equals its build index only once every level before it exists.
#include <vector>

#include "platform/runtime/SceneManager.h"
#include "tools/autoplay/BotRegistry.h"

struct LevelRow {
  int buildIndex = 0;          // the level's place in the whole game (1 ParkingCar … 20 StopAssassin)
  const char* sceneName = "";  // as stored; also the key of the level's bot
  platform::SceneBuilder buildScene;
  autoplay::BotFactory makeBot;  // empty while the level has no scripted player
};

// The rows, by build index. Tests may append a row of their own.
std::vector<LevelRow>& levelTable();

// A row as the build registers it.
struct RegisteredLevel {
  int sceneIndex = 0;  // 1, 2, …: also the stored level number that plays it first
  const LevelRow* row = nullptr;
};
// The rows with a builder, by build index, at scene indices 1, 2, … (rows without a builder or with a
// build index already taken are skipped, each with an error line).
std::vector<RegisteredLevel> registeredLevels(const std::vector<LevelRow>& table = levelTable());

// Registers every level scene at its scene index (the main scene, index 0, is the boot's).
void registerLevelScenes(platform::SceneManager& scenes, const std::vector<LevelRow>& table = levelTable());

// The scripted players, by scene name.
autoplay::BotRegistry levelBots(const std::vector<LevelRow>& table = levelTable());
