#pragma once
// The main scene (build index 0): the game's singletons and the screens that live for the whole run.
// Built once, never unloaded.
#include "platform/runtime/World.h"

void buildMainScene(platform::World& world, platform::Scene& scene);
