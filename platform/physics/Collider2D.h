#pragma once
// Base of the 2D colliders: fixtures on the nearest Rigidbody2D up the parent chain, or on a static
// body of their own.
#include <vector>

#include <box2d/box2d.h>
#include <glm/vec2.hpp>

#include "platform/runtime/Component.h"

namespace platform {

class PhysicsSystem;
class Rigidbody2D;

class Collider2D : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool trigger);
  const glm::vec2& offset() const { return offset_; }
  void setOffset(const glm::vec2& offset);
  Rigidbody2D* attachedRigidbody() const { return link_.attached; }

  // Box2D shapes in the body's frame: `at` places this collider's object there, `scale` is its x–y scale.
  virtual void makeShapes(const b2Transform& at, const glm::vec2& scale,
                          std::vector<std::unique_ptr<b2Shape>>& out) const = 0;

  void onEnable() override;
  void onDisable() override;
  ~Collider2D() override;

 protected:
  void shapeChanged();
  static b2Vec2 place(const b2Transform& at, const glm::vec2& scale, const glm::vec2& local) {
    return b2Mul(at, b2Vec2(local.x * scale.x, local.y * scale.y));
  }

 private:
  friend class PhysicsSystem;
  struct Link {
    PhysicsSystem* system = nullptr;
    Rigidbody2D* attached = nullptr;
    b2Body* ownBody = nullptr;
    std::vector<b2Fixture*> fixtures;
    unsigned id = 0;
    glm::vec2 lastPosition{0.0f};
    float lastAngle = 0.0f;
    Link() = default;
    Link(const Link&) {}
    Link& operator=(const Link&) { return *this; }
    Link(Link&&) = default;
    Link& operator=(Link&&) = default;  // `link_ = {}` forgets everything
  };
  bool isTrigger_ = false;
  glm::vec2 offset_{0.0f};
  Link link_;
};

}  // namespace platform
