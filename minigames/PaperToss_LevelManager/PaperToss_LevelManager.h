#pragma once
// The paper-toss level: swipe to throw a paper ball into the waste basket; three baskets win, a ball
// that lands on the floor costs a life. The swipe is measured on the plane this object marks.
#include <vector>

#include <glm/vec3.hpp>

#include "core/LevelManager.h"
#include "minigames/kit/LevelTouch.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "ui/hints/SwipeHintImage.h"

class PaperToss_LevelManager : public LevelManager {
  PRECINCT_COMPONENT(PaperToss_LevelManager)
 public:
  static constexpr const char* kTitle = "Toss the Paper into the basket";
  static constexpr int kScoreMoney = 15;
  static constexpr int kScoreVibrationMs = 75;
  static constexpr int kMissVibrationMs = 250;
  static constexpr float kPraiseSeconds = 0.4f;
  static constexpr float kBasketSlideSeconds = 0.4f;

  platform::Ref<platform::Object> ballTemplate;  // inactive; every ball is a copy
  platform::Ref<platform::Object> ballSpawnPos;
  int targetBalls = 3;
  int doneBalls = 0;
  platform::Ref<platform::Rigidbody> ballRg;  // the ball waiting to be thrown
  platform::Ref<platform::Object> basket;
  float moveXRange = 0.042f;
  platform::Ref<platform::ParticleSystem> endParticles;
  platform::Ref<platform::ParticleSystem> basketParticles;
  platform::Ref<platform::LineRenderer> lineVisuale;
  int segments = 15;
  platform::Ref<SwipeHintImage> swipeHint;
  glm::vec3 startPos{0.0f};
  glm::vec3 endPos{0.0f};
  platform::Ref<platform::Camera> mainCamera;
  bool canPress = false;
  bool hintActive = false;

  void onStart() override;
  void onUpdate() override;

  void StartLevelPlaying() override;
  void OnLevelAction(bool good) override;
  void LevelCompleted() override;

  void SpawnBall();
  // The preview of the throw the finger at `screen` would make now.
  void Visualize(glm::vec2 screen);
  // Where a unit-mass body thrown from the waiting ball with velocity `f` is after `time` seconds.
  glm::vec3 CalculatePosInTime(const glm::vec3& f, float time) const;
  void CalculteForce(glm::vec2 screen);

  // The throw a swipe of `d` on the plane makes: the swipe's length becomes its depth.
  static glm::vec3 swipeVelocity(const glm::vec3& d);
  glm::vec3 throwPlanePoint(glm::vec2 screen) const;

 private:
  platform::Routine MoveBasketTo();
  void score();
  void miss();

  LevelTouch touch_;
  bool swiping_ = false;
  std::vector<glm::vec3> preview_;
};
