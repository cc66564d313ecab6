/*
 * Builds a ring of inactive copies for each pool tag and hands them out in turn. The spawn methods
 * all go through next(), which activates a copy and leaves it in its ring, then they place it and,
 * depending on the method, reparent it, play its particles or reset it. Nothing is handed back by
 * callers: a copy still in use is simply taken again when its turn comes round.
 */
#include "core/MyObjectPool.h"

#include <algorithm>

#include <string>

#include "core/IObjectPoolObjects.h"
#include "core/LogItems.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

using platform::Object;

platform::Ref<MyObjectPool> MyObjectPool::instance;

void MyObjectPool::onCreate() {
  // The first pool stays registered; a later one destroys its own object before making any copies.
  if (instance && instance.get() != this) {
    world().destroy(object());
    return;
  }
  instance = this;
  if (makeBoolsAuto) MakePools();
}

void MyObjectPool::MakePoolsCall() { MakePools(); }

void MyObjectPool::MakePools() {
  poolDictionary.clear();
  for (const Pool& pool : pools) {
    // The ring is created before the checks, so a skipped pool leaves an empty ring, which next()
    // treats like an unknown tag. Two pools with the same tag share one ring: sizes 3 and 2 give
    // five copies in turn.
    std::deque<platform::Ref<Object>>& ring = poolDictionary[pool.indexTag];
    const Object* prefab = pool.prefab.get();
    if (!prefab || pool.size <= 0) {
      platform::log::warning("Pool " + std::to_string(pool.indexTag) +
                             " has no template or no copies; skipped");
      continue;
    }
    for (int i = 0; i < pool.size; ++i) {
      Object& copy = world().instantiate(*prefab, &object());
      copy.setActive(false);
      ring.push_back(&copy);
    }
  }
  creatingObjectsDone = true;
}

Object* MyObjectPool::next(int id) {
  auto it = poolDictionary.find(id);
  if (it == poolDictionary.end() || it->second.empty()) {
    // insert() reports true only the first time a tag goes in. Both failures below share this set,
    // so a tag logged for one is not logged again for the other.
    if (reportedTags_.insert(id).second)
      gamelog::warning(LogItem::PoolMissing,
                       "Pool " + std::to_string(id) + " does not exist or is empty; request skipped");
    return nullptr;
  }
  // A ring A, B, C becomes B, C, A, and A is the copy handed out. The rotation needs at least one
  // element, which the check above ensures.
  std::deque<platform::Ref<Object>>& ring = it->second;
  // Turned in place: popping and pushing would free and allocate the deque's blocks as the ring goes round.
  std::rotate(ring.begin(), ring.begin() + 1, ring.end());
  Object* o = ring.back().get();
  if (!o) {  // destroyed by someone else; the ring keeps its place so the order stays
    if (reportedTags_.insert(id).second)
      gamelog::warning(LogItem::PoolMissing,
                       "Pool " + std::to_string(id) + " lost a copy that was destroyed; request skipped");
    return nullptr;
  }
  o->setActive(true);
  return o;
}

void MyObjectPool::SpawnFromPool(int id, const glm::vec3& position) { SpawnFromPoolAndReturn(id, position); }

void MyObjectPool::SpawnFromPool(int id, const glm::vec3& position, Object& parent) {
  if (Object* o = next(id)) {
    o->transform().setPosition(position);
    o->setParent(&parent);
  }
}

Object* MyObjectPool::SpawnFromPoolAndReturn(int id, const glm::vec3& position) {
  Object* o = next(id);
  if (o) o->transform().setPosition(position);
  return o;
}

Object* MyObjectPool::ReturnFromPool(int id) { return next(id); }

void MyObjectPool::SpawnParticleFromPool(int id, const glm::vec3& position) {
  if (Object* o = SpawnFromPoolAndReturn(id, position)) {
    if (auto* effect = o->getComponentInChildren<platform::ParticleSystem>()) effect->play();
  }
}

void MyObjectPool::SpawnResetableFromPool(int id, const glm::vec3& position) {
  if (Object* o = SpawnFromPoolAndReturn(id, position)) {
    // The reset runs when the copy is already active and in its new position.
    if (auto* resettable = o->getComponent<IObjectPoolObjects>()) resettable->ResetBeforeRespawn();
  }
}

void MyObjectPool::SpawnResetableFromPool(int id, const glm::vec3& position, const glm::vec3& target) {
  if (Object* o = SpawnFromPoolAndReturn(id, position)) {
    if (auto* resettable = o->getComponent<IObjectPoolObjects>()) resettable->ResetBeforeRespawn(target);
  }
}

// Hides the copies and brings them back under the pool's object, since a spawn may have given them
// another parent. The order of each ring is kept, so the next request goes on from where the last
// one stopped.
void MyObjectPool::ResetPool() {
  for (auto& [tag, ring] : poolDictionary) {
    for (platform::Ref<Object>& copy : ring) {
      if (Object* o = copy.get()) {
        o->setActive(false);
        o->setParent(&object());
      }
    }
  }
}
