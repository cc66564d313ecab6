#include "minigames/ScanDollars_LevelManager/DragTool.h"

#include "platform/runtime/Transform.h"

FingerFollowerDef dragToolFollower(const DragToolDef& tool) {
  return FingerFollowerDef{
      .press = FollowerPress::OnObject,
      .pickLayers = tool.toolLayers,
      .depth = FollowDepth::ScreenDepthEachEvent,
      .followX = true,
      .followY = false,  // it keeps its height over the table
      .followZ = true,
      .zRange = tool.zClamp,
      .clampFinger = true,  // the finger's z is bounded, then the grab offset added
      .holdOffset = tool.holdOffset,
      .pressRotation = platform::eulerToQuat(tool.pressEuler),
      .release = FollowerRelease::GlideBack,
      .returnSeconds = 0.2f,
      .whilePlayingOnly = false,
      .onPressed = tool.onPressed,
      .onReleased = tool.onReleased,
  };
}
