/*
 * Runs the line-up from the shuffle to the verdict. onUpdate turns a touch into either a pan or a
 * pick; a pick sends the suspect forward and starts CenterCameraTo, which ignores touches through
 * stopMoving until the camera rests and then shows the arrest button. ArrestButton compares the
 * chosen suspect's id with the board's, stops play and leaves the result to WaitToEndLevel, which
 * ends in LevelCompleted or OnLevelAction(false).
 */
#include "minigames/LineUp_LevelManager/LineUp_LevelManager.h"

#include <glm/geometric.hpp>

#include "core/EmojiParticles_Manager.h"
#include "core/Vibration.h"
#include "minigames/LineUp_LevelManager/EvidenceBoard.h"
#include "minigames/LineUp_LevelManager/SuspectCharacter.h"
#include "minigames/kit/CameraPan.h"
#include "minigames/kit/CameraRay.h"
#include "minigames/kit/ShufflePlaces.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "ui/UIManager.h"

// The length test avoids a division by zero, whose NaN would otherwise reach the camera through
// panBy.
glm::vec3 LineUp_LevelManager::normalisedOrZero(const glm::vec3& v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

void LineUp_LevelManager::onStart() {
  RandomizeCharactersPositions();
  if (!mainCamera) mainCamera = platform::Camera::main(world());
  if (UIManager* ui = UIManager::Current("the line-up's title")) {
    ui->EnableSlider();
    ui->StartCounterTimeThenPlay(kTitle);
  }
  if (SwipeHintImage* hint = swipeHint.get()) hint->SwipeRight();
  setArrestButton(false);
}

// Must run before the first tap: a suspect notes his place at his first step and would later walk
// back to the old one.
void LineUp_LevelManager::RandomizeCharactersPositions() { shufflePlaces(world().random(), character); }

void LineUp_LevelManager::StartLevelPlaying() {
  LevelManager::StartLevelPlaying();
  if (UIManager* ui = UIManager::Current("the line-up's countdown")) ui->StartTimer(kSeconds);
}

void LineUp_LevelManager::onUpdate() {
  // Read every frame, so a lift during the centring or a pause is not taken for a later one.
  const std::optional<platform::Touch> touch = touch_.read(world().input());
  if (!isPlaying || stopMoving || !touch || !mainCamera) return;
  const glm::vec3 now{touch->position.x, touch->position.y, 0.0f};
  switch (touch->phase) {
    case platform::TouchPhase::Began:
      startPos = now;
      setArrestButton(false);
      // suspectCharacter is not cleared when he goes back, so later touches come here again;
      // ReturnCharacter then does nothing, because isForward is already false.
      if (SuspectCharacter* forward = suspectCharacter.get())
        forward->ReturnCharacter();
      else if (SwipeHintImage* hint = swipeHint.get())
        hint->StopHand();
      break;
    case platform::TouchPhase::Moved:
      // Only the direction from the touch's start counts, not the distance. A finger 30 pixels
      // right and 40 up gives endPos.x = -0.6, so the pan is 0.6 * deltaTime * camSpeed.
      endPos = normalisedOrZero(startPos - now);
      if (CameraPan* pan = cameraPan.get()) pan->panBy(-endPos.x * world().time().deltaTime * camSpeed);
      break;
    case platform::TouchPhase::Ended:
    case platform::TouchPhase::Canceled: {
      if (glm::distance(startPos, now) >= kTapSlop) break;  // a swipe never picks a suspect
      SuspectCharacter* suspect =
          pickComponent<SuspectCharacter>(world(), *mainCamera, touch->position, characterLayer, kRayLength);
      if (!suspect) break;
      suspectCharacter = suspect;
      suspect->CharacterPressed();
      // Reading x while he is already stepping is fine, since the step runs along the row's z and
      // leaves x alone.
      startRoutine(CenterCameraTo(suspect->transform().position().x));
      break;
    }
    case platform::TouchPhase::Stationary:
      break;
  }
}

platform::Routine LineUp_LevelManager::CenterCameraTo(float targetPosX) {
  // Blocks panning and picking in onUpdate, so a new touch cannot pull against the glide.
  stopMoving = true;
  if (CameraPan* pan = cameraPan.get()) {
    pan->centreOnX(targetPosX, kCentreSeconds);
    co_await pan->untilStill();
  }
  stopMoving = false;
  // Shown only while the level still plays: a pause or the end meanwhile keeps it hidden.
  if (isPlaying) setArrestButton(true);
}

void LineUp_LevelManager::ArrestButton() {
  SuspectCharacter* suspect = suspectCharacter.get();
  const std::optional<int> criminal = evidenceBoard ? evidenceBoard->GetSelectedCharID() : std::nullopt;
  if (!isPlaying || !suspect) {
    platform::log::warning("Line-up: arrest pressed with no suspect stepped forward; ignored");
    return;
  }
  if (!evidenceBoard || !evidenceBoard->ready()) {
    platform::log::warning("Line-up: arrest pressed before the evidence board was ready; ignored");
    return;
  }
  // If the board names no criminal, the arrest counts as wrong. The result is fixed here and
  // passed by value, so nothing during the wait can change it.
  const bool win = criminal && suspect->characterID == *criminal;
  platform::trace::emit("lineup_arrest", {{"characterID", suspect->characterID}, {"right", win}});
  // The verdict is in: the countdown must not overtake it during the wait.
  if (UIManager* ui = UIManager::Current("the line-up's verdict")) ui->StopTimer();
  StopLevelPlaying();
  startRoutine(WaitToEndLevel(win));
  suspect->Cry();
  setArrestButton(false);
  if (platform::AudioSource* sound = audioSource.get()) sound->play();
}

platform::Routine LineUp_LevelManager::WaitToEndLevel(bool win) {
  co_await platform::waitSeconds(kVerdictDelay);
  // The level may have ended during the wait; a second result must not follow.
  if (ended()) co_return;
  if (win)
    LevelCompleted();
  else
    OnLevelAction(false);
}

void LineUp_LevelManager::LevelCompleted() {
  if (UIManager* ui = UIManager::Current("the line-up's win")) ui->UpdateSliderValue(1.0f);
  Vibrate(world(), kWinMs);
  platform::ParticleSystem* fx = endParticles.get();
  if (fx && mainCamera) {
    glm::vec3 p = fx->transform().position();
    // The camera may rest off centre, so the confetti takes its x, for example 0.3, and keeps its
    // own height and depth.
    p.x = mainCamera->transform().position().x;
    fx->transform().setPosition(p);
    fx->play();
  }
  if (EmojiParticles_Manager* emoji = EmojiParticles_Manager::instance.get())
    emoji->PlayRandomGoodParticles();
  win();
}

void LineUp_LevelManager::OnLevelAction(bool good) {
  // A good action needs nothing here, as a win goes through LevelCompleted.
  if (good) return;
  Vibrate(world(), kLoseMs);
  if (EmojiParticles_Manager* emoji = EmojiParticles_Manager::instance.get()) emoji->PlayRandomBadParticles();
  lose();
}

void LineUp_LevelManager::setArrestButton(bool shown) {
  if (platform::Object* button = arrestButton.get()) button->setActive(shown);
}
