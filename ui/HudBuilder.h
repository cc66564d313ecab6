#pragma once
// Builds the HUD and every screen over the levels into the main scene and wires them to the UI
// manager and its panels. `hudCanvas` is the HUD's root canvas; the fade, flash, loading screen and
// notice go on a canvas of their own above everything, and the screen effects on one below.
#include "platform/runtime/Object.h"
#include "platform/runtime/World.h"

class UIManager;

void buildHud(platform::World& world, platform::Object& hudCanvas, UIManager& ui);
