#pragma once
// Rings of pre-created copies addressed by a small integer tag: each request takes the oldest copy,
// shows it where asked and puts it straight back at the end of the line, so a request never runs dry.
#include <deque>
#include <map>
#include <set>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

class MyObjectPool : public platform::Component {
  PRECINCT_COMPONENT(MyObjectPool)
 public:
  struct Pool {
    int indexTag = 0;
    platform::Ref<platform::Object> prefab;
    int size = 0;
  };

  MyObjectPool() = default;
  MyObjectPool(const MyObjectPool&) = delete;

  static platform::Ref<MyObjectPool> instance;

  bool makeBoolsAuto = true;
  std::vector<Pool> pools;
  std::map<int, std::deque<platform::Ref<platform::Object>>> poolDictionary;
  bool creatingObjectsDone = false;

  void onCreate() override;

  void MakePoolsCall();
  void SpawnFromPool(int id, const glm::vec3& position);
  void SpawnFromPool(int id, const glm::vec3& position, platform::Object& parent);
  platform::Object* SpawnFromPoolAndReturn(int id, const glm::vec3& position);
  platform::Object* ReturnFromPool(int id);
  void SpawnParticleFromPool(int id, const glm::vec3& position);
  void SpawnResetableFromPool(int id, const glm::vec3& position);
  void SpawnResetableFromPool(int id, const glm::vec3& position, const glm::vec3& target);
  void ResetPool();

 private:
  void MakePools();
  // The next copy of pool id, activated and moved to the back of its ring; null for an unknown or empty pool.
  platform::Object* next(int id);
  std::set<int> reportedTags_;  // each bad tag is logged once
};
