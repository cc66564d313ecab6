#pragma once
// A traveller in the queue: steps up to the next stand point, carries hidden items that appear when he
// reaches the gate, and walks out along the exit path.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/animation/Animator.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

class SecuirityCheckItem;

class SecurityCheckCharacter : public platform::Component {
  PRECINCT_COMPONENT(SecurityCheckCharacter)
 public:
  static constexpr int kGateIndex = 5;
  static constexpr float kStepSeconds = 0.75f;

  int currentPointIndex = 0;
  platform::Ref<platform::Animator> animator;
  std::vector<platform::Ref<SecuirityCheckItem>> secuirityCheckItems;

  void MoveToNextPoint(const glm::vec3& pos);
  void MoveThrowNextPoints(const std::vector<platform::Ref<platform::Object>>& points);
  // Whether he still carries an item that has not been found.
  bool carriesHiddenItems() const;
  bool walking() const;

 private:
  platform::Routine MoveTo(glm::vec3 pos);
  platform::Routine MoveThrowPoints(std::vector<glm::vec3> points);
  void trigger(const char* name);
  platform::RoutineHandle walk_;
};
