#pragma once
// The balanced-line level's controller: it plays as soon as its scene is shown (no title, no timer), keeps
// the frame's first level touch for the gameplay, and gives the standard reactions; the win shows the end
// particles and the win panel only.
#include <optional>

#include "core/LevelManager.h"
#include "minigames/kit/LevelTouch.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Ref.h"

class BalancedLine_LevelManager : public LevelManager {
  PRECINCT_COMPONENT(BalancedLine_LevelManager)
 public:
  platform::Ref<platform::ParticleSystem> endParticles;
  std::optional<platform::Touch> touch;  // this frame's first touch away from the UI, while playing

  void onStart() override;
  void onUpdate() override;

  void OnLevelAction(bool good) override;
  void LevelCompleted() override;

 private:
  LevelTouch touch_;
};
