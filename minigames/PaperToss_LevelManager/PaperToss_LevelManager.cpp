/*
 * Turns a screen swipe into the throw of a paper ball and keeps the count of baskets and misses. A
 * followed touch runs through onUpdate: its start is fixed on the throw plane, each later frame
 * redraws the predicted arc, and its end hands the same velocity to the waiting body. The outcome
 * comes back later through OnLevelAction, which either slides the basket and then spawns a ball,
 * or takes a life and spawns one at once. canPress ties the two halves together: SpawnBall sets it
 * and a throw clears it, so one ball gets one throw.
 */
#include "minigames/PaperToss_LevelManager/PaperToss_LevelManager.h"

#include <glm/geometric.hpp>

#include "core/CameraShake.h"
#include "core/EmojiParticles_Manager.h"
#include "core/Vibration.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/Tween.h"
#include "platform/runtime/World.h"
#include "ui/UIManager.h"
#include "ui/effects/TextEffect.h"

void PaperToss_LevelManager::onStart() {
  if (!mainCamera) mainCamera = platform::Camera::main(world());
  if (platform::LineRenderer* line = lineVisuale.get()) {
    line->setPositionCount(segments);
    line->setEnabled(false);
  }
  // A negative count would turn into a huge size_t, hence the clamp; an empty preview makes
  // Visualize return early.
  preview_.assign(static_cast<size_t>(segments > 0 ? segments : 0), glm::vec3(0.0f));
  StartLevelPlaying();
  if (UIManager* ui = UIManager::Current("the paper toss title")) {
    ui->EnableSlider();
    ui->StartCounterTime(kTitle);
  }
}

void PaperToss_LevelManager::StartLevelPlaying() {
  LevelManager::StartLevelPlaying();
  if (SwipeHintImage* hint = swipeHint.get()) hint->SwipeUp();
  hintActive = true;
  SpawnBall();
}

void PaperToss_LevelManager::SpawnBall() {
  platform::Object* original = ballTemplate.get();
  if (!original) return;
  platform::Object& ball = world().instantiate(*original);
  ball.transform().setPosition(ballSpawnPos ? ballSpawnPos->transform().position() : glm::vec3(0.0f));
  ball.transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // The template is inactive, so its copy has to be switched on, which is done once it stands at
  // the spawn point.
  ball.setActive(true);
  ballRg = ball.getComponent<platform::Rigidbody>();
  canPress = ballRg.get() != nullptr;
}

glm::vec3 PaperToss_LevelManager::throwPlanePoint(glm::vec2 screen) const {
  const platform::Camera& camera = *mainCamera;
  // A negative depth mirrors through the camera like the projection: that is what turns an upward
  // swipe into a throw up and away.
  const float depth = transform().position().z - camera.transform().position().z;
  return camera.screenToWorldPoint({screen, depth});
}

// Drops d.z and puts the swipe's full length there; callers negate the result. A swipe of (0, -3,
// 0) gives (0, -3, 3), so the ball leaves with (0, 3, -3): up and away from the player.
glm::vec3 PaperToss_LevelManager::swipeVelocity(const glm::vec3& d) { return {d.x, d.y, glm::length(d)}; }

void PaperToss_LevelManager::onUpdate() {
  // Read ahead of the isPlaying check, so the tracker also sees touches that begin or end while
  // play is stopped.
  const std::optional<platform::Touch> touch = touch_.read(world().input());
  if (!touch || !isPlaying || !mainCamera) return;
  switch (touch->phase) {
    case platform::TouchPhase::Began:
      // A press with no ball waiting leaves swiping_ false, so the rest of that touch draws and
      // throws nothing.
      if (!canPress) return;
      if (hintActive) {
        hintActive = false;
        if (SwipeHintImage* hint = swipeHint.get()) hint->StopHand();
      }
      startPos = throwPlanePoint(touch->position);
      swiping_ = true;
      if (platform::LineRenderer* line = lineVisuale.get()) line->setEnabled(true);
      break;
    case platform::TouchPhase::Ended:
      if (!swiping_ || !canPress) return;
      swiping_ = false;
      CalculteForce(touch->position);
      if (platform::LineRenderer* line = lineVisuale.get()) line->setEnabled(false);
      return;
    case platform::TouchPhase::Canceled:
      // A lost finger throws nothing and takes its preview with it.
      swiping_ = false;
      if (platform::LineRenderer* line = lineVisuale.get()) line->setEnabled(false);
      return;
    default:
      if (!swiping_ || !canPress) return;
      break;
  }
  // Began reaches this too; its swipe has no length yet, so the first arc is a plain drop.
  Visualize(touch->position);
}

