#pragma once
// The build's scene table: index 0 is the main scene, then the levels in a fixed order.
#include "platform/runtime/SceneManager.h"

void registerBuildScenes(platform::SceneManager& scenes);
