/*
 * Moves a tool with the finger that pressed it. onUpdate hands the claim to followPress, which
 * routes the finger's events to press, follow and lift. press fixes the offset between finger and
 * tool, follow adds that offset to each new finger point, and lift applies the release mode. Both
 * press and follow turn screen points into world points at the depth from depthNow, so they must
 * agree on it.
 */
#include "minigames/kit/FingerFollower.h"

#include "minigames/kit/ArcFlight.h"
#include "minigames/kit/ClampRange.h"
#include "minigames/kit/PressFollow.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

void FingerFollower::onStart() {
  homePosition_ = transform().position();
  homeRotation_ = transform().rotation();
  // Without a camera the depth stays empty and depthNow measures it on first use, still from the
  // home position.
  if (platform::Camera* cam = camera()) startDepth_ = distanceFromCamera(*cam, homePosition_);
}

platform::Camera* FingerFollower::camera() {
  // The choice is kept while the reference is set, so changing def.camera after that has no
  // effect.
  if (!camera_) camera_ = def.camera ? def.camera.get() : platform::Camera::main(world());
  return camera_.get();
}

bool FingerFollower::mayAct() const { return !def.whilePlayingOnly || levelIsPlaying(); }

float FingerFollower::depthNow(const platform::Camera& cam) {
  switch (def.depth) {
    case FollowDepth::DistanceAtStart:
      if (!startDepth_) startDepth_ = distanceFromCamera(cam, homePosition_);
      return *startDepth_;
    case FollowDepth::DistanceEachEvent:
      return distanceFromCamera(cam, transform().position());
    case FollowDepth::ScreenDepthEachEvent:
      return screenDepth(cam, transform().position());
  }
  return distanceFromCamera(cam, transform().position());
}

void FingerFollower::onUpdate() {
  followPress(
      claim_, world(), [this](const FingerClaim::Step& began) { press(began); },
      [this](glm::vec2 at) {
        if (mayAct()) follow(at);
      },
      [this] { lift(); });
}

void FingerFollower::press(const FingerClaim::Step& began) {
  if (!mayAct()) return;
  platform::Camera* cam = camera();
  if (!cam) return;
  if (def.press == FollowerPress::OnObject) {
    const CameraPick hit = pick(world(), *cam, began.position, def.pickLayers, def.pickLength);
    if (!hit || !isSelfOrChild(*hit.object, object())) return;
  }
  // A glide home that is still running would go on moving the tool against the finger, so it stops
  // before the offset is measured.
  stopRoutine(returning_);
  // With the finger's point at x = 1.0 and the tool at 1.3 the offset is 0.3, so a later finger
  // point of 1.5 puts the tool at 1.8 and it does not jump on the press.
  offset_ = transform().position() - screenToWorld(*cam, began.position, depthNow(*cam)) + def.holdOffset;
  if (def.pressRotation) transform().setRotation(*def.pressRotation);
  claim_.take(began);
  if (def.onPressed) def.onPressed(*this);
}

void FingerFollower::follow(glm::vec2 screenPoint) {
  platform::Camera* cam = camera();
  if (!cam) return;
  const glm::vec3 finger = screenToWorld(*cam, screenPoint, depthNow(*cam));
  const glm::vec3 now = transform().position();
  auto axis = [&](bool followed, float f, float off, float current, const std::optional<glm::vec2>& range) {
    if (!followed) return current;
    // For a range of -1 to 1, a finger at 1.2 and an offset of 0.3, clampFinger gives 1 + 0.3 =
    // 1.3, outside the range; otherwise 1.5 is clamped to 1.
    return def.clampFinger ? clampToRange(f, range) + off : clampToRange(f + off, range);
  };
  transform().setPosition({axis(def.followX, finger.x, offset_.x, now.x, def.xRange),
                           axis(def.followY, finger.y, offset_.y, now.y, def.yRange),
                           axis(def.followZ, finger.z, offset_.z, now.z, def.zRange)});
  if (def.onMoved) def.onMoved(*this);
}

void FingerFollower::lift() {
  switch (def.release) {
    case FollowerRelease::Stay:
      break;
    case FollowerRelease::JumpBack:
      transform().setPositionAndRotation(homePosition_, homeRotation_);
      if (def.onReturned) def.onReturned(*this);
      break;
    case FollowerRelease::GlideBack:
      // onReturned is left to the routine here, which calls it once the flight has ended.
      returning_ = startRoutine(glideHome());
      break;
  }
  if (def.onReleased) def.onReleased(*this);
}

platform::Routine FingerFollower::glideHome() {
  co_await arcFlight(transform(),
                     {.to = homePosition_, .seconds = def.returnSeconds, .toRotation = homeRotation_});
  if (def.onReturned) def.onReturned(*this);
}

void FingerFollower::onDisable() {
  // Switched off while held: it rests again rather than stay where the finger was.
  if (!claim_.held()) return;
  // Dropping the claim keeps the finger from moving the tool if it is enabled again mid-press.
  // Neither onReleased nor onReturned is called on this path.
  claim_.release();
  if (def.release != FollowerRelease::Stay) transform().setPositionAndRotation(homePosition_, homeRotation_);
}
