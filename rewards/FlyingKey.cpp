/*
 * Takes a wandering key to one of its endings: it times out, or a tap sends it to a HUD slot.
 * OnClick gets the target from GetKeyPos, and FlyToSlot calls AddKey only once the flight is over.
 */
#include "rewards/FlyingKey.h"

#include <glm/geometric.hpp>

#include "core/GameManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "ui/RewardHooks.h"
#include "ui/UIManager.h"

void FlyingKey::onEnable() {
  currentDisappearTime = 0.0f;
  GameManager* game = GameManager::instance.get();
  if (game && game->chestsActive) {
    object().setActive(false);
    return;
  }
  if (platform::Image* img = image.get()) img->setEnabled(true);
  beginWander();
}

bool FlyingKey::keepWandering() {
  currentDisappearTime += world().time().deltaTime;
  if (currentDisappearTime > timeToDisappear) {
    object().setActive(false);
    return false;
  }
  return true;
}

void FlyingKey::OnClick() {
  if (isCollected) return;
  if (!rewardHooks().GetKeyPos) {
    platform::log::warning("The HUD has no GetKeyPos: the key is put away");
    object().setActive(false);
    return;
  }
  targetPos = rewardHooks().GetKeyPos(false);
  isCollected = true;
  if (platform::Image* img = image.get()) img->setEnabled(false);
  // A zero position means there is no flight; the squared length is tested, so anything shorter
  // than 0.00001 counts as zero.
  if (glm::dot(targetPos, targetPos) < 1e-10f) {
    object().setActive(false);  // the third key: the chest screen is already opening
    return;
  }
  startRoutine(FlyToSlot());
}

platform::Routine FlyingKey::FlyToSlot() {
  while (platform::RectTransform* rect = rectTransform.get()) {
    const glm::vec2 at = rect->screenPosition();
    const glm::vec2 to = targetPos - at;
    const float distance = glm::length(to);
    if (distance <= kArrived) break;
    const float step = world().time().deltaTime * speedMoving;
    // Landing on the target prevents overshoot: with 30 units left and a step of 43, the key is
    // placed exactly and the next pass breaks.
    rect->setScreenPosition(step >= distance ? targetPos : at + to / distance * step);
    co_await platform::waitFrame();
  }
  callHudHook(rewardHooks().AddKey, "AddKey");
  object().setActive(false);
}
