#pragma once
// A pooled bullet: it travels `speed` along world -z every physics step, sweeping the stretch ahead so
// it cannot pass through a thin target between two steps; the first thing it meets gets the impact
// (a burst from pool 1, and a target flips), and a bullet that meets nothing retires after `lifetime`.
#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class BulletShot : public platform::Component {
  PRECINCT_COMPONENT(BulletShot)
 public:
  static constexpr int kImpactPool = 1;

  platform::Ref<platform::Rigidbody> rg;
  float speed = 1.0f;        // distance per physics step
  float lifetime = 2.0f;     // seconds of flight before a bullet that hit nothing retires
  uint32_t hitLayers = ~0u;  // what the sweep meets; leave the bullets' own layer out
  float radius = 0.02f;

  void onEnable() override;
  void onFixedUpdate() override;
  void onCollisionEnter(const platform::Collision& collision) override;

  bool spent() const { return spent_; }

 private:
  void impact(const glm::vec3& point, platform::Object& other);
  void retire();
  float age_ = 0.0f;
  bool spent_ = false;
};
