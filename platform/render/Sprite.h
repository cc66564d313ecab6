#pragma once
// A region of a texture drawn as a picture, with its size in world units and its pivot.
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Texture.h"

namespace platform {

struct Sprite {
  std::shared_ptr<Texture> texture;
  glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1
  float pixelsPerUnit = 100.0f;
  glm::vec2 pivot{0.5f, 0.5f};

  // World size of the sprite at scale 1.
  glm::vec2 worldSize() const {
    if (!texture) return {1.0f, 1.0f};
    return {static_cast<float>(texture->width()) * (uv.z - uv.x) / pixelsPerUnit,
            static_cast<float>(texture->height()) * (uv.w - uv.y) / pixelsPerUnit};
  }
};

}  // namespace platform
