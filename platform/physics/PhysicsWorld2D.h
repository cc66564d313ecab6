#pragma once
// The Box2D world: fixed stepping, begin/end contact events gathered during a step, ray casts.
// Fixture user data points at whatever the caller put there (PhysicsSystem puts a Collider2D).
#include <functional>
#include <memory>
#include <vector>

#include <box2d/box2d.h>
#include <glm/vec2.hpp>

namespace platform {

struct ContactEvent2D {
  b2Fixture* a = nullptr;
  b2Fixture* b = nullptr;
  bool begin = true;
  int pointCount = 0;
  glm::vec2 points[2]{};
  glm::vec2 normal{0.0f};  // from a towards b
};

struct RayHit2DRaw {
  b2Fixture* fixture = nullptr;
  glm::vec2 point{0.0f};
  glm::vec2 normal{0.0f};
  float fraction = 0.0f;
  float distance = 0.0f;
};

class PhysicsWorld2D {
 public:
  PhysicsWorld2D();
  ~PhysicsWorld2D();
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  void setGravity(const glm::vec2& g) { world_->SetGravity(b2Vec2(g.x, g.y)); }
  glm::vec2 gravity() const { return {world_->GetGravity().x, world_->GetGravity().y}; }

  void step(float dt);
  // Events of the last step (and of removals that were not silent), in the order Box2D reported them,
  // into `out` (its old content dropped); both buffers keep their capacity, so steady stepping
  // allocates nothing.
  void takeEvents(std::vector<ContactEvent2D>& out);

  // Removals that report no end of contact: the removed side is gone, nobody is told.
  void destroyBodySilently(b2Body* body);
  void destroyFixtureSilently(b2Fixture* fixture);

  // Nearest fixture the filter accepts; a zero direction or a length <= 0 hits nothing.
  bool raycast(const glm::vec2& origin, const glm::vec2& direction, float maxDistance,
               const std::function<bool(b2Fixture*)>& accept, RayHit2DRaw& hit) const;

  b2World& raw() { return *world_; }

 private:
  class Listener;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
};

}  // namespace platform
