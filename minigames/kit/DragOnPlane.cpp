/*
 * Lets a finger drag one object and decides where it ends up. Each frame followPress passes the
 * touch to press, follow or drop; press fixes the depth, grab offset and home that follow and drop
 * rely on. A drop snaps to the target, goes home or stays put. claim_ marks the hold, and
 * returning_ is the glide home that a new press can interrupt.
 */
#include "minigames/kit/DragOnPlane.h"

#include "minigames/kit/ArcFlight.h"
#include "minigames/kit/ClampRange.h"
#include "minigames/kit/PressFollow.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

void DragOnPlane::onStart() {
  home_ = transform().position();
  camera_ = def.camera ? def.camera.get() : platform::Camera::main(world());
}

void DragOnPlane::onCloned(const platform::CloneMap& map) {
  map.remap(def.snapTarget);
  map.remap(def.camera);
}

platform::Camera* DragOnPlane::camera() {
  if (!camera_) camera_ = def.camera ? def.camera.get() : platform::Camera::main(world());
  return camera_.get();
}

bool DragOnPlane::mayPress() const { return !def.whilePlayingOnly || levelIsPlaying(); }

void DragOnPlane::onUpdate() {
  followPress(
      claim_, world(), [this](const FingerClaim::Step& began) { press(began); },
      [this](glm::vec2 at) {
        // When play stops during a hold the object just stays where it is; the claim is kept, and
        // the drop still runs when the finger lifts.
        if (mayPress()) follow(at);
      },
      [this] { drop(); });
}

void DragOnPlane::press(const FingerClaim::Step& began) {
  if (!mayPress() || (snapped_ && def.lockWhenSnapped)) return;
  platform::Camera* cam = camera();
  if (!cam) return;
  if (def.pickByRay) {
    const CameraPick hit = pick(world(), *cam, began.position, def.pickLayers, def.pickLength);
    // The ray gives the nearest collider on pickLayers, so another object in front on those layers
    // blocks the press.
    if (!hit || !isSelfOrChild(*hit.object, object())) return;
  }
  const glm::vec3 at = transform().position();
  // Must be read before the stop below. An object caught while gliding is only partway back, so
  // its position must not become home: caught at x = 0.4 on the way to 0, it still returns to 0.
  const bool gliding = world().routines().isRunning(returning_);
  stopRoutine(returning_);
  if (!homeFixed_ && !gliding) home_ = at;
  depth_ = def.depth == DragDepth::DistanceAtPress      ? distanceFromCamera(*cam, at)
           : def.depth == DragDepth::ScreenDepthAtPress ? screenDepth(*cam, at)
                                                        : def.fixedDepth;
  const glm::vec3 finger = screenToWorld(*cam, began.position, depth_);
  grabOffset_ = glm::vec3(0.0f);
  if (def.keepGrabOffset) {
    grabOffset_ = at - finger;
    // On the table, the finger's world y drives the object's z, so the offset has to mix the two.
    // With at.z = 2 and finger.y = 0.5 it is 1.5, and a finger at y = 0.7 puts the object at z =
    // 2.2.
    if (def.plane == DragPlane::TableXZ) grabOffset_.z = at.z - finger.y;
  }
  grabOffset_ += def.holdOffset;
  pressZ_ = at.z;
  if (def.kinematicWhileDragged) {
    if (auto* body = object().getComponent<platform::Rigidbody>()) {
      // Remembered so that endHold can put back the body's own setting, which may already have
      // been kinematic.
      wasKinematic_ = body->isKinematic();
      body->setIsKinematic(true);
    }
  }
  // Refused presses have returned by now and claim nothing. onPicked comes last, so its handler
  // finds the drag fully set up.
  claim_.take(began);
  if (def.onPicked) def.onPicked(*this);
}

void DragOnPlane::follow(glm::vec2 screenPoint) {
  platform::Camera* cam = camera();
  if (!cam) return;
  const glm::vec3 w = screenToWorld(*cam, screenPoint, depth_);
  const glm::vec3 now = transform().position();
  glm::vec3 p;
  switch (def.plane) {
    case DragPlane::WorldXY:
      p = {w.x + grabOffset_.x, w.y + grabOffset_.y, def.planeZ.value_or(pressZ_)};
      break;
    case DragPlane::TableXZ:
      p = {w.x + grabOffset_.x, now.y, w.y + grabOffset_.z};
      break;
    case DragPlane::Free:
      p = w + grabOffset_;
      break;
  }
  // Limits apply after the offset and on each axis, including the one the plane holds fixed.
  transform().setPosition(
      {clampToRange(p.x, def.xRange), clampToRange(p.y, def.yRange), clampToRange(p.z, def.zRange)});
}

// A box test on the two axes of the drag plane, with the third ignored. At tolerance 0.1, misses
// of 0.09 on both axes snap although the distance is about 0.127; a miss of exactly 0.1 does not.
bool DragOnPlane::nearTarget(const glm::vec3& target) const {
  const glm::vec3 d = glm::abs(drop_ - target);
  const float second = def.plane == DragPlane::TableXZ ? d.z : d.y;
  return d.x < def.snapTolerance && second < def.snapTolerance;
}

void DragOnPlane::drop() {
  // The hold ends first, so the callbacks below run with the claim released and the body's setting
  // restored.
  endHold();
  drop_ = transform().position();
  const platform::Object* target = def.snapTarget.get();
  if (target && nearTarget(target->transform().position())) {
    transform().setPosition(target->transform().position());
    snapped_ = true;
    if (def.onSnapped) def.onSnapped(*this);
  } else if (def.returnOnMiss) {
    if (def.returnSeconds > 0.0f) {
      returning_ = startRoutine(glideHome());
    } else {
      transform().setPosition(home_);
      if (def.onReturned) def.onReturned(*this);
    }
  }
  // Comes after onSnapped or an immediate onReturned, but before the onReturned of a glide, which
  // waits until the object is home.
  if (def.onReleased) def.onReleased(*this);
}

platform::Routine DragOnPlane::glideHome() {
  // No height is given, so the flight is straight. A press that stops this routine also prevents
  // its onReturned.
  co_await arcFlight(transform(), {.to = home_, .seconds = def.returnSeconds});
  if (def.onReturned) def.onReturned(*this);
}

void DragOnPlane::endHold() {
  claim_.release();
  if (def.kinematicWhileDragged) {
    if (auto* body = object().getComponent<platform::Rigidbody>()) body->setIsKinematic(wasKinematic_);
  }
}

void DragOnPlane::onDisable() {
  // Switched off mid-drag: the object goes home quietly rather than hang where the finger was.
  if (!claim_.held()) return;
  endHold();
  if (def.returnOnMiss) transform().setPosition(home_);
}
