/*
 * Converts between a value in the slider's range, a fraction from 0 to 1 and the anchors of the
 * fill and handle. A finger position becomes a fraction along the slider's own rect, goes through
 * setNormalizedValue and setValue, and comes back out as new anchors plus an event if the value
 * changed.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Object.h"
#include "platform/runtime/World.h"
#include "platform/ui/RectTransform.h"

namespace platform {

Slider::Slider(const SliderDef& def) : def_(def), value_(0.0f) { value_ = clampValue(def.value); }

// The bounds are sorted first because std::clamp needs lo <= hi and a range may run downwards,
// such as 10 to 0.
float Slider::clampValue(float v) const {
  if (!(v == v)) v = def_.minValue;  // NaN
  const float lo = std::min(def_.minValue, def_.maxValue), hi = std::max(def_.minValue, def_.maxValue);
  v = std::clamp(v, lo, hi);
  return def_.wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
  v = clampValue(v);
  // Compared after clamping, so pushing further past an end already reached fires nothing.
  if (v == value_) return;
  value_ = v;
  updateVisuals();
  onValueChanged_.invoke(value_);
}

void Slider::setValueWithoutNotify(float v) {
  value_ = clampValue(v);
  updateVisuals();
}

float Slider::normalizedValue() const {
  const float span = def_.maxValue - def_.minValue;
  // A downward range works too: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25. An empty
  // range reads as 0 instead of dividing by zero.
  return span == 0.0f ? 0.0f : (value_ - def_.minValue) / span;
}

void Slider::setNormalizedValue(float t) {
  setValue(def_.minValue + std::clamp(t, 0.0f, 1.0f) * (def_.maxValue - def_.minValue));
}

void Slider::setRange(float min, float max) {
  def_.minValue = min;
  def_.maxValue = max;
  setValue(value_);
}

void Slider::setDirection(SliderDirection d) {
  def_.direction = d;
  updateVisuals();
}

void Slider::setFillRect(RectTransform* r) {
  fill_ = Ref<RectTransform>(r);
  updateVisuals();
}

void Slider::setHandleRect(RectTransform* r) {
  handle_ = Ref<RectTransform>(r);
  updateVisuals();
}

void Slider::updateVisuals() {
  const float t = normalizedValue();
  const bool horizontal =
      def_.direction == SliderDirection::LeftToRight || def_.direction == SliderDirection::RightToLeft;
  const bool reversed =
      def_.direction == SliderDirection::RightToLeft || def_.direction == SliderDirection::TopToBottom;
  // At t = 0.25, LeftToRight fills x from 0 to 0.25, while RightToLeft has at = 0.75 and fills
  // from 0.75 to 1.
  const float at = reversed ? 1.0f - t : t;
  if (RectTransform* f = fill_.get()) {
    glm::vec2 mn(0.0f), mx(1.0f);
    float& lo = horizontal ? mn.x : mn.y;
    float& hi = horizontal ? mx.x : mx.y;
    if (reversed) {
      lo = at;
    } else {
      hi = at;
    }
    f->setAnchors(mn, mx);
  }
  if (RectTransform* h = handle_.get()) {
    // Both anchors share the value's position along the slider, which pins the handle there, and
    // span the parent across it.
    h->setAnchors(horizontal ? glm::vec2(at, 0.0f) : glm::vec2(0.0f, at),
                  horizontal ? glm::vec2(at, 1.0f) : glm::vec2(1.0f, at));
  }
}

void Slider::setFromScreen(glm::vec2 px) {
  RectTransform* rt = object().getComponent<RectTransform>();
  glm::vec2 local;
  if (!rt || !rt->screenToLocal(px, local)) return;
  const UiRect r = rt->rect();
  const bool horizontal =
      def_.direction == SliderDirection::LeftToRight || def_.direction == SliderDirection::RightToLeft;
  const float extent = horizontal ? r.size.x : r.size.y;
  if (extent <= 0.0f) return;
  // r.min is measured from the pivot. A rect 200 wide with a centred pivot has min.x = -100, so
  // local.x = 50 gives 0.75, or 0.25 after the flip. Fingers beyond the ends are clamped by
  // setNormalizedValue.
  float t = horizontal ? (local.x - r.min.x) / extent : (local.y - r.min.y) / extent;
  if (def_.direction == SliderDirection::RightToLeft || def_.direction == SliderDirection::TopToBottom)
    t = 1.0f - t;
  setNormalizedValue(t);
}

void Slider::onEnable() {
  Selectable::onEnable();
  updateVisuals();
}

void Slider::onPointerDown(const PointerEvent& e) {
  // The base call comes first because it sets the pressed flag that onPointerDrag requires.
  Selectable::onPointerDown(e);
  if (def_.draggable && isInteractable()) setFromScreen(e.position);
}

void Slider::onPointerDrag(const PointerEvent& e) {
  if (def_.draggable && pressed() && isInteractable()) setFromScreen(e.position);
}

void Slider::onCloned(const CloneMap& map) {
  Selectable::onCloned(map);
  map.remap(fill_);
  map.remap(handle_);
}

}  // namespace platform
