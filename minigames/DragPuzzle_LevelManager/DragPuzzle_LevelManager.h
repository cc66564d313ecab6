#pragma once
// The drag-puzzle level: a random picture puzzle with its pieces scattered round it; every piece dragged
// onto its place within the countdown wins, the countdown running out loses.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "core/LevelManager.h"
#include "minigames/kit/LevelTouch.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "ui/hints/SwipeHintImage.h"

class DragOnPlane;
class DragPuzzleHolder;
class DragPuzzleItem;

class DragPuzzle_LevelManager : public LevelManager {
  PRECINCT_COMPONENT(DragPuzzle_LevelManager)
 public:
  static constexpr const char* kTitle = "Lets Solve The Puzzle";
  static constexpr float kCountdown = 60.0f;
  static constexpr float kRayLength = 100.0f;
  static constexpr float kDragZ = 0.08f;  // a dragged piece floats over the board at this world z
  static constexpr int kPickVibrationMs = 50;
  static constexpr int kPlaceVibrationMs = 75;
  static constexpr float kExtraFeedbackChance = 0.55f;  // above it a placement gets praise or faces
  static constexpr float kPraiseChance = 0.6f;          // then above it praise, else faces
  static constexpr glm::vec3 kSharedSpotStep{0.06f, -0.06f, -0.002f};  // pieces stacked on one spot

  platform::Ref<platform::Object> puzzleSpawPosition;
  std::vector<platform::Ref<platform::Object>> puzzleTemplates;
  std::vector<platform::Ref<platform::Object>> RandomPositions;
  uint32_t pieceLayer = 0;
  platform::Ref<platform::ParticleSystem> endParticles;
  platform::Ref<platform::ParticleSystem> putparticle;
  platform::Ref<SwipeHintImage> swipeHint;
  bool swipeStoped = false;
  platform::Ref<DragPuzzleItem> currentItem;
  platform::Ref<DragPuzzleHolder> dragPuzzleHolder;
  platform::Ref<platform::Camera> mainCamera;
  float castDistance = 0.0f;
  bool hasItem = false;
  int TargetPieces = 0;
  int currentPieces = 0;

  void onStart() override;
  void onUpdate() override;

  void StartLevelPlaying() override;
  void OnLevelAction(bool good) override;
  void LevelCompleted() override;

  void RandomizePositions();
  void RandimizePositionsArray();
  // A piece's drag, as the pieces report it.
  void PiecePicked(DragOnPlane& drag);
  void PieceReleased(DragOnPlane& drag);

 private:
  LevelTouch touch_;
};
