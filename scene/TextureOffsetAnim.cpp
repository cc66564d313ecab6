#include "scene/TextureOffsetAnim.h"

#include <cmath>

#include "platform/runtime/Object.h"
#include "platform/runtime/World.h"

void TextureOffsetAnim::onUpdate() {
  if (!meshRenderer) meshRenderer = object().getComponent<platform::MeshRenderer>();
  platform::MeshRenderer* renderer = meshRenderer.get();
  if (!renderer || !renderer->sharedMaterial()) return;
  currentSpeed += speed * world().time().deltaTime;
  // Wrapped to one repeat: the picture is the same and a long session keeps its float precision.
  currentSpeed -= glm::floor(currentSpeed);
  renderer->material().setMainTextureOffset(currentSpeed);
}
