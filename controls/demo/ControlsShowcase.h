#pragma once
// A level scene that shows every gauge at work: a hold bar, a tap bar and a 3D hold meter with its
// needle, each worked by its own button. Register it like any level builder.
#include "platform/runtime/Scene.h"
#include "platform/runtime/World.h"

void buildControlsShowcase(platform::World& world, platform::Scene& scene);
