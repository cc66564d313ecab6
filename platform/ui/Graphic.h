#pragma once
// Base of everything a canvas draws (images, text). A graphic is also what touches hit: when
// raycastTarget is on, its rectangle takes presses and counts as "over UI".
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiRect.h"

namespace platform {

class RectTransform;

// Everything a graphic needs to emit its commands.
struct UiDrawContext {
  UiDrawList& list;
  const TextMetrics& metrics;
  glm::mat4 toScreen;              // element space -> screen pixels
  UiRect rect;                     // element rectangle in element space
  float alpha = 1.0f;              // from the opacity groups above
  std::vector<UiTextLine>& lines;  // scratch for text layout
};

class Graphic : public Component {
 public:
  glm::vec4 colour() const { return colour_; }
  void setColour(glm::vec4 c) { colour_ = c; }
  void setAlpha(float a) { colour_.a = a; }
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool on) { raycastTarget_ = on; }
  // Multiplied into the colour by a button or slider that uses this graphic (pressed / disabled look).
  glm::vec4 tint() const { return tint_; }
  void setTint(glm::vec4 t) { tint_ = t; }
  glm::vec4 drawColour(float groupAlpha) const;

  RectTransform* rectTransform() const;
  virtual void draw(UiDrawContext& ctx) const = 0;

 protected:
  Graphic(glm::vec4 colour, bool raycastTarget) : colour_(colour), raycastTarget_(raycastTarget) {}

 private:
  glm::vec4 colour_;
  glm::vec4 tint_{1.0f};
  bool raycastTarget_;
};

}  // namespace platform
