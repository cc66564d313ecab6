/*
 * Draws a line on the ground from a press that starts on the anchor. followPress routes the
 * finger: an accepted press claims it and begin writes the first point, moves go to extend, and
 * the lift goes to release. The last point and the point count are shared by these steps, so the
 * count must stay equal to the line's own.
 */
#include "minigames/kit/GroundPathDrawer.h"

#include <glm/geometric.hpp>

#include "core/Vibration.h"
#include "minigames/kit/CameraRay.h"
#include "minigames/kit/PressFollow.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

void GroundPathDrawer::onStart() {
  // The main camera is looked up only here; if there is none, presses are refused until def.camera
  // is set.
  if (!def.camera) def.camera = platform::Camera::main(world());
}

void GroundPathDrawer::onUpdate() {
  followPress(
      claim_, world(),
      [this](const FingerClaim::Step& began) {
        if (draw && levelIsPlaying() && pressIsOnAnchor(began.position)) {
          claim_.take(began);
          begin();
        }
      },
      [this](glm::vec2 at) {
        if (draw && levelIsPlaying()) extend(at);
      },
      [this] { release(); });
}

bool GroundPathDrawer::pressIsOnAnchor(glm::vec2 screen) const {
  platform::Camera* camera = def.camera.get();
  platform::Object* anchor = def.anchor.get();
  if (!camera || !anchor || !def.line) return false;
  const CameraPick hit = pick(world(), *camera, screen, def.anchorLayers, def.rayLength);
  // The ray may hit a part of the anchor: the anchor is the hit object or one of its parents.
  return hit && isSelfOrChild(*hit.object, *anchor);
}

void GroundPathDrawer::begin() {
  // When a path continues, the position kept from the last accepted point becomes the new line's
  // first point.
  if (!def.continueFromLastPoint || !hasLast_) {
    platform::Object* start = def.start ? def.start.get() : def.anchor.get();
    lastPos_ = start->transform().position();
    hasLast_ = true;
  }
  def.line->setPositions({lastPos_});
  positionsCount_ = 1;
}

void GroundPathDrawer::extend(glm::vec2 screen) {
  platform::Camera* camera = def.camera.get();
  platform::LineRenderer* line = def.line.get();
  if (!camera || !line) return;
  const CameraPick hit = pick(world(), *camera, screen, def.groundLayers, def.rayLength);
  // Distance is measured from the last accepted point, so slow moves add up: with a threshold of
  // 0.1, steps to 0.04 and 0.08 are dropped and 0.12 is taken.
  if (!hit.object || !(glm::distance(hit.point, lastPos_) > def.threshold)) return;
  if (def.pointVibrationMs > 0) Vibrate(world(), def.pointVibrationMs);
  positionsCount_ += 1;
  // The line grows first so that the index written next exists.
  line->setPositionCount(positionsCount_);
  line->setPosition(positionsCount_ - 1, hit.point);
  lastPos_ = hit.point;
}

void GroundPathDrawer::release() {
  // The line and count are left alone, so the callback can still read the finished path.
  if (def.onReleased) def.onReleased(*this);
}

void GroundPathDrawer::AllowToReDraw() {
  if (platform::LineRenderer* line = def.line.get()) line->setPositionCount(0);
  positionsCount_ = 0;
  draw = true;
}

// `draw` is not touched, so a drawer that was switched off stays off.
void GroundPathDrawer::clear() {
  if (platform::LineRenderer* line = def.line.get()) line->setPositionCount(0);
  positionsCount_ = 0;
  hasLast_ = false;
  lastPos_ = glm::vec3(0.0f);
}
