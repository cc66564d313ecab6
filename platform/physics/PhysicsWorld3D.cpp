/*
 * Runs a Bullet world of owned bodies, flattens the manifolds of each step into contact pairs and
 * points, and answers ray queries. shouldPair decides which bodies may meet, both in the
 * broadphase and when contacts are collected. A step empties the trigger manifolds, simulates,
 * then rebuilds contacts_ and points_, which stand until the next step except for pairs that
 * unlink takes out. A ray is checked by prepareRay, matched against body bounds by castRay, tested
 * shape by shape in testChild, and its hits end up in a RayCollector.
 */
#include "platform/physics/PhysicsWorld3D.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletMath.h"

namespace platform {

namespace {

Body3D* bodyOf(const btCollisionObject* o) { return o ? static_cast<Body3D*>(o->getUserPointer()) : nullptr; }

// Bullet gives -1 where a shape has no child index, and that maps to 0. With three shapes, 2 stays
// 2 while 5 becomes 0.
int shapeIndex(const Body3D& body, int index) { return index >= 0 && index < body.shapeCount() ? index : 0; }

// Pairs are decided here, before Bullet spends time on them.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const Body3D* a = bodyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const Body3D* b = bodyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    return a && b && PhysicsWorld3D::shouldPair(*a, *b);
  }
};

// Collects ray hits; layer and trigger filtering happen per shape. Bullet's own convex casts report here
// too, for the shapes that have no closed-form test.
struct RayCollector : btCollisionWorld::RayResultCallback {
  const RayQuery3D* query = nullptr;
  float length = 0.0f;
  btVector3 from, to;
  bool nearestOnly = true;
  RayHit3D best;
  bool found = false;
  std::vector<RayHit3D>* all = nullptr;
  int currentShape = 0;  // the compound child being tested

  bool needsCollision(btBroadphaseProxy*) const override { return true; }

  // A trigger is refused as a whole body, the layer is judged per shape. The query's layerOf wins
  // over the stored layer when the shape has an owner. The range check keeps the shift defined;
  // with mask 5 (bits 0 and 2), layer 2 passes and layer 1 does not.
  bool accepts(const Body3D& body, int shape) const {
    if (body.trigger() && !query->hitTriggers) return false;
    if (body.shapeCount() == 0) return false;
    const ShapeDef& def = body.shape(shape);
    const int layer = query->layerOf && def.owner ? query->layerOf(def.owner) : def.layer;
    return layer >= 0 && layer <= 31 && ((query->layerMask >> layer) & 1u) != 0;
  }

