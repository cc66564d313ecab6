#pragma once
// Builds the HUD and every screen over the levels into the main scene and wires them to the UI
// manager and its panels. `hudCanvas` is the HUD's root object (a child of the UIManager object); the
// fade and notice overlay goes on a canvas of its own above everything.
#include "platform/runtime/Object.h"
#include "platform/runtime/World.h"

class UIManager;

void buildHud(platform::World& world, platform::Object& hudCanvas);
