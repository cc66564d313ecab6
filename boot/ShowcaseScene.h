#pragma once
// A scene that shows everything the platform draws and animates on one portrait screen: meshes of
// every kind with lit, flat, unlit and clip-plane materials, sprites, a gradient line, 3D text, world
// and screen particle effects, animators, a video on a UI image, and every UI widget. Started with
// `precinct --scene showcase`; its screenshot is the visual check of the renderer and the UI.
#include "platform/runtime/World.h"

void buildShowcaseScene(platform::World& world, platform::Scene& scene);
