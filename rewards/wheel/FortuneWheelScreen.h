#pragma once
// Builds the fortune wheel screen into the main scene's (inactive) wheel holder: the wheel with its
// coloured sectors and pointer, the spin button and the reward window. GameManager.ShowFortuneWheel
// shows the holder; the screen hides itself once the prize is taken.
//
// Pressable by name: FortuneWheelSpinButton, FortuneWheelDoubleButton, FortuneWheelCollectButton.
#include <vector>

#include "platform/runtime/World.h"
#include "rewards/wheel/FortuneWheel.h"
#include "rewards/wheel/FortuneWheelRewardWindow.h"

struct FortuneWheelDef {
  std::vector<int> prizes{100, 250, 50, 500, 150, 300, 75, 1000};  // clockwise from the pointer
  int sortOrder = 30;                                              // above the HUD
};

struct FortuneWheelScreen {
  FortuneWheelCanvasHolder* screen = nullptr;
  FortuneWheel* wheel = nullptr;
  FortuneWheelRewardWindow* rewardWindow = nullptr;
};

FortuneWheelScreen buildFortuneWheel(platform::World& world, platform::Object& holder,
                                     const FortuneWheelDef& def = {});
