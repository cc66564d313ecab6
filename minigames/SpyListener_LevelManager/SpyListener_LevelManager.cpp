/*
 * Plays a listening game: one apartment is chosen at random as the bad one, the player drags a
 * device to hear which it is, then taps an apartment to accuse it. A FingerFollower does the
 * dragging and calls back: a press sets moveListner and unlocks accusing, a move runs CastRay, a
 * release runs MouseRelese. CastRay chooses the clip and sets activateVibration, which onUpdate
 * turns into a buzz frame by frame. onUpdate also sorts new touches into device presses and
 * building presses. OnLevelAction takes the verdict and either wins the level or costs a life.
 */
#include "minigames/SpyListener_LevelManager/SpyListener_LevelManager.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/EmojiParticles_Manager.h"
#include "core/Vibration.h"
#include "minigames/SpyListener_LevelManager/BuildingListnerBlock.h"
#include "minigames/kit/CameraRay.h"
#include "minigames/kit/FingerFollower.h"
#include "minigames/kit/LevelReactions.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "ui/UIManager.h"

using platform::Ref;

namespace {

// The collider that was hit may belong to a part of the apartment, so the parents are searched as
// well. Null means there is nothing to hear.
BuildingListnerBlock* apartmentOf(const platform::RaycastHit& hit) {
  return hit.object ? hit.object->getComponentInParent<BuildingListnerBlock>() : nullptr;
}

}  // namespace

void SpyListener_LevelManager::ConnectListner() {
  platform::Object* device = spyListnerObject.get();
  if (!device) return;
  // The callbacks keep a Ref instead of this and ask it again on each call, so a callback that
  // comes after the level is gone does nothing.
  Ref<SpyListener_LevelManager> self(this);
  listnerFollower = &device->addComponent<FingerFollower>(
      FingerFollowerDef{.press = FollowerPress::OnObject,
                        .pickLayers = listnerLayer,
                        .pickLength = kRayLength,
                        .depth = FollowDepth::DistanceAtStart,
                        .xRange = glm::vec2(xyRange.x, xyRange.y),
                        .yRange = glm::vec2(xyRange.z, xyRange.w),
                        .pressRotation = platform::eulerToQuat(kListeningEuler),
                        .release = FollowerRelease::JumpBack,
                        .camera = mainCamera,
                        .onPressed =
                            [self](FingerFollower&) {
                              if (SpyListener_LevelManager* level = self.get()) {
                                level->moveListner = true;
                                // The press alone unlocks accusing, even if no apartment was
                                // heard, and a release does not lock it again.
                                level->soundHearedBefore = true;
                              }
                            },
                        .onMoved =
                            [self](FingerFollower&) {
                              if (SpyListener_LevelManager* level = self.get()) level->CastRay();
                            },
                        .onReleased =
                            [self](FingerFollower&) {
                              if (SpyListener_LevelManager* level = self.get()) level->MouseRelese();
                            }});
}

void SpyListener_LevelManager::onStart() {
  if (buildingListnerBlocks.empty()) {
    platform::log::warning("Spy listener: the building has no apartments; nothing can be accused");
  } else {
    // r is used as an index unchecked, so the empty list has to be ruled out first.
    const int r = world().random().range(0, static_cast<int>(buildingListnerBlocks.size()));
    if (BuildingListnerBlock* bad = buildingListnerBlocks[static_cast<size_t>(r)].get()) bad->isBad = true;
    platform::trace::emit("spy_criminal", {{"apartment", r}});
  }
  if (!mainCamera) mainCamera = platform::Camera::main(world());
  platform::Object* device = spyListnerObject.get();
  if (device && mainCamera) {
    castDistance = distanceFromCamera(*mainCamera, device->transform().position());
    startRot = device->transform().rotation();
    startPos = device->transform().position();
  }
  if (UIManager* ui = UIManager::Current("the spy level's title")) ui->StartCounterTime(kTitle);
  StartLevelPlaying();
}

