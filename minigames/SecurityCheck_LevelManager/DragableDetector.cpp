/*
 * Lets the detector be dragged in x and y by adding a follower to its object.
 */
#include "minigames/SecurityCheck_LevelManager/DragableDetector.h"

#include "platform/runtime/Object.h"

// yClamp is read during this call, so set it first.
FingerFollower& DragableDetector::Connect(uint32_t layers) {
  return object().addComponent<FingerFollower>(FingerFollowerDef{
      .press = FollowerPress::OnObject,
      .pickLayers = layers,
      .depth = FollowDepth::ScreenDepthEachEvent,
      .followX = true,
      .followY = true,
      .yRange = yClamp,
      .release = FollowerRelease::GlideBack,
      .returnSeconds = 0.2f,
      .whilePlayingOnly = false,
  });
}
