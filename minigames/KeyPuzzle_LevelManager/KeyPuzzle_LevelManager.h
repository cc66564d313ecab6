#pragma once
// The key puzzle: a side view of a small maze where walkers pace their floors. Tapping a key slides it out
// of the way; the blue cop reaching the donut wins, anyone else reaching it, the blue cop falling into a
// hazard, or the 30 s countdown running out loses.
#include "core/LevelManager.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/runtime/Ref.h"

class PuzzleCharacter;

class KeyPuzzle_LevelManager : public LevelManager {
  PRECINCT_COMPONENT(KeyPuzzle_LevelManager)
 public:
  static constexpr const char* kTitle = "Let Blue Cop Eat The Donut";
  static constexpr float kCountdown = 30.0f;
  static constexpr int kBadVibrationMs = 300;
  static constexpr float kLoseFlowDelay = 1.0f;  // the player sees who got the donut first

  platform::Ref<platform::ParticleSystem> endParticles;
  platform::Ref<PuzzleCharacter> blueCop;  // the one `isTarget` walker, checked when play starts

  void onStart() override;

  void StartLevelPlaying() override;
  void OnLevelAction(bool good) override;
  void LevelCompleted() override;
};
