#pragma once
// A graphic whose drawing is supplied by code: screen-space effects (particles on a UI layer, charts)
// emit their quads into the canvas at this element's place in the draw order.
#include <functional>

#include "platform/ui/Graphic.h"

namespace platform {

class CustomGraphic : public Graphic {
  PRECINCT_COMPONENT(CustomGraphic)
 public:
  using DrawFn = std::function<void(UiDrawContext&)>;
  explicit CustomGraphic(DrawFn draw = {}, bool raycastTarget = false)
      : Graphic(glm::vec4(1.0f), raycastTarget), draw_(std::move(draw)) {}

  void setDraw(DrawFn draw) { draw_ = std::move(draw); }
  // ctx.toScreen maps this element's space to pixels; ctx.alpha carries the opacity groups.
  void draw(UiDrawContext& ctx) const override {
    if (draw_) draw_(ctx);
  }

 private:
  DrawFn draw_;
};

}  // namespace platform
