#pragma once
// A scripted player for one level controller class. It looks at the scene and answers with touches,
// exactly as a person would: it never calls game code.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/runtime/Input.h"

namespace platform {
class World;
}

namespace autoplay {

enum class Goal { Win, Lose };
const char* goalName(Goal goal);

// One finger event per frame, in order.
struct TouchStep {
  platform::TouchPhase phase = platform::TouchPhase::Began;
  glm::vec2 position{0.0f};  // screen pixels, bottom-left origin
};
using Gesture = std::vector<TouchStep>;

// What a bot may use: the world to look at, its goal, and a finger.
class BotContext {
 public:
  BotContext(platform::World& world, Goal goal) : world_(world), goal_(goal) {}
  platform::World& world() const { return world_; }
  Goal goal() const { return goal_; }
  // Queues a gesture; ignored while one is still being played.
  void perform(Gesture gesture);
  bool busy() const { return next_ < gesture_.size(); }
  long long framesSinceGesture() const { return idleFrames_; }

  // The autoplayer's side: pushes the next step into the input model.
  void feed(platform::Input& input);
  // The adviser's side: a frame passes with the finger in someone else's hand.
  void idle();
  // Hands the queued gesture over instead of playing it; its frames count as played from now on.
  Gesture take();

 private:
  platform::World& world_;
  Goal goal_;
  Gesture gesture_;
  size_t next_ = 0;
  long long idleFrames_ = 1 << 20;
};

class LevelBot {
 public:
  virtual ~LevelBot() = default;
  // Once per frame, before the world steps, while this bot's level is loaded and no gesture plays.
  virtual void frame(BotContext& ctx) = 0;
};

// A tap: down and up on the same point.
Gesture tap(glm::vec2 position);

}  // namespace autoplay
