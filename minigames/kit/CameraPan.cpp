/*
 * Moves the camera by glides or single steps and hands each change of position on to its riders. A
 * new move stops the old one before it reads its start, so move_ refers to one glide at most.
 * Bounds are applied to the target before a move begins, not to the points along it.
 */
#include "minigames/kit/CameraPan.h"

#include <glm/common.hpp>

#include "minigames/kit/ClampRange.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

float CameraPan::clampLocalX(float x) const { return clampToRange(x, def.localXRange); }

void CameraPan::place(const glm::vec3& to, Space space) {
  platform::Transform& t = transform();
  const glm::vec3 from = space == Space::Local ? t.localPosition() : t.position();
  // Measured before the camera is moved, since afterwards it would be zero. Riders add it to their
  // own position and so keep their offset; in Local space that holds in the world only under
  // parents turned and scaled alike.
  const glm::vec3 change = to - from;
  space == Space::Local ? t.setLocalPosition(to) : t.setPosition(to);
  for (const auto& r : def.riders) {
    platform::Object* rider = r.get();
    if (!rider) continue;
    platform::Transform& rt = rider->transform();
    space == Space::Local ? rt.setLocalPosition(rt.localPosition() + change)
                          : rt.setPosition(rt.position() + change);
  }
}

platform::Routine CameraPan::glide(glm::vec3 to, float seconds, Space space) {
  const platform::Transform& t = transform();
  const glm::vec3 from = space == Space::Local ? t.localPosition() : t.position();
  // Riders get the change of each step: on a glide from x = 0 to 2, going from k = 0.25 to 0.5
  // moves the camera from 0.5 to 1 and each rider by 0.5.
  co_await platform::tween(seconds, [&](float k) { place(glm::mix(from, to, k), space); },
                           {.clock = def.clock});
}

void CameraPan::panToLocalX(float x, float seconds) {
  stop();
  glm::vec3 to = transform().localPosition();
  to.x = clampLocalX(x);
  move_ = startRoutine(glide(to, seconds, Space::Local));
}

void CameraPan::centreOnX(float worldX, float seconds) {
  stop();
  if (def.clampCentring && def.localXRange) {
    // The bounds are in local x: clamp the target there.
    glm::vec3 target = transform().position();
    // The camera's own world y and z stay in the point, because under a turned parent they also
    // count toward local x.
    target.x = worldX;
    const platform::Object* parent = object().parent();
    glm::vec3 to = transform().localPosition();
    to.x = clampLocalX((parent ? parent->transform().inverseTransformPoint(target) : target).x);
    move_ = startRoutine(glide(to, seconds, Space::Local));
    return;
  }
  // This path glides in world space and ignores localXRange.
  glm::vec3 to = transform().position();
  to.x = worldX;
  move_ = startRoutine(glide(to, seconds, Space::World));
}

void CameraPan::moveTo(const glm::vec3& worldPosition, float seconds) {
  stop();
  move_ = startRoutine(glide(worldPosition, seconds, Space::World));
}

void CameraPan::panBy(float localDx) {
  stop();
  glm::vec3 to = transform().localPosition();
  // The sum is clamped, not the step: with bounds 0 to 3, a step of 1 from 2.5 lands on 3.
  to.x = clampLocalX(to.x + localDx);
  place(to, Space::Local);
}

void CameraPan::stop() {
  stopRoutine(move_);
  move_ = {};
}

bool CameraPan::panning() const { return move_ && world().routines().isRunning(move_); }

platform::WaitAwaiter CameraPan::untilStill() {
  // Made here, outside any co_await, so the capture may own a Ref.
  return platform::waitWhileCondition(
      [self = platform::Ref<CameraPan>(this)] { return self && self->panning(); });
}
