#pragma once
// Welds this object's Rigidbody to a connected body (or to the world without one) at their relative pose
// when the joint first acts.
#include <memory>

#include "platform/physics/WarnOnce.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/World.h"

class btTypedConstraint;

namespace platform {

class Rigidbody;
class PhysicsSystem;

class FixedJoint : public Component {
  PRECINCT_COMPONENT(FixedJoint)
 public:
  Ref<Rigidbody> connectedBody;
  void setConnectedBody(Rigidbody* body);

  void onEnable() override;
  void onDisable() override;
  // A body inside the copied hierarchy is swapped for its copy (rope fragments linked in a template).
  void onCloned(const CloneMap& map) override { map.remap(connectedBody); }
  ~FixedJoint() override;

 private:
  friend class PhysicsSystem;
  void ensure();   // before each step: build the weld once both bodies are in the world
  void release();  // the weld goes (a body left the world, or this joint did)
  void bodyLeaving(Rigidbody& body);
  struct Link {
    PhysicsSystem* system = nullptr;
    std::shared_ptr<btTypedConstraint> constraint;
    Rigidbody* own = nullptr;
    Rigidbody* other = nullptr;
    bool hadConnection = false;
    Link() = default;
    Link(const Link&) {}
    Link& operator=(const Link&) { return *this; }
    Link(Link&&) = default;
    Link& operator=(Link&&) = default;  // `link_ = {}` forgets everything
  };
  WarnOnce warn_;
  Link link_;
};

}  // namespace platform
