#pragma once
// The officer on the tightrope. He walks on by himself while he stands; gusts push his tilt, more the
// further he is, and a lean left past the upright tips him further (he is balanced on a rope). The
// finger's sideways offset from the screen's centre leans him the other way. Past `dangerTilt` he
// wobbles: a bad action, and after a moment he starts again, upright, from the last checkpoint he passed
// (each one a good action). The far roof wins. Everything waits on the level's Playing state.
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

class BalancedLine_LevelManager;

class TightropeWalker : public platform::Component {
  PRECINCT_COMPONENT(TightropeWalker)
 public:
  float startX = -0.9f;
  float endX = 0.9f;
  float walkSpeed = 0.17f;     // units per second along the rope
  float dangerTilt = 30.0f;    // degrees
  float tipping = 2.2f;        // the fall's pull: angular acceleration per degree of tilt
  float damping = 1.6f;        // per second
  float leanPower = 120.0f;    // degrees per second² at a full lean
  float fullLeanShare = 0.3f;  // of the screen's width off the centre gives a full lean
  float gustBase = 25.0f;      // degrees per second², at the start
  float gustGrowth = 45.0f;    // more by the far end
  float gustMinSeconds = 0.6f, gustMaxSeconds = 1.3f;
  float wobbleSeconds = 0.9f;
  std::vector<float> checkpoints{0.25f, 0.5f, 0.75f};  // shares of the way

  platform::Ref<BalancedLine_LevelManager> level;
  platform::Ref<platform::Object> body;  // turned by the tilt about z

  float tilt() const { return tilt_; }
  float progress() const;  // 0 at the start, 1 on the far roof
  int checkpointsPassed() const { return passed_; }
  bool wobbling() const { return wobble_ > 0.0f; }
  float lean() const { return lean_; }

  void onStart() override;
  void onLateUpdate() override;  // after the controller stored this frame's touch

 private:
  void readFinger();
  void fall();
  void restart();
  void pose();

  float x_ = 0.0f;
  float tilt_ = 0.0f;
  float spin_ = 0.0f;  // degrees per second
  float lean_ = 0.0f;  // -1 … 1
  float gust_ = 0.0f, gustTarget_ = 0.0f, gustClock_ = 0.0f;
  float wobble_ = 0.0f;
  int passed_ = 0;
  bool arrived_ = false;
};
