// The 2D half of PhysicsSystem: Box2D bodies, fixtures, poses and contacts.
#include <algorithm>
#include <cmath>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"

namespace platform {

namespace {

// The x axis is rotated and its z part ignored, leaving its direction in the xy plane. A quarter
// turn about z sends it to (0, 1, 0), an angle of about 1.571.
float planarAngle(const glm::quat& q) {
  const glm::vec3 x = q * glm::vec3(1, 0, 0);
  return std::atan2(x.y, x.x);
}

b2Transform pose2D(const Transform& t) {
  const glm::vec3 p = t.position();
  return b2Transform(b2Vec2(p.x, p.y), b2Rot(planarAngle(t.rotation())));
}

b2BodyType b2Type(BodyType2D t) {
  switch (t) {
    case BodyType2D::Dynamic:
      return b2_dynamicBody;
    case BodyType2D::Kinematic:
      return b2_kinematicBody;
    case BodyType2D::Static:
      return b2_staticBody;
  }
  return b2_dynamicBody;
}

// The cast must come before the shift, as shifting a 32-bit value by 32 is undefined. Ids 3 and 7
// give 3 * 2^32 + 7; the caller puts the smaller id first so that a pair has one key whichever way
// round it is reported.
uint64_t pairKey(unsigned a, unsigned b) { return (uint64_t(a) << 32) | b; }

Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

glm::vec2 velocityOf(const Collider2D& c) {
  const Rigidbody2D* rb = c.attachedRigidbody();
  return rb ? rb->velocity() : glm::vec2(0.0f);
}

}  // namespace

// Searches the collider's own object, then its ancestors. Bodies not linked to this system are
// passed over, so a body's link must be set or cleared before its colliders are placed again.
Rigidbody2D* PhysicsSystem::nearestBody2D(const Collider2D& c) const {
  for (const Object* o = &c.object(); o; o = o->parent()) {
    for (const auto& comp : o->components()) {
      auto* rb = dynamic_cast<Rigidbody2D*>(comp.get());
      if (rb && rb->link_.system == this) return rb;
    }
  }
  return nullptr;
}

void PhysicsSystem::addRigidbody2D(Rigidbody2D& rb) {
  if (rb.link_.system) return;
  const b2Transform x = pose2D(rb.transform());
  b2BodyDef def;
  def.type = b2Type(rb.type_);
  def.position = x.p;
  def.angle = x.q.GetAngle();
  def.gravityScale = rb.gravityScale_;
  def.linearDamping = rb.drag_;
  def.fixedRotation = rb.freezeRotation_;
  def.linearVelocity = b2Vec2(rb.velocity_.x, rb.velocity_.y);
  def.angularVelocity = rb.angularVelocity_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.link_.body = world2d_.raw().CreateBody(&def);
  rb.link_.system = this;
  rb.link_.id = nextId_++;
  // Recorded as already written, so the next syncPoses2D sees no outside change.
  rb.link_.writtenPosition = {x.p.x, x.p.y};
  rb.link_.writtenAngle = def.angle;
  bodies2d_.push_back(&rb);
  std::vector<Collider2D*> below;
  rb.object().getComponentsInChildren<Collider2D>(below);
  for (Collider2D* c : below) {
    // Colliders that stood alone or hung on a body higher up move over if the new body is now
    // their nearest; those under a nearer body stay where they are.
    if (c->link_.system == this && nearestBody2D(*c) != c->link_.attached) placeCollider2D(*c);
  }
  rb.applyMass();
}

void PhysicsSystem::removeRigidbody2D(Rigidbody2D& rb) {
  if (rb.link_.system != this) return;
  bodies2d_.erase(std::remove(bodies2d_.begin(), bodies2d_.end(), &rb), bodies2d_.end());
  // The velocities are copied back before the body goes, so adding the rigidbody again starts from
  // them.
  const b2Vec2 v = rb.link_.body->GetLinearVelocity();
  rb.velocity_ = {v.x, v.y};
  rb.angularVelocity_ = rb.link_.body->GetAngularVelocity();
  std::vector<Collider2D*> orphans;
  for (Collider2D* c : colliders2d_) {
    if (c->link_.attached == &rb) {
      dropPairs2D(c->link_.id);
      c->link_.attached = nullptr;
      c->link_.fixtures.clear();  // they go with the body
      orphans.push_back(c);
    }
  }
  world2d_.destroyBodySilently(rb.link_.body);
  // Must come before the orphans are placed: nearestBody2D would otherwise find this rigidbody
  // again and give them a destroyed body.
  rb.link_ = {};
  for (Collider2D* c : orphans) placeCollider2D(*c);
}

void PhysicsSystem::addCollider2D(Collider2D& c) {
  if (c.link_.system) return;
  c.link_.system = this;
  c.link_.id = nextId_++;
  colliders2d_.push_back(&c);
  placeCollider2D(c);
}

void PhysicsSystem::removeCollider2D(Collider2D& c) {
  if (c.link_.system != this) return;
  colliders2d_.erase(std::remove(colliders2d_.begin(), colliders2d_.end(), &c), colliders2d_.end());
  // Detaching still needs the id and the fixture list, so the link is reset after it.
  detachCollider2D(c);
  c.link_ = {};
}

void PhysicsSystem::collider2DChanged(Collider2D& c) {
  if (c.link_.system == this) placeCollider2D(c);
}

void PhysicsSystem::detachCollider2D(Collider2D& c) {
  dropPairs2D(c.link_.id);
  for (b2Fixture* f : c.link_.fixtures) world2d_.destroyFixtureSilently(f);
  c.link_.fixtures.clear();
  if (c.link_.ownBody) {
    world2d_.destroyBodySilently(c.link_.ownBody);
    c.link_.ownBody = nullptr;
  }
  // applyMass runs last, once the fixtures are gone and the collider is no longer attached.
  Rigidbody2D* old = c.link_.attached;
  c.link_.attached = nullptr;
  if (old) old->applyMass();
}

// Rebuilds the fixtures from nothing, which serves a first placement, a changed shape and a change
// of body alike. The old pairs go without exit events, so a contact that still holds afterwards is
// reported as a new enter.
void PhysicsSystem::placeCollider2D(Collider2D& c) {
  detachCollider2D(c);
  Rigidbody2D* rb = nearestBody2D(c);
  c.link_.attached = rb;
  const b2Transform own = pose2D(c.transform());
  b2Body* body = nullptr;
  b2Transform at;
  at.SetIdentity();
  if (rb) {
    body = rb->link_.body;
    // Puts the collider in the body's frame: with an unrotated body at (2, 0) and the collider at
    // (3, 1), the shape sits at (1, 1). A collider on its own static body keeps the identity,
    // since that body already stands at its pose.
    at = b2MulT(body->GetTransform(), own);
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = own.p;
    def.angle = own.q.GetAngle();
    c.link_.ownBody = body = world2d_.raw().CreateBody(&def);
    c.link_.lastPosition = {own.p.x, own.p.y};
    c.link_.lastAngle = own.q.GetAngle();
  }
  const glm::vec3 s = c.transform().lossyScale();
  std::vector<std::unique_ptr<b2Shape>> shapes;
  c.makeShapes(at, {std::abs(s.x), std::abs(s.y)}, shapes);
  for (const auto& shape : shapes) {
    b2FixtureDef fd;
    fd.shape = shape.get();
    fd.density = 1.0f;
    fd.friction = 0.4f;
    fd.isSensor = c.isTrigger();
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    // CreateFixture clones the shape, so the local list may go when this method returns.
    c.link_.fixtures.push_back(body->CreateFixture(&fd));
  }
  // Box2D recomputes the mass from density as fixtures are created, so applyMass has to follow the
  // last one.
  if (rb) rb->applyMass();
}

void PhysicsSystem::syncPoses2D(float dt) {
  for (Rigidbody2D* rb : bodies2d_) {
    b2Body* body = rb->link_.body;
    b2Vec2 p;
    float a;
    if (rb->link_.moveQueued) {
      p = b2Vec2(rb->link_.movePosition.x, rb->link_.movePosition.y);
      a = rb->link_.moveAngle;
    } else {
      const b2Transform x = pose2D(rb->transform());
      p = x.p;
      a = x.q.GetAngle();
    }
    // A single NaN or infinity makes the sum non-finite, and the body then keeps the pose it has.
    if (!std::isfinite(p.x + p.y + a)) continue;
    if (rb->type_ == BodyType2D::Kinematic) {
      // Reach the target in one step by velocity, so what it meets is pushed.
      const b2Vec2 d = p - body->GetPosition();
      float turn = a - body->GetAngle();
      // Takes the shorter way round: from 3.0 to -3.0 the raw turn is -6.0, which becomes about
      // 0.283.
      turn = std::remainder(turn, 2.0f * b2_pi);
      body->SetLinearVelocity(b2Vec2(d.x / dt, d.y / dt));
      body->SetAngularVelocity(turn / dt);
    } else if (rb->link_.moveQueued || p.x != rb->link_.writtenPosition.x ||
               p.y != rb->link_.writtenPosition.y || a != rb->link_.writtenAngle) {
      // Reached when a move is queued or the transform differs from the pose last written. Doing
      // this every step would keep resting bodies awake.
      body->SetTransform(p, a);
      body->SetAwake(true);
      rb->link_.writtenPosition = {p.x, p.y};
      rb->link_.writtenAngle = a;
    }
  }
  for (Collider2D* c : colliders2d_) {
    // Colliders attached to a rigidbody move with it; what is left are the static bodies made by
    // placeCollider2D.
    if (!c->link_.ownBody) continue;
    const b2Transform x = pose2D(c->transform());
    const float a = x.q.GetAngle();
    if (x.p.x == c->link_.lastPosition.x && x.p.y == c->link_.lastPosition.y && a == c->link_.lastAngle)
      continue;
    if (!std::isfinite(x.p.x + x.p.y + a)) continue;
    c->link_.ownBody->SetTransform(x.p, a);
    c->link_.lastPosition = {x.p.x, x.p.y};
    c->link_.lastAngle = a;
  }
}

void PhysicsSystem::writePoses2D() {
  for (Rigidbody2D* rb : bodies2d_) {
    b2Body* body = rb->link_.body;
    const bool moved = rb->link_.moveQueued;
    // Cleared before the early exits, so a queued move lasts for one step even if the body is
    // static or asleep.
    rb->link_.moveQueued = false;
    if (rb->type_ == BodyType2D::Static || !body->IsAwake()) continue;
    if (rb->type_ == BodyType2D::Kinematic && !moved) continue;  // it went where its transform already is
    const b2Vec2 p = body->GetPosition();
    const float a = body->GetAngle();
    if (!std::isfinite(p.x + p.y + a)) {
      log::warning("Physics: a 2D body left the valid range; put back at its last pose");
      body->SetTransform(b2Vec2(rb->link_.writtenPosition.x, rb->link_.writtenPosition.y),
                         rb->link_.writtenAngle);
      body->SetLinearVelocity(b2Vec2(0, 0));
      body->SetAngularVelocity(0);
      continue;
    }
    Transform& t = rb->transform();
    const float z = t.position().z;
    // Only the turn in the plane is the body's: a character flipped about y stays flipped.
    const glm::quat current = t.rotation();
    // The difference is wrapped to the short way round: a body at 3.1 and a transform at -3.1
    // differ by 6.2, which becomes about -0.083 rather than nearly a full turn.
    const float turn = std::remainder(a - planarAngle(current), 2.0f * b2_pi);
    t.setPositionAndRotation(
        {p.x, p.y, z}, std::abs(turn) < 1e-6f ? current : glm::angleAxis(turn, glm::vec3(0, 0, 1)) * current);
    // The pose is read back from the transform, not taken from the body, because syncPoses2D
    // compares exactly. Rounding on the way through the quaternion would otherwise look like an
    // outside move and wake the body each step.
    const b2Transform x = pose2D(t);
    rb->link_.writtenPosition = {x.p.x, x.p.y};
    rb->link_.writtenAngle = x.q.GetAngle();
  }
}

// The id may sit in either half of the key. remove_if keeps the order of the rest, so the list
// stays sorted for the binary search in deliverContacts2D.
void PhysicsSystem::dropPairs2D(unsigned id) {
  auto touches = [&](const Pair2D& p) { return (p.key >> 32) == id || (p.key & 0xffffffffu) == id; };
  pairs2d_.erase(std::remove_if(pairs2d_.begin(), pairs2d_.end(), touches), pairs2d_.end());
}

void PhysicsSystem::deliverContacts2D() {
  world2d_.takeEvents(contacts2d_);
  // Events are gathered in full before any hook runs, because a hook that removes or changes a
  // collider edits pairs2d_ through dropPairs2D.
  events2d_.clear();
  for (const ContactEvent2D& e : contacts2d_) {
    Collider2D* ca = colliderOf(e.a);
    Collider2D* cb = colliderOf(e.b);
    if (!ca || !cb || ca == cb) continue;
    Event2D event{.enter = e.begin,
                  .pointCount = e.pointCount,
                  .points = {e.points[0], e.points[1]},
                  .normal = e.normal};
    // Ordered by id so that both reporting orders find the same pair; the normal is negated to
    // keep pointing from a towards b.
    if (ca->link_.id > cb->link_.id) {
      std::swap(ca, cb);
      event.normal = -event.normal;
    }
    const uint64_t key = pairKey(ca->link_.id, cb->link_.id);
    auto it = std::lower_bound(pairs2d_.begin(), pairs2d_.end(), key,
                               [](const Pair2D& p, uint64_t k) { return p.key < k; });
    if (it == pairs2d_.end() || it->key != key) {
      if (!e.begin) continue;  // the end of a contact that began before a silent removal
      // Inserting at the lower bound keeps the list sorted by key.
      it = pairs2d_.insert(
          it, Pair2D{key, Ref<Collider2D>(ca), Ref<Collider2D>(cb), ca->isTrigger() || cb->isTrigger(), 0});
    }
    Pair2D& p = *it;
    event.trigger = p.trigger;
    event.a = p.a;
    event.b = p.b;
    if (e.begin) {
      // Counts fixture contacts, since a collider may have several fixtures. Two begins take it
      // from 0 to 2 and send one enter; the first end sends nothing, and the second brings it to 0
      // and sends the exit.
      if (p.touching++ == 0) events2d_.push_back(event);
    } else if (p.touching > 0 && --p.touching == 0) {
      event.pointCount = 0;
      events2d_.push_back(event);
      // Ends the life of p; the event already holds its own references.
      pairs2d_.erase(it);
    }
  }
  auto deliver = [this](Collider2D& self, Collider2D& other, const Event2D& e, bool selfIsA) {
    Object* targets[2] = {&self.object(), nullptr};
    // The body's object is told as well, unless it is the collider's own object, which would then
    // hear of the contact twice.
    if (auto* rb = self.attachedRigidbody(); rb && &rb->object() != targets[0]) targets[1] = &rb->object();
    Collision2D& col = collision2d_;
    col.contacts.clear();
    if (!e.trigger) {
      col.collider = &other;
      col.otherCollider = &self;
      col.rigidbody = other.attachedRigidbody();
      col.object = col.rigidbody ? &col.rigidbody->object() : &other.object();
      // Each side gets the normal pointing from the other collider towards itself. If a rests on
      // b, the stored normal is (0, -1), so a sees (0, 1) and b sees (0, -1).
      const glm::vec2 n = selfIsA ? -e.normal : e.normal;
      for (int i = 0; i < e.pointCount; ++i) col.contacts.push_back({e.points[i], n});
      col.relativeVelocity = velocityOf(self) - velocityOf(other);
    }
    for (Object* o : targets) {
      if (!o) continue;
      // A snapshot: hooks may add components. Hooks cannot reach delivery again, so one buffer serves.
      for (Component* c : receivers(*o)) {
        if (e.trigger) {
          if (e.enter)
            c->onTriggerEnter2D(other);
          else
            c->onTriggerExit2D(other);
        } else {
          if (e.enter)
            c->onCollisionEnter2D(col);
          else
            c->onCollisionExit2D(col);
        }
      }
    }
  };
  for (const Event2D& e : events2d_) {
    // Resolved just before delivery, as hooks of an earlier event may have removed a collider; an
    // event with a side missing is skipped.
    Collider2D* a = e.a.get();
    Collider2D* b = e.b.get();
    if (!a || !b) continue;
    deliver(*a, *b, e, true);
    deliver(*b, *a, e, false);
  }
}

}  // namespace platform
