/*
 * Keeps a Bullet and a Box2D world in step with the object tree. Components register here, and
 * their link_ records the system and the bodies or fixtures that stand for them. A solid 3D
 * collider joins the compound of the nearest registered Rigidbody, while triggers and static
 * colliders get bodies of their own. Each fixed step pushes transforms into the bodies, steps the
 * world, writes poses back and then calls the contact hooks, first for 3D and then for 2D. Bodies
 * can be parked out of the world, so a returning component takes up its old one. Separately,
 * beginFrame() turns the first touch into pointer hooks.
 */
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SpringJoint.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/World.h"

namespace platform {

namespace {

enum Warn : unsigned { kBadRay = 0, kBadPose = 1 };

bool finite3(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// A NaN or infinite part carries into the sum, and opposite infinities add up to NaN, so one test
// covers the four parts.
bool finite4(const glm::quat& q) { return std::isfinite(q.x + q.y + q.z + q.w); }

// The first id fills the upper 32 bits: ids 2 and 5 give 2 * 2^32 + 5. deliverContacts3D() passes
// the smaller id first, so a pair has the same key whichever way round it was reported.
uint64_t pairKey(unsigned a, unsigned b) { return (uint64_t(a) << 32) | b; }

// A snapshot of the object's components (a hook may add or remove some), into a list kept between calls.
void componentsOf(const Object& o, std::vector<Component*>& out) {
  out.clear();
  for (const auto& c : o.components()) out.push_back(c.get());
}

// The collider's object, then its body's object when that is another one.
template <class C>
void targetsOf(C& self, Object*& first, Object*& second) {
  first = &self.object();
  second = nullptr;
  if (auto* rb = self.attachedRigidbody(); rb && &rb->object() != first) second = &rb->object();
}

// The object's world scale as shapes use it; not a number counts as nothing.
glm::vec3 shapeScale(const Collider& c) {
  // A mirrored scale of -2 counts as 2. collapsed() depends on this, since it takes the smallest
  // axis without looking at signs.
  const glm::vec3 s = glm::abs(c.object().transform().lossyScale());
  return finite3(s) ? s : glm::vec3(0.0f);
}

// Below this on any axis an object is flat or gone: its collider has no shape rather than a degenerate one.
constexpr float kMinScale = 1e-4f;
bool collapsed(const glm::vec3& scale) { return std::min(scale.x, std::min(scale.y, scale.z)) < kMinScale; }

// Builds the collider's shape in the frame of the body that will hold it: local shape, then the
// object's scale, then the relative pose. A collider with its own body passes the identity pose,
// because that body already stands at the object.
ShapeDef placedShape(const Collider& c, const glm::vec3& relPos, const glm::quat& relRot) {
  ShapeDef s = c.localShape();
  if (!isFinite(s)) {  // the collider has warned
    // Only sizes, position and points are replaced; the kind and axis stay, so a bad capsule
    // becomes a default capsule along the same axis.
    const ShapeDef fallback;
    s.halfExtents = fallback.halfExtents;
    s.radius = fallback.radius;
    s.height = fallback.height;
    s.position = glm::vec3(0.0f);
    s.points.clear();
  }
  const glm::vec3 scale = shapeScale(c);
  switch (s.kind) {
    case ShapeKind::Box:
      s.halfExtents *= scale;
      break;
    case ShapeKind::Sphere:
      // A sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1, 3, 2)
      // becomes 1.5.
      s.radius *= std::max(scale.x, std::max(scale.y, scale.z));
      break;
    case ShapeKind::Capsule: {
      const int a = s.axis;
      s.height *= scale[a];
      // The two axes across the capsule share one radius, so the larger wins. For axis 1 these are
      // z and x: radius 0.5 and height 2 at scale (1, 2, 3) become radius 1.5 and height 4.
      s.radius *= std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
      break;
    }
    case ShapeKind::ConvexHull:
      for (glm::vec3& p : s.points) p *= scale;
      break;
  }
  // The centre is scaled in the collider's own axes before it is turned. Centre (1, 0, 0) at scale
  // 2 with relPos (5, 0, 0) and no turn ends at (7, 0, 0).
  s.position = relPos + relRot * (s.position * scale);
  s.rotation = relRot * s.rotation;
  if (!finite3(s.position) || !finite4(s.rotation)) {  // a transform that is not a number
    s.position = glm::vec3(0.0f);
    s.rotation = glm::quat(1, 0, 0, 0);
  }
  s.layer = c.object().layer();
  // Contacts and ray hits name a body and a shape index; this pointer is the way back from there
  // to the collider.
  s.owner = const_cast<Collider*>(&c);
  return s;
}

// Asks the object itself rather than the layer stored in the shape, so a layer changed after the
// shape was built still counts.
int colliderLayer(const void* owner) { return static_cast<const Collider*>(owner)->object().layer(); }

// The direction of the turned x axis within the xy plane: a quarter turn about z takes it to (0,
// 1), which gives pi / 2, while a turn about x leaves the angle at 0.
float planarAngle(const glm::quat& q) {
  const glm::vec3 x = q * glm::vec3(1, 0, 0);
  return std::atan2(x.y, x.x);
}

b2Transform pose2D(const Transform& t) {
  const glm::vec3 p = t.position();
  return b2Transform(b2Vec2(p.x, p.y), b2Rot(planarAngle(t.rotation())));
}

}  // namespace

PhysicsSystem::PhysicsSystem(const PhysicsSystemDef& def) : gravity_(def.gravity) {
  world3d_.setGravity(gravity_);
  world2d_.setGravity({gravity_.x, gravity_.y});
}

// Without the resets a component destroyed later would call into a system that is gone. Parked
// components sit in lists of their own, so those are walked as well.
PhysicsSystem::~PhysicsSystem() {
  // Components that outlive the system forget it; the worlds free their bodies.
  for (Rigidbody* rb : bodies_) rb->link_ = {};
  for (Rigidbody* rb : parked_) rb->link_ = {};
  for (Collider* c : colliders_) c->link_ = {};
  for (Collider* c : parkedColliders_) c->link_ = {};
  for (SpringJoint* j : springs_) j->link_ = {};
  for (FixedJoint* j : welds_) {
    j->release();  // the weld leaves Bullet before its memory goes
    j->link_ = {};
  }
  for (Rigidbody2D* rb : bodies2d_) rb->link_ = {};
  for (Collider2D* c : colliders2d_) c->link_ = {};
}

void PhysicsSystem::setGravity(const glm::vec3& g) {
  if (!finite3(g)) {
    log::warning("Physics gravity is not a number; kept");
    return;
  }
  gravity_ = g;
  world3d_.setGravity(g);
  // Bullet hands a new world gravity on to its bodies, so those that ignore gravity are set back
  // to zero after that call.
  for (Rigidbody* rb : bodies_) {
    if (!rb->useGravity_) rb->link_.body->setGravity(glm::vec3(0.0f));
  }
  world2d_.setGravity({g.x, g.y});
  // A sleeping Box2D body is not integrated and would not notice the new gravity until something
  // else woke it.
  for (Rigidbody2D* rb : bodies2d_) rb->link_.body->SetAwake(true);
}

// ---------------------------------------------------------------- 3D bodies and colliders

Rigidbody* PhysicsSystem::nearestBody(const Collider& c) const {
  // Starts at the collider's own object and climbs to the root. A Rigidbody not registered with
  // this system is passed over, so a collider under a disabled one can end up on a body further
  // up.
  for (const Object* o = &c.object(); o; o = o->parent()) {
    for (const auto& comp : o->components()) {
      auto* rb = dynamic_cast<Rigidbody*>(comp.get());
      if (rb && rb->link_.system == this) return rb;
    }
  }
  return nullptr;
}

const Body3D* PhysicsSystem::bodyOf(const Rigidbody& rb) const { return rb.link_.body; }

// True when a Rigidbody up the chain is active but has not had its enable call yet. addCollider()
// then leaves the collider unplaced and addRigidbody() places it, which avoids a static body that
// would be thrown away at once.
bool PhysicsSystem::bodyArriving(const Collider& c) const {
  for (const Object* o = &c.object(); o; o = o->parent()) {
    for (const auto& comp : o->components()) {
      auto* rb = dynamic_cast<const Rigidbody*>(comp.get());
      if (rb && !rb->link_.system && rb->created() && !rb->enableDelivered() && rb->isActiveAndEnabled())
        return true;
    }
  }
  return false;
}

void PhysicsSystem::addRigidbody(Rigidbody& rb) {
  if (rb.link_.system) return;
  Transform& t = rb.transform();
  BodyDef def;
  def.type = rb.kinematic_ ? BodyType::Kinematic : BodyType::Dynamic;
  def.mass = rb.mass_;
  def.position = finite3(t.position()) ? t.position() : glm::vec3(0.0f);
  def.rotation = finite4(t.rotation()) ? t.rotation() : glm::quat(1, 0, 0, 0);
  // The kept body and its id are read out first, because resetting link_ below wipes both.
  Body3D* parked = rb.link_.parkedIn == this ? rb.link_.parkedBody : nullptr;
  const unsigned parkedId = rb.link_.parkedId;
  if (parked) parked_.erase(std::remove(parked_.begin(), parked_.end(), &rb), parked_.end());
  rb.link_ = {};
  rb.link_.id = parked ? parkedId : nextId_++;  // the kept body's own triggers still share its group
  // placeCollider() gives the triggers on this body the same number, which keeps the body from
  // pairing with them.
  def.ignoreGroup = static_cast<int>(rb.link_.id);
  Body3D& body = parked ? world3d_.unparkBody(*parked, def) : world3d_.createBody(def);
  rb.link_.system = this;
  rb.link_.body = &body;
  // Recorded so that syncPoses3D() does not take the starting pose for a move made by code and
  // teleport the body.
  rb.link_.writtenPosition = def.position;
  rb.link_.writtenRotation = def.rotation;
  body.setGravity(rb.useGravity_ ? gravity_ : glm::vec3(0.0f));
  body.setVelocity(rb.velocity_);
  body.setAngularVelocity(rb.angularVelocity_);
  body.setDamping(rb.drag_, rb.angularDrag_);
  rb.applyFactors();
  bodies_.push_back(&rb);
  collidersScratch_.clear();
  rb.object().getComponentsInChildren<Collider>(collidersScratch_);
  for (Collider* c : collidersScratch_) {
    // Takes over colliders that were static or sat on a body further up. Each one is asked for its
    // nearest body, since a child may have a closer Rigidbody of its own and must stay there.
    if (c->link_.system == this && nearestBody(*c) != c->link_.attached) placeCollider(*c);
  }
  // The kept body still holds the shapes it left with: bring them up to date (unchanged: nothing to do).
  if (parked) rebuildShapes(rb);
}

// The first half of both removal and parking. Joints let go while the body still exists, and the
// velocities are saved in the component, from where addRigidbody() restores them. The colliders
// that lose their body are left in collidersScratch_ for the caller to place again.
void PhysicsSystem::unlinkBody(Rigidbody& rb) {
  for (FixedJoint* j : welds_) j->bodyLeaving(rb);
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &rb), bodies_.end());
  rb.velocity_ = rb.link_.body->velocity();
  rb.angularVelocity_ = rb.link_.body->angularVelocity();
  collidersScratch_.clear();
  for (Collider* c : colliders_) {
    if (c->link_.attached == &rb) {
      c->link_.attached = nullptr;
      collidersScratch_.push_back(c);
    }
  }
}

