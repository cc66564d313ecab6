/*
 * Wraps one Bullet rigid body and rebuilds its derived state whenever its shapes, type or mass
 * change. rebuildCompound() makes Bullet shapes from shapes_, applyTypeFlags() derives mass,
 * inertia, flags and gravity, and reinsert() makes the world register the result. They run in that
 * order because inertia needs the shapes and Bullet reads the flags on insertion. Velocity, force
 * and impulse calls act on dynamic bodies alone and wake them, as Bullet does not move a sleeping
 * body.
 */
#include "platform/physics/Body3D.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld3D.h"

namespace platform {

namespace {

constexpr float kBoxMargin = 0.002f;

float clean(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// Sizes lose their sign and are kept at 1e-4 or more, so half extents of (-1, 0, 2) build a box of
// (1, 0.0001, 2).
std::unique_ptr<btCollisionShape> makeShape(const ShapeDef& def) {
  ShapeDef s = def;  // sizes that are not numbers fall back to the defaults (callers warn)
  for (int a = 0; a < 3; ++a) s.halfExtents[a] = clean(s.halfExtents[a], 0.5f);
  s.radius = clean(s.radius, 0.5f);
  s.height = clean(s.height, 2.0f);
  switch (s.kind) {
    case ShapeKind::Box: {
      auto box = std::make_unique<btBoxShape>(bt::vec(glm::max(glm::abs(s.halfExtents), glm::vec3(1e-4f))));
      // The size stays exact; the margin only rounds edges and corners, so keep it within a few mm.
      box->setMargin(std::min(box->getMargin(), kBoxMargin));
      return box;
    }
    case ShapeKind::Sphere:
      return std::make_unique<btSphereShape>(std::max(std::abs(s.radius), 1e-4f));
    case ShapeKind::Capsule: {
      const float r = std::max(std::abs(s.radius), 1e-4f);
      // Height covers the whole capsule, while Bullet wants only the part between the cap centres:
      // height 2 with radius 0.5 leaves 1. A height below the diameter leaves 0, which is a ball.
      const float cylinder = std::max(std::abs(s.height) - 2.0f * r, 0.0f);
      if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
      if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
      return std::make_unique<btCapsuleShape>(r, cylinder);
    }
    case ShapeKind::ConvexHull: {
      auto hull = std::make_unique<btConvexHullShape>();
      for (const glm::vec3& p : s.points) {
        // One NaN or infinite coordinate spoils the sum, so a single test covers all three.
        // Passing false postpones the bounds update to the one call after the loop.
        if (std::isfinite(p.x + p.y + p.z)) hull->addPoint(bt::vec(p), false);
      }
      // Keeps the hull from being empty when no point was usable.
      if (hull->getNumPoints() == 0) hull->addPoint(btVector3(0, 0, 0), false);
      hull->recalcLocalAabb();
      hull->optimizeConvexHull();
      hull->setMargin(0.005f);  // Bullet's default margin would puff the hull out by 4 cm
      return hull;
    }
  }
  return std::make_unique<btSphereShape>(0.5f);
}

// Bullet sweeps only convex bodies: a lone centred round shape is used bare. Boxes stay in compounds,
// where Bullet makes fewer contacts between them and piles step faster.
bool bare(const std::vector<ShapeDef>& shapes) {
  // A lone centred convex hull counts as well. Any offset or rotation needs the compound, which
  // carries the child's transform.
  return shapes.size() == 1 && shapes[0].kind != ShapeKind::Box && shapes[0].position == glm::vec3(0.0f) &&
         shapes[0].rotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// Bullet damps by (1 - d)^dt; a per-second rate r keeps exp(-r t).
float bulletDamping(float rate) { return std::clamp(1.0f - std::exp(-std::max(rate, 0.0f)), 0.0f, 1.0f); }

}  // namespace

// A mass that is not above zero, NaN included, becomes 1.
Body3D::Body3D(PhysicsWorld3D& world, unsigned id, const BodyDef& def)
    : world_(&world),
      id_(id),
      type_(def.type),
      trigger_(def.trigger),
      ignoreGroup_(def.ignoreGroup),
      mass_(def.mass > 0.0f ? def.mass : 1.0f),
      gravity_(world.gravity()),
      shapes_(def.shapes) {
  compound_ = std::make_unique<btCompoundShape>();
  motion_ = std::make_unique<btDefaultMotionState>(bt::pose(def.position, def.rotation));
  // The body starts massless and without shapes; the real values follow once rebuildCompound() has
  // run. It keeps raw pointers to motion_ and compound_, so both must outlive it.
  btRigidBody::btRigidBodyConstructionInfo info(0.0f, motion_.get(), compound_.get());
  body_ = std::make_unique<btRigidBody>(info);
  body_->setUserPointer(this);
  // Without this flag Bullet would replace the body's own gravity_ with the world's whenever the
  // body is added.
  body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  rebuildCompound();
  applyTypeFlags();
  // Group 1 with every mask bit set passes Bullet's group and mask test for any pair of these
  // bodies.
  world_->raw().addRigidBody(body_.get(), 1, -1);
  body_->setGravity(type_ == BodyType::Dynamic ? bt::vec(gravity_) : btVector3(0, 0, 0));
}

Body3D::~Body3D() {
  // The world holds a raw pointer, so the body must leave before it is freed; the PhysicsWorld3D
  // must therefore still exist here.
  if (body_ && body_->isInWorld()) world_->raw().removeRigidBody(body_.get());
}

void Body3D::rebuildCompound() {
  // The compound points at the child shapes without owning them, so they are detached before
  // childShapes_ frees them. A bare body still refers to its old child until setCollisionShape()
  // below; don't use the body's shape in between.
  while (compound_->getNumChildShapes() > 0)
    compound_->removeChildShapeByIndex(compound_->getNumChildShapes() - 1);
  childShapes_.clear();
  for (const ShapeDef& s : shapes_) {
    childShapes_.push_back(makeShape(s));
    compound_->addChildShape(bt::pose(s.position, s.rotation), childShapes_.back().get());
  }
  compound_->recalculateLocalAabb();
  // Swept tests once a body moves more than about its own size in a step, so thrown things hit thin walls.
  float size = 0.0f;
  if (compound_->getNumChildShapes() > 0) {
    btVector3 lo, hi;
    compound_->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 extent = (hi - lo) * 0.5f;
    // Half of the thinnest side. A unit cube gives about 0.5, so sweeping starts beyond that
    // distance per step, with a sphere of about 0.4. A value of 0 leaves sweeping off.
    size = std::max(0.0f, std::min(extent.x(), std::min(extent.y(), extent.z())));
  }
  body_->setCollisionShape(bare(shapes_) ? childShapes_[0].get()
                                         : static_cast<btCollisionShape*>(compound_.get()));
  body_->setCcdMotionThreshold(size);
  body_->setCcdSweptSphereRadius(size * 0.8f);
}

void Body3D::applyTypeFlags() {
  if (type_ == BodyType::Dynamic) {
    btVector3 inertia(0, 0, 0);
    if (compound_->getNumChildShapes() > 0) {
      body_->getCollisionShape()->calculateLocalInertia(mass_, inertia);
    } else {
      // A solid ball's inertia is 0.4 m r², which is 0.1 m at radius 0.5.
      inertia = btVector3(1, 1, 1) * (0.1f * mass_);  // a shapeless body spins like a small ball
    }
    body_->setMassProps(mass_, inertia);
    // A plain setActivationState() cannot leave DISABLE_DEACTIVATION, which a formerly kinematic
    // body still has.
    body_->forceActivationState(ACTIVE_TAG);
    // Must follow setMassProps(), because Bullet turns the acceleration into a force using the
    // current mass.
    body_->setGravity(bt::vec(gravity_));
  } else {
    body_->setMassProps(0.0f, btVector3(0, 0, 0));
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setGravity(btVector3(0, 0, 0));
    // A kinematic body must stay awake, or Bullet would stop reading its motion state and
    // moveKinematic() would have no effect.
    body_->forceActivationState(type_ == BodyType::Kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  }
  // after setMassProps, which marks every massless body static
  int flags = body_->getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (type_ == BodyType::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
  if (type_ == BodyType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  // Contacts are still detected, but they push neither body.
  if (trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body_->setCollisionFlags(flags);
  body_->updateInertiaTensor();
  // Brings the interpolated pose and motion state in line with the body, so neither brings back an
  // older pose.
  body_->setInterpolationWorldTransform(body_->getWorldTransform());
  motion_->setWorldTransform(body_->getWorldTransform());
}

// Bullet sorts bodies into static and moving ones when they are added, and removal drops their old
// contact pairs. A body outside the world stays outside.
void Body3D::reinsert() {
  if (!body_->isInWorld()) return;
  world_->raw().removeRigidBody(body_.get());
  world_->raw().addRigidBody(body_.get(), 1, -1);
  body_->setGravity(type_ == BodyType::Dynamic ? bt::vec(gravity_) : btVector3(0, 0, 0));
}

void Body3D::setType(BodyType type) {
  if (type == type_) return;
  type_ = type;
  applyTypeFlags();
  reinsert();
}

void Body3D::setTrigger(bool trigger) {
  if (trigger == trigger_) return;
  trigger_ = trigger;
  applyTypeFlags();
  reinsert();
}

void Body3D::setShapes(const std::vector<ShapeDef>& shapes) {
  if (shapes == shapes_ && static_cast<int>(childShapes_.size()) == shapeCount()) return;
  shapes_ = shapes;
  rebuildCompound();
  applyTypeFlags();  // inertia follows the shapes
  reinsert();
}

// Swaps sizes without leaving the world, so existing pairs survive. Dynamic bodies take the full
// path because their inertia must be recomputed. Growing a static box qualifies; turning it into a
// sphere does not.
void Body3D::resizeShapes(std::vector<ShapeDef> shapes) {
  // Bullet picks a pair's algorithm by shape kinds when the pair starts: only the same kinds (and the same
  // bare or compound body shape) may be swapped in place; the rest re-enter the world.
  bool same = type_ != BodyType::Dynamic && shapes.size() == shapes_.size() && bare(shapes) == bare(shapes_);
  for (size_t i = 0; same && i < shapes.size(); ++i) same = shapes[i].kind == shapes_[i].kind;
  if (!same) {
    setShapes(shapes);
    return;
  }
  shapes_ = std::move(shapes);
  rebuildCompound();  // compound pairs see its new revision and rebuild their child pairs
  // The body was not re-added, so the broadphase would otherwise keep its old bounds.
  if (body_->isInWorld()) world_->raw().updateSingleAabb(body_.get());
}

void Body3D::setMass(float mass) {
  // Zero, negative and non-finite masses are ignored. A static or kinematic body stores a valid
  // one for when it turns dynamic.
  if (!(mass > 0.0f) || !std::isfinite(mass)) return;
  mass_ = mass;
  if (type_ == BodyType::Dynamic) applyTypeFlags();
}

void Body3D::setInWorld(bool in) {
  if (in == body_->isInWorld()) return;
  if (!in) {
    world_->raw().removeRigidBody(body_.get());
    return;
  }
  world_->raw().addRigidBody(body_.get(), 1, -1);
  body_->setGravity(type_ == BodyType::Dynamic ? bt::vec(gravity_) : btVector3(0, 0, 0));
}

bool Body3D::inWorld() const { return body_->isInWorld(); }

glm::vec3 Body3D::position() const { return bt::vec(body_->getWorldTransform().getOrigin()); }
glm::quat Body3D::rotation() const { return bt::quat(body_->getWorldTransform().getRotation()); }

// Velocity is kept. All the stored poses must change together: a kinematic body would otherwise
// return to its motion state's pose on the next step.
void Body3D::teleport(const glm::vec3& position, const glm::quat& rotation) {
  const btTransform t = bt::pose(position, rotation);
  body_->setWorldTransform(t);
  body_->setInterpolationWorldTransform(t);
  motion_->setWorldTransform(t);
  if (body_->isInWorld())
    world_->raw().updateSingleAabb(body_.get());  // ray casts before the next step see it
  if (type_ == BodyType::Dynamic) body_->activate(true);
}

void Body3D::moveKinematic(const glm::vec3& position, const glm::quat& rotation) {
  if (type_ != BodyType::Kinematic) {
    teleport(position, rotation);
    return;
  }
  // position() reports the old pose until that step. Bullet works out a velocity from the
  // difference, so the body pushes what it meets, unlike after a teleport().
  motion_->setWorldTransform(bt::pose(position, rotation));  // read at the start of the next step
}

glm::vec3 Body3D::velocity() const { return bt::vec(body_->getLinearVelocity()); }
glm::vec3 Body3D::angularVelocity() const { return bt::vec(body_->getAngularVelocity()); }

void Body3D::setVelocity(const glm::vec3& v) {
  if (type_ != BodyType::Dynamic) return;
  body_->setLinearVelocity(bt::vec(v));
  body_->activate(true);
}

void Body3D::setAngularVelocity(const glm::vec3& w) {
  if (type_ != BodyType::Dynamic) return;
  body_->setAngularVelocity(bt::vec(w));
  body_->activate(true);
}

void Body3D::setDamping(float linear, float angular) {
  // A rate of 1 becomes about 0.632, leaving 0.368 of the speed after one second. Negative rates
  // count as 0.
  body_->setDamping(bulletDamping(linear), bulletDamping(angular));
}

// Scales motion per world axis: (1, 0, 1) stops forces and impulses from moving the body
// vertically.
void Body3D::setLinearFactor(const glm::vec3& f) { body_->setLinearFactor(bt::vec(f)); }
void Body3D::setAngularFactor(const glm::vec3& f) { body_->setAngularFactor(bt::vec(f)); }
glm::vec3 Body3D::linearFactor() const { return bt::vec(body_->getLinearFactor()); }

void Body3D::setGravity(const glm::vec3& g) {
  // Stored for every type, so a body that later becomes dynamic picks it up in applyTypeFlags().
  gravity_ = g;
  if (type_ == BodyType::Dynamic) {
    body_->setGravity(bt::vec(g));
    body_->activate(true);
  }
}

void Body3D::applyForce(const glm::vec3& force, const glm::vec3& worldPoint) {
  if (type_ != BodyType::Dynamic) return;
  // Bullet expects an offset from the body's origin, not a world point. With the origin at (1, 0,
  // 0), a force of (0, 10, 0) at (2, 0, 0) has an arm of (1, 0, 0) and a torque of (0, 0, 10).
  body_->applyForce(bt::vec(force), bt::vec(worldPoint) - body_->getWorldTransform().getOrigin());
  body_->activate(true);
}

void Body3D::applyCentralForce(const glm::vec3& force) {
  if (type_ != BodyType::Dynamic) return;
  body_->applyCentralForce(bt::vec(force));
  body_->activate(true);
}

// Changes the velocity at once: an impulse of 10 on a mass of 2 adds 5. Forces instead act over
// the next step and must be applied again to last.
void Body3D::applyImpulse(const glm::vec3& impulse) {
  if (type_ != BodyType::Dynamic) return;
  body_->applyCentralImpulse(bt::vec(impulse));
  body_->activate(true);
}

void Body3D::applyTorque(const glm::vec3& torque) {
  if (type_ != BodyType::Dynamic) return;
  body_->applyTorque(bt::vec(torque));
  body_->activate(true);
}

void Body3D::applyTorqueImpulse(const glm::vec3& impulse) {
  if (type_ != BodyType::Dynamic) return;
  body_->applyTorqueImpulse(bt::vec(impulse));
  body_->activate(true);
}

void Body3D::wake() {
  if (type_ == BodyType::Dynamic) body_->activate(true);
}

void Body3D::sleep() {
  if (type_ != BodyType::Dynamic) return;
  // Velocities are zeroed so that waking does not resume the old motion.
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->setActivationState(ISLAND_SLEEPING);
}

void Body3D::shapeBounds(int index, glm::vec3& lo, glm::vec3& hi) const {
  btVector3 a(0, 0, 0), b(0, 0, 0);
  const btTransform& world = body_->getWorldTransform();
  if (index >= 0 && index < compound_->getNumChildShapes()) {
    // The child's transform applies first, then the body's. This also holds for a bare body, whose
    // only child sits at the origin unrotated.
    compound_->getChildShape(index)->getAabb(world * compound_->getChildTransform(index), a, b);
  } else {
    // An index out of range yields a box of zero size at the body's origin.
    a = b = world.getOrigin();
  }
  lo = bt::vec(a);
  hi = bt::vec(b);
}

bool Body3D::sleeping() const { return body_->getActivationState() == ISLAND_SLEEPING; }

}  // namespace platform
