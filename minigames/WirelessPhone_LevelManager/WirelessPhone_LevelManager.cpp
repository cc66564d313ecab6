/*
 * Carries the repair from the first turn of the set to the win, as routines started by callbacks.
 * Starting play turns the set's back to the player, OpeningCageDone brings the camera near and
 * shows the tray, and good level actions raise currentItems until PartsDone closes the set. A
 * routine can resume after the level's state has changed, so ended(), closing_ and isPlaying are
 * tested again at the steps that matter. Camera, hints and holders are looked up through refs at
 * each use.
 */
#include "minigames/WirelessPhone_LevelManager/WirelessPhone_LevelManager.h"

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/Vibration.h"
#include "minigames/WirelessPhone_LevelManager/ItemWirelessPhone.h"
#include "minigames/WirelessPhone_LevelManager/OpeningWirelessPhone.h"
#include "minigames/kit/CameraRay.h"
#include "minigames/kit/DragOnPlane.h"
#include "minigames/kit/LevelProgress.h"
#include "minigames/kit/LevelReactions.h"
#include "minigames/kit/ShufflePlaces.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/Tween.h"
#include "platform/runtime/World.h"
#include "ui/UIManager.h"

void WirelessPhone_LevelManager::onStart() {
  ChuffleItems();
  // A camera assigned beforehand is kept; the world's main camera only fills an empty ref.
  if (!mainCamera) mainCamera = platform::Camera::main(world());
  if (UIManager* ui = UIManager::Current("the walkie-talkie level's start panel")) {
    ui->EnableSlider();
    ui->StartCounterTimeThenPlay(kTitle);
  }
}

void WirelessPhone_LevelManager::ChuffleItems() {
  shufflePlaces(world().random(), items);
  // The tray places are taken after the shuffle, whenever the parts' own start comes.
  for (auto& part : items) {
    // Empty entries are skipped, and an object without an ItemWirelessPhone takes part in the
    // shuffle but is given no tray place.
    if (!part) continue;
    if (ItemWirelessPhone* item = part->getComponent<ItemWirelessPhone>())
      item->SetTrayPlace(part->transform().position());
  }
}

void WirelessPhone_LevelManager::StartLevelPlaying() {
  LevelManager::StartLevelPlaying();
  if (UIManager* ui = UIManager::Current("the walkie-talkie level's countdown")) ui->StartTimer(kCountdown);
  // The turn starts from whatever rotation the set has now, so its resting pose can change without
  // touching this code.
  if (platform::Object* set = phoneHolder.get()) {
    startRoutine(RotatePhone(set->transform().localRotation(), platform::eulerToQuat(phoneRot), true));
  }
}

platform::Routine WirelessPhone_LevelManager::RotatePhone(glm::quat startRot, glm::quat targetRot,
                                                          bool activateHand) {
  // Both callers test phoneHolder before they start this routine, because it is dereferenced here
  // without a check.
  platform::Transform& set = phoneHolder->transform();
  co_await platform::tween(kTurnSeconds,
                           [&](float k) { set.setLocalRotation(glm::slerp(startRot, targetRot, k)); });
  if (!activateHand) co_return;
  SwipeHintImage* hint = swipeHintImage.get();
  // The screw's position is read after the turn, so the hand points to where the screw has come to
  // rest.
  platform::Object* screw = firstScrew.get();
  if (hint && screw) hint->ChangeHandPos(screw->transform().position(), kHandFlashes);
}

void WirelessPhone_LevelManager::OpeningCageDone() {
  if (ended()) return;  // a level lost while the last screw came out stays shut
  startRoutine(MoveCameraTo(cameraStartPos, cameraNearPos, true));
}

// Serves both trips: with select true it is the approach that opens the tray, with false the way
// back, which ends with the glide. If the camera or either anchor is missing it finishes at once,
// and the tray is not switched on.
platform::Routine WirelessPhone_LevelManager::MoveCameraTo(platform::Ref<platform::Object> from,
                                                           platform::Ref<platform::Object> to, bool select) {
  platform::Camera* camera = mainCamera.get();
  if (!camera || !from || !to) co_return;
  // Both ends are read once, so the glide runs between the anchors wherever the camera stood
  // before, and an anchor that moves meanwhile has no effect.
  const glm::vec3 a = from->transform().position(), b = to->transform().position();
  platform::Transform& eye = camera->transform();
  co_await platform::tween(kCameraSeconds, [&](float k) { eye.setPosition(glm::mix(a, b, k)); });
  // A level lost (or finished) on the way keeps its parts out of reach.
  if (!select || ended() || closing_) co_return;
  canSelect = true;
  if (SwipeHintImage* hint = swipeHintImage.get()) hint->SwipeUp();
  handActive = true;
  if (platform::Object* tray = itemsHolder.get()) tray->setActive(true);
  platform::trace::emit("phone_tray_shown");
}

