#pragma once
// A cross-traffic car: drives straight along the crossing's cross direction and never stops, until a
// controlled car hits it (it is thrown) or it leaves the road at "end".
#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class NormalCar : public platform::Component {
  PRECINCT_COMPONENT(NormalCar)
 public:
  float speed = 1.0f;
  platform::Ref<platform::Rigidbody> rg;
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  bool move = false;

  void onEnable() override;
  void onFixedUpdate() override;
  void onCollisionEnter(const platform::Collision& collision) override;
  void onTriggerEnter(platform::Collider& other) override;
  void onCloned(const platform::CloneMap& map) override;

 private:
  uint32_t drivingConstraints_ = 0;
  bool haveConstraints_ = false;
};
