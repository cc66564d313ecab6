/*
 * Runs the donut level as a chain of three stations: fry, syrup, sweets. A good report through
 * OnLevelAction advances the state and the progress bar at once, then starts a routine that flies
 * the donut to the plate, pans the camera and enables the next station. The flag changing_ is held
 * for the whole hand-over, so a station counts once. After the sweets the routine ends in
 * LevelCompleted.
 */
#include "minigames/Donutes_LevelManager/Donutes_LevelManager.h"

#include <glm/gtc/quaternion.hpp>

#include "core/Vibration.h"
#include "minigames/Donutes_LevelManager/Donut.h"
#include "minigames/Donutes_LevelManager/DonutSweet.h"
#include "minigames/Donutes_LevelManager/DonutSyrup.h"
#include "minigames/kit/ArcFlight.h"
#include "minigames/kit/CameraPan.h"
#include "minigames/kit/LevelReactions.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/Tween.h"
#include "platform/runtime/World.h"
#include "ui/UIManager.h"

void Donutes_LevelManager::onStart() {
  StartLevelPlaying();
  if (UIManager* ui = UIManager::Current("the donut level's start panel")) {
    ui->EnableSlider();
    ui->StartCounterTime(kTitle);
  }
}

void Donutes_LevelManager::StartLevelPlaying() {
  LevelManager::StartLevelPlaying();
  donutState = DonutState::fry;
}

void Donutes_LevelManager::OnBadLevelAction() {
  if (isPlaying) Vibrate(world(), kBadVibrationMs);
}

// Example: a good report in fry sets the state to syrup and the slider to 0.33 right away, but
// changing_ stays true until FryDone has enabled the syrup station. Bad reports only vibrate, even
// during a hand-over.
void Donutes_LevelManager::OnLevelAction(bool good) {
  if (!isPlaying) return;
  if (!good) {
    Vibrate(world(), kBadVibrationMs);
    return;
  }
  // One report per station: a second one while the hand-over runs (or after the last) changes nothing.
  if (changing_) return;
  changing_ = true;
  switch (donutState) {
    case DonutState::fry:
      startRoutine(FryDone());
      donutState = DonutState::syrup;
      slider(0.33f);
      break;
    case DonutState::syrup:
      startRoutine(SyrupDone());
      donutState = DonutState::sweets;
      slider(0.66f);
      break;
    case DonutState::sweets:
      startRoutine(SweetsDone());
      slider(1.0f);
      break;
  }
  // The state has already advanced here, except after the sweets, where it stays the same.
  platform::trace::emit("donut_station_done", {{"next", static_cast<int>(donutState)}});
  Vibrate(world(), kStationVibrationMs);
}

void Donutes_LevelManager::slider(float value) {
  if (UIManager* ui = UIManager::Current("the donut level's progress")) ui->UpdateSliderValue(value);
}

// The landing point is read once, before the flight, so the plate must stand still meanwhile;
// callers pan only after this returns.
platform::Routine Donutes_LevelManager::JumpToPlate() {
  Donut* d = donut.get();
  platform::Object* p = plate.get();
  if (!d || !p) co_return;
  const glm::vec3 top = p->transform().position() + glm::vec3(0.0f, kPlateLift, 0.0f);
  co_await arcFlight(d->transform(), {.to = top, .seconds = kJumpSeconds, .height = kJumpHeight});
  // Either object may have gone during the flight, so both are checked again. Parenting then makes
  // the donut travel with the plate.
  if (!donut || !plate) co_return;
  d->object().setParent(p, true);
  d->transform().setLocalPosition({0.0f, kPlateLift, 0.0f});
}

platform::Routine Donutes_LevelManager::MoveCam(float to) {
  CameraPan* pan = mainCamera ? mainCamera->object().getComponent<CameraPan>() : nullptr;
  if (!pan) co_return;
  pan->panToLocalX(to, kPanSeconds);
  co_await pan->untilStill();
}

// Takes 1.5 seconds: a quarter turn, the walk and the turn back. Turning by -90 degrees points the
// face, which looks along -z, toward +x, where the next station lies.
platform::Routine Donutes_LevelManager::MoveCupToPosition(float from, float to) {
  platform::Animator* animator = cupAnimator.get();
  if (!animator) co_return;
  platform::Transform& cup = animator->transform();
  const glm::quat ahead(1.0f, 0.0f, 0.0f, 0.0f);
  const glm::quat aside = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0));
  co_await platform::tween(0.25f,
                           [&](float k) { cup.setRotation(glm::normalize(ahead * (1.0f - k) + aside * k)); });
  animator->setTrigger("walk");
  co_await platform::tween(1.0f, [&](float k) {
    glm::vec3 p = cup.localPosition();
    p.x = from + (to - from) * k;
    cup.setLocalPosition(p);
  });
  animator->setTrigger("fun");
  co_await platform::tween(0.25f,
                           [&](float k) { cup.setRotation(glm::normalize(aside * (1.0f - k) + ahead * k)); });
}

// The cup's walk is started but not awaited, so only the camera holds up the station. It is
// enabled once the view rests, and changing_ is cleared last.
platform::Routine Donutes_LevelManager::FryDone() {
  co_await platform::waitSeconds(kFryPause);
  co_await JumpToPlate();
  startRoutine(MoveCupToPosition(fryCam, syrupCam));
  co_await MoveCam(syrupCam);
  if (DonutSyrup* station = donutSyrup.get()) {
    station->setEnabled(true);
    station->selectSyrup = true;
  }
  changing_ = false;
}

platform::Routine Donutes_LevelManager::SyrupDone() {
  co_await JumpToPlate();
  startRoutine(MoveCupToPosition(syrupCam, sweetsCam));
  co_await MoveCam(sweetsCam);
  if (DonutSweet* station = donutSweet.get()) {
    station->setEnabled(true);
    station->canSelect = true;
  }
  changing_ = false;
}

// Leaves changing_ set, so no further good report is taken after the last station.
platform::Routine Donutes_LevelManager::SweetsDone() {
  co_await JumpToPlate();
  LevelCompleted();
}

void Donutes_LevelManager::LevelCompleted() {
  if (ended()) return;
  levelreactions::celebrate(endParticles.get());
  win();
}
