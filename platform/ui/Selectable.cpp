/*
 * Turns the interactable flag, the pressed flag and the opacity groups' verdict into one tint on
 * the target graphic, with disabled outranking pressed.
 */
#include "platform/ui/Selectable.h"

#include "platform/runtime/Object.h"
#include "platform/runtime/World.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/OpacityGroup.h"

namespace platform {

void Selectable::setInteractable(bool on) {
  interactable_ = on;
  // Ends the press, so a slider switched off and on again in mid-drag ignores the finger until it
  // goes down anew.
  if (!on) pressed_ = false;
  refreshTint();
}

bool Selectable::isInteractable() const {
  return interactable_ && isActiveAndEnabled() && groupStateOf(object()).interactable;
}

Graphic* Selectable::targetGraphic() const {
  if (Graphic* g = target_.get()) return g;
  return object().getComponent<Graphic>();
}

void Selectable::refreshTint() const { refreshTint(groupStateOf(object()).interactable); }

void Selectable::refreshTint(bool groupsAllow) const {
  Graphic* g = targetGraphic();
  if (!g) return;
  if (!(interactable_ && isActiveAndEnabled() && groupsAllow)) {
    g->setTint(colours_.disabled);
  } else {
    g->setTint(pressed_ ? colours_.pressed : colours_.normal);
  }
}

void Selectable::setPressed(bool on) {
  pressed_ = on;
  refreshTint();
}

void Selectable::onPointerDown(const PointerEvent&) {
  if (isInteractable()) setPressed(true);
}

// There is no interactable check, because a group may have been switched off during the press and
// the flag must still clear.
void Selectable::onPointerUp(const PointerEvent&) { setPressed(false); }

void Selectable::onDisable() {
  pressed_ = false;
  if (Graphic* g = targetGraphic()) g->setTint(colours_.normal);
}

void Selectable::onCloned(const CloneMap& map) { map.remap(target_); }

}  // namespace platform
