/*
 * Looks up a missing opacity group on enable, then runs a routine that raises its alpha a little
 * each frame.
 */
#include "rewards/daily/RewardWindowFadeIn.h"

#include <algorithm>

#include "platform/runtime/Object.h"
#include "platform/runtime/World.h"

void RewardWindowFadeIn::onEnable() {
  if (!group) group = object().getComponent<platform::OpacityGroup>();
  if (group) startRoutine(Fade());
}

platform::Routine RewardWindowFadeIn::Fade() {
  float t = 0.0f;
  while (t <= timeAll) {
    t += world().time().unscaledDeltaTime;
    if (platform::OpacityGroup* g = group.get()) g->setAlpha(std::clamp(t / timeAll, 0.0f, 1.0f));
    co_await platform::waitFrame();
  }
  // The loop's last step already reaches 1 for a positive timeAll; this line makes full opacity
  // certain.
  if (platform::OpacityGroup* g = group.get()) g->setAlpha(1.0f);
}