  void offer(Body3D* body, int shape, float fraction, btVector3 normal) {
    // A zero normal is left as it is, since normalizing it would divide by zero.
    if (normal.length2() > 0) normal.normalize();
    RayHit3D hit;
    hit.body = body;
    hit.shape = shape;
    hit.point = bt::vec(from.lerp(to, fraction));
    hit.normal = bt::vec(normal);
    hit.distance = fraction * length;
    if (nearestOnly) {
      // The closest fraction starts at 1, so without the found test a hit at the very end of the
      // ray would be lost. On a tie the earlier hit stays.
      if (!found || fraction < m_closestHitFraction) {
        best = hit;
        m_closestHitFraction = fraction;
      }
      found = true;
    } else {
      all->push_back(hit);
    }
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Body3D* body = bodyOf(r.m_collisionObject);
    if (!body) return m_closestHitFraction;
    offer(body, currentShape, r.m_hitFraction,
          normalInWorldSpace ? r.m_hitNormalLocal
                             : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
    // Bullet may use the returned fraction to shorten the rest of the cast. Returning 1 keeps the
    // whole ray open when all hits are wanted.
    return nearestOnly ? m_closestHitFraction : btScalar(1);
  }
};

bool prepareRay(const RayQuery3D& q, RayCollector& c) {
  const float len = glm::length(q.direction);
  // Negated comparisons also turn away NaN. This guarantees a ray of non-zero length, which the
  // divisions in testChild and castRay depend on.
  if (!(len > 1e-12f) || !std::isfinite(len) || !std::isfinite(q.origin.x + q.origin.y + q.origin.z)) {
    return false;
  }
  const float maxDistance = std::min(q.maxDistance, 1.0e5f);  // Bullet loses precision on longer rays
  if (!(maxDistance > 0.0f)) return false;
  const glm::vec3 dir = q.direction / len;
  c.query = &q;
  c.length = maxDistance;
  c.from = bt::vec(q.origin);
  c.to = bt::vec(q.origin + dir * maxDistance);
  return true;
}

// Where the ray (as fractions of its length) enters and leaves a box; false when it misses.
bool slab(const btVector3& from, const btVector3& delta, const btVector3& lo, const btVector3& hi,
          float& enter, float& exit) {
  // Starting at 0 means that a ray beginning inside the box reports an entry of 0, which testChild
  // uses to tell that case apart.
  enter = 0.0f;
  exit = 1.0f;
  for (int a = 0; a < 3; ++a) {
    // The ray runs parallel to this pair of faces, so dividing would fail; it can still cross the
    // box if it starts between them.
    if (std::abs(delta[a]) < 1e-12f) {
      if (from[a] < lo[a] || from[a] > hi[a]) return false;
      continue;
    }
    // From x = -3 with a delta of 10, faces at -1 and 1 are crossed at 0.2 and 0.4. The box is hit
    // if the latest entry over the three axes is not after the earliest exit.
    float t0 = (lo[a] - from[a]) / delta[a];
    float t1 = (hi[a] - from[a]) / delta[a];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    exit = std::min(exit, t1);
    if (enter > exit) return false;
  }
  return true;
}

// The broadphase only gathers the bodies whose bounds the ray crosses, with their entry fraction.
struct Candidate {
  const btCollisionObject* object;
  float enter;
};

struct GatherCallback : btBroadphaseRayCallback {
  std::vector<Candidate>* out = nullptr;
  btVector3 from, delta;
  bool process(const btBroadphaseProxy* proxy) override {
    float enter, exit;
    if (slab(from, delta, proxy->m_aabbMin, proxy->m_aabbMax, enter, exit)) {
      // Bodies are noted here and tested later, so that castRay can first sort them by entry.
      out->push_back({static_cast<const btCollisionObject*>(proxy->m_clientObject), enter});
    }
    return true;
  }
};

// Closed-form ray tests for spheres and boxes, the common shapes; others go through Bullet.
void testChild(const btCollisionObject& object, Body3D& body, int index, const btCollisionShape& shape,
               const btTransform& world, RayCollector& c) {
  const btVector3 delta = c.to - c.from;
  if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    const float r = static_cast<const btSphereShape&>(shape).getRadius();
    const btVector3 m = c.from - world.getOrigin();
    // Solves a*t^2 + 2*b*t + cc = 0 for the fraction t. From x = -5 with a delta of 10 against a
    // unit sphere at the origin, a = 100, b = -50, cc = 24 and disc = 100, so t = (50 - 10) / 100
    // = 0.4, the point x = -1.
    const float a = delta.dot(delta);
    const float b = m.dot(delta);
    const float cc = m.dot(m) - r * r;
    if (cc < 0.0f) return;  // starts inside: not a hit
    const float disc = b * b - a * cc;
    // The line misses the sphere, or the ray starts outside and points away from the centre.
    if (disc < 0.0f || b > 0.0f) return;
    const float t = (-b - std::sqrt(disc)) / a;
    if (t < 0.0f || t > 1.0f) return;
    // The vector from the centre to the hit is the normal's direction; offer brings it to unit
    // length.
    c.offer(&body, index, t, c.from.lerp(c.to, t) - world.getOrigin());
    return;
  }
  if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
    const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
    const btTransform inv = world.inverse();
    // In the box's own frame the faces lie along the axes, so slab applies. The transform is
    // rigid, so the fractions hold for the world ray too.
    const btVector3 lf = inv * c.from;
    const btVector3 ld = inv.getBasis() * delta;
    float enter, exit;
    if (!slab(lf, ld, -h, h, enter, exit) || enter <= 0.0f) return;  // a miss, or starts inside
    const btVector3 p = lf + ld * enter;
    // The face that was hit is the one the entry point lies closest to. With half extents (1, 2,
    // 1) and a point (-1, 0.5, 0) the gaps are 0, 1.5 and 1, so the axis is x and the normal (-1,
    // 0, 0).
    int axis = 0;
    float bestGap = 1e30f;
    for (int a = 0; a < 3; ++a) {
      const float gap = std::abs(std::abs(p[a]) - h[a]);
      if (gap < bestGap) {
        bestGap = gap;
        axis = a;
      }
    }
    btVector3 n(0, 0, 0);
    n[axis] = p[axis] > 0 ? 1.0f : -1.0f;
    c.offer(&body, index, enter, world.getBasis() * n);
    return;
  }
  // Set before the call because addSingleResult takes the shape index from here.
  c.currentShape = index;
  btTransform fromT, toT;
  fromT.setIdentity();
  toT.setIdentity();
  fromT.setOrigin(c.from);
  toT.setOrigin(c.to);
  btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(&object), &shape, world, c);
}

