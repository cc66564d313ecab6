/*
 * Switches a day tile between its picture and its badge by toggling two objects; an unset
 * reference is skipped.
 */
#include "rewards/daily/DailyReward_Day.h"

#include "platform/runtime/Transform.h"

void DailyReward_Day::Collect() {
  if (platform::Image* image = UnCollectedImage.get()) image->object().setActive(false);
  if (platform::Object* badge = collectedState.get()) badge->setActive(true);
}

void DailyReward_Day::UnCollected() {
  if (platform::Image* image = UnCollectedImage.get()) {
    image->object().setActive(true);
    image->setColour({1.0f, 1.0f, 1.0f, 0.6f});
  }
  if (platform::Object* badge = collectedState.get()) badge->setActive(false);
}

// Changes only scale and opacity, so the picture must already be active, as UnCollected leaves it.
void DailyReward_Day::ReadyToCollect() {
  if (platform::Image* image = UnCollectedImage.get()) {
    image->object().transform().setLocalScale(glm::vec3(1.4f, 1.4f, 1.0f));
    image->setColour({1.0f, 1.0f, 1.0f, 1.0f});
  }
}
