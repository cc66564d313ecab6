#pragma once
// The physics system: one Bullet world and one Box2D world shared by every loaded scene (bodies leave
// with their objects). Steps both at the fixed step, keeps bodies and transforms in step, delivers
// contacts after each step and pointer events on colliders each frame. See README.md for the rules.
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/Collision.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/PhysicsWorld3D.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/physics/WarnOnce.h"
#include "platform/runtime/Ray.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System.h"

namespace platform {

class Collider;
class Rigidbody;
class SpringJoint;
class FixedJoint;
class Collider2D;
class Rigidbody2D;

struct PhysicsSystemDef {
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};  // the 2D world uses its x and y
};

class PhysicsSystem : public System {
 public:
  using RayProvider = std::function<std::optional<Ray>(glm::vec2 screen)>;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  explicit PhysicsSystem(const PhysicsSystemDef& def = {});
  ~PhysicsSystem() override;

  const char* systemName() const override { return "physics"; }
  void beginFrame(World& world) override;
  void fixedStep(World& world, float dt) override;

  void setGravity(const glm::vec3& g);
  glm::vec3 gravity() const { return gravity_; }

  // Ray casts see bodies as of the last step (static colliders as of the last sync).
  std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = kInfinity, uint32_t layerMask = ~0u,
                                    bool hitTriggers = true);
  std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = kInfinity, uint32_t layerMask = ~0u,
                                     bool hitTriggers = true);
  std::optional<RaycastHit2D> raycast2D(glm::vec2 origin, glm::vec2 direction, float distance = kInfinity,
                                        uint32_t layerMask = ~0u, bool hitTriggers = true);

  // Pointer events on colliders need the main camera's screen-point ray; without one there are none.
  void setPointerRayProvider(RayProvider provider) { rayProvider_ = std::move(provider); }

  // Pushes moved static and kinematic transforms into the worlds now (each step does it anyway).
  void syncTransforms();

  PhysicsWorld3D& world3D() { return world3d_; }
  PhysicsWorld2D& world2D() { return world2d_; }

  const Body3D* bodyOf(const Rigidbody& rb) const;

  // Called by the components as they enter and leave the worlds.
  void addRigidbody(Rigidbody& rb);
  void removeRigidbody(Rigidbody& rb);
  // Switched off, not gone: the body waits out of the world, so a pooled object coming back allocates
  // nothing; dropParked frees it when the component goes.
  void parkRigidbody(Rigidbody& rb);
  void dropParked(Rigidbody& rb);
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  // The same for a collider with a body of its own (static or trigger): a barrier switched off and on
  // takes up its kept body again.
  void parkCollider(Collider& c);
  void dropParked(Collider& c);
  void colliderChanged(Collider& c);
  void addJoint(SpringJoint& j);
  void removeJoint(SpringJoint& j);
  void addJoint(FixedJoint& j);
  void removeJoint(FixedJoint& j);
  void addRigidbody2D(Rigidbody2D& rb);
  void removeRigidbody2D(Rigidbody2D& rb);
  void addCollider2D(Collider2D& c);
  void removeCollider2D(Collider2D& c);
  void collider2DChanged(Collider2D& c);

 private:
  // Colliders leave the world only outside delivery or get their pairs dropped, so raw pointers hold.
  struct Pair3D {
    uint64_t key = 0;  // lower collider id, higher collider id
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    int firstPoint = 0;  // into points3d_, normals from b towards a
    int pointCount = 0;
  };
  struct Pair2D {
    uint64_t key = 0;  // lower collider id, higher collider id
    Ref<Collider2D> a, b;
    bool trigger = false;
    int touching = 0;  // fixtures touching: edges are several
  };
  struct Event2D {
    bool enter = false;
    bool trigger = false;
    Ref<Collider2D> a, b;
    int pointCount = 0;
    glm::vec2 points[2]{};
    glm::vec2 normal{0.0f};  // from a towards b
  };
  enum class Phase { Enter, Stay, Exit };

  Rigidbody* nearestBody(const Collider& c) const;
  // A body on the collider's object or above that is switched on but not yet told (an activation
  // enabling the collider first): the collider waits for it rather than building a body of its own.
  bool bodyArriving(const Collider& c) const;
  void unlinkBody(Rigidbody& rb);   // the shared part of parking and removing
  void placeCollider(Collider& c);  // attach to a body or give it its own
  void detachCollider(Collider& c);
  void dropKeptBody(Collider& c);
  void rebuildShapes(Rigidbody& rb);
  void refitShape(Collider& c);  // to the object's world scale now
  void followScales();           // refits every collider whose world scale changed
  void syncPoses3D();
  void writePoses3D();
  void deliverContacts3D();
  void deliver3D(Collider& self, Collider& other, const Pair3D& pair, bool selfIsA, Phase phase);
  std::vector<Component*>& receivers(const Object& o);
  void dropPairs3D(unsigned colliderId);

  Rigidbody2D* nearestBody2D(const Collider2D& c) const;
  void placeCollider2D(Collider2D& c);
  void detachCollider2D(Collider2D& c);
  void syncPoses2D(float dt);
  void writePoses2D();
  void deliverContacts2D();
  void dropPairs2D(unsigned colliderId);

  void pointerEvents(World& world);

  PhysicsWorld3D world3d_;
  PhysicsWorld2D world2d_;
  glm::vec3 gravity_;
  unsigned nextId_ = 1;
  std::vector<Rigidbody*> bodies_;
  std::vector<Rigidbody*> parked_;  // switched off, their bodies kept
  std::vector<Collider*> colliders_;
  std::vector<Collider*> parkedColliders_;  // switched off, their own bodies kept
  // Scratch kept between calls, so bodies coming and going allocate nothing once warm.
  std::vector<Collider*> collidersScratch_;
  std::vector<ShapeDef> shapesScratch_;
  std::vector<Component*> pointerTargets_;  // one object's components while a pointer hook runs
  std::vector<SpringJoint*> springs_;
  std::vector<FixedJoint*> welds_;
  std::vector<Rigidbody2D*> bodies2d_;
  std::vector<Collider2D*> colliders2d_;
  std::vector<Pair3D> pairs3d_;    // touching after the last step, by key
  std::vector<Pair3D> current3d_;  // scratch for the step being delivered
  std::vector<ContactPoint3D> points3d_;
  struct Event3D {
    Phase phase;
    Pair3D pair;
  };
  std::vector<Event3D> events3d_;
  Collision collision_;  // reused between hooks, keeps its capacity
  std::vector<Component*> receivers_;
  std::vector<Pair2D> pairs2d_;             // touching, by key
  std::vector<ContactEvent2D> contacts2d_;  // the step's begin/end reports, kept for their capacity
  std::vector<Event2D> events2d_;           // scratch for the step being delivered
  Collision2D collision2d_;
  float lastDt_ = 0.02f;

  RayProvider rayProvider_;
  struct Press {
    Ref<Object> object;
    Ref<Object> bodyObject;
    int fingerId = 0;
    glm::vec2 start{0.0f};
    glm::vec2 last{0.0f};
    glm::vec3 worldPoint{0.0f};
  };
  std::optional<Press> press_;
  WarnOnce warn_;
};

}  // namespace platform
