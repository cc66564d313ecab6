#include "tools/autoplay/LevelBot.h"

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

Gesture tap(glm::vec2 position) {
  return {{platform::TouchPhase::Began, position}, {platform::TouchPhase::Ended, position}};
}

}  // namespace autoplay
