/*
 * Filters, sorts and renumbers the level table, then feeds scenes and bots from that one result,
 * so a row skipped in registeredLevels gets neither. The returned entries point into the table
 * passed in, which must outlive them and not be resized meanwhile.
 */
#include <algorithm>
#include <set>
#include <string>

#include "minigames/LevelTable.h"
#include "platform/runtime/Log.h"

std::vector<RegisteredLevel> registeredLevels(const std::vector<LevelRow>& table) {
  std::vector<const LevelRow*> rows;
  std::set<int> taken;
  for (const LevelRow& row : table) {
    // A row without a builder never claims its build index, so a later row may still use it; among
    // duplicates the first wins.
    if (!row.buildScene) {
      platform::log::error(std::string("Level table: ") + row.sceneName + " has no scene builder; skipped");
    } else if (!taken.insert(row.buildIndex).second) {
      platform::log::error(std::string("Level table: ") + row.sceneName + " repeats build index " +
                           std::to_string(row.buildIndex) + "; skipped");
    } else {
      rows.push_back(&row);
    }
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const LevelRow* a, const LevelRow* b) { return a->buildIndex < b->buildIndex; });
  std::vector<RegisteredLevel> levels;
  // The size is read before the push: build indices 3, 7, 9 become scenes 1, 2, 3.
  for (const LevelRow* row : rows) levels.push_back({static_cast<int>(levels.size()) + 1, row});
  return levels;
}

void registerLevelScenes(platform::SceneManager& scenes, const std::vector<LevelRow>& table) {
  for (const RegisteredLevel& level : registeredLevels(table)) {
    scenes.registerScene(level.sceneIndex, level.row->sceneName, level.row->buildScene);
  }
}

autoplay::BotRegistry levelBots(const std::vector<LevelRow>& table) {
  autoplay::BotRegistry bots;
  for (const RegisteredLevel& level : registeredLevels(table)) {
    if (level.row->makeBot) bots.add(level.row->sceneName, level.row->makeBot);
  }
  return bots;
}
