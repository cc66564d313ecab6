/*
 * Moves a transform along a parabola while blending rotation and scale. arcFlight reads the start
 * pose once, and each tween step works out the new pose from that start and the progress k, so no
 * error adds up.
 */
#include "minigames/StampApproval_LevelManager/ArcFlight.h"

#include <glm/common.hpp>

#include "platform/runtime/Transform.h"
#include "platform/runtime/Tween.h"

glm::vec3 arcPoint(const glm::vec3& a, const glm::vec3& b, float height, float p) {
  glm::vec3 point = glm::mix(a, b, p);
  // The factor 4p(1 - p) is 0 at both ends and 1 at p = 0.5: a height of 0.02 lifts by 0.015 at p
  // = 0.25 and by 0.02 midway.
  point.y += 4.0f * height * p * (1.0f - p);
  return point;
}

platform::Routine arcFlight(platform::Transform& transform, ArcFlightDef def) {
  const glm::vec3 fromPosition = def.local ? transform.localPosition() : transform.position();
  const glm::quat fromRotation = def.local ? transform.localRotation() : transform.rotation();
  const glm::vec3 fromScale = transform.localScale();
  co_await platform::tween(def.seconds, [&](float k) {
    const glm::vec3 p = arcPoint(fromPosition, def.to, def.height, k);
    def.local ? transform.setLocalPosition(p) : transform.setPosition(p);
    if (def.toRotation) {
      // Blending through the shorter way round keeps a half turn from flipping direction midway.
      glm::quat to = *def.toRotation;
      if (glm::dot(fromRotation, to) < 0.0f) to = -to;
      const glm::quat r = glm::normalize(fromRotation * (1.0f - k) + to * k);
      def.local ? transform.setLocalRotation(r) : transform.setRotation(r);
    }
    if (def.toScale) transform.setLocalScale(glm::mix(fromScale, *def.toScale, k));
  });
}