void SpyListener_LevelManager::onUpdate() {
  // Read every frame, also while not playing, so no lift is missed.
  const std::optional<platform::Touch> touch = touch_.read(world().input());
  if (!isPlaying) {
    // CastRay does not look at isPlaying, so sound and buzz are cleared on every frame outside
    // play; silence returns at once when nothing sounds.
    silence();
    activateVibration = false;
    return;
  }
  // A press that takes the device is the follower's; any other may accuse an apartment.
  if (touch && touch->phase == platform::TouchPhase::Began && !CheckListnerPressed(touch->position))
    CheckBuildingPressed(touch->position);
  // Repeated every frame, this is a continuous buzz while the held device hears the criminal.
  if (activateVibration && moveListner) Vibrate(world(), kBuzzMs);
}

// Layer and ray length match those given to the follower in ConnectListner, so both judge a press
// by the same pick settings.
bool SpyListener_LevelManager::CheckListnerPressed(glm::vec2 pos) {
  return mainCamera && pick(world(), *mainCamera, pos, listnerLayer, kRayLength);
}

// True says that something on targetLayer was hit, even when no apartment is found for it.
bool SpyListener_LevelManager::CheckBuildingPressed(glm::vec2 pos) {
  if (!soundHearedBefore || !mainCamera) return false;  // the device must have been used first
  const CameraPick hit = pick(world(), *mainCamera, pos, targetLayer, kRayLength);
  if (!hit) return false;
  if (BuildingListnerBlock* apartment = hit.object->getComponentInParent<BuildingListnerBlock>())
    apartment->TouchPressed();
  return true;
}

void SpyListener_LevelManager::CastRay() {
  auto* physics = world().system<platform::PhysicsSystem>();
  platform::Object* from = rayCastPos.get();
  platform::AudioSource* source = audioSource.get();
  if (!physics || !from || !source) return;
  // The direction is fixed in world space, so the device's own rotation does not steer the ray;
  // just the position of rayCastPos counts.
  const platform::Ray ray{from->transform().position(), {0.0f, 0.0f, -1.0f}};
  const auto hit = physics->raycast(ray, kRayLength, targetLayer);
  BuildingListnerBlock* apartment = hit ? apartmentOf(*hit) : nullptr;
  if (!apartment) {
    silence();
    activateVibration = false;
    buildingListner = {};
    return;
  }
  buildingListner = apartment;
  // A sounding source only swaps its clip: the new sound takes over without a new play request.
  source->setClip(apartment->isBad ? badClip : goodClip);
  if (!audioPlaying) {
    source->play();
    audioPlaying = true;
  }
  // The flag holds until the next move or release, so a device held still over the bad apartment
  // keeps buzzing during play.
  activateVibration = apartment->isBad;
}

void SpyListener_LevelManager::MouseRelese() {
  // The follower has put the device back at its start pose already.
  moveListner = false;
  activateVibration = false;
  silence();
}

void SpyListener_LevelManager::silence() {
  // The flag is cleared below even when the source is gone, so a later CastRay asks for play
  // afresh.
  if (!audioPlaying) return;
  if (platform::AudioSource* source = audioSource.get()) source->stop();
  audioPlaying = false;
}

void SpyListener_LevelManager::OnLevelAction(bool good) {
  // Verdicts that arrive outside play are dropped, so a late one can neither win nor cost a life.
  if (!isPlaying) return;
  if (good) {
    Vibrate(world(), kRightMs);
    LevelCompleted();
    return;
  }
  Vibrate(world(), kWrongMs);
  if (EmojiParticles_Manager* emoji = EmojiParticles_Manager::instance.get()) emoji->PlayRandomBadParticles();
  // The last life's loss comes back to this level through the UI manager's lose flow.
  if (UIManager* ui = UIManager::Current("the wrong apartment's life")) ui->DecreaseLive();
}

void SpyListener_LevelManager::LevelCompleted() {
  silence();
  levelreactions::celebrate(endParticles.get());
  win();
}
