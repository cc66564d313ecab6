#pragma once
// One person in the parade crowd. Most only watch; the one the director picks draws a weapon and takes
// aim (angry face, raised arm, a red ring over the head filling up, a red shirt) until tackled or until
// the aim is complete, when they flee. A tap on a person who only watches upsets them for a moment.
#include <glm/vec4.hpp>

#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

enum class CrowdState { Watching, Aiming, Tackled, Fled };

class CrowdPerson : public platform::Component {
  PRECINCT_COMPONENT(CrowdPerson)
 public:
  static constexpr float kFallSeconds = 0.3f;
  static constexpr float kFleeSeconds = 0.45f;
  static constexpr float kUpsetSeconds = 0.8f;

  platform::Ref<platform::Object> marker;     // the red ring over the head, scaled by the aim
  platform::Ref<platform::Object> weaponArm;  // shown while aiming
  platform::Ref<platform::SpriteRenderer> face;
  platform::Ref<platform::MeshRenderer> shirt;
  platform::Sprite angryFace;
  platform::Sprite surprisedFace;
  platform::Sprite sadFace;
  glm::vec4 aimShirtColour{0.95f, 0.33f, 0.36f, 1.0f};

  CrowdState state() const { return state_; }
  float aimProgress() const { return aimProgress_; }

  void onStart() override;

  void StartAiming();
  void SetAimProgress(float k);  // 0..1 of the aim
  void Tackle();
  void Flee();
  void Upset();

 private:
  void showAim(bool on);
  platform::Routine FallOver();
  platform::Routine RunOff();
  platform::Routine Frown();

  CrowdState state_ = CrowdState::Watching;
  float aimProgress_ = 0.0f;
  platform::Sprite calmFace_;
  glm::vec4 calmShirt_{1.0f};
};
