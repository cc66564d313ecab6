#pragma once
// The rubber stamp: arcs from its rest onto a field, hits (camera shake, particles), springs back.
#include <glm/vec3.hpp>

#include "platform/particles/ParticleSystem.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

class Stamp : public platform::Component {
  PRECINCT_COMPONENT(Stamp)
 public:
  static constexpr float kArcHeight = 0.05f;
  static constexpr float kHitPause = 0.35f;

  float moveDuration = 0.4f;
  glm::vec3 startScale{1.0f};
  glm::vec3 stampScale{1.0f};
  platform::Ref<platform::ParticleSystem> hitParticles;
  glm::vec3 startPos{0.0f};
  glm::vec3 targetPos{0.0f};
  bool isMoving = false;

  void onStart() override;
  // Ignored while a flight is under way.
  void MoveTo(const glm::vec3& pos);

 private:
  platform::Routine MoveStamp();
};