void PhysicsSystem::removeRigidbody(Rigidbody& rb) {
  if (rb.link_.system != this) return;
  unlinkBody(rb);
  world3d_.destroyBody(*rb.link_.body);
  // Must come before the colliders are placed: nearestBody() looks at link_.system and would
  // otherwise find this Rigidbody again.
  rb.link_ = {};
  for (Collider* c : collidersScratch_) placeCollider(*c);  // colliders left behind stand on their own
}

void PhysicsSystem::parkRigidbody(Rigidbody& rb) {
  if (rb.link_.system != this) return;
  unlinkBody(rb);
  Body3D* body = rb.link_.body;
  const unsigned id = rb.link_.id;
  world3d_.parkBody(*body);
  // Clears system as well, so the colliders placed below pass this Rigidbody over and look further
  // up or become static.
  rb.link_ = {};
  rb.link_.parkedIn = this;
  rb.link_.parkedBody = body;
  rb.link_.parkedId = id;
  parked_.push_back(&rb);
  for (Collider* c : collidersScratch_) placeCollider(*c);
}

void PhysicsSystem::dropParked(Rigidbody& rb) {
  if (rb.link_.parkedIn != this) return;
  parked_.erase(std::remove(parked_.begin(), parked_.end(), &rb), parked_.end());
  if (rb.link_.parkedBody) world3d_.destroyBody(*rb.link_.parkedBody);
  rb.link_ = {};
}

