#pragma once
// A value between minValue and maxValue shown by a fill rectangle (and an optional handle).
// onValueChanged fires only when the value actually changes, whether set by code or by a finger.
#include "platform/runtime/Ref.h"
#include "platform/ui/Event.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

struct SliderDef {
  float minValue = 0.0f;
  float maxValue = 1.0f;
  float value = 0.0f;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  bool draggable = true;  // a finger can set the value; off for progress bars
};

class Slider : public Selectable {
  PRECINCT_COMPONENT(Slider)
 public:
  explicit Slider(const SliderDef& def = {});

  float value() const { return value_; }
  void setValue(float v);
  void setValueWithoutNotify(float v);
  float normalizedValue() const;
  void setNormalizedValue(float t);
  float minValue() const { return def_.minValue; }
  float maxValue() const { return def_.maxValue; }
  void setRange(float min, float max);
  SliderDirection direction() const { return def_.direction; }
  void setDirection(SliderDirection d);
  bool draggable() const { return def_.draggable; }
  void setDraggable(bool on) { def_.draggable = on; }

  Event<float>& onValueChanged() { return onValueChanged_; }

  // The fill stretches from the start to the value; the handle sits at the value.
  void setFillRect(RectTransform* r);
  void setHandleRect(RectTransform* r);
  RectTransform* fillRect() const { return fill_.get(); }
  RectTransform* handleRect() const { return handle_.get(); }

  void onEnable() override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerDrag(const PointerEvent& e) override;
  void onCloned(const CloneMap& map) override;

 private:
  float clampValue(float v) const;
  void setFromScreen(glm::vec2 px);
  void updateVisuals();

  SliderDef def_;
  float value_;
  Event<float> onValueChanged_;
  Ref<RectTransform> fill_, handle_;
};

}  // namespace platform
