#pragma once
// A button on the bomb: its cap goes down once when tapped.
#include <glm/vec3.hpp>

#include "minigames/DefuseBomb_LevelManager/IBombItem.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

class BombButton : public IBombItem {
  PRECINCT_COMPONENT(BombButton)
 public:
  glm::vec3 downPos{0.0f};
  float transitionTime = 0.25f;
  platform::Ref<platform::Object> objectToMove;
  glm::vec3 startPos{0.0f};

  void onStart() override;
  void onCloned(const platform::CloneMap& map) override;
  void PreState() override;
  void PressState() override;

 private:
  platform::Routine ButtonGoDown();
};