void castRay(const btDiscreteDynamicsWorld& world, RayCollector& c) {
  // Kept per thread so that repeated casts reuse its memory. The query's layerOf runs while this
  // list is being walked, so it must not cast another ray on the same thread.
  thread_local std::vector<Candidate> candidates;
  candidates.clear();
  GatherCallback gather;
  gather.out = &candidates;
  gather.from = c.from;
  gather.delta = c.to - c.from;
  const btVector3 dir = gather.delta.normalized();
  for (int a = 0; a < 3; ++a) {
    // An axis the ray does not move along gets a huge inverse in place of a division by zero.
    gather.m_rayDirectionInverse[a] = dir[a] == 0.0f ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[a];
    gather.m_signs[a] = gather.m_rayDirectionInverse[a] < 0.0f;
  }
  // The dot product is the ray's length: a delta of (3, 4, 0) has direction (0.6, 0.8, 0) and
  // gives 5.
  gather.m_lambda_max = dir.dot(gather.delta);
  const_cast<btDiscreteDynamicsWorld&>(world).getBroadphase()->rayTest(c.from, c.to, gather);
  if (c.nearestOnly) {
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& x, const Candidate& y) { return x.enter < y.enter; });
  }
  for (const Candidate& cand : candidates) {
    // A body cannot be hit before its bounds are entered. With a hit at 0.3, a candidate entering
    // at 0.35 and all those sorted after it can be dropped, while one entering at 0.25 must still
    // be tested.
    if (c.nearestOnly && c.found && cand.enter > c.m_closestHitFraction) break;  // nothing nearer is left
    Body3D* body = bodyOf(cand.object);
    if (!body) continue;
    const btCollisionShape* shape = cand.object->getCollisionShape();
    if (!shape->isCompound()) {
      if (c.accepts(*body, 0)) testChild(*cand.object, *body, 0, *shape, cand.object->getWorldTransform(), c);
      continue;
    }
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    // Bounded by both counts, since the child index is also used to look up the body's own shape.
    for (int i = 0; i < compound->getNumChildShapes() && i < body->shapeCount(); ++i) {
      if (!c.accepts(*body, i)) continue;
      testChild(*cand.object, *body, i, *compound->getChildShape(i),
                cand.object->getWorldTransform() * compound->getChildTransform(i), c);
    }
  }
}

// Bullet keeps the swept contacts of fast bodies in manifolds no pair owns until the next step; a body
// leaving the world takes its own with it, or they outlive it pointing at freed memory.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void removeRigidBody(btRigidBody* body) override {
    // Done before the base call, while the object is still part of the world.
    dropSweptContacts(body);
    btDiscreteDynamicsWorld::removeRigidBody(body);
  }
  void removeCollisionObject(btCollisionObject* object) override {
    dropSweptContacts(object);
    btDiscreteDynamicsWorld::removeCollisionObject(object);
  }

 private:
  void dropSweptContacts(const btCollisionObject* object) {
    // Walks backwards because removal swaps in the last entry, which has then already been looked
    // at.
    for (int i = m_predictiveManifolds.size() - 1; i >= 0; --i) {
      btPersistentManifold* m = m_predictiveManifolds[i];
      if (m->getBody0() != object && m->getBody1() != object) continue;
      m_dispatcher1->releaseManifold(m);
      m_predictiveManifolds.swap(i, m_predictiveManifolds.size() - 1);
      m_predictiveManifolds.pop_back();
    }
  }
};

// Bullet's default pools (4,096 manifolds and algorithm slots, ~4 MB written at start) dwarf a level's
// few dozen bodies; past the pool it falls back to the heap.
btDefaultCollisionConstructionInfo smallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

}  // namespace

