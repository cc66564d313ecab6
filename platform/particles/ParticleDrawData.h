#pragma once
// What a renderer needs to draw one particle system this frame, without copying the particles.
//  - World layer: each particle is a camera-facing quad of side `size` centred on
//    localToWorld * position (identity matrix for World simulation space), turned by `rotation`
//    degrees about the view axis, tinted by `colour`, textured by sprites[sprite].
//  - Screen layer: positions and sizes are in the emitter object's own canvas space; map them with
//    that object's RectTransform::localToScreen() (UI layer) and draw with the UI, by sortOrder.
#include <span>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/particles/Particle.h"
#include "platform/particles/ParticleSettings.h"

namespace platform {

class Object;

struct ParticleDrawData {
  std::span<const Particle> particles;
  ParticleLayer layer = ParticleLayer::World;
  SimulationSpace space = SimulationSpace::Local;
  glm::mat4 localToWorld{1.0f};
  const std::vector<std::string>* sprites = nullptr;  // never null when taken from a system
  ParticleBlend blend = ParticleBlend::Alpha;
  int sortOrder = 0;
  const Object* emitter = nullptr;

  glm::vec3 worldPosition(const Particle& p) const {
    return space == SimulationSpace::World ? p.position
                                           : glm::vec3(localToWorld * glm::vec4(p.position, 1.0f));
  }
  const std::string& spriteId(const Particle& p) const {
    static const std::string none;
    return sprites && p.sprite >= 0 && p.sprite < static_cast<int>(sprites->size()) ? (*sprites)[p.sprite]
                                                                                    : none;
  }
};

}  // namespace platform
