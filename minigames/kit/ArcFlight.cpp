/*
 * Flies an object along a parabola while a routine awaits it, blending position, rotation and
 * scale with the same progress. The start values are captured once before the tween; each step
 * then looks up the object, and the goal when there is one, so either may be destroyed on the way.
 */
#include "minigames/kit/ArcFlight.h"

#include <glm/common.hpp>

#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"

glm::vec3 arcPoint(const glm::vec3& from, const glm::vec3& to, float height, float k) {
  glm::vec3 p = glm::mix(from, to, k);
  // The factor 4k(1 − k) is 0 at both ends and 1 at k = 0.5. With height 0.02, k = 0.25 lifts the
  // point by 0.015 and k = 0.5 by the full 0.02.
  p.y += 4.0f * height * k * (1.0f - k);
  return p;
}

platform::Routine arcFlight(platform::Transform& transform, ArcFlightDef def) {
  // The object is held by a Ref because it may be destroyed during the tween, when the transform
  // reference would no longer be valid.
  const platform::Ref<platform::Object> target(&transform.object());
  const glm::vec3 from = def.from.value_or(def.local ? transform.localPosition() : transform.position());
  const glm::quat fromRotation =
      def.fromRotation.value_or(def.local ? transform.localRotation() : transform.rotation());
  const glm::vec3 fromScale = transform.localScale();
  const bool chasing = static_cast<bool>(def.toObject);
  // Overwritten at each step of a chase, so the last known destination remains when the goal goes.
  glm::vec3 to = def.to;
  // Where the flight is heading this frame: a fixed point, or the target object as it is now.
  auto destination = [&](const platform::Transform& t) {
    const platform::Object* goal = def.toObject.get();
    if (!chasing || !goal) return to;
    const glm::vec3 world = goal->transform().position() + def.to;
    const platform::Object* parent = t.object().parent();
    // A local flight sets local positions, so the goal's world point is brought into the parent's
    // space; without a parent the two spaces agree.
    to = def.local && parent ? parent->transform().inverseTransformPoint(world) : world;
    return to;
  };
  co_await platform::tween(def.seconds,
                           [&](float k) {
                             platform::Object* object = target.get();
                             if (!object) return;
                             platform::Transform& t = object->transform();
                             const glm::vec3 p = arcPoint(from, destination(t), def.height, k);
                             def.local ? t.setLocalPosition(p) : t.setPosition(p);
                             if (def.toRotation) {
                               // Blending from the present rotation compounds: steps at k = 0.25
                               // and 0.5 leave about 0.75 × 0.5 = 0.375 of the turn. The path
                               // therefore depends on the frame rate, but k = 1 still lands on the
                               // target.
                               const glm::quat now = def.local ? t.localRotation() : t.rotation();
                               const glm::quat q = def.turn == TurnBlend::Slerp
                                                       ? platform::slerp(fromRotation, *def.toRotation, k)
                                                   : def.turn == TurnBlend::Nlerp
                                                       ? platform::nlerp(fromRotation, *def.toRotation, k)
                                                       : platform::nlerp(now, *def.toRotation, k);
                               def.local ? t.setLocalRotation(q) : t.setRotation(q);
                             }
                             if (def.toScale) t.setLocalScale(glm::mix(fromScale, *def.toScale, k));
                           },
                           {.clock = def.clock});
}