void PhysicsSystem::addCollider(Collider& c) {
  if (c.link_.system) return;
  Body3D* kept = c.link_.parkedIn == this ? c.link_.keptBody : nullptr;
  if (kept)
    parkedColliders_.erase(std::remove(parkedColliders_.begin(), parkedColliders_.end(), &c),
                           parkedColliders_.end());
  c.link_ = {};
  c.link_.system = this;
  // A new id for each registration, so a pair key from an earlier one cannot match.
  c.link_.id = nextId_++;
  c.link_.keptBody = kept;  // taken up (or freed) when the collider is placed
  // Listed before it is placed, because rebuildShapes() finds a body's shapes by walking
  // colliders_.
  colliders_.push_back(&c);
  if (bodyArriving(c)) return;  // placed into that body when its own turn comes in this activation
  placeCollider(c);
}

void PhysicsSystem::removeCollider(Collider& c) {
  if (c.link_.system != this) return;
  // Comes first because it needs the id, which resetting link_ at the end wipes.
  dropPairs3D(c.link_.id);
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
  detachCollider(c);
  dropKeptBody(c);
  c.link_ = {};
}

void PhysicsSystem::parkCollider(Collider& c) {
  if (c.link_.system != this) return;
  dropPairs3D(c.link_.id);
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
  // Taken out of the link first, because detachCollider() destroys whatever body it finds there.
  Body3D* own = std::exchange(c.link_.body, nullptr);
  detachCollider(c);  // a shape on a body leaves it; nothing of the collider's own to keep
  if (own) {
    dropKeptBody(c);
    world3d_.parkBody(*own);
  } else {
    own = std::exchange(c.link_.keptBody, nullptr);  // switched off again before it was placed
  }
  c.link_ = {};
  if (!own) return;
  c.link_.parkedIn = this;
  c.link_.keptBody = own;
  parkedColliders_.push_back(&c);
}

void PhysicsSystem::dropParked(Collider& c) {
  if (c.link_.parkedIn != this) return;
  parkedColliders_.erase(std::remove(parkedColliders_.begin(), parkedColliders_.end(), &c),
                         parkedColliders_.end());
  dropKeptBody(c);
  c.link_ = {};
}

void PhysicsSystem::dropKeptBody(Collider& c) {
  if (Body3D* kept = std::exchange(c.link_.keptBody, nullptr)) world3d_.destroyBody(*kept);
}

void PhysicsSystem::colliderChanged(Collider& c) {
  if (c.link_.system == this) placeCollider(c);
}

void PhysicsSystem::detachCollider(Collider& c) {
  if (c.link_.body) {
    world3d_.destroyBody(*c.link_.body);
    c.link_.body = nullptr;
  }
  Rigidbody* old = c.link_.attached;
  // Cleared before the rebuild: rebuildShapes() picks colliders by this pointer and would put the
  // shape straight back.
  c.link_.attached = nullptr;
  if (old) rebuildShapes(*old);
}

