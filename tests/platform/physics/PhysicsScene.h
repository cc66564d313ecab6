/*
 * Sets up small physics worlds for tests and records what the contact hooks report.
 * PhysicsScene::body gives an object a collider, a Rigidbody unless it is static, and a ContactLog
 * pointing at the scene's log. steps then advances the world, hooks append lines to that log, and
 * a test compares or clears the list between phases.
 */
#pragma once
// A world with the physics system, builders for bodies, and a component that writes down every
// contact hook it receives.
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/World.h"

namespace physics_test {

using namespace platform;

// Lines like "car collisionEnter cone(bad)".
class ContactLog : public Component {
  PRECINCT_COMPONENT(ContactLog)
 public:
  explicit ContactLog(std::vector<std::string>* out = nullptr) : out_(out) {}
  void onTriggerEnter(Collider& o) override { write("triggerEnter", o.object()); }
  void onTriggerStay(Collider& o) override { write("triggerStay", o.object()); }
  void onTriggerExit(Collider& o) override { write("triggerExit", o.object()); }
  void onCollisionEnter(const Collision& c) override {
    write("collisionEnter", *c.object);
    // Copied so a test can inspect the contact after the hook has returned. Stay and exit leave it
    // alone, so it holds the latest enter.
    lastCollision = c;
  }
  void onCollisionStay(const Collision& c) override { write("collisionStay", *c.object); }
  void onCollisionExit(const Collision& c) override { write("collisionExit", *c.object); }
  void onTriggerEnter2D(Collider2D& o) override { write("triggerEnter2D", o.object()); }
  void onTriggerExit2D(Collider2D& o) override { write("triggerExit2D", o.object()); }
  void onCollisionEnter2D(const Collision2D& c) override { write("collisionEnter2D", *c.object); }
  void onCollisionExit2D(const Collision2D& c) override { write("collisionExit2D", *c.object); }
  Collision lastCollision;

 private:
  void write(const char* what, const Object& other) {
    // With no list given, the hook still runs but records nothing.
    if (out_) out_->push_back(object().name() + " " + what + " " + other.name() + "(" + other.tag() + ")");
  }
  std::vector<std::string>* out_;
};

enum class Kind { Static, Kinematic, Dynamic };

struct PhysicsScene {
  World world;
  // Members initialise in declaration order, so world must stay above physics.
  PhysicsSystem& physics = world.addSystem<PhysicsSystem>();
  std::vector<std::string> log;

  PhysicsScene() { log::setStderrEnabled(false); }

  // A unit box (or sphere) with an optional body, logging its contacts.
  Object& body(const std::string& name, Kind kind, glm::vec3 at, bool trigger = false, bool sphere = false) {
    Object& o = world.createObject(name);
    o.transform().setPosition(at);
    if (sphere) {
      o.addComponent<SphereCollider>().setIsTrigger(trigger);
    } else {
      o.addComponent<BoxCollider>().setIsTrigger(trigger);
    }
    // A static body is a collider with no Rigidbody; kinematic and dynamic differ only in the
    // flag.
    if (kind != Kind::Static) o.addComponent<Rigidbody>().setIsKinematic(kind == Kind::Kinematic);
    // Objects built here share one list, so its order is the order of delivery across them.
    o.addComponent<ContactLog>(&log);
    return o;
  }

  void steps(int n) {
    // The step is fixed at 0.02, so steps(200) simulates 4 seconds.
    for (int i = 0; i < n; ++i) world.step(0.02f);
  }
};

}  // namespace physics_test