void WirelessPhone_LevelManager::onUpdate() {
  // The first touch once the tray shows hides the swipe-up hand; the parts drag themselves.
  const std::optional<platform::Touch> touch = touch_.read(world().input());
  if (!touch || touch->phase != platform::TouchPhase::Began || !isPlaying || !canSelect || !handActive)
    return;
  if (SwipeHintImage* hint = swipeHintImage.get()) hint->StopHand();
  handActive = false;
}

void WirelessPhone_LevelManager::PartPicked(DragOnPlane& drag) {
  ItemWirelessPhone* item = drag.object().getComponent<ItemWirelessPhone>();
  platform::Camera* camera = mainCamera.get();
  // Leaving here keeps hasItem unset, so a pick without an item or camera gives no vibration.
  if (!item || !camera) return;
  currentItem = item;
  castDistance = distanceFromCamera(*camera, item->transform().position());
  hasItem = true;
  Vibrate(world(), kPickVibrationMs);
}

void WirelessPhone_LevelManager::PartReleased(DragOnPlane&) {
  // Only a pick accepted by PartPicked sets hasItem, which pairs each release vibration with one
  // pick.
  if (!hasItem) return;
  hasItem = false;
  Vibrate(world(), kPickVibrationMs);
}

void WirelessPhone_LevelManager::OnLevelAction(bool good) {
  // Once closing has begun neither result counts, so a late action can't cost a life or start
  // PartsDone again.
  if (!isPlaying || closing_) return;
  if (!good) {
    levelreactions::bad(world(), "the walkie-talkie level's lost life");
    // A bad action returns before the count, so parts already fitted stay counted.
    return;
  }
  currentItems += 1;
  showProgress(currentItems, targetItems, "the walkie-talkie level's progress");
  platform::trace::emit("phone_part_fitted", {{"count", currentItems}, {"of", targetItems}});
  // With targetItems at 4, the first three good actions only move the progress, and the fourth
  // starts the closing.
  if (currentItems >= targetItems) startRoutine(PartsDone());
  levelreactions::good(
      world(), {.reactAbove = kPraiseChance, .praiseAbove = kTextChance, .facesWithoutPraise = false});
}

// Each co_await lets one stage end before the next begins: camera back, cover on, 0.6 s pause,
// screen lit, set turned, 0.3 s pause, win. A missing ref skips its own stage, and the routine
// still reaches LevelCompleted.
platform::Routine WirelessPhone_LevelManager::PartsDone() {
  // Play stops at once, the countdown with it, so the closing can no longer be lost.
  closing_ = true;
  canSelect = false;
  StopLevelPlaying();
  if (UIManager* ui = UIManager::Current("the walkie-talkie level's countdown")) ui->StopTimer();
  if (platform::Object* tray = itemsHolder.get())
    tray->setActive(false);  // the fitted parts ride with the set
  // Passing false matters here: the tray was just hidden, and the select branch would show it and
  // allow picking again.
  co_await MoveCameraTo(cameraNearPos, cameraStartPos, false);
  if (OpeningWirelessPhone* cover = openingWirelessPhone.get()) co_await cover->ReturnCage();
  co_await platform::waitSeconds(kScreenOnDelay);
  if (platform::Object* screen = screenQuad.get()) screen->setActive(true);
  // The end pose is the identity rotation, not the one the set had before play, and the start is
  // phoneRot, where the opening turn left it.
  if (phoneHolder)
    co_await RotatePhone(platform::eulerToQuat(phoneRot), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), false);
  co_await platform::waitSeconds(kWinDelay);
  LevelCompleted();
}

void WirelessPhone_LevelManager::LevelCompleted() {
  // Keeps a level that is already won or lost from celebrating or winning again.
  if (ended()) return;
  levelreactions::celebrate(endParticles.get());
  win();
}
