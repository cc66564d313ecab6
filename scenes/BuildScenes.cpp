/*
 * Keeps the level list in one static table and registers scenes from it. The one-argument overload
 * passes that table on; the other takes a list from its caller, so the numbering can be used with
 * different levels.
 */
#include "scenes/BuildScenes.h"

#include "minigames/Donutes_LevelManager/DonutesScene.h"
#include "minigames/DragPuzzle_LevelManager/DragPuzzleScene.h"
#include "minigames/StampApproval_LevelManager/StampApprovalScene.h"
#include "scenes/MainScene.h"
#include "scenes/ParkingCarScene.h"
#include "scenes/TrafficControlScene.h"

const std::vector<LevelSceneEntry>& levelSceneTable() {
  static const std::vector<LevelSceneEntry> table = {
      {"ParkingCar", buildParkingCarScene},
      {"TrafficControl", buildTrafficControlScene},
      {"TrafficWarden", {}},
      {"CarChase", {}},
      {"Helicopter", {}},
      {"Donutes", buildDonutesScene},
      {"WirelessPhone", {}},
      {"DefuseBomb", {}},
      {"LineUp", {}},
      {"SecurityCheck", {}},
      {"ScanDollars", {}},
      {"StampApproval", buildStampApprovalScene},
      {"SpyListener", {}},
      {"PaperToss", {}},
      {"ShootingTarget", {}},
      {"DragPuzzle", buildDragPuzzleScene},
      {"KeyPuzzle", {}},
      {"ArchivingSorting", {}},
      {"BalancedLine", {}},
      {"StopAssassin", {}},
  };
  return table;
}

void registerBuildScenes(platform::SceneManager& scenes, const std::vector<LevelSceneEntry>& levels) {
  scenes.registerScene(0, "Main", buildMainScene);
  int index = 1;
  for (const LevelSceneEntry& level : levels) {
    // The index moves on only when a scene is registered, so there are no gaps: ParkingCar gets 1,
    // TrafficControl 2 and Donutes 3. Giving TrafficWarden a builder would make it 3 and push
    // Donutes to 4.
    if (level.builder) scenes.registerScene(index++, level.name, level.builder);
  }
}

void registerBuildScenes(platform::SceneManager& scenes) { registerBuildScenes(scenes, levelSceneTable()); }
