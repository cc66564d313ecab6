#pragma once
// Scrolls the main texture of its renderer's own material instance (other users of the shared material
// stay still): road markings, a conveyor, clouds.
#include <glm/vec2.hpp>

#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class TextureOffsetAnim : public platform::Component {
  PRECINCT_COMPONENT(TextureOffsetAnim)
 public:
  glm::vec2 speed{0.0f};                               // texture widths per second
  platform::Ref<platform::MeshRenderer> meshRenderer;  // the one on this object when empty
  glm::vec2 currentSpeed{0.0f};                        // the offset so far

  void onUpdate() override;
};