// Member order matters: the world is built after the parts it holds pointers to and is destroyed
// before them.
struct PhysicsWorld3D::Bullet {
  btDefaultCollisionConfiguration config{smallPools()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
};

PhysicsWorld3D::PhysicsWorld3D() : bullet_(std::make_unique<Bullet>()) {
  world_ = &bullet_->world;
  world_->getPairCache()->setOverlapFilterCallback(&bullet_->filter);
  world_->setGravity(bt::vec(gravity_));
}

PhysicsWorld3D::~PhysicsWorld3D() {
  // Constraints left behind by callers would point at bodies about to go.
  for (int i = world_->getNumConstraints() - 1; i >= 0; --i)
    world_->removeConstraint(world_->getConstraint(i));
  // Cleared here, while the world still stands, rather than left to the order of the members.
  bodies_.clear();
}

// Group 0 means no group: two bodies of group 5 ignore each other, two of group 0 go on to the
// later tests. Two static bodies do not pair even if one is a trigger. A trigger pairs with a
// kinematic body, but two solids need at least one dynamic body.
bool PhysicsWorld3D::shouldPair(const Body3D& a, const Body3D& b) {
  if (&a == &b) return false;
  if (a.ignoreGroup() != 0 && a.ignoreGroup() == b.ignoreGroup()) return false;
  if (a.type() == BodyType::Static && b.type() == BodyType::Static) return false;
  if (a.trigger() || b.trigger()) return true;
  return a.type() == BodyType::Dynamic || b.type() == BodyType::Dynamic;
}

void PhysicsWorld3D::setGravity(const glm::vec3& g) {
  gravity_ = g;
  world_->setGravity(bt::vec(g));
  for (auto& b : bodies_) b->setGravity(g);
}

Body3D& PhysicsWorld3D::createBody(const BodyDef& def) {
  // Bodies are held by pointer, so the returned reference stays valid as the list grows. Ids count
  // up and are not handed out again when a body goes.
  bodies_.push_back(std::unique_ptr<Body3D>(new Body3D(*this, nextId_++, def)));
  return *bodies_.back();
}

// Takes the body out of its constraints and out of the contacts of the last step, which would
// otherwise keep pointing at it. Constraints are removed from the world but not deleted here.
void PhysicsWorld3D::unlink(Body3D& body) {
  for (int i = world_->getNumConstraints() - 1; i >= 0; --i) {
    btTypedConstraint* c = world_->getConstraint(i);
    if (&c->getRigidBodyA() == &body.raw() || &c->getRigidBodyB() == &body.raw()) world_->removeConstraint(c);
  }
  contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(),
                                 [&](const ContactPair3D& p) { return p.a == &body || p.b == &body; }),
                  contacts_.end());  // their points stay in the pool, unreferenced
}

// The body leaves the world but stays in bodies_, so unparkBody can bring the same object back.
void PhysicsWorld3D::parkBody(Body3D& body) {
  unlink(body);
  body.setInWorld(false);
}

// Takes type, mass and pose from def and nothing else; a mass of 0 or less keeps the earlier one.
// The pose is set before the body enters the world, so it does not appear at its old place.
Body3D& PhysicsWorld3D::unparkBody(Body3D& body, const BodyDef& def) {
  body.raw().clearForces();
  body.setType(def.type);
  if (def.mass > 0.0f) body.setMass(def.mass);
  body.teleport(def.position, def.rotation);
  body.setInWorld(true);
  body.wake();
  return body;
}

void PhysicsWorld3D::destroyBody(Body3D& body) {
  unlink(body);
  // Joined bodies ignore each other by address; a body made later at this address must not be ignored.
  const btCollisionObject* gone = &body.raw();
  for (const auto& other : bodies_) {
    // Repeated until the check passes, because the same body can be listed more than once, for
    // example after two joints.
    btRigidBody& o = other->raw();
    while (&o != gone && !o.checkCollideWith(gone)) o.setIgnoreCollisionCheck(gone, false);
  }
  auto it = std::find_if(bodies_.begin(), bodies_.end(), [&](const auto& p) { return p.get() == &body; });
  // Destroys the body, so the caller's reference is dead from here on.
  if (it != bodies_.end()) bodies_.erase(it);
}

void PhysicsWorld3D::step(float dt) {
  // A zero, negative or NaN step leaves the contacts of the last step in place.
  if (!(dt > 0.0f)) return;
  // Trigger pairs start each step empty: a kept point would outlive the overlap while it slides away.
  btDispatcher* dispatcher = world_->getDispatcher();
  for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const Body3D* b0 = bodyOf(m->getBody0());
    const Body3D* b1 = bodyOf(m->getBody1());
    if ((b0 && b0->trigger()) || (b1 && b1->trigger())) m->clearManifold();
  }
  // With 0 substeps Bullet advances by exactly dt in one go and keeps no time over for the next
  // call.
  world_->stepSimulation(dt, 0);
  collectContacts();
}

