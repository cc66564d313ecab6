#pragma once
// On each car, disabled until the cars are sent off: drives along the path's points (through the car's
// PathFollower), stops and reports at its own arrow, and is thrown and reports on hitting an obstacle or
// another car.
#include "minigames/kit/PathFollower.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class TrafficCarPath;

class TrafficCarMover : public platform::Component {
  PRECINCT_COMPONENT(TrafficCarMover)
 public:
  static constexpr float kExplosionRadius = 2.5f;
  static constexpr int kCrashPoolTag = 0;
  static constexpr int kArrivalPoolTag = 1;

  platform::Ref<TrafficCarPath> trafficCarPath;
  platform::Ref<PathFollower> path;
  platform::Ref<platform::Rigidbody> rg;
  float explosionPower = 100.0f;
  bool canTrigger = false;

  void onEnable() override;
  void onTriggerEnter(platform::Collider& other) override;
  void onCollisionEnter(const platform::Collision& collision) override;

  bool crashed() const { return crashed_; }

 private:
  void ReachedEndLine();

  bool crashed_ = false;
};