// Decides afresh where a collider's shape lives, whatever changed: its trigger flag, its size or
// the bodies above it. A body it is using now is destroyed by detachCollider(); only one kept from
// parking is reused.
void PhysicsSystem::placeCollider(Collider& c) {
  Rigidbody* rb = nearestBody(c);
  detachCollider(c);
  Body3D* kept = std::exchange(c.link_.keptBody, nullptr);
  c.link_.attached = rb;
  if (rb && !c.isTrigger()) {
    if (kept) world3d_.destroyBody(*kept);
    rebuildShapes(*rb);
    return;
  }
  // Static colliders and triggers are bodies of their own; a trigger on a body follows it as a kinematic one.
  const Transform& t = c.transform();
  BodyDef def;
  def.type = rb ? BodyType::Kinematic : BodyType::Static;
  def.trigger = c.isTrigger();
  def.ignoreGroup = rb ? static_cast<int>(rb->link_.id) : 0;
  def.position = finite3(t.position()) ? t.position() : glm::vec3(0.0f);
  def.rotation = finite4(t.rotation()) ? t.rotation() : glm::quat(1, 0, 0, 0);
  def.shapes.push_back(placedShape(c, glm::vec3(0.0f), glm::quat(1, 0, 0, 0)));
  if (kept && kept->ignoreGroup() != def.ignoreGroup) {  // now a trigger of another body: start afresh
    world3d_.destroyBody(*kept);
    kept = nullptr;
  }
  if (kept) {
    kept->setType(def.type);
    kept->setTrigger(def.trigger);
    kept->setShapes(def.shapes);  // the same shape again changes nothing
    kept->teleport(def.position, def.rotation);
    kept->setInWorld(true);
  }
  c.link_.body = kept ? kept : &world3d_.createBody(def);
  c.link_.lastPosition = def.position;
  c.link_.lastRotation = def.rotation;
  c.link_.builtScale = shapeScale(c);
  c.link_.shapeIndex = 0;
  // A flattened object keeps its body but takes it out of the world. followScales() notices when
  // the scale changes again, and refitShape() brings the body back.
  if (collapsed(c.link_.builtScale)) c.link_.body->setInWorld(false);
}

void PhysicsSystem::refitShape(Collider& c) {
  const glm::vec3 scale = shapeScale(c);
  if (c.link_.body) {
    // Stored before the early return; otherwise followScales() would see a difference and come
    // back here on each step while the object stays flat.
    c.link_.builtScale = scale;
    if (collapsed(scale)) {
      c.link_.body->setInWorld(false);
      return;
    }
    std::vector<ShapeDef> shapes;
    shapes.push_back(placedShape(c, glm::vec3(0.0f), glm::quat(1, 0, 0, 0)));
    c.link_.body->resizeShapes(std::move(shapes));
    c.link_.body->setInWorld(true);
  } else if (c.link_.attached) {
    // A compound is handed over as a whole, so the scale change of one collider rebuilds the full
    // list of its Rigidbody.
    rebuildShapes(*c.link_.attached);
  }
}

void PhysicsSystem::followScales() {
  for (Collider* c : colliders_) {
    // The exact comparison works because shapeScale() turns a NaN scale into zero. A raw NaN
    // differs from itself and would cause a refit on each step.
    if (shapeScale(*c) != c->link_.builtScale) refitShape(*c);
  }
}

// Gathers the solid colliders attached to rb in the order of colliders_ and gives the body the
// whole list. shapeIndex is the place in that list, so with three colliders of which the second is
// flat, the indices are 0, -1 and 1. Triggers are left out, as they have their own bodies.
void PhysicsSystem::rebuildShapes(Rigidbody& rb) {
  if (!rb.link_.body) return;
  const Transform& bt = rb.transform();
  const glm::quat inv = glm::inverse(bt.rotation());
  const glm::vec3 origin = bt.position();
  std::vector<ShapeDef>& shapes = shapesScratch_;
  shapes.clear();
  for (Collider* c : colliders_) {
    if (c->link_.attached != &rb || c->isTrigger()) continue;
    const Transform& ct = c->transform();
    c->link_.builtScale = shapeScale(*c);
    c->link_.shapeIndex = -1;
    if (collapsed(c->link_.builtScale)) continue;
    c->link_.shapeIndex = static_cast<int>(shapes.size());
    // World pose to body frame. With the body at (10, 0, 0) turned a quarter about z and the
    // collider at (10, 2, 0), the difference (0, 2, 0) turns back into (2, 0, 0).
    shapes.push_back(placedShape(*c, inv * (ct.position() - origin), inv * ct.rotation()));
  }
  rb.link_.body->setShapes(shapes);
}

