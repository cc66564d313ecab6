/*
 * Keeps the enabled particle systems in order without duplicates; adding one twice or removing an
 * absent one changes nothing.
 */
#include "platform/particles/ParticleSystems.h"

#include <algorithm>

namespace platform {

void ParticleSystems::add(ParticleSystem* system) {
  if (std::find(active_.begin(), active_.end(), system) == active_.end()) active_.push_back(system);
}

void ParticleSystems::remove(ParticleSystem* system) {
  active_.erase(std::remove(active_.begin(), active_.end(), system), active_.end());
}

}  // namespace platform
