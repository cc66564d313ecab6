#pragma once
// A jar of sprinkles: while `Spawn` is on it drops a random sprinkle about ten times a second inside its
// spawn area, and it glides back to its shelf when the pouring is over.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/Collider.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

class SweetHolder : public platform::Component {
  PRECINCT_COMPONENT(SweetHolder)
 public:
  static constexpr float kSpawnInterval = 0.1f;
  static constexpr float kReturnSeconds = 0.4f;
  static constexpr const char* kNoTemplatesMessage = "Sweets jar: no sprinkle templates; nothing pours";

  platform::Ref<platform::Collider> spawnArea;  // a trigger volume: its bounds are where sprinkles appear
  std::vector<platform::Ref<platform::Object>> sweetTemplates;
  bool Spawn = false;
  float spawnTime = 0.0f;
  glm::vec3 startPos{0.0f};

  void onStart() override;
  void onUpdate() override;
  platform::Routine ReturnToInitialPos();
  int spawned() const { return spawned_; }

 private:
  void spawnOne();
  int spawned_ = 0;
  bool warned_ = false;
};