void PaperToss_LevelManager::CalculteForce(glm::vec2 screen) {
  endPos = throwPlanePoint(screen);
  const glm::vec3 v = swipeVelocity(endPos - startPos);
  platform::Rigidbody* body = ballRg.get();
  // Cleared before the body check, so a ball that has vanished can't be thrown by a second swipe
  // either.
  canPress = false;
  if (!body) return;
  // The ball waits as a kinematic body, which forces don't move, so it is released before the
  // impulse. With the template's mass of 1 the impulse equals the launch velocity that Visualize
  // draws.
  body->setIsKinematic(false);
  body->setVelocity(glm::vec3(0.0f));
  body->addForce(-v, platform::ForceMode::Impulse);
  platform::trace::emit("paper_thrown", {{"vx", -v.x}, {"vy", -v.y}, {"vz", -v.z}});
}

void PaperToss_LevelManager::Visualize(glm::vec2 screen) {
  platform::LineRenderer* line = lineVisuale.get();
  if (!line || preview_.empty()) return;
  const glm::vec3 v = swipeVelocity(throwPlanePoint(screen) - startPos);
  const float n = static_cast<float>(preview_.size());
  // Samples run from 0 up to just under one second: 15 points are 1/15 s apart and the last is at
  // 14/15 s.
  for (size_t i = 0; i < preview_.size(); ++i)
    preview_[i] = CalculatePosInTime(-v, static_cast<float>(i) / n);
  line->setPositions(preview_);
}

glm::vec3 PaperToss_LevelManager::CalculatePosInTime(const glm::vec3& f, float time) const {
  const platform::Rigidbody* body = ballRg.get();
  const glm::vec3 from = body ? body->object().transform().position() : glm::vec3(0.0f);
  float g = 9.81f;
  if (const platform::PhysicsSystem* physics = world().system<platform::PhysicsSystem>())
    g = glm::length(physics->gravity());
  // Constant velocity plus free fall, with gravity taken as pointing straight down. From y = 0.88
  // with f.y = 3 and g = 9.81, the height after 0.5 s is 0.88 + 1.5 - 1.226, about 1.15.
  glm::vec3 p = from + f * time;
  p.y -= g * time * time * 0.5f;
  return p;
}

// Reports come through reportAction: a ball that scored or missed behind the chest screen is held and
// counted on resume, so the next ball still comes.
void PaperToss_LevelManager::OnLevelAction(bool good) {
  if (!isPlaying) return;
  good ? score() : miss();
}

void PaperToss_LevelManager::score() {
  Vibrate(world(), kScoreVibrationMs);
  if (platform::ParticleSystem* fx = basketParticles.get()) fx->play();
  doneBalls += 1;
  // doneBalls is raised first, so the slider fraction includes this ball: the first of three gives
  // 1/3.
  if (UIManager* ui = UIManager::Current("the basket's score"))
    ui->IncreaseScoreAndSlider(kScoreMoney, static_cast<float>(doneBalls) / static_cast<float>(targetBalls));
  if (doneBalls >= targetBalls) LevelCompleted();
  startRoutine(MoveBasketTo());
}

void PaperToss_LevelManager::miss() {
  if (EmojiParticles_Manager* emoji = EmojiParticles_Manager::instance.get()) emoji->PlayRandomBadParticles();
  Vibrate(world(), kMissVibrationMs);
  if (CameraShake* shake = CameraShake::instance.get()) shake->startRoutine(shake->ShakeItIEnumerator());
  if (UIManager* ui = UIManager::Current("the missed ball's life")) ui->DecreaseLive();
  // Checked again because DecreaseLive can end the level during this call.
  if (isPlaying) SpawnBall();  // the last life lost the level
}

// Runs across frames: praise, a 0.4 s wait, a 0.4 s slide, then the next ball. Spawning last keeps
// the player from aiming at a moving basket.
platform::Routine PaperToss_LevelManager::MoveBasketTo() {
  if (TextEffect* praise = TextEffect::instance.get()) praise->Play();
  co_await platform::waitSeconds(kPraiseSeconds);
  if (EmojiParticles_Manager* emoji = EmojiParticles_Manager::instance.get())
    emoji->PlayRandomGoodParticles();
  if (platform::Object* target = basket.get()) {
    const glm::vec3 start = target->transform().localPosition();
    // The new x is picked around the parent's origin, not added to the present x, so repeated
    // scores can't carry the basket out of range.
    const glm::vec3 to{world().random().range(-moveXRange, moveXRange), start.y, start.z};
    co_await platform::tween(kBasketSlideSeconds, [&](float k) {
      // The basket is looked up again at each step, since it may be destroyed while the slide
      // runs.
      if (platform::Object* b = basket.get()) b->transform().setLocalPosition(start + (to - start) * k);
    });
  }
  SpawnBall();
}

void PaperToss_LevelManager::LevelCompleted() {
  // Keeps the confetti and the win from happening twice.
  if (ended()) return;
  if (platform::ParticleSystem* fx = endParticles.get()) fx->play();
  win();
}
