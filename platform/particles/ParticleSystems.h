#pragma once
// The list of enabled particle systems, for the renderer to draw without searching the scene. Add it
// once with world.addSystem<ParticleSystems>(); systems register themselves while enabled.
#include <vector>

#include "platform/runtime/System.h"

namespace platform {

class ParticleSystem;

class ParticleSystems : public System {
 public:
  const char* systemName() const override { return "particles"; }
  // Enabled systems in the order they were enabled.
  const std::vector<ParticleSystem*>& active() const { return active_; }

  void add(ParticleSystem* system);
  void remove(ParticleSystem* system);

 private:
  std::vector<ParticleSystem*> active_;
};

}  // namespace platform
