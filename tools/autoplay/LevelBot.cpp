/*
 * Holds one gesture at a time and either plays it a step per feed() call or gives the unplayed
 * rest away through take(), counting idle frames in between.
 */
#include "tools/autoplay/LevelBot.h"

#include <cstddef>

namespace autoplay {

const char* goalName(Goal goal) { return goal == Goal::Win ? "win" : "lose"; }

void BotContext::perform(Gesture gesture) {
  if (busy() || gesture.empty()) return;
  gesture_ = std::move(gesture);
  next_ = 0;
}

void BotContext::feed(platform::Input& input) {
  if (!busy()) {
    ++idleFrames_;
    return;
  }
  const TouchStep& step = gesture_[next_++];
  input.pushTouch(0, step.phase, step.position);
  idleFrames_ = 0;
}

void BotContext::idle() {
  if (!busy()) ++idleFrames_;
}

Gesture BotContext::take() {
  if (!busy()) return {};
  Gesture rest(gesture_.begin() + static_cast<std::ptrdiff_t>(next_), gesture_.end());
  gesture_.clear();
  next_ = 0;
  // Later idle frames add one each: after handing over 5 steps the count runs from -5 and reaches
  // 0 when they are played out.
  idleFrames_ = -static_cast<long long>(rest.size());  // played one step a frame, as feed would
  return rest;
}

Gesture tap(glm::vec2 position) {
  return {{platform::TouchPhase::Began, position}, {platform::TouchPhase::Ended, position}};
}

}  // namespace autoplay