void PhysicsSystem::syncPoses3D() {
  // Shapes are brought to the current scale before the poses go in, so the step sees both as they
  // are now.
  followScales();
  for (Rigidbody* rb : bodies_) {
    Body3D& body = *rb->link_.body;
    Transform& t = rb->transform();
    if (rb->kinematic_) {
      // A queued move wins over the transform here; writePoses3D() later copies it into the
      // transform and clears the flag.
      if (rb->link_.moveQueued) {
        body.moveKinematic(rb->link_.movePosition, rb->link_.moveRotation);
      } else {
        body.moveKinematic(t.position(), t.rotation());
      }
    } else {
      const glm::vec3 p = t.position();
      const glm::quat r = t.rotation();
      // Code moved the transform of a dynamic body: it jumps there.
      if (p != rb->link_.writtenPosition || r != rb->link_.writtenRotation) {
        if (finite3(p) && finite4(r)) body.teleport(p, r);
        rb->link_.writtenPosition = p;
        rb->link_.writtenRotation = r;
      }
    }
    // Taken before the solver changes the velocities, so deliver3D() can report how fast two
    // bodies met rather than how they parted.
    rb->link_.preStepVelocity = body.velocity();
  }
  for (Collider* c : colliders_) {
    if (!c->link_.body) continue;
    const Transform& t = c->transform();
    const glm::vec3 p = t.position();
    const glm::quat r = t.rotation();
    if (p == c->link_.lastPosition && r == c->link_.lastRotation) continue;
    if (!finite3(p) || !finite4(r)) continue;
    // An attached collider with a body of its own is a trigger on a Rigidbody, so it is swept
    // along; without a Rigidbody it is static and simply jumps.
    if (c->link_.attached) {
      c->link_.body->moveKinematic(p, r);
    } else {
      c->link_.body->teleport(p, r);
    }
    c->link_.lastPosition = p;
    c->link_.lastRotation = r;
  }
}

void PhysicsSystem::writePoses3D() {
  for (Rigidbody* rb : bodies_) {
    Body3D& body = *rb->link_.body;
    Transform& t = rb->transform();
    // For a kinematic body the transform is the source, so there is nothing to write back except a
    // queued move.
    if (rb->kinematic_) {
      if (rb->link_.moveQueued) {
        t.setPositionAndRotation(rb->link_.movePosition, rb->link_.moveRotation);
        rb->link_.moveQueued = false;
      }
      continue;
    }
    if (body.sleeping()) continue;
    const glm::vec3 p = body.position();
    const glm::quat r = body.rotation();
    if (!finite3(p) || !finite4(r)) {
      warn_(kBadPose, "Physics: a body left the valid range; put back at its last pose");
      // The written pose is the last one taken from the body or from code. The velocities are
      // zeroed too, since the motion that led to the bad pose would otherwise carry on in the next
      // step.
      body.teleport(rb->link_.writtenPosition, rb->link_.writtenRotation);
      body.setVelocity(glm::vec3(0.0f));
      body.setAngularVelocity(glm::vec3(0.0f));
      continue;
    }
    t.setPositionAndRotation(p, r);
    // Read back from the transform instead of using p and r. Passing through a parent can round
    // the values, and the exact comparison in syncPoses3D() would take that difference for a move
    // by code.
    rb->link_.writtenPosition = t.position();
    rb->link_.writtenRotation = t.rotation();
  }
}

// Lets a ray cast between steps meet objects where they stand now. On the 2D side only colliders
// with a body of their own are moved here.
void PhysicsSystem::syncTransforms() {
  syncPoses3D();
  for (Collider2D* c : colliders2d_) {
    if (!c->link_.ownBody) continue;
    const b2Transform x = pose2D(c->transform());
    c->link_.ownBody->SetTransform(x.p, x.q.GetAngle());
  }
}

// ---------------------------------------------------------------- stepping

void PhysicsSystem::beginFrame(World& world) {
  // Without a ray provider a touch cannot be turned into a ray, so the sync is skipped as well.
  if (rayProvider_) {
    syncTransforms();
    pointerEvents(world);
  }
}

void PhysicsSystem::fixedStep(World&, float dt) {
  // Written as a negation so that a NaN dt is refused along with zero and negative ones.
  if (!(dt > 0.0f)) return;
  lastDt_ = dt;
  // The order matters. Springs and welds work on the poses just pushed in, and must act before the
  // step. Poses are written back before contacts are delivered, so hooks see objects where the
  // step left them.
  syncPoses3D();
  for (SpringJoint* j : springs_) j->apply(dt);
  for (FixedJoint* j : welds_) j->ensure();
  world3d_.step(dt);
  writePoses3D();
  deliverContacts3D();

  syncPoses2D(dt);
  world2d_.step(dt);
  writePoses2D();
  deliverContacts2D();
}

// ---------------------------------------------------------------- 3D contacts

void PhysicsSystem::dropPairs3D(unsigned id) {
  // The key holds one id in each half, so both are compared. A dropped pair disappears without an
  // exit hook, because deliverContacts3D() finds no trace of it on the next step.
  auto touches = [&](const Pair3D& p) { return (p.key >> 32) == id || (p.key & 0xffffffffu) == id; };
  pairs3d_.erase(std::remove_if(pairs3d_.begin(), pairs3d_.end(), touches), pairs3d_.end());
  for (Event3D& e : events3d_) {
    if (touches(e.pair))
      e.pair.a = e.pair.b = nullptr;  // a hook removed it mid-delivery: nothing more for it
  }
}

std::vector<Component*>& PhysicsSystem::receivers(const Object& o) {
  receivers_.clear();
  for (const auto& c : o.components()) receivers_.push_back(c.get());
  return receivers_;
}

