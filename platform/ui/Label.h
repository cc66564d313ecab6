#pragma once
// A text label laid out inside its rectangle: size, colour, alignment, bold, wrapping, and an outline
// or drop shadow so it reads on busy backgrounds.
#include <string>

#include <glm/vec2.hpp>

#include "platform/ui/Graphic.h"

namespace platform {

enum class LabelAlign {
  TopLeft,
  Top,
  TopRight,
  Left,
  Center,
  Right,
  BottomLeft,
  Bottom,
  BottomRight,
};

struct LabelDef {
  std::string text;
  float fontSize = 48.0f;  // canvas units
  glm::vec4 colour{1.0f};
  LabelAlign alignment = LabelAlign::Center;
  bool bold = false;
  bool wrap = true;
  float lineSpacing = 1.0f;
  bool raycastTarget = false;  // labels let touches through to what lies under them
  glm::vec4 outlineColour{0.0f, 0.0f, 0.0f, 1.0f};
  float outlineWidth = 0.0f;  // canvas units; 0 = none
  glm::vec4 shadowColour{0.0f, 0.0f, 0.0f, 0.5f};
  glm::vec2 shadowOffset{0.0f};  // canvas units; zero = none
};

class Label : public Graphic {
  PRECINCT_COMPONENT(Label)
 public:
  explicit Label(const LabelDef& def = {});

  const std::string& text() const { return text_; }
  void setText(std::string t) { text_ = std::move(t); }
  float fontSize() const { return fontSize_; }
  void setFontSize(float s) { fontSize_ = s; }
  LabelAlign alignment() const { return alignment_; }
  void setAlignment(LabelAlign a) { alignment_ = a; }
  bool bold() const { return bold_; }
  void setBold(bool on) { bold_ = on; }
  bool wrap() const { return wrap_; }
  void setWrap(bool on) { wrap_ = on; }
  float lineSpacing() const { return lineSpacing_; }
  void setLineSpacing(float s) { lineSpacing_ = s; }
  void setOutline(glm::vec4 colour, float width) {
    outlineColour_ = colour;
    outlineWidth_ = width;
  }
  void setShadow(glm::vec4 colour, glm::vec2 offset) {
    shadowColour_ = colour;
    shadowOffset_ = offset;
  }
  float outlineWidth() const { return outlineWidth_; }
  glm::vec2 shadowOffset() const { return shadowOffset_; }

  // Width and height the text needs at its size (unwrapped when maxWidth <= 0).
  glm::vec2 preferredSize(float maxWidth = 0.0f) const;
  void draw(UiDrawContext& ctx) const override;

 private:
  std::string text_;
  float fontSize_;
  LabelAlign alignment_;
  bool bold_;
  bool wrap_;
  float lineSpacing_;
  glm::vec4 outlineColour_;
  float outlineWidth_;
  glm::vec4 shadowColour_;
  glm::vec2 shadowOffset_;
};

}  // namespace platform
