#pragma once
// Draws a sprite in its object's xy plane, facing -z (towards a camera looking along +z). Blended;
// sorted by sorting order, then back to front.
#include "platform/render/RenderList.h"
#include "platform/render/Sprite.h"
#include "platform/runtime/Component.h"

namespace platform {

class SpriteRenderer : public Component {
  PRECINCT_COMPONENT(SpriteRenderer)
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(Sprite sprite) : sprite_(std::move(sprite)) {}

  const Sprite& sprite() const { return sprite_; }
  void setSprite(Sprite sprite) { sprite_ = std::move(sprite); }
  const glm::vec4& color() const { return color_; }
  void setColor(const glm::vec4& color) { color_ = color; }
  int sortingOrder() const { return order_; }
  void setSortingOrder(int order) { order_ = order; }
  bool flipX() const { return flipX_; }
  bool flipY() const { return flipY_; }
  void setFlip(bool x, bool y) {
    flipX_ = x;
    flipY_ = y;
  }

  void onEnable() override { registerWithRenderer(*this); }
  void onDisable() override { unregisterFromRenderer(*this); }
  RenderSlot& renderSlot() { return slot_; }

 private:
  Sprite sprite_;
  glm::vec4 color_{1.0f};
  int order_ = 0;
  bool flipX_ = false, flipY_ = false;
  RenderSlot slot_;
};

}  // namespace platform
