#pragma once
// Effects that wait in the scene until the level plays them: a particle system that does not start on
// enable, and an inactive effect template that an object pool copies.
#include "platform/particles/ParticleSettings.h"

namespace platform {
class Object;
class ParticleSystem;
class World;
}  // namespace platform

namespace scenekit {

// A particle system on a new object, still until play().
platform::ParticleSystem& hiddenEffect(platform::World& world, const char* name, platform::Object* parent,
                                       platform::ParticleSettings settings);

// An inactive object with a still particle system under `holder`: a template for MyObjectPool.
platform::Object& effectTemplate(platform::World& world, platform::Object& holder, const char* name,
                                 platform::ParticleSettings settings);

}  // namespace scenekit
