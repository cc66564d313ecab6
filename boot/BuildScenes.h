#pragma once
// The build's scenes: index 0 the main scene, then every level of the level table at 1, 2, ….
#include "platform/runtime/SceneManager.h"

void registerBuildScenes(platform::SceneManager& scenes);
