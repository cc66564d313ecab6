#pragma once
// Text placed in the world: in the object's xy plane (readable from a camera looking along +z), or
// turned to face the camera. characterSize is the font height in world units at scale 1.
#include <string>

#include <glm/vec4.hpp>

#include "platform/render/Draw2D.h"
#include "platform/render/RenderList.h"
#include "platform/runtime/Component.h"

namespace platform {

class Font;

class TextMesh3D : public Component {
  PRECINCT_COMPONENT(TextMesh3D)
 public:
  TextMesh3D() = default;
  explicit TextMesh3D(std::string text) : text_(std::move(text)) {}

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  const glm::vec4& color() const { return color_; }
  void setColor(const glm::vec4& c) { color_ = c; }
  float characterSize() const { return size_; }
  void setCharacterSize(float worldUnits) { size_ = worldUnits; }
  TextAlign alignment() const { return align_; }
  void setAlignment(TextAlign a) { align_ = a; }
  TextBaseline anchor() const { return anchor_; }
  void setAnchor(TextBaseline b) { anchor_ = b; }
  bool faceCamera() const { return faceCamera_; }
  void setFaceCamera(bool face) { faceCamera_ = face; }
  bool bold() const { return bold_; }
  void setBold(bool bold) { bold_ = bold; }
  // Outline in world units, for legibility over busy scenes.
  float outlineWidth() const { return outlineWidth_; }
  const glm::vec4& outlineColor() const { return outlineColor_; }
  void setOutline(float worldUnits, const glm::vec4& color) {
    outlineWidth_ = worldUnits;
    outlineColor_ = color;
  }
  const Font* font() const { return font_; }
  void setFont(const Font* font) { font_ = font; }
  int sortingOrder() const { return order_; }
  void setSortingOrder(int order) { order_ = order; }

  void onEnable() override { registerWithRenderer(*this); }
  void onDisable() override { unregisterFromRenderer(*this); }
  RenderSlot& renderSlot() { return slot_; }

 private:
  std::string text_;
  glm::vec4 color_{1.0f};
  float size_ = 0.5f;
  TextAlign align_ = TextAlign::Center;
  TextBaseline anchor_ = TextBaseline::Middle;
  bool faceCamera_ = false;
  bool bold_ = true;
  float outlineWidth_ = 0.0f;
  glm::vec4 outlineColor_{0.0f, 0.0f, 0.0f, 1.0f};
  const Font* font_ = nullptr;
  int order_ = 0;
  RenderSlot slot_;
};

}  // namespace platform
