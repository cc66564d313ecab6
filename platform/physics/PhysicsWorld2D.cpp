/*
 * Steps a Box2D world, gathers its contact callbacks into a list and answers nearest-hit ray
 * casts. During a step Box2D calls the listener, which appends one event per begin or end;
 * takeEvents then hands the list over by swapping buffers. Events hold raw fixture pointers, so
 * the silent removals strike out pending events that name a fixture before destroying it, and mute
 * the listener meanwhile.
 */
#include "platform/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>

namespace platform {

class PhysicsWorld2D::Listener : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override { record(contact, true); }
  void EndContact(b2Contact* contact) override { record(contact, false); }

  std::vector<ContactEvent2D> events;
  bool muted = false;

 private:
  void record(b2Contact* contact, bool begin) {
    if (muted) return;
    ContactEvent2D e;
    e.a = contact->GetFixtureA();
    e.b = contact->GetFixtureB();
    e.begin = begin;
    // Sensors produce no manifold and an ended contact has no points left, so those events keep
    // zero points and a zero normal.
    if (begin && !e.a->IsSensor() && !e.b->IsSensor()) {
      b2WorldManifold wm;
      contact->GetWorldManifold(&wm);
      e.pointCount = std::min(contact->GetManifold()->pointCount, 2);
      for (int i = 0; i < e.pointCount; ++i) e.points[i] = {wm.points[i].x, wm.points[i].y};
      e.normal = {wm.normal.x, wm.normal.y};
    }
    events.push_back(e);
  }
};

PhysicsWorld2D::PhysicsWorld2D()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))), listener_(std::make_unique<Listener>()) {
  world_->SetContactListener(listener_.get());
}

PhysicsWorld2D::~PhysicsWorld2D() {
  listener_->muted = true;
  // The world goes first, while the listener it points at still exists; member order alone would
  // destroy the listener before it.
  world_.reset();
}

void PhysicsWorld2D::step(float dt) {
  // Written this way round so that NaN is refused too.
  if (!(dt > 0.0f)) return;
  world_->Step(dt, 8, 3);
}

void PhysicsWorld2D::takeEvents(std::vector<ContactEvent2D>& out) {
  out.clear();
  out.swap(listener_->events);
}

void PhysicsWorld2D::destroyBodySilently(b2Body* body) {
  if (!body) return;
  listener_->muted = true;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    auto& ev = listener_->events;
    ev.erase(
        std::remove_if(ev.begin(), ev.end(), [&](const ContactEvent2D& e) { return e.a == f || e.b == f; }),
        ev.end());
  }
  world_->DestroyBody(body);
  listener_->muted = false;
}

void PhysicsWorld2D::destroyFixtureSilently(b2Fixture* fixture) {
  if (!fixture) return;
  listener_->muted = true;
  auto& ev = listener_->events;
  ev.erase(std::remove_if(ev.begin(), ev.end(),
                          [&](const ContactEvent2D& e) { return e.a == fixture || e.b == fixture; }),
           ev.end());
  fixture->GetBody()->DestroyFixture(fixture);
  listener_->muted = false;
}

namespace {

struct RayCallback : b2RayCastCallback {
  const std::function<bool(b2Fixture*)>* accept = nullptr;
  RayHit2DRaw hit;
  bool found = false;
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                      float fraction) override {
    if (accept && *accept && !(*accept)(fixture)) return -1.0f;  // skip, keep going
    hit.fixture = fixture;
    hit.point = {point.x, point.y};
    hit.normal = {normal.x, normal.y};
    hit.fraction = fraction;
    found = true;
    return fraction;  // clip to this hit: later reports can only be nearer
  }
};

}  // namespace

bool PhysicsWorld2D::raycast(const glm::vec2& origin, const glm::vec2& direction, float maxDistance,
                             const std::function<bool(b2Fixture*)>& accept, RayHit2DRaw& hit) const {
  const float len = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  if (!(len > 1e-12f) || !std::isfinite(len) || !std::isfinite(origin.x + origin.y)) return false;
  // An infinite maxDistance becomes 1.0e5, which keeps the end point finite; NaN passes through
  // min and fails the next test.
  const float distance = std::min(maxDistance, 1.0e5f);
  if (!(distance > 0.0f)) return false;
  const glm::vec2 end = origin + direction / len * distance;
  RayCallback cb;
  cb.accept = &accept;
  world_->RayCast(&cb, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
  if (!cb.found) return false;
  hit = cb.hit;
  // The fraction refers to the capped ray, so 0.25 of a length of 20 gives 5, whatever the length
  // of direction was.
  hit.distance = hit.fraction * distance;
  return true;
}

}  // namespace platform
