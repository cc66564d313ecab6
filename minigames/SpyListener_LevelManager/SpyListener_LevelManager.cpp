#include "minigames/SpyListener_LevelManager/SpyListener_LevelManager.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/EmojiParticles_Manager.h"
#include "core/Vibration.h"
#include "minigames/SpyListener_LevelManager/BuildingListnerBlock.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "ui/UIManager.h"

namespace {

BuildingListnerBlock* apartmentOf(const platform::RaycastHit& hit) {
  return hit.object ? hit.object->getComponent<BuildingListnerBlock>() : nullptr;
}

}  // namespace

void SpyListener_LevelManager::onStart() {
  if (buildingListnerBlocks.empty()) {
    platform::log::warning("Spy listener: the building has no apartments; nothing can be accused");
  } else {
    const int r = world().random().range(0, static_cast<int>(buildingListnerBlocks.size()));
    if (BuildingListnerBlock* bad = buildingListnerBlocks[static_cast<size_t>(r)].get()) bad->isBad = true;
    platform::trace::emit("spy_criminal", {{"apartment", r}});
  }
  if (!mainCamera) mainCamera = platform::Camera::main(world());
  platform::Object* device = spyListnerObject.get();
  if (device && mainCamera) {
    castDistance = glm::distance(mainCamera->transform().position(), device->transform().position());
    startRot = device->transform().rotation();
    startPos = device->transform().position();
  }
  if (UIManager* ui = UIManager::Current("the spy level's title")) ui->StartCounterTime(kTitle);
  StartLevelPlaying();
}

void SpyListener_LevelManager::StartLevelPlaying() { LevelManager::StartLevelPlaying(); }

void SpyListener_LevelManager::PauseLevelPlaying() { setPlaying(false); }

void SpyListener_LevelManager::ResumeLevelPlaying() {
  if (!ended_) setPlaying(true);  // the chest screen closing must not revive a finished level
}

void SpyListener_LevelManager::onUpdate() {
  platform::Input& input = world().input();
  if (!isPlaying) {
    // A device held when play stopped goes home too: its end will never be seen.
    if (moveListner) MouseRelese();
    silence();
    finger_.reset();
    return;
  }
  if (input.touchCount() == 0) {
    if (moveListner) MouseRelese();  // the finger vanished without an end (focus lost)
    finger_.reset();
    return;
  }
  const platform::Touch& touch = input.getTouch(0);
  if (touch.phase == platform::TouchPhase::Began) {
    // Whoever is under the finger when it goes down owns it until it lifts.
    if (input.isOverUi(touch.position)) {
      finger_.reset();
      return;
    }
    finger_ = touch.fingerId;
    if (CheckListnerPressed(touch.position)) {
      if (platform::Object* device = spyListnerObject.get()) {
        device->transform().setEulerAngles(kListeningEuler);
        offset = device->transform().position() - touchWorldPoint(touch.position);
      }
    } else {
      CheckBuildingPressed(touch.position);
    }
  }
  if (!finger_ || *finger_ != touch.fingerId) return;
  switch (touch.phase) {
    case platform::TouchPhase::Moved:
      if (moveListner) {
        if (platform::Object* device = spyListnerObject.get()) {
          const glm::vec3 p = touchWorldPoint(touch.position);
          const glm::vec3 own = device->transform().position();
          device->transform().setPosition({std::clamp(p.x + offset.x, xyRange.x, xyRange.y),
                                           std::clamp(p.y + offset.y, xyRange.z, xyRange.w), own.z});
        }
        CastRay();
      }
      break;
    case platform::TouchPhase::Ended:
    case platform::TouchPhase::Canceled:
      finger_.reset();
      if (moveListner) {
        activateVibration = false;
        MouseRelese();
      }
      break;
    case platform::TouchPhase::Began:
    case platform::TouchPhase::Stationary:
      break;
  }
  // Repeated every frame, this is a continuous buzz while the device hears the criminal.
  if (activateVibration) Vibrate(world(), kBuzzMs);
}

glm::vec3 SpyListener_LevelManager::touchWorldPoint(glm::vec2 pos) const {
  return mainCamera ? mainCamera->screenToWorldPoint({pos.x, pos.y, castDistance}) : glm::vec3(0.0f);
}

bool SpyListener_LevelManager::CheckListnerPressed(glm::vec2 pos) {
  auto* physics = world().system<platform::PhysicsSystem>();
  if (!physics || !mainCamera) return false;
  if (!physics->raycast(mainCamera->screenPointToRay(pos), kRayLength, listnerLayer)) return false;
  moveListner = true;
  soundHearedBefore = true;
  return true;
}

bool SpyListener_LevelManager::CheckBuildingPressed(glm::vec2 pos) {
  if (!soundHearedBefore) return false;  // the device must have been used first
  auto* physics = world().system<platform::PhysicsSystem>();
  if (!physics || !mainCamera) return false;
  const auto hit = physics->raycast(mainCamera->screenPointToRay(pos), kRayLength, targetLayer);
  if (!hit) return false;
  if (BuildingListnerBlock* apartment = apartmentOf(*hit)) apartment->TouchPressed();
  return true;
}

void SpyListener_LevelManager::CastRay() {
  auto* physics = world().system<platform::PhysicsSystem>();
  platform::Object* from = rayCastPos.get();
  platform::AudioSource* source = audioSource.get();
  if (!physics || !from || !source) return;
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
  activateVibration = apartment->isBad;
}

void SpyListener_LevelManager::MouseRelese() {
  if (platform::Object* device = spyListnerObject.get())
    device->transform().setPositionAndRotation(startPos, startRot);
  moveListner = false;
  activateVibration = false;
  silence();
}

void SpyListener_LevelManager::silence() {
  if (!audioPlaying) return;
  if (platform::AudioSource* source = audioSource.get()) source->stop();
  audioPlaying = false;
}

void SpyListener_LevelManager::OnLevelAction(bool good) {
  if (!isPlaying) return;
  if (good) {
    Vibrate(world(), kRightMs);
    LevelCompleted();
    return;
  }
  Vibrate(world(), kWrongMs);
  if (UIManager* ui = UIManager::Current("the wrong apartment's life")) ui->DecreaseLive();
  if (EmojiParticles_Manager* emoji = EmojiParticles_Manager::instance.get()) emoji->PlayRandomBadParticles();
  // The UI manager's lose flow stops play when the last life goes.
  if (!isPlaying) {
    ended_ = true;
    platform::trace::emit("loss", {{"controller", typeName()}});
  }
}

void SpyListener_LevelManager::LevelCompleted() {
  ended_ = true;
  setPlaying(false);
  silence();
  if (platform::ParticleSystem* fx = endParticles.get()) fx->play();
  platform::trace::emit("win", {{"controller", typeName()}});
  if (UIManager* ui = UIManager::Current("the spy level's win")) ui->ShowWinPanel();
  if (EmojiParticles_Manager* emoji = EmojiParticles_Manager::instance.get())
    emoji->PlayRandomGoodParticles();
}
