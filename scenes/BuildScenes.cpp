#include "scenes/BuildScenes.h"

#include "scenes/MainScene.h"

void registerBuildScenes(platform::SceneManager& scenes) { scenes.registerScene(0, "Main", buildMainScene); }
