#pragma once
// The stamp level: documents come up one at a time from a face-down stack; the player stamps each green
// (the statement is right) or red (it is wrong). Every document done wins; a wrong stamp costs a life.
#include <cstdint>
#include <vector>

#include "core/LevelManager.h"
#include "minigames/StampApproval_LevelManager/PaperItem.h"
#include "minigames/StampApproval_LevelManager/QuestionsData.h"
#include "minigames/StampApproval_LevelManager/Stamp.h"
#include "minigames/kit/LevelTouch.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

class StampApproval_LevelManager : public LevelManager {
  PRECINCT_COMPONENT(StampApproval_LevelManager)
 public:
  static constexpr const char* kTitle = "Is This Right Or Wrong ?";
  static constexpr float kStackStep = 0.002f;  // height between stacked documents
  static constexpr float kMaxTurn = 10.0f;     // degrees a stacked document may be turned either way
  static constexpr float kFirstPaperDelay = 0.5f;
  static constexpr float kStampDelay = 0.5f;  // the stamp is on its way
  static constexpr float kMarkedWait = 1.0f;
  static constexpr float kPileWait = 0.5f;
  static constexpr float kRayLength = 10.0f;
  static constexpr int kPaperMoney = 15;
  static constexpr int kGoodVibrationMs = 75;
  static constexpr int kBadVibrationMs = 250;
  static constexpr const char* kNoPapersMessage =
      "Stamp level: no statements or no document template; the level passes itself";

  const QuestionsData* questionsData = nullptr;
  platform::Ref<Stamp> stamp;
  platform::Ref<platform::Object> paperTemplate;
  platform::Ref<platform::Object> papersStartPos;
  platform::Ref<platform::Object> papersMiddlePos;
  platform::Ref<platform::Object> paperEndPos;
  int targetStamps = 4;
  int currentStamps = 0;
  platform::Ref<platform::Camera> mainCam;
  uint32_t targetLayer = ~0u;
  platform::Ref<platform::ParticleSystem> endParticles;
  platform::Ref<platform::ParticleSystem> goodChoiceParticle;
  std::vector<platform::Ref<PaperItem>> paperItems;
  platform::Ref<PaperItem> currentPaper;
  int currentPaperIndex = -1;

  // Documents for a difficulty: 2, 2, 3, then 4 from difficulty 3 on.
  static int targetStampsFor(int difficulty);

  void onStart() override;
  void onUpdate() override;

  void StartLevelPlaying() override;
  void OnLevelAction(bool good) override;
  void LevelCompleted() override;

  void DetectDifficultyLevel();
  void PreparePapers();

  // The current document lies in the middle, its fields live, and it has no answer yet.
  bool awaitingAnswer() const { return awaitingAnswer_; }

 private:
  platform::Routine GetFirstPaper();
  platform::Routine GetNextPaper(bool pressState);
  platform::Routine bringUpCurrentPaper();
  void onTap(glm::vec2 screenPosition);

  LevelTouch touch_;
  bool awaitingAnswer_ = false;
};
