/*
 * Derives the texture offset from total elapsed time on each update rather than adding steps, so
 * the scroll depends only on the clock and speed_.
 */
#pragma once
// Scrolls the main texture of its renderer's own material: road markings that seem to move.
#include <cmath>

#include <glm/vec2.hpp>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/World.h"

class TextureScroll : public platform::Component {
  PRECINCT_COMPONENT(TextureScroll)
 public:
  explicit TextureScroll(glm::vec2 speed) : speed_(speed) {}

  void onUpdate() override {
    platform::MeshRenderer* mesh = object().getComponent<platform::MeshRenderer>();
    if (!mesh) return;
    const float t = static_cast<float>(world().time().time);
    const glm::vec2 offset = speed_ * t;
    // Keeps only the fraction, so the offset stays small however long the scene runs; floor also
    // wraps backward scrolling, turning -0.25 into 0.75.
    mesh->material().setMainTextureOffset({offset.x - std::floor(offset.x), offset.y - std::floor(offset.y)});
  }

 private:
  glm::vec2 speed_;
};
