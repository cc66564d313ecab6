/*
 * Runs the level from the shuffle to the win. onStart readies the table and starts play, onUpdate
 * turns each new touch into a tap on the note under it, and OnLevelAction rewards a find or
 * punishes a mistake until the last fake leads to LevelCompleted. The number of fakes to find is
 * settled once at the start, so a note changed later does not alter it.
 */
#include "minigames/ScanDollars_LevelManager/ScanDollars_LevelManager.h"

#include <string>

#include <glm/vec3.hpp>

#include "core/CameraShake.h"
#include "core/EmojiParticles_Manager.h"
#include "core/Vibration.h"
#include "minigames/ScanDollars_LevelManager/DollarItem.h"
#include "minigames/kit/CameraRay.h"
#include "minigames/kit/ShufflePlaces.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "ui/UIManager.h"

void ScanDollars_LevelManager::onStart() {
  if (!mainCam) mainCam = platform::Camera::main(world());
  RandomizePositions();
  checkFakeCount();
  if (UIManager* ui = UIManager::Current("the money level's title")) ui->StartCounterTime(kTitle);
  StartLevelPlaying();
}

void ScanDollars_LevelManager::RandomizePositions() { shufflePlaces(world().random(), baskets); }

// A count that disagrees with the table would never end the level, or end it with fakes still lying
// there: the fakes on the table decide.
void ScanDollars_LevelManager::checkFakeCount() {
  int fakes = 0;
  for (const platform::Ref<DollarItem>& note : baskets)
    if (note && note->isDefective) ++fakes;
  fakesToFind_ = faultDollarsCount;
  if (fakes != faultDollarsCount) {
    platform::log::warning("Fake money: " + std::to_string(faultDollarsCount) + " fakes expected but " +
                           std::to_string(fakes) + " on the table; the table counts");
    fakesToFind_ = fakes;
  }
}

void ScanDollars_LevelManager::StartLevelPlaying() {
  LevelManager::StartLevelPlaying();
  // Play is already started by the base class; the hint's hand then goes to where the glass lies
  // now. If either reference is empty the hint is left as it is.
  SwipeHintImage* hint = swipeHint.get();
  platform::Object* glass = magnifierGlass.get();
  if (hint && glass) hint->ChangeHandPos(glass->transform().position());
}

void ScanDollars_LevelManager::onUpdate() {
  if (!isPlaying || !mainCam) return;
  platform::Input& input = world().input();
  // Every finger that goes down this frame, not only the first: two fakes touched at once both count.
  for (int i = 0; i < input.touchCount(); ++i) {
    const platform::Touch& touch = input.getTouch(i);
    if (touch.phase != platform::TouchPhase::Began || touch.ownedByUi) continue;
    // Tools are tested before notes, so the order of these two picks matters. A toolLayer of 0
    // skips the test.
    if (toolLayer && pick(world(), *mainCam, touch.position, toolLayer, kRayLength)) continue;
    if (DollarItem* note =
            pickComponent<DollarItem>(world(), *mainCam, touch.position, targetLayer, kRayLength))
      note->TouchPressed();
  }
}

void ScanDollars_LevelManager::OnLevelAction(bool good) {
  if (good) {
    if (EmojiParticles_Manager* emoji = EmojiParticles_Manager::instance.get())
      emoji->PlayRandomGoodParticles();
    Vibrate(world(), kFindMs);
    // This counts calls, not notes, so it relies on each fake being reported just once.
    doneFaultBaskets += 1;
    // With two fakes the first find gives 0.5 and the second 1.0. With none to find the progress
    // is set to 1.0, which avoids a division by zero.
    const float progress =
        fakesToFind_ > 0 ? static_cast<float>(doneFaultBaskets) / static_cast<float>(fakesToFind_) : 1.0f;
    if (UIManager* ui = UIManager::Current("the fake note's score"))
      ui->IncreaseScoreAndSlider(kFindScore, progress);
    if (doneFaultBaskets >= fakesToFind_) LevelCompleted();
    return;
  }
  if (EmojiParticles_Manager* emoji = EmojiParticles_Manager::instance.get()) emoji->PlayRandomBadParticles();
  Vibrate(world(), kWrongMs);
  if (CameraShake* shake = CameraShake::instance.get()) shake->startRoutine(shake->ShakeItIEnumerator());
  if (UIManager* ui = UIManager::Current("the genuine note's life")) ui->DecreaseLive();
}

void ScanDollars_LevelManager::LevelCompleted() {
  if (platform::ParticleSystem* fx = endParticles.get()) fx->play();
  win();
}
