#pragma once
// On each car, disabled until the cars are sent off: drives along the path's points at constant speed,
// stops and reports at its own arrow, and is thrown and reports on hitting an obstacle or another car.
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class TrafficCarPath;

class TrafficCarMover : public platform::Component {
  PRECINCT_COMPONENT(TrafficCarMover)
 public:
  static constexpr float kArriveEpsilon = 0.00001f;
  static constexpr float kExplosionRadius = 2.5f;
  static constexpr int kCrashPoolTag = 0;
  static constexpr int kArrivalPoolTag = 1;

  platform::Ref<TrafficCarPath> trafficCarPath;
  platform::Ref<platform::Rigidbody> rg;
  float explosionPower = 100.0f;
  bool move = false;
  float speed = 2.0f;
  float rotSpeed = 5.0f;
  platform::Ref<platform::LineRenderer> lineToFollow;
  std::vector<glm::vec3> wayPoints;
  int currentPointIndex = 0;
  glm::vec3 currrentPoint{0.0f};
  glm::vec3 nextPoint{0.0f};
  glm::quat nextRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool canTrigger = false;

  void onEnable() override;
  void onUpdate() override;
  void onTriggerEnter(platform::Collider& other) override;
  void onCollisionEnter(const platform::Collision& collision) override;

  bool crashed() const { return crashed_; }

 private:
  void PreParePoints();
  void MoveOnPath();
  void GetNextPoint();
  void RechedEndLine();

  bool crashed_ = false;
};
