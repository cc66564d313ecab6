#pragma once
// One live particle, in its system's simulation space.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  glm::vec4 colour{1.0f};  // start colour × colour over life
  glm::vec4 startColour{1.0f};
  float size = 0.1f;  // diameter, start size × size over life
  float startSize = 0.1f;
  float rotation = 0.0f;  // degrees about the view axis
  float angularVelocity = 0.0f;
  float age = 0.0f;
  float lifetime = 1.0f;
  int sprite = 0;  // index into the settings' sprite ids
};

}  // namespace platform
