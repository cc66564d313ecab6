/*
 * Picks a birth position, relative to the emitter's origin, and a unit direction for one particle.
 * Both come from the caller's random generator, so the same generator state and shape give the
 * same result. Planar mode draws angles in the x/y plane where the shape needs them, and a last
 * step clears z.
 */
#include "platform/particles/ParticleShape.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace platform {

namespace {

glm::vec3 unitOr(const glm::vec3& v, const glm::vec3& fallback) {
  // A vector too short to have a reliable direction yields the fallback instead of a division by
  // almost zero.
  const float len = glm::length(v);
  return len > 1e-6f ? v / len : fallback;
}

glm::vec2 planarDirection(Random& rng) {
  const float a = rng.range(0.0f, glm::two_pi<float>());
  return {std::cos(a), std::sin(a)};
}

// Two unit vectors perpendicular to axis and to each other.
void basis(const glm::vec3& axis, glm::vec3& u, glm::vec3& v) {
  // A helper nearly parallel to the axis would make the cross product almost zero, so a steep axis
  // switches to x.
  const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  u = glm::normalize(glm::cross(helper, axis));
  v = glm::cross(axis, u);
}

}  // namespace

void sampleParticleShape(const ParticleShape& shape, bool planar, Random& rng, glm::vec3& position,
                         glm::vec3& direction) {
  const glm::vec3 axis = unitOr(shape.direction, {0, 1, 0});
  switch (shape.type) {
    case ParticleShapeType::Point:
      position = glm::vec3(0.0f);
      direction = planar ? glm::vec3(planarDirection(rng), 0.0f) : rng.onUnitSphere();
      break;
    case ParticleShapeType::Sphere: {
      const glm::vec3 d = planar ? glm::vec3(planarDirection(rng), 0.0f) : rng.onUnitSphere();
      // Cube root spreads points evenly through the volume rather than bunching them at the centre.
      const float r = shape.surfaceOnly ? shape.radius : shape.radius * std::cbrt(rng.value());
      position = d * r;
      direction = d;
      break;
    }
    case ParticleShapeType::Cone: {
      glm::vec3 u, v;
      basis(axis, u, v);
      if (planar) {
        // In 2D a cone is a fan about the axis projected onto the plane.
        const glm::vec3 a2 = unitOr({axis.x, axis.y, 0.0f}, {0, 1, 0});
        const glm::vec3 side(-a2.y, a2.x, 0.0f);
        // One t drives both offset and angle, so the fan opens outwards. With angle 35, radius 0.2
        // and an upward axis, t = 1 gives position (-0.2, 0) and direction (-0.57, 0.82).
        const float t = rng.range(-1.0f, 1.0f);
        const float spread = glm::radians(shape.angle) * t;
        position = side * (shape.radius * t);
        direction = a2 * std::cos(spread) + side * std::sin(spread);
      } else {
        const float phi = rng.range(0.0f, glm::two_pi<float>());
        const float t = std::sqrt(rng.value());  // uniform over the disc
        const glm::vec3 radial = u * std::cos(phi) + v * std::sin(phi);
        position = radial * (shape.radius * t);
        // The tilt grows from 0 at the centre to the full angle at the rim, so angle is measured
        // from the axis.
        const float tilt = glm::radians(shape.angle) * t;
        direction = axis * std::cos(tilt) + radial * std::sin(tilt);
      }
      break;
    }
    case ParticleShapeType::Box:
      position = {rng.range(-0.5f, 0.5f) * shape.boxSize.x, rng.range(-0.5f, 0.5f) * shape.boxSize.y,
                  planar ? 0.0f : rng.range(-0.5f, 0.5f) * shape.boxSize.z};
      direction = axis;
      break;
    case ParticleShapeType::Circle: {
      const glm::vec2 d = planarDirection(rng);
      // Half the radius encloses a quarter of the area, so a draw of 0.25 maps to exactly half the
      // radius.
      const float r = shape.surfaceOnly ? shape.radius : shape.radius * std::sqrt(rng.value());
      position = glm::vec3(d * r, 0.0f);
      direction = glm::vec3(d, 0.0f);
      break;
    }
  }
  // A box axis may still point out of the plane; one along z flattens to nothing and becomes (0,
  // 1, 0).
  if (planar) {
    position.z = 0.0f;
    direction = unitOr({direction.x, direction.y, 0.0f}, {0, 1, 0});
  }
}

}  // namespace platform
