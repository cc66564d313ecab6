#pragma once
// A car the player lets through: follows the crossing's route in physics steps, brakes on a forward
// probe for the car ahead or the raised barrier, counts once past "target", crashes on a cross car. It
// holds one of the crossing's slots from its spawn until it passes the target or leaves the road.
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

class WardenLevel;

class PressCar : public platform::Component {
  PRECINCT_COMPONENT(PressCar)
 public:
  static constexpr float kProbeLength = 1.0f;
  static constexpr float kCarSlowFrom = 1.0f;  // behind a car: slows from here, stands from 0.25
  static constexpr float kCarStop = 1.25f;
  static constexpr float kBarrierSlowFrom = 0.75f;  // at the barrier: slows from here, stands from 0.15
  static constexpr float kBarrierStopFactor = 1.2f;
  static constexpr float kBarrierStandDistance = 0.15f;
  static constexpr float kAccelerationRate = 2.5f;
  static constexpr float kWaypointReach = 0.1f;
  static constexpr float kExplosionForce = 100.0f;
  static constexpr float kExplosionRadius = 2.0f;
  static constexpr float kExplosionDrop = 1.0f;

  float maxSpeed = 1.5f;
  float speed = 1.0f;
  platform::Ref<platform::Rigidbody> rg;
  std::vector<platform::Ref<platform::Object>> wayPoints;
  uint32_t stoppableLayers = ~0u;
  int currentTargetWay = 1;
  float dist = 0.0f;
  platform::RaycastHit hit;
  float acceleration = 0.0f;
  platform::Ref<WardenLevel> wardenLevel;
  bool move = false;
  float probeHeight = 0.08f;  // above the car's ground-level origin, so the probe meets bodies mid-height

  void onEnable() override;
  void onDisable() override;
  void onFixedUpdate() override;
  void onCollisionEnter(const platform::Collision& collision) override;
  void onTriggerEnter(platform::Collider& other) override;
  void onCloned(const platform::CloneMap& map) override;

  // The spawner's hand-over: a whole new car at the route's start, holding one slot, whatever state the
  // pool's copy was in (still driving, or thrown by a crash).
  void Respawn(WardenLevel& crossing);
  bool holdsSlot() const { return slotHeld_; }
  bool crashed() const { return crashed_; }

 private:
  void resetForRoad();
  void probe();
  std::optional<platform::RaycastHit> castProbe(const glm::vec3& from, const glm::vec3& ahead);
  void driveToWaypoint(float dt);
  void releaseSlot();
  glm::vec3 waypoint(int index) const;

  float initialSpeed_ = 1.0f;
  bool slotHeld_ = false;
  bool counted_ = false;
  bool crashed_ = false;
  bool haveInitialSpeed_ = false;
};
