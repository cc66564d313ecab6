/*
 * Shows the donut's icing and tints it; without an icing renderer nothing happens.
 */
#include "minigames/Donutes_LevelManager/Donut.h"

#include "platform/render/Material.h"
#include "platform/runtime/Object.h"

void Donut::ChangeSyrupColor(const glm::vec4& newColor) {
  platform::MeshRenderer* icing = syrupRender.get();
  if (!icing) return;
  icing->object().setActive(true);
  icing->material().setColor(newColor);
}
