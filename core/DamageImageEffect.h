#pragma once
// Flashes a full-screen image from its resting colour to a peak and back (damage red, gold).
#include <glm/vec4.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Image.h"

class DamageImageEffect : public platform::Component {
  PRECINCT_COMPONENT(DamageImageEffect)
 public:
  float duration = 0.2f;
  platform::Ref<platform::Image> myimage;  // unset: the image on this object
  glm::vec4 myColor{1.0f, 0.0f, 0.0f, 0.5f};
  glm::vec4 colorTransparent{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec4 myColor2{1.0f, 0.84f, 0.0f, 0.5f};
  glm::vec4 colorTransparent2{1.0f, 0.84f, 0.0f, 0.0f};
  float currentTime = 0.0f;

  void onStart() override;
  void DamageEffect();
  void GoldEffect();

 private:
  // Both halves run on the shared currentTime, so a flash started during another restarts the clock.
  platform::Routine Flash(glm::vec4 resting, glm::vec4 peak);
};
