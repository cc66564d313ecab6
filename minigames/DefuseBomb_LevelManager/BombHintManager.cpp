/*
 * Fills the picture slots in call order and closes them by index, so a hint's id is its position
 * in hintText. AddHint advances currentHintIndex only when a slot takes the picture; CloseHint
 * shrinks the slot's parent panel and then hides it.
 */
#include "minigames/DefuseBomb_LevelManager/BombHintManager.h"

#include <string>

#include <glm/common.hpp>

#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Tween.h"
#include "platform/ui/RectTransform.h"

platform::Ref<BombHintManager> BombHintManager::instance;

void BombHintManager::onCreate() {
  if (!instance) instance = this;
}

void BombHintManager::AddHint(const BombPicture& hint) {
  const size_t slot = static_cast<size_t>(currentHintIndex);
  platform::Image* image = slot < hintText.size() ? hintText[slot].get() : nullptr;
  if (!image) {
    platform::log::warning("Bomb hints: no slot " + std::to_string(currentHintIndex) +
                           " for a target's picture");
    return;
  }
  currentHintIndex += 1;
  image->setColour(hint.colour);
  image->setCornerRadius(hint.cornerRadius);
  if (auto* rect = image->object().getComponent<platform::RectTransform>()) rect->setSizeDelta(hint.size);
  image->object().setActive(true);
}

void BombHintManager::CloseHint(int id) {
  // Checked here because the routine uses the slot without testing it again.
  if (id < 0 || static_cast<size_t>(id) >= hintText.size() || !hintText[static_cast<size_t>(id)]) return;
  startRoutine(ClosseHintWithID(id));
}

platform::Routine BombHintManager::ClosseHintWithID(int id) {
  platform::Object* panel = hintText[static_cast<size_t>(id)]->object().parent();
  platform::RectTransform* rect = panel ? panel->getComponent<platform::RectTransform>() : nullptr;
  if (!rect) co_return;
  // Read once, so the blend runs from a fixed size; reading it inside the tween would shrink an
  // already shrunken panel.
  const glm::vec2 size = rect->sizeDelta();
  co_await platform::tween(kCloseSeconds,
                           [&](float k) { rect->setSizeDelta(glm::mix(size, glm::vec2(0.0f), k)); });
  panel->setActive(false);
}
