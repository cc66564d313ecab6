/*
 * Plays a chest's animation triggers, switches its touch area and shows its prize, skipping
 * references that are not set.
 */
#include "rewards/Chest.h"

#include <string>

void Chest::OnChestPressed(int prize) {
  SetTrigger("OpenChest");
  setPickable(false);
  if (platform::Label* text = prizeText.get()) text->setText(std::to_string(prize));
}

// A chest without a touch area counts as not pickable.
bool Chest::pickable() const {
  const platform::Image* area = boxCollider.get();
  return area && area->raycastTarget();
}

void Chest::setPickable(bool on) {
  if (platform::Image* area = boxCollider.get()) area->setRaycastTarget(on);
}

void Chest::SetTrigger(const char* trigger) {
  if (platform::Animator* a = animator.get()) a->setTrigger(trigger);
}
