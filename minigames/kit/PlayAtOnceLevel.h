#pragma once
// A level controller that plays as soon as its scene is shown (no title, no timer), keeps the frame's
// first level touch for its gameplay, and gives the standard reactions (kit/LevelReactions): praise or
// good faces for a good action, a lost life for a bad one, the end particles and the win panel on the
// win. A level's controller derives from it and names itself:
//   class BalancedLine_LevelManager : public PlayAtOnceLevel { PRECINCT_COMPONENT(BalancedLine_LevelManager)
//   };
#include <optional>

#include "core/LevelManager.h"
#include "minigames/kit/LevelTouch.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Ref.h"

class PlayAtOnceLevel : public LevelManager {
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
