/*
 * Registers scene 0 directly and leaves the others to the level table.
 */
#include "boot/BuildScenes.h"

#include "boot/MainScene.h"
#include "minigames/LevelTable.h"

void registerBuildScenes(platform::SceneManager& scenes) {
  scenes.registerScene(0, "Main", buildMainScene);
  registerLevelScenes(scenes);
}
