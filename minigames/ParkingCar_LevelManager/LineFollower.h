#pragma once
// On the car: drives it along the drawn line once enabled, then parks it on the finish line, glides it
// back to its start when the line runs out, or lets a cone knock it away and puts it back.
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

class LineDrawer;

class LineFollower : public platform::Component {
  PRECINCT_COMPONENT(LineFollower)
 public:
  static constexpr float kArriveEpsilon = 0.00001f;
  static constexpr float kEaseTime = 0.75f;
  static constexpr float kReturnDelay = 0.5f;
  static constexpr float kExplosionReturnDelay = 1.5f;

  platform::Ref<LineDrawer> lineDrawer;
  platform::Ref<platform::Rigidbody> rg;
  float explosionPower = 10.0f;
  platform::Ref<platform::Object> forcePoint;
  platform::Ref<platform::ParticleSystem> collisionParticles;
  bool move = false;
  float speed = 2.0f;
  float rotSpeed = 5.0f;
  platform::Ref<platform::LineRenderer> lineToFollow;
  std::vector<glm::vec3> wayPoints;
  int currentPointIndex = 0;
  glm::vec3 currrentPoint{0.0f};
  glm::vec3 nextPoint{0.0f};
  glm::quat nextRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 startPos{0.0f};
  glm::quat startRot{1.0f, 0.0f, 0.0f, 0.0f};
  bool canTrigger = false;

  void onEnable() override;
  void onUpdate() override;
  void onTriggerEnter(platform::Collider& other) override;
  void onCollisionEnter(const platform::Collision& collision) override;

 private:
  void PreParePoints();
  void MoveOnPath();
  void GetNextPoint();
  void RechedEndLine();
  platform::Routine ArrivedEndLine(glm::vec3 pos, glm::quat rot);
  platform::Routine ReturnToStart(glm::vec3 pos, glm::quat rot);
  platform::Routine ReturnAfterExplosion();
  void easeToward(const glm::vec3& pos, const glm::quat& rot, float t);
  void stopReturn();

  platform::RoutineHandle return_;  // the glide back or the knock-back, whichever runs
  bool arrived_ = false;
};