// Turns each manifold into pairs of shapes with their points. A pair names the body with the lower
// id first, whichever order Bullet used, and its points lie side by side in points_ from
// firstPoint on.
void PhysicsWorld3D::collectContacts() {
  contacts_.clear();
  points_.clear();
  btDispatcher* dispatcher = world_->getDispatcher();
  const int manifolds = dispatcher->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    Body3D* b0 = bodyOf(m->getBody0());
    Body3D* b1 = bodyOf(m->getBody1());
    // Asked again because the broadphase decides when a pair forms, and a body's type or trigger
    // state may have changed since.
    if (!b0 || !b1 || !shouldPair(*b0, *b1)) continue;
    // Jointed bodies told not to collide keep a manifold Bullet no longer refreshes.
    if (!m->getBody0()->checkCollideWith(m->getBody1()) || !m->getBody1()->checkCollideWith(m->getBody0()))
      continue;
    const bool trigger = b0->trigger() || b1->trigger();
    // A gap of 0.004 counts as touching between solids but not for a trigger, which needs a
    // distance of 0 or less.
    const float touching = trigger ? 0.0f : 0.01f;  // solids rest a hair apart
    const bool swap = b0->id() > b1->id();
    // Points of one manifold can belong to several shape pairs (compounds): one pass per pair.
    const size_t firstPair = contacts_.size();
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > touching) continue;
      int ia = shapeIndex(*b0, pt.m_index0);
      int ib = shapeIndex(*b1, pt.m_index1);
      if (swap) std::swap(ia, ib);
      bool known = false;
      for (size_t k = firstPair; k < contacts_.size(); ++k)
        known |= contacts_[k].shapeA == ia && contacts_[k].shapeB == ib;
      if (!known) contacts_.push_back(ContactPair3D{swap ? b1 : b0, ia, swap ? b0 : b1, ib, 0, 0});
    }
    // The second pass gathers points pair by pair. If the points belong to shapes (0, 0), (1, 0)
    // and (0, 0), the first pair gets two neighbouring entries and the second pair one.
    for (size_t k = firstPair; k < contacts_.size(); ++k) {
      ContactPair3D& pair = contacts_[k];
      pair.firstPoint = static_cast<int>(points_.size());
      for (int j = 0; j < m->getNumContacts(); ++j) {
        const btManifoldPoint& pt = m->getContactPoint(j);
        if (pt.getDistance() > touching) continue;
        int ia = shapeIndex(*b0, pt.m_index0);
        int ib = shapeIndex(*b1, pt.m_index1);
        if (swap) std::swap(ia, ib);
        if (ia != pair.shapeA || ib != pair.shapeB) continue;
        ContactPoint3D cp;
        cp.point = bt::vec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        // Bullet's normal points from its second body to its first. Negating it when the bodies
        // were swapped makes it point from the pair's b to its a in both cases.
        cp.normal = swap ? -bt::vec(pt.m_normalWorldOnB) : bt::vec(pt.m_normalWorldOnB);
        cp.separation = pt.getDistance();
        cp.impulse = pt.getAppliedImpulse();
        points_.push_back(cp);
      }
      pair.pointCount = static_cast<int>(points_.size()) - pair.firstPoint;
    }
  }
}

bool PhysicsWorld3D::raycast(const RayQuery3D& query, RayHit3D& hit) const {
  RayCollector c;
  if (!prepareRay(query, c)) return false;
  c.nearestOnly = true;
  castRay(*world_, c);
  // On a miss the caller's hit is left untouched.
  if (c.found) hit = c.best;
  return c.found;
}

void PhysicsWorld3D::raycastAll(const RayQuery3D& query, std::vector<RayHit3D>& hits) const {
  // Cleared before the ray is checked, so an unusable ray gives an empty list and not old hits.
  hits.clear();
  RayCollector c;
  if (!prepareRay(query, c)) return;
  c.nearestOnly = false;
  c.all = &hits;
  castRay(*world_, c);
  // Hits arrive in broadphase order. Equal distances are settled by body id and then shape, so the
  // result does not depend on that order.
  std::sort(hits.begin(), hits.end(), [](const RayHit3D& x, const RayHit3D& y) {
    if (x.distance != y.distance) return x.distance < y.distance;
    if (x.body->id() != y.body->id()) return x.body->id() < y.body->id();
    return x.shape < y.shape;
  });
}

}  // namespace platform
