/*
 * Flips a switch on a click and keeps the check graphic's enabled flag equal to it.
 */
#include "platform/ui/Toggle.h"

#include "platform/runtime/World.h"
#include "platform/ui/Graphic.h"

namespace platform {

void Toggle::setIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  // Updated before the event, so listeners already find the new state on screen objects.
  updateVisuals();
  onValueChanged_.invoke(isOn_);
}

void Toggle::setIsOnWithoutNotify(bool on) {
  isOn_ = on;
  updateVisuals();
}

void Toggle::setCheckGraphic(Graphic* g) {
  check_ = Ref<Graphic>(g);
  updateVisuals();
}

void Toggle::updateVisuals() {
  if (Graphic* g = check_.get()) g->setEnabled(isOn_);
}

// Brings the check graphic in line with a state chosen in the constructor.
void Toggle::onEnable() {
  Selectable::onEnable();
  updateVisuals();
}

void Toggle::onPointerClick(const PointerEvent&) {
  if (isInteractable()) setIsOn(!isOn_);
}

void Toggle::onCloned(const CloneMap& map) {
  Selectable::onCloned(map);
  map.remap(check_);
}

}  // namespace platform
