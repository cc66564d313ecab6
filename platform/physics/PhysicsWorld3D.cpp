#include "platform/physics/PhysicsWorld3D.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletMath.h"

namespace platform {

namespace {

Body3D* bodyOf(const btCollisionObject* o) { return o ? static_cast<Body3D*>(o->getUserPointer()) : nullptr; }

int shapeIndex(const Body3D& body, int index) { return index >= 0 && index < body.shapeCount() ? index : 0; }

// Pairs are decided here, before Bullet spends time on them.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const Body3D* a = bodyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const Body3D* b = bodyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    return a && b && PhysicsWorld3D::shouldPair(*a, *b);
  }
};

// Layer and trigger filtering happen per shape, so the broadphase lets every body through.
struct RayCollector : btCollisionWorld::RayResultCallback {
  const RayQuery3D* query = nullptr;
  float length = 0.0f;
  btVector3 from, to;
  bool nearestOnly = true;
  RayHit3D best;
  bool found = false;
  std::vector<RayHit3D>* all = nullptr;

  bool needsCollision(btBroadphaseProxy*) const override { return true; }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Body3D* body = bodyOf(r.m_collisionObject);
    if (!body || (body->trigger() && !query->hitTriggers)) return m_closestHitFraction;
    const int shape = body->shapeCount() > 0 && r.m_localShapeInfo
                          ? shapeIndex(*body, r.m_localShapeInfo->m_triangleIndex)
                          : 0;
    int layer = 0;
    if (body->shapeCount() > 0) {
      const ShapeDef& def = body->shape(shape);
      layer = query->layerOf && def.owner ? query->layerOf(def.owner) : def.layer;
    }
    if (layer < 0 || layer > 31 || ((query->layerMask >> layer) & 1u) == 0) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace
                      ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.length2() > 0) n.normalize();
    RayHit3D hit;
    hit.body = body;
    hit.shape = shape;
    hit.point = bt::vec(from.lerp(to, r.m_hitFraction));
    hit.normal = bt::vec(n);
    hit.distance = r.m_hitFraction * length;
    if (nearestOnly) {
      if (!found || hit.distance < best.distance) best = hit;
      found = true;
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
    } else {
      all->push_back(hit);
    }
    return m_closestHitFraction;
  }
};

bool prepareRay(const RayQuery3D& q, RayCollector& c) {
  const float len = glm::length(q.direction);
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

}  // namespace

struct PhysicsWorld3D::Bullet {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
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
  bodies_.clear();
}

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
  bodies_.push_back(std::unique_ptr<Body3D>(new Body3D(*this, nextId_++, def)));
  return *bodies_.back();
}

void PhysicsWorld3D::destroyBody(Body3D& body) {
  for (int i = world_->getNumConstraints() - 1; i >= 0; --i) {
    btTypedConstraint* c = world_->getConstraint(i);
    if (&c->getRigidBodyA() == &body.raw() || &c->getRigidBodyB() == &body.raw()) world_->removeConstraint(c);
  }
  contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(),
                                 [&](const ContactPair3D& p) { return p.a == &body || p.b == &body; }),
                  contacts_.end());
  auto it = std::find_if(bodies_.begin(), bodies_.end(), [&](const auto& p) { return p.get() == &body; });
  if (it != bodies_.end()) bodies_.erase(it);
}

void PhysicsWorld3D::step(float dt) {
  if (!(dt > 0.0f)) return;
  world_->stepSimulation(dt, 0);
  collectContacts();
}

void PhysicsWorld3D::collectContacts() {
  contacts_.clear();
  btDispatcher* dispatcher = world_->getDispatcher();
  const int manifolds = dispatcher->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    Body3D* b0 = bodyOf(m->getBody0());
    Body3D* b1 = bodyOf(m->getBody1());
    if (!b0 || !b1 || !shouldPair(*b0, *b1)) continue;
    const bool trigger = b0->trigger() || b1->trigger();
    const float touching = trigger ? 0.0f : 0.01f;  // solids rest a hair apart
    const size_t firstOfManifold = contacts_.size();
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > touching) continue;
      Body3D* a = b0;
      Body3D* b = b1;
      int ia = shapeIndex(*b0, pt.m_index0);
      int ib = shapeIndex(*b1, pt.m_index1);
      glm::vec3 normal = bt::vec(pt.m_normalWorldOnB);
      if (a->id() > b->id()) {
        std::swap(a, b);
        std::swap(ia, ib);
        normal = -normal;
      }
      auto it = std::find_if(contacts_.begin() + static_cast<long>(firstOfManifold), contacts_.end(),
                             [&](const ContactPair3D& p) { return p.shapeA == ia && p.shapeB == ib; });
      if (it == contacts_.end()) {
        contacts_.push_back(ContactPair3D{a, ia, b, ib, {}});
        it = contacts_.end() - 1;
      }
      ContactPoint3D cp;
      cp.point = bt::vec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      cp.normal = normal;
      cp.separation = pt.getDistance();
      cp.impulse = pt.getAppliedImpulse();
      it->points.push_back(cp);
    }
  }
}

bool PhysicsWorld3D::raycast(const RayQuery3D& query, RayHit3D& hit) const {
  RayCollector c;
  if (!prepareRay(query, c)) return false;
  c.nearestOnly = true;
  world_->rayTest(c.from, c.to, c);
  if (c.found) hit = c.best;
  return c.found;
}

void PhysicsWorld3D::raycastAll(const RayQuery3D& query, std::vector<RayHit3D>& hits) const {
  hits.clear();
  RayCollector c;
  if (!prepareRay(query, c)) return;
  c.nearestOnly = false;
  c.all = &hits;
  world_->rayTest(c.from, c.to, c);
  std::sort(hits.begin(), hits.end(), [](const RayHit3D& x, const RayHit3D& y) {
    if (x.distance != y.distance) return x.distance < y.distance;
    if (x.body->id() != y.body->id()) return x.body->id() < y.body->id();
    return x.shape < y.shape;
  });
}

}  // namespace platform
