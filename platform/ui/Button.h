#pragma once
// A pressable element. Bindings are made when the scene is built: onClick fires on a press and release
// on the same button, onDown / onUp on the press and the release. A button that is not interactable
// (or sits under a non-interactable opacity group) ignores touches but still blocks them.
#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Button : public Selectable {
  PRECINCT_COMPONENT(Button)
 public:
  Button() = default;

  Event<>& onClick() { return onClick_; }
  Event<>& onDown() { return onDown_; }
  Event<>& onUp() { return onUp_; }

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onPointerClick(const PointerEvent& e) override;

 private:
  Event<> onClick_, onDown_, onUp_;
};

}  // namespace platform
