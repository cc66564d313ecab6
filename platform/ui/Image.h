#pragma once
// A coloured rectangle, optionally rounded, optionally showing a sprite, optionally partly filled
// (progress bars, timers, fades).
#include <string>

#include <glm/vec2.hpp>

#include "platform/ui/Graphic.h"

namespace platform {

// A named picture the renderer knows (icon, atlas region); size gives its aspect ratio.
struct UiSprite {
  std::string name;
  glm::vec2 size{1.0f};
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
struct ImageDef {
  glm::vec4 colour{1.0f};
  UiSprite sprite;
  float cornerRadius = 0.0f;  // canvas units
  bool raycastTarget = true;
  bool preserveAspect = false;
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1.0f;
  int fillOrigin = 0;
  bool fillClockwise = true;
};

class Image : public Graphic {
  PRECINCT_COMPONENT(Image)
 public:
  explicit Image(const ImageDef& def = {});

  const UiSprite& sprite() const { return sprite_; }
  void setSprite(UiSprite s) { sprite_ = std::move(s); }
  float cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(float r) { cornerRadius_ = r; }
  bool preserveAspect() const { return preserveAspect_; }
  void setPreserveAspect(bool on) { preserveAspect_ = on; }
  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod m) { fillMethod_ = m; }
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float f) { fillAmount_ = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f); }
  int fillOrigin() const { return fillOrigin_; }
  void setFillOrigin(int o) { fillOrigin_ = o; }
  bool fillClockwise() const { return fillClockwise_; }
  void setFillClockwise(bool on) { fillClockwise_ = on; }

  // The rectangle actually covered by the picture (aspect kept when asked), in element space.
  UiRect drawnRect(const UiRect& rect) const;
  void draw(UiDrawContext& ctx) const override;

 private:
  UiSprite sprite_;
  float cornerRadius_;
  bool preserveAspect_;
  FillMethod fillMethod_;
  float fillAmount_;
  int fillOrigin_;
  bool fillClockwise_;
};

}  // namespace platform
