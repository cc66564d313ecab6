#pragma once
// Pulls this object's Rigidbody towards a connected body (or a fixed point in the world) once the anchors
// are farther apart than maxDistance or closer than minDistance. The rest length is that band; with
// autoConfigureConnectedAnchor the connected anchor starts where this anchor is, so the band is measured
// from the starting layout. Very stiff springs are softened to what the fixed step can integrate.
#include <glm/vec3.hpp>

#include "platform/physics/WarnOnce.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/World.h"

namespace platform {

class Rigidbody;
class PhysicsSystem;

class SpringJoint : public Component {
  PRECINCT_COMPONENT(SpringJoint)
 public:
  Ref<Rigidbody> connectedBody;
  float spring = 10.0f;             // newtons per metre
  float damper = 0.2f;              // newton seconds per metre
  glm::vec3 anchor{0.0f};           // in this body's space
  glm::vec3 connectedAnchor{0.0f};  // in the connected body's space, or world space without one
  bool autoConfigureConnectedAnchor = true;
  float minDistance = 0.0f;
  float maxDistance = 0.0f;

  void setConnectedBody(Rigidbody* body);
  float currentDistance() const;  // between the two anchors

  void onEnable() override;
  void onDisable() override;
  // A body inside the copied hierarchy is swapped for its copy (rope fragments linked in a template).
  void onCloned(const CloneMap& map) override { map.remap(connectedBody); }
  ~SpringJoint() override;

 private:
  friend class PhysicsSystem;
  void apply(float dt);                              // before each step
  void keepApart(Rigidbody* own, Rigidbody* other);  // the two bodies never collide
  struct Link {
    PhysicsSystem* system = nullptr;
    bool configured = false;
    bool hadConnection = false;
    Ref<Rigidbody> apartOwn, apartOther;  // the pair told not to collide, with their body ids then
    unsigned apartOwnId = 0, apartOtherId = 0;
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