void PhysicsSystem::deliverContacts3D() {
  // Compares this step's pairs with those of the step before: a key in both lists is Stay, one
  // only in the new list is Enter, and one only in the old list is Exit. The events are complete
  // before the first hook runs.
  current3d_.clear();
  points3d_.clear();
  const std::vector<ContactPoint3D>& points = world3d_.contactPoints();
  for (const ContactPair3D& cp : world3d_.contacts()) {
    auto* ca = static_cast<Collider*>(cp.a->shape(cp.shapeA).owner);
    auto* cb = static_cast<Collider*>(cp.b->shape(cp.shapeB).owner);
    if (!ca || !cb || ca == cb) continue;
    // The collider with the smaller id becomes side a, so the key and the sides stay the same from
    // step to step.
    const bool flip = ca->link_.id > cb->link_.id;
    if (flip) std::swap(ca, cb);
    Pair3D p;
    p.key = pairKey(ca->link_.id, cb->link_.id);
    p.a = ca;
    p.b = cb;
    p.trigger = ca->isTrigger() || cb->isTrigger();
    p.firstPoint = static_cast<int>(points3d_.size());
    for (int i = 0; i < cp.pointCount; ++i) {
      ContactPoint3D pt = points[static_cast<size_t>(cp.firstPoint + i)];
      // Normals point from b towards a, so swapping the sides turns them round.
      if (flip) pt.normal = -pt.normal;
      points3d_.push_back(pt);
    }
    p.pointCount = cp.pointCount;
    current3d_.push_back(p);
  }
  std::sort(current3d_.begin(), current3d_.end(),
            [](const Pair3D& x, const Pair3D& y) { return x.key < y.key; });
  // A pair reported more than once would get its hooks more than once, so one entry per key is
  // kept; sorting has put equal keys side by side.
  current3d_.erase(std::unique(current3d_.begin(), current3d_.end(),
                               [](const Pair3D& x, const Pair3D& y) { return x.key == y.key; }),
                   current3d_.end());

  events3d_.clear();
  // A binary search, so both lists must be sorted by key. pairs3d_ is the sorted list of the step
  // before, and erasing from it in dropPairs3D() keeps the order.
  auto isIn = [](const std::vector<Pair3D>& list, uint64_t key) {
    auto it = std::lower_bound(list.begin(), list.end(), key,
                               [](const Pair3D& p, uint64_t k) { return p.key < k; });
    return it != list.end() && it->key == key;
  };
  for (const Pair3D& p : pairs3d_) {
    // Exit events carry no points: the old index ranges referred to points3d_, which has been
    // filled anew by now.
    if (!isIn(current3d_, p.key))
      events3d_.push_back({Phase::Exit, Pair3D{p.key, p.a, p.b, p.trigger, 0, 0}});
  }
  for (const Pair3D& p : current3d_)
    events3d_.push_back({isIn(pairs3d_, p.key) ? Phase::Stay : Phase::Enter, p});
  // Swapped before the hooks run, so that a collider removed by a hook is dropped from the very
  // list the next step compares with.
  pairs3d_.swap(current3d_);
  // Hooks may add, remove or disable anything: only the copied events are walked, by index.
  for (size_t i = 0; i < events3d_.size(); ++i) {
    const Event3D e = events3d_[i];
    if (e.pair.a && e.pair.b) deliver3D(*e.pair.a, *e.pair.b, e.pair, true, e.phase);
    const Event3D again = events3d_[i];  // the first side's hooks may have removed a collider
    if (again.pair.a && again.pair.b) deliver3D(*again.pair.b, *again.pair.a, again.pair, false, again.phase);
  }
  events3d_.clear();
}

// Delivers one event to one side: the collider's object first, then its Rigidbody's object if that
// is another one. A trigger pair passes just the other collider, while a solid pair fills the
// shared collision_ as seen from self.
void PhysicsSystem::deliver3D(Collider& self, Collider& other, const Pair3D& pair, bool selfIsA,
                              Phase phase) {
  Object* targets[2];
  targetsOf(self, targets[0], targets[1]);
  if (pair.trigger) {
    for (Object* o : targets) {
      if (!o) continue;
      // A snapshot: hooks may add components. Hooks cannot reach delivery again, so one buffer serves.
      for (Component* c : receivers(*o)) {
        if (phase == Phase::Enter) c->onTriggerEnter(other);
        if (phase == Phase::Stay) c->onTriggerStay(other);
        if (phase == Phase::Exit) c->onTriggerExit(other);
      }
    }
    return;
  }
  Collision& col = collision_;
  col.contacts.clear();
  col.impulse = glm::vec3(0.0f);
  col.collider = &other;
  col.rigidbody = other.attachedRigidbody();
  col.object = col.rigidbody ? &col.rigidbody->object() : &other.object();
  for (int i = 0; i < pair.pointCount; ++i) {
    const ContactPoint3D& pt = points3d_[static_cast<size_t>(pair.firstPoint + i)];
    ContactPoint cp;
    cp.point = pt.point;
    cp.normal = selfIsA ? pt.normal : -pt.normal;  // stored from b towards a
    cp.separation = pt.separation;
    cp.thisCollider = &self;
    cp.otherCollider = &other;
    // pt.impulse is a size along the normal. Two points with normal (0, 1, 0) and impulses 3 and 2
    // add up to (0, 5, 0), and the other side gets (0, -5, 0).
    col.impulse += cp.normal * pt.impulse;
    col.contacts.push_back(cp);
  }
  const glm::vec3 vs =
      self.attachedRigidbody() ? self.attachedRigidbody()->link_.preStepVelocity : glm::vec3(0);
  const glm::vec3 vo = col.rigidbody ? col.rigidbody->link_.preStepVelocity : glm::vec3(0);
  // A collider without a Rigidbody counts as standing still: a body falling at (0, -4, 0) onto a
  // static floor gets (0, -4, 0), and the floor's side gets (0, 4, 0).
  col.relativeVelocity = vs - vo;
  for (Object* o : targets) {
    if (!o) continue;
    for (Component* c : receivers(*o)) {
      if (phase == Phase::Enter) c->onCollisionEnter(col);
      if (phase == Phase::Stay) c->onCollisionStay(col);
      if (phase == Phase::Exit) c->onCollisionExit(col);
    }
  }
}

