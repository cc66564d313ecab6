/*
 * Runs a shooting round from the start panel to the win. onStart gives the crosshair's
 * FingerFollower its drag limits and a release callback into Fire, then puts up the start panel;
 * StartLevelPlaying arms canFire and starts the countdown. A shot whose ray meets a target reports
 * progress, which OnLevelProgress gathers in currrentPaperValue. Each full target passes through
 * OnLevelAction into currentPaperCount, and reaching targetCount leads to LevelCompleted.
 */
#include "minigames/ShootingTarget_LevelManager/ShootingTarget_LevelManager.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/CameraShake.h"
#include "core/MyObjectPool.h"
#include "core/Vibration.h"
#include "minigames/kit/FingerFollower.h"
#include "minigames/kit/LevelReactions.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "ui/UIManager.h"

void ShootingTarget_LevelManager::onStart() {
  if (!mainCamera) mainCamera = platform::Camera::main(world());
  if (platform::Object* circle = shottingCircle.get()) {
    if (mainCamera)
      castDistance = glm::distance(mainCamera->transform().position(), circle->transform().position());
    if (FingerFollower* follower = circle->getComponent<FingerFollower>()) {
      follower->def.xRange = glm::vec2(xyRange.x, xyRange.y);
      follower->def.yRange = glm::vec2(xyRange.z, xyRange.w);
      // The callback holds a bare this, so the follower must not call it once this manager is
      // gone.
      follower->def.onReleased = [this](FingerFollower&) { Fire(); };
    } else {
      platform::log::warning("Shooting level: the crosshair has no finger follower; it cannot be aimed");
    }
  }
  if (UIManager* ui = UIManager::Current("the shooting level's start panel")) {
    ui->EnableSlider();
    ui->StartCounterTimeThenPlay(kTitle);  // play starts with the tap
  }
}

void ShootingTarget_LevelManager::StartLevelPlaying() {
  LevelManager::StartLevelPlaying();
  canFire = true;
  if (UIManager* ui = UIManager::Current("the shooting level's countdown")) ui->StartTimer(kCountdown);
}

void ShootingTarget_LevelManager::Fire() {
  // A finger lifted after the countdown ran out fires nothing.
  if (!canFire || !isPlaying || !shottingCircle) return;
  // Read once, so that the bullet, the ray and the trace all start from the same point.
  const glm::vec3 from = shottingCircle->transform().position();
  if (CameraShake* shake = CameraShake::instance.get()) shake->startRoutine(shake->ShakeItIEnumerator());
  if (MyObjectPool* pool = MyObjectPool::instance.get()) pool->SpawnFromPool(kBulletPool, from);
  Vibrate(world(), kShotVibrationMs);
  if (platform::AudioSource* sound = fireSound.get()) sound->play();
  bool hit = false;
  // The ray alone decides the hit, in the same call; the spawned bullet has no say in it, and a
  // miss still shakes, sounds and vibrates.
  if (platform::PhysicsSystem* physics = world().system<platform::PhysicsSystem>())
    hit = physics->raycast(platform::Ray{from, glm::vec3(0.0f, 0.0f, -1.0f)}, kShotRange, targetLayer)
              .has_value();
  platform::trace::emit("shot", {{"x", from.x}, {"y", from.y}, {"hit", hit}});
  if (hit) reportProgress(kHitProgress);
}

void ShootingTarget_LevelManager::OnLevelProgress(float value) {
  if (!isPlaying) return;
  // With three targets the first hit shows 0.4 / 3 = 0.13. The third brings the value to 1.2 and
  // shows 0.4, then counts the target and clears the value, so the fourth shows 1.4 / 3 = 0.47.
  currrentPaperValue += value;
  // The ninth hit reaches 1.2 of the last target's worth: the bar shows full, never more.
  const float shown =
      (currrentPaperValue + static_cast<float>(currentPaperCount)) / static_cast<float>(targetCount);
  if (UIManager* ui = UIManager::Current("the shot's progress")) ui->UpdateSliderValue(std::min(shown, 1.0f));
  if (currrentPaperValue >= 1.0f) {
    OnLevelAction(true);
    currrentPaperValue = 0.0f;  // the excess of the third hit is dropped
    Vibrate(world(), kTargetVibrationMs);
  }
}

void ShootingTarget_LevelManager::OnLevelAction(bool good) {
  if (!isPlaying) return;
  if (!good) {
    levelreactions::bad(world(), "the shooting level's life");
    return;
  }
  // Raised before the test, so the third full target wins at once; the reaction below follows for
  // that one too.
  currentPaperCount += 1;
  if (currentPaperCount >= targetCount) LevelCompleted();
  levelreactions::good(world(), {.praiseAbove = kPraiseAbove, .facesWithoutPraise = false});
}

void ShootingTarget_LevelManager::LevelCompleted() {
  // Keeps a second call from replaying the effect and winning again.
  if (ended()) return;
  if (platform::ParticleSystem* fx = endParticles.get()) fx->play();
  win();
}
