#pragma once
// One suspect of the line-up: steps forward when tapped, back when the next touch begins, cries when
// arrested.
#include <optional>

#include <glm/vec3.hpp>

#include "platform/animation/Animator.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

class SuspectCharacter : public platform::Component {
  PRECINCT_COMPONENT(SuspectCharacter)
 public:
  static constexpr float kStep = 0.05f;
  static constexpr float kStepSeconds = 0.5f;
  static constexpr int kStepMs = 50;

  int characterID = 0;
  platform::Ref<platform::Animator> animator;
  bool isForward = false;

  void CharacterPressed();
  void ReturnCharacter();
  void Cry();

 private:
  platform::Routine MoveCharacter(glm::vec3 endPos);
  void trigger(const char* name);
  platform::RoutineHandle step_;
  std::optional<glm::vec3> rowPlace_;  // his place in the row, taken at his first step
};