// ---------------------------------------------------------------- joints

void PhysicsSystem::addJoint(SpringJoint& j) {
  if (j.link_.system) return;
  j.link_.system = this;
  springs_.push_back(&j);
}

void PhysicsSystem::removeJoint(SpringJoint& j) {
  springs_.erase(std::remove(springs_.begin(), springs_.end(), &j), springs_.end());
  j.link_.system = nullptr;
}

void PhysicsSystem::addJoint(FixedJoint& j) {
  if (j.link_.system) return;
  // Nothing is built in Bullet yet; fixedStep() calls ensure() before the next step, when both
  // bodies may have arrived.
  j.link_.system = this;
  welds_.push_back(&j);
}

void PhysicsSystem::removeJoint(FixedJoint& j) {
  // Comes before system is cleared, because release() needs it to take the constraint out of the
  // Bullet world.
  j.release();
  welds_.erase(std::remove(welds_.begin(), welds_.end(), &j), welds_.end());
  j.link_.system = nullptr;
}

// ---------------------------------------------------------------- ray casts

std::optional<RaycastHit> PhysicsSystem::raycast(const Ray& ray, float maxDistance, uint32_t layerMask,
                                                 bool hitTriggers) {
  if (!finite3(ray.origin) || !finite3(ray.direction) || !(glm::length(ray.direction) > 1e-12f)) {
    warn_(kBadRay, "Ray cast with a zero or invalid direction; it hits nothing");
    return std::nullopt;
  }
  RayHit3D h;
  if (!world3d_.raycast({ray.origin, ray.direction, maxDistance, layerMask, hitTriggers, colliderLayer}, h))
    return std::nullopt;
  auto* c = static_cast<Collider*>(h.body->shape(h.shape).owner);
  return RaycastHit{c, c->attachedRigidbody(), &c->object(), h.point, h.normal, h.distance};
}

std::vector<RaycastHit> PhysicsSystem::raycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                                  bool hitTriggers) {
  std::vector<RaycastHit> out;
  if (!finite3(ray.origin) || !finite3(ray.direction) || !(glm::length(ray.direction) > 1e-12f)) {
    warn_(kBadRay, "Ray cast with a zero or invalid direction; it hits nothing");
    return out;
  }
  std::vector<RayHit3D> hits;
  world3d_.raycastAll({ray.origin, ray.direction, maxDistance, layerMask, hitTriggers, colliderLayer}, hits);
  for (const RayHit3D& h : hits) {
    auto* c = static_cast<Collider*>(h.body->shape(h.shape).owner);
    out.push_back(RaycastHit{c, c->attachedRigidbody(), &c->object(), h.point, h.normal, h.distance});
  }
  return out;
}

std::optional<RaycastHit2D> PhysicsSystem::raycast2D(glm::vec2 origin, glm::vec2 direction, float distance,
                                                     uint32_t layerMask, bool hitTriggers) {
  // The squared length is compared with 1e-24, the square of the 1e-12 limit that the 3D casts
  // use.
  if (!std::isfinite(origin.x + origin.y + direction.x + direction.y) ||
      !(direction.x * direction.x + direction.y * direction.y > 1e-24f)) {
    warn_(kBadRay, "Ray cast with a zero or invalid direction; it hits nothing");
    return std::nullopt;
  }
  auto accept = [&](b2Fixture* f) {
    auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
    if (!c || (c->isTrigger() && !hitTriggers)) return false;
    const int layer = c->object().layer();
    // The range check comes before the shift, which is undefined for a negative count or one of 32
    // and more. A mask of 5 lets layers 0 and 2 through, and a layer outside 0 to 31 is not hit.
    return layer >= 0 && layer < 32 && ((layerMask >> layer) & 1u) != 0;
  };
  RayHit2DRaw h;
  if (!world2d_.raycast(origin, direction, distance, accept, h)) return std::nullopt;
  auto* c = reinterpret_cast<Collider2D*>(h.fixture->GetUserData().pointer);
  return RaycastHit2D{c, c->attachedRigidbody(), &c->object(), h.point, h.normal, h.distance, h.fraction};
}

// ---------------------------------------------------------------- pointer

