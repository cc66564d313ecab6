/*
 * Switches each mark's renderer on or off by comparing its screen distance from the lens with the
 * lens's radius on screen.
 */
#include "minigames/kit/LensReveal.h"

#include <glm/geometric.hpp>

#include "platform/render/Material.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

void LensReveal::onLateUpdate() {
  platform::Camera* cam = camera ? camera.get() : platform::Camera::main(world());
  platform::Object* lens = lensCentre.get();
  if (!cam || !lens) return;
  const glm::vec3 centre = lens->transform().position();
  const glm::vec2 centreOnScreen = glm::vec2(cam->worldToScreenPoint(centre));
  // The lens reads as round to the player whatever its tilt: its radius across the screen.
  const glm::vec3 rim = centre + cam->transform().right() * lensRadius;
  // A rim point 40 pixels from the centre makes the radius 40, so a mark 35 away is drawn and one
  // 45 away is not.
  const float radiusOnScreen = glm::distance(glm::vec2(cam->worldToScreenPoint(rim)), centreOnScreen);
  for (platform::Ref<platform::MeshRenderer>& mark : marks) {
    platform::MeshRenderer* renderer = mark.get();
    if (!renderer) continue;
    const platform::Material* material = renderer->sharedMaterial().get();
    // A renderer's own material takes precedence, so one mark can be freed without editing the
    // shared material.
    if (renderer->hasOwnMaterial()) material = &renderer->material();
    if (material && material->hasProperty(kStencilRef) && material->getFloat(kStencilRef) == 0.0f) {
      renderer->setEnabled(true);
      continue;
    }
    const glm::vec2 at = glm::vec2(cam->worldToScreenPoint(renderer->transform().position()));
    // Only the mark's position is tested, so a wide mark appears or disappears whole.
    renderer->setEnabled(glm::distance(at, centreOnScreen) <= radiusOnScreen);
  }
}
