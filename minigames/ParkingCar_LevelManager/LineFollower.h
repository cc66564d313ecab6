#pragma once
// On the car: drives it along the drawn line once enabled (through the car's PathFollower), then parks
// it on the finish line, glides it back to its start when the line runs out, or lets a cone knock it away
// and puts it back.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "minigames/kit/GroundPathDrawer.h"
#include "minigames/kit/PathFollower.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

class LineFollower : public platform::Component {
  PRECINCT_COMPONENT(LineFollower)
 public:
  void onEnable() override;
  void onTriggerEnter(platform::Collider& other) override;
  void onCollisionEnter(const platform::Collision& collision) override;

  static constexpr float kEaseTime = 0.75f;             // onto the finish line, or back to the start
  static constexpr float kReturnDelay = 0.5f;           // before a line that ran out glides back
  static constexpr float kExplosionReturnDelay = 1.5f;  // a knocked car stays down this long

  platform::Ref<PathFollower> path;  // drives the line's points
  platform::Ref<GroundPathDrawer> lineDrawer;
  platform::Ref<platform::Rigidbody> rg;
  float explosionPower = 10.0f;
  platform::Ref<platform::Object> forcePoint;
  platform::Ref<platform::ParticleSystem> collisionParticles;
  glm::vec3 startPos{0.0f};
  glm::quat startRot{1.0f, 0.0f, 0.0f, 0.0f};
  bool canTrigger = false;

 private:
  void ReachedEndLine();
  platform::Routine ArrivedEndLine(glm::vec3 pos, glm::quat rot);
  platform::Routine ReturnToStart(glm::vec3 pos, glm::quat rot);
  platform::Routine ReturnAfterExplosion();
  void easeToward(const glm::vec3& pos, const glm::quat& rot, float t);
  void stopReturn();

  platform::RoutineHandle return_;  // the glide back or the knock-back, whichever runs
  bool arrived_ = false;
};
