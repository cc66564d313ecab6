/*
 * Creates particle systems that do not start by themselves, either on a live object or on one
 * switched off to serve as a template.
 */
#include "minigames/kit/HiddenEffect.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/runtime/World.h"

namespace scenekit {

platform::ParticleSystem& hiddenEffect(platform::World& world, const char* name, platform::Object* parent,
                                       platform::ParticleSettings settings) {
  // This overrides the caller's setting, and must come before the component is added with these
  // settings.
  settings.playOnEnable = false;
  return world.createObject(name, parent).addComponent<platform::ParticleSystem>(std::move(settings));
}

platform::Object& effectTemplate(platform::World& world, platform::Object& holder, const char* name,
                                 platform::ParticleSettings settings) {
  platform::Object& o = hiddenEffect(world, name, &holder, std::move(settings)).object();
  o.setActive(false);
  return o;
}

}  // namespace scenekit
