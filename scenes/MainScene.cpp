#include "scenes/MainScene.h"

void buildMainScene(platform::World& world, platform::Scene&) {
  // Holds what survives every level change; the game's managers join it as they are built.
  world.createObject("GameRoot").markSurviveSceneChange();
}