void PhysicsSystem::pointerEvents(World& world) {
  // Follows a single press. Began picks an object and stores it in press_, and later phases go to
  // that object even when the finger has slid off it. A click follows only when the finger is
  // lifted over the same object.
  Input& in = world.input();
  auto send = [this](Object* o, void (Component::*hook)(const PointerEvent&), const PointerEvent& ev) {
    if (!o || !o->activeInHierarchy()) return;
    componentsOf(*o, pointerTargets_);
    for (Component* c : pointerTargets_) {
      // Tested right before the call, because the hook of an earlier component may have disabled
      // this one.
      if (c->enabled()) (c->*hook)(ev);
    }
  };
  struct Picked {
    Object* object;
    Object* bodyObject;
    glm::vec3 point;
  };
  // The nearest 3D collider on the camera ray, or a 2D collider under it at its own depth.
  auto pick = [&](glm::vec2 screen) -> std::optional<Picked> {
    std::optional<Ray> ray = rayProvider_(screen);
    if (!ray || !finite3(ray->origin) || !finite3(ray->direction)) return std::nullopt;
    std::optional<Picked> best;
    float bestDistance = kInfinity;
    if (std::optional<RaycastHit> hit = raycast(*ray)) {
      Object* body =
          hit->rigidbody && &hit->rigidbody->object() != hit->object ? &hit->rigidbody->object() : nullptr;
      best = Picked{hit->object, body, hit->point};
      bestDistance = hit->distance;
    }
    const float len = glm::length(ray->direction);
    // A ray almost parallel to the xy plane would divide by nearly zero below, so just the 3D hit
    // is returned.
    if (!(len > 1e-12f) || std::abs(ray->direction.z) < 1e-9f) return best;
    const glm::vec3 dir = ray->direction / len;
    for (Collider2D* c : colliders2d_) {
      // Distance along the ray to the collider's z plane: from z = 10 with dir.z = -1 and the
      // collider at z = 0, t is 10. As dir has unit length, t can be compared with the distance of
      // the 3D hit.
      const float t = (c->transform().position().z - ray->origin.z) / dir.z;
      // The negated test also skips NaN. At equal distance the earlier find stays, so a 3D hit
      // wins over a 2D one.
      if (!(t >= 0.0f) || t >= bestDistance) continue;
      const glm::vec3 at = ray->origin + dir * t;
      for (b2Fixture* f : c->link_.fixtures) {
        if (!f->TestPoint(b2Vec2(at.x, at.y))) continue;
        Rigidbody2D* rb = c->attachedRigidbody();
        Object* body = rb && &rb->object() != &c->object() ? &rb->object() : nullptr;
        best = Picked{&c->object(), body, at};
        bestDistance = t;
        break;
      }
    }
    return best;
  };
  if (press_ && !press_->object) press_.reset();  // the pressed object was destroyed
  if (in.touchCount() == 0) {
    // The touch vanished without an Ended or Canceled phase, so the press is forgotten and no
    // pointer-up hook is sent.
    press_.reset();
    return;
  }
  const Touch& t = in.getTouch(0);
  PointerEvent ev;
  ev.fingerId = t.fingerId;
  ev.position = t.position;
  switch (t.phase) {
    case TouchPhase::Began: {
      press_.reset();
      std::optional<Picked> hit = pick(t.position);
      // A touch that begins on nothing leaves press_ empty, so its later drags and its release are
      // ignored.
      if (!hit) return;
      Press p;
      p.object = Ref<Object>(hit->object);
      p.bodyObject = Ref<Object>(hit->bodyObject);
      p.fingerId = t.fingerId;
      p.start = p.last = t.position;
      p.worldPoint = hit->point;
      press_ = p;
      ev.pressPosition = t.position;
      ev.worldPoint = hit->point;
      send(press_->object.get(), &Component::onPointerDown, ev);
      send(press_->bodyObject.get(), &Component::onPointerDown, ev);
      return;
    }
    case TouchPhase::Moved:
    case TouchPhase::Stationary: {
      // Only the first touch is read, and that place may pass to another finger; the id keeps such
      // a finger from taking over the press.
      if (!press_ || press_->fingerId != t.fingerId) return;
      // Movement since the last event, not since the press: x going 100, 110, 125 gives 10 and
      // then 15.
      ev.delta = t.position - press_->last;
      ev.pressPosition = press_->start;
      ev.worldPoint = press_->worldPoint;
      press_->last = t.position;
      send(press_->object.get(), &Component::onPointerDrag, ev);
      send(press_->bodyObject.get(), &Component::onPointerDrag, ev);
      return;
    }
    case TouchPhase::Ended:
    case TouchPhase::Canceled: {
      if (!press_ || press_->fingerId != t.fingerId) return;
      // Copied and reset before the hooks, so the press is already over while they run.
      Press p = *press_;
      press_.reset();
      ev.delta = t.position - p.last;
      ev.pressPosition = p.start;
      ev.worldPoint = p.worldPoint;
      send(p.object.get(), &Component::onPointerUp, ev);
      send(p.bodyObject.get(), &Component::onPointerUp, ev);
      if (t.phase == TouchPhase::Ended) {
        // Picked again after the pointer-up hooks, so an object they moved away or destroyed gets
        // no click. A canceled touch ends with the up hook and does not reach this.
        std::optional<Picked> hit = pick(t.position);
        if (hit && hit->object == p.object.get()) {
          send(p.object.get(), &Component::onPointerClick, ev);
          send(p.bodyObject.get(), &Component::onPointerClick, ev);
        }
      }
      return;
    }
  }
}

}  // namespace platform
