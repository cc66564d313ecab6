#pragma once
// On the car: the red and blue roof lights fade out and back in together, one cycle a second.
#include <glm/vec4.hpp>

#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

class PoliceCarEffects : public platform::Component {
  PRECINCT_COMPONENT(PoliceCarEffects)
 public:
  static constexpr float kPhase = 0.5f;
  static constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
  static constexpr glm::vec4 kBlue{0.0f, 0.0f, 1.0f, 1.0f};

  platform::Ref<platform::SpriteRenderer> redlight;
  platform::Ref<platform::SpriteRenderer> blueLight;

  void onEnable() override;
  void onDisable() override;

 private:
  platform::Routine Flash();
  void apply(float opacity);
  platform::RoutineHandle flash_;
};
