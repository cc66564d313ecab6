/*
 * Runs a crossing where a press lowers the barrier and a release raises it, while two endless
 * routines put cars on the roads. The first instance created claims the shared pointer and starts
 * both routines in onStart. Press and release set the state, then hand the movement to one
 * replaceable barrier routine. PressCarLoop counts controlled cars in and CarReachedEnd counts
 * them out, so currentActiveCars is what links the spawner to the cars.
 */
#include "minigames/TrafficWarden_LevelManager/WardenLevel.h"

#include <glm/common.hpp>

#include "core/LevelManager.h"
#include "core/MyObjectPool.h"
#include "minigames/TrafficWarden_LevelManager/PressCar.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/Tween.h"
#include "platform/runtime/World.h"

platform::Ref<WardenLevel> WardenLevel::instance;

void WardenLevel::onCreate() {
  if (instance && instance.get() != this) {
    platform::log::error(kDuplicateError);
    // A later instance removes its own object and returns before the assignment, so the first one
    // stays registered.
    world().destroy(object());
    return;
  }
  instance = this;
}

void WardenLevel::onStart() {
  if (instance.get() != this) return;  // the duplicate on its way out
  levelManager = LevelManager::instance;
  startRoutine(SpawnRoutine());
  startRoutine(PressCarLoop());
}

// Fields that hold scene references pass through the map here, so a new one needs its own line.
// levelManager is left out because onStart assigns it.
void WardenLevel::onCloned(const platform::CloneMap& map) {
  map.remap(animator);
  map.remap(buttonPress);
  map.remap(buttonCollider);
  map.remap(normalSpawnPoint);
  map.remap(pressSpawnPoint);
  for (platform::Ref<platform::Object>& point : wayPoints) map.remap(point);
}

bool WardenLevel::levelPlaying() const {
  const LevelManager* level = levelManager.get();
  // A missing manager counts as not playing, so both spawners idle.
  return level && level->isPlaying;
}

void WardenLevel::TouchPress() {
  pressed = true;
  time = 0.0f;
  if (platform::Collider* stop = buttonCollider.get()) stop->setEnabled(false);
  if (platform::Animator* a = animator.get()) a->setTrigger("down");
  moveBarrier(true);
}

void WardenLevel::TouchRelease() {
  pressed = false;
  time = 0.0f;
  // Safe to switch on over a car: only the probes see the stop collider, and a car already past its
  // stopping line drives on (PressCar).
  if (platform::Collider* stop = buttonCollider.get()) stop->setEnabled(true);
  if (platform::Animator* a = animator.get()) a->setTrigger("raise");
  moveBarrier(false);
}

void WardenLevel::moveBarrier(bool down) {
  // Stopping the earlier move leaves one routine writing the height and time when press and
  // release follow each other quickly.
  if (barrierRoutine_) stopRoutine(barrierRoutine_);
  barrierRoutine_ = startRoutine(MoveButton(down));
}

platform::Routine WardenLevel::MoveButton(bool down) {
  platform::Object* control = buttonPress.get();
  if (!control) co_return;
  platform::Transform& t = control->transform();
  const float from = down ? buttonPressRange.y : buttonPressRange.x;
  const float to = down ? buttonPressRange.x : buttonPressRange.y;
  co_await platform::tween(kBarrierSeconds, [&](float k) {
    time = k * kBarrierSeconds;
    // With the default range, a press at k = 0.5 gives time = 0.15 and y = mix(0.01, -0.04, 0.5) =
    // -0.015.
    glm::vec3 p = t.localPosition();
    p.y = glm::mix(from, to, k);
    t.setLocalPosition(p);
  });
}

void WardenLevel::CarReachedEnd() {
  // The floor at zero keeps a surplus report from opening more than maxActiveCars slots.
  if (currentActiveCars > 0) currentActiveCars -= 1;
}

glm::vec3 WardenLevel::GetButtonPos() const {
  const platform::Object* control = buttonPress.get();
  return control ? control->transform().position() : transform().position();
}

platform::Routine WardenLevel::SpawnRoutine() {
  while (true) {
    while (!levelPlaying()) co_await platform::waitFrame();
    co_await platform::waitSeconds(world().random().range(normalSpawnDelay.x, normalSpawnDelay.y));
    MyObjectPool* pool = MyObjectPool::instance.get();
    platform::Object* point = normalSpawnPoint.get();
    // Without a pool or a spawn point this round is skipped, and the next try waits a new delay.
    if (pool && point) pool->SpawnFromPool(kCrossTrafficPool, point->transform().position());
  }
}

platform::Routine WardenLevel::PressCarLoop() {
  while (true) {
    while (!levelPlaying() || currentActiveCars >= maxActiveCars) co_await platform::waitFrame();
    // The cap is tested before this wait and still holds after it, because the count is raised
    // further down in this same routine.
    co_await platform::waitSeconds(world().random().range(pressSpawnDelay.x, pressSpawnDelay.y));
    const int look = world().random().range(kFirstControlledPool, kControlledPoolEnd);
    MyObjectPool* pool = MyObjectPool::instance.get();
    platform::Object* point = pressSpawnPoint.get();
    platform::Object* car =
        pool && point ? pool->SpawnFromPoolAndReturn(look, point->transform().position()) : nullptr;
    PressCar* driver = car ? car->getComponent<PressCar>() : nullptr;
    if (!driver) continue;  // the pool logged what it lacks; no slot is taken for nothing
    driver->Respawn(*this);
    currentActiveCars += 1;
  }
}
