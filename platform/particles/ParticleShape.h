#pragma once
// Where particles are born and which way they first move, in the emitter's space.
#include <glm/vec3.hpp>

#include "platform/runtime/Random.h"

namespace platform {

enum class ParticleShapeType {
  Point,   // random direction (in the x/y plane on the Screen layer)
  Sphere,  // inside a sphere of radius, moving outwards
  Cone,    // from a disc of radius, within angle degrees of direction
  Box,     // inside a box of boxSize, moving along direction
  Circle,  // inside a circle of radius in the x/y plane, moving outwards (2D effects)
};

struct ParticleShape {
  ParticleShapeType type = ParticleShapeType::Point;
  float radius = 0.0f;
  float angle = 25.0f;  // cone half-angle, degrees
  glm::vec3 boxSize{1.0f};
  glm::vec3 direction{0.0f, 1.0f, 0.0f};  // cone and box axis, in the emitter's space
  bool surfaceOnly = false;               // sphere and circle: emit from the edge
};

// A birth point and a unit direction. planar keeps both in the x/y plane (Screen layer).
void sampleParticleShape(const ParticleShape& shape, bool planar, Random& rng, glm::vec3& position,
                         glm::vec3& direction);

}  // namespace platform
