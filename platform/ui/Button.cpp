/*
 * Turns pointer callbacks into the button's events, letting the Selectable base handle a press or
 * release before listeners run.
 */
#include "platform/ui/Button.h"

namespace platform {

void Button::onPointerDown(const PointerEvent& e) {
  Selectable::onPointerDown(e);
  if (pressed()) onDown_.invoke();
}

void Button::onPointerUp(const PointerEvent& e) {
  // Sampled before the base handler can change it, so a release without a press raises no onUp.
  const bool wasPressed = pressed();
  Selectable::onPointerUp(e);
  if (wasPressed) onUp_.invoke();
}

void Button::onPointerClick(const PointerEvent&) {
  if (isInteractable()) onClick_.invoke();
}

}  // namespace platform
