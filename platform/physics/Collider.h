#pragma once
// Base of the 3D colliders. A collider belongs to the nearest Rigidbody up its parent chain (its shape
// joins that body) or, without one, is static. Contacts and rays report the collider and its object.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/Bounds.h"
#include "platform/physics/Shape3D.h"
#include "platform/physics/WarnOnce.h"
#include "platform/runtime/Component.h"

namespace platform {

class PhysicsSystem;
class Rigidbody;
class Body3D;

class Collider : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool trigger);
  const glm::vec3& center() const { return center_; }
  void setCenter(const glm::vec3& center);

  // The body this collider moves with; null while static or not in the physics world.
  Rigidbody* attachedRigidbody() const { return link_.attached; }
  bool inPhysicsWorld() const { return link_.system != nullptr; }
  // World-space bounds as of the last step (a point at the object while not in the physics world or
  // scaled to nothing).
  Bounds bounds() const;

  // The shape in this object's local space, before the object's scale.
  virtual ShapeDef localShape() const = 0;

  void onEnable() override;
  void onDisable() override;
  ~Collider() override;

 protected:
  void shapeChanged();  // subclasses call it from their setters

 private:
  friend class PhysicsSystem;
  // Engine bookkeeping; a copied component starts without any.
  struct Link {
    PhysicsSystem* system = nullptr;
    Rigidbody* attached = nullptr;
    Body3D* body = nullptr;  // own body: static colliders and triggers
    unsigned id = 0;
    int shapeIndex = 0;          // in the body that holds the shape; -1 while it has none (zero scale)
    glm::vec3 builtScale{1.0f};  // the object's world scale the shape was built with
    glm::vec3 lastPosition{0.0f};
    glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Its own body kept out of the world while switched off (parkedIn the system keeping it), and on
    // its return until it is placed again.
    PhysicsSystem* parkedIn = nullptr;
    Body3D* keptBody = nullptr;
    Link() = default;
    Link(const Link&) {}
    Link& operator=(const Link&) { return *this; }
    Link(Link&&) = default;
    Link& operator=(Link&&) = default;  // `link_ = {}` forgets everything
  };
  bool isTrigger_ = false;
  glm::vec3 center_{0.0f};
  WarnOnce warn_;
  Link link_;
};

}  // namespace platform
