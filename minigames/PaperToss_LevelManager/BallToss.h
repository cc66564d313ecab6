#pragma once
// One paper ball: it scores once in the basket's "target" trigger, misses two seconds after it first
// lands on an "end" surface, and counts as a miss when it never settles. Spent balls clear themselves.
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Routine.h"

class BallToss : public platform::Component {
  PRECINCT_COMPONENT(BallToss)
 public:
  static constexpr float kMissDelay = 2.0f;

  bool done = false;  // its outcome is given: scored, or missed
  platform::RoutineHandle waitRotine;
  float settleSeconds = 4.0f;  // thrown and still neither in nor on the floor by then: a miss
  float spentSeconds = 2.5f;   // how long a ball with its outcome stays before it is cleared

  void onUpdate() override;
  void onTriggerEnter(platform::Collider& other) override;
  void onCollisionEnter(const platform::Collision& collision) override;

  bool missTimerStarted() const { return static_cast<bool>(waitRotine); }

 private:
  platform::Routine WaitUntilCall();
  void finish(bool scored);
  float flightSeconds_ = 0.0f;
};
