// Ray casts, pointer events through the camera ray, and run-to-run determinism.
#include <gtest/gtest.h>

#include <cstring>

#include "PhysicsScene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"

using namespace physics_test;

namespace {

// Records pointer hooks as "name what dx", for example "screw drag 20".
class PointerLog : public Component {
  PRECINCT_COMPONENT(PointerLog)
 public:
  explicit PointerLog(std::vector<std::string>* out = nullptr) : out_(out) {}
  void onPointerDown(const PointerEvent& e) override { write("down", e); }
  void onPointerDrag(const PointerEvent& e) override { write("drag", e); }
  void onPointerUp(const PointerEvent& e) override { write("up", e); }
  void onPointerClick(const PointerEvent& e) override { write("click", e); }

 private:
  void write(const char* what, const PointerEvent& e) {
    // The cast cuts delta.x to a whole number, and delta.y is left out, so tests should move the
    // touch along x when they check the delta.
    out_->push_back(object().name() + " " + what + " " + std::to_string(static_cast<int>(e.delta.x)));
  }
  std::vector<std::string>* out_;
};

}  // namespace

// The colliders sit in a row on the z axis, so the filters alone decide which one a single ray
// reports. Each front face is half a unit nearer than its centre.
TEST(Raycast, MasksLengthAndTriggers) {
  PhysicsScene s;
  s.body("mist", Kind::Static, {0, 0, 2}, true);             // layer 0 trigger, face at z 1.5
  s.body("near", Kind::Static, {0, 0, 5}).setLayer(3);       // face at 4.5
  Object& cart = s.body("cart", Kind::Dynamic, {0, 0, 10});  // a body on layer 0 …
  s.physics.setGravity({0, 0, 0});
  Object& handle = s.world.createObject("handle", &cart);  // … with a child collider on layer 5
  handle.setLayer(5);
  // Local to the cart: 10 + 2 puts the centre at z 12, and half a unit less is the face.
  handle.transform().setLocalPosition({0, 0, 2});  // face at 11.5
  handle.addComponent<BoxCollider>();

  // A mask has one bit per layer and is tested against the collider's own object: 1u << 5 finds
  // the handle although its body is on layer 0. With 1u << 0 and triggers off, the mist is skipped
  // and the cart is hit at 10 − 0.5 = 9.5. A limit of 1.4 stops just short of the mist's face at
  // 1.5.
  struct Case {
    uint32_t mask;
    float maxDistance;
    bool triggers;
    const char* hit;  // nullptr: nothing
    float distance;
  } cases[] = {
      {~0u, PhysicsSystem::kInfinity, true, "mist", 1.5f},
      {~0u, PhysicsSystem::kInfinity, false, "near", 4.5f},
      {1u << 5, PhysicsSystem::kInfinity, true, "handle", 11.5f},
      {1u << 0, PhysicsSystem::kInfinity, false, "cart", 9.5f},
      {~0u, 1.4f, true, nullptr, 0.0f},
      {~0u, 4.6f, false, "near", 4.5f},
      {1u << 7, PhysicsSystem::kInfinity, true, nullptr, 0.0f},
  };
  // Distances must come back in world units, not in multiples of the direction: the mist is
  // expected at 1.5, where multiples of a length of 2 would give 0.75.
  const Ray ray{{0, 0, 0}, {0, 0, 2}};  // need not be unit length
  for (const Case& c : cases) {
    std::optional<RaycastHit> hit = s.physics.raycast(ray, c.maxDistance, c.mask, c.triggers);
    ASSERT_EQ(hit.has_value(), c.hit != nullptr) << "mask " << c.mask << " max " << c.maxDistance;
    if (!hit) continue;
    EXPECT_EQ(hit->object->name(), c.hit);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.hit;
    EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
    // The normal points back towards the ray's origin.
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
  }
  EXPECT_EQ(s.physics.raycast(ray, PhysicsSystem::kInfinity, 1u << 5)->rigidbody,
            cart.getComponent<Rigidbody>())
      << "a child collider reports the body it belongs to";

  std::vector<std::string> names;
  // Hits are expected nearest first, although the handle was created last and is a child of the
  // cart. The default arguments include triggers, since the mist is in the list.
  for (const RaycastHit& h : s.physics.raycastAll(ray)) names.push_back(h.object->name());
  EXPECT_EQ(names, (std::vector<std::string>{"mist", "near", "cart", "handle"}));
  EXPECT_TRUE(s.physics.raycastAll(ray, 1.0f).empty());
}

TEST(Raycast, EveryShapeIsHitWhereItsSurfaceIs) {
  PhysicsScene s;
  Object& capsule = s.world.createObject("capsule");
  capsule.transform().setPosition({0, 0, 5});
  auto& cap = capsule.addComponent<CapsuleCollider>();
  cap.setRadius(0.25f);
  cap.setHeight(3.0f);
  // The height of 3 includes both caps, so half of it reaches from the centre to the tip.
  cap.setDirection(2);  // along z: the near cap's tip at 5 − 1.5
  Object& hull = s.world.createObject("hull");
  hull.transform().setPosition({3, 0, 5});
  hull.transform().setLocalScale({2, 2, 2});
  // The face towards the ray is at local z −0.5, which the scale of 2 turns into −1, so the hit is
  // at 5 − 1 = 4. The ray at x 3, y 0 passes through the inside of that triangle, not along an
  // edge.
  hull.addComponent<MeshCollider>().setVertices({{-0.5f, -0.5f, -0.5f},
                                                 {0.5f, -0.5f, -0.5f},
                                                 {0, 0.5f, -0.5f},
                                                 {0, 0, 0.5f}});  // a tetrahedron, back face at −1 scaled
  Object& sphere = s.world.createObject("sphere");
  sphere.transform().setPosition({-3, 0, 5});
  auto& sc = sphere.addComponent<SphereCollider>();
  // The centre offset moves the sphere away from the ray: 5 + 1 − 0.5 = 5.5.
  sc.setCenter({0, 0, 1});
  sc.setRadius(0.5f);

  struct Case {
    float x;
    const char* hit;
    float distance;
  } cases[] = {{0, "capsule", 3.5f}, {3, "hull", 4.0f}, {-3, "sphere", 5.5f}};
  for (const Case& c : cases) {
    auto hit = s.physics.raycast(Ray{{c.x, 0, 0}, {0, 0, 1}});
    ASSERT_TRUE(hit.has_value()) << c.hit;
    EXPECT_EQ(hit->object->name(), c.hit);
    EXPECT_NEAR(hit->distance, c.distance, 0.02f) << c.hit;
  }
}

// The object hit when the touch begins owns the whole gesture. Drags and the release go to it
// wherever the finger is, and a click follows only if the release is still over it.
TEST(Pointer, PressDragAndReleaseReachTheObjectUnderTheFirstTouch) {
  PhysicsScene s;
  std::vector<std::string> log;
  // An orthographic camera looking along +z: 100 pixels per metre.
  s.physics.setPointerRayProvider([](glm::vec2 p) -> std::optional<Ray> {
    // Pixel (500, 500) becomes a ray from (5, 5, −10), straight through the centres of both boxes.
    return Ray{{p.x / 100.0f, p.y / 100.0f, -10.0f}, {0, 0, 1}};
  });
  s.physics.setGravity({0, 0, 0});
  Object& screw = s.body("screw", Kind::Static, {5, 5, 0});
  screw.addComponent<PointerLog>(&log);
  Object& back = s.body("back", Kind::Static, {5, 5, 3});  // behind the screw: never the nearest
  back.addComponent<PointerLog>(&log);

  auto frame = [&](TouchPhase phase, glm::vec2 at) {
    // One phase per step, so that each phase is delivered in a frame of its own. The touch id
    // stays 0, which ties the phases into one gesture.
    s.world.input().pushTouch(0, phase, at);
    s.world.step(1.0f / 60.0f);
  };
  frame(TouchPhase::Began, {500, 500});
  // 520 maps to x 5.2, still within the screw's 4.5 to 5.5, so the release counts as a click. A
  // stationary frame also produces a drag, with delta 0.
  frame(TouchPhase::Moved, {520, 500});
  frame(TouchPhase::Stationary, {520, 500});
  frame(TouchPhase::Ended, {520, 500});
  EXPECT_EQ(log, (std::vector<std::string>{"screw down 0", "screw drag 20", "screw drag 0", "screw up 0",
                                           "screw click 0"}));

  log.clear();  // pressed on the screw, let go elsewhere: up without click
  frame(TouchPhase::Began, {500, 500});
  // The ray at (9, 9) hits neither box, yet the drag of 900 − 500 = 400 still reaches the screw.
  frame(TouchPhase::Moved, {900, 900});
  frame(TouchPhase::Canceled, {900, 900});
  EXPECT_EQ(log, (std::vector<std::string>{"screw down 0", "screw drag 400", "screw up 0"}));

  log.clear();  // a press that misses starts nothing, even when it moves over a collider
  frame(TouchPhase::Began, {100, 100});
  frame(TouchPhase::Moved, {500, 500});
  frame(TouchPhase::Ended, {500, 500});
  EXPECT_TRUE(log.empty());
}

// 2D and 3D colliders compete in the same pick by their depth along the ray. The board's front
// face at z −0.5 comes before the hidden key's plane at z 1, so that key must log nothing.
TEST(Pointer, TwoDimensionalCollidersArePressedAtTheirDepth) {
  PhysicsScene s;
  std::vector<std::string> log;
  s.physics.setPointerRayProvider([](glm::vec2 p) -> std::optional<Ray> {
    return Ray{{p.x / 100.0f, p.y / 100.0f, -10.0f}, {0, 0, 1}};
  });
  for (float x : {2.0f, 6.0f}) {  // two keys of a 2D maze; a 3D board stands in front of the second
    Object& key = s.world.createObject(x < 3 ? "key" : "hidden");
    key.transform().setPosition({x, 2, 1});
    key.addComponent<BoxCollider2D>();
    key.addComponent<PointerLog>(&log);
  }
  Object& board = s.body("board", Kind::Static, {6, 2, 0});
  board.addComponent<PointerLog>(&log);
  // These map to x 2, 6 and 4. The last falls between the keys and adds no line.
  for (glm::vec2 at : {glm::vec2(200, 200), glm::vec2(600, 200), glm::vec2(400, 200)}) {
    s.world.input().pushTouch(0, TouchPhase::Began, at);
    s.world.step(1.0f / 60.0f);
    s.world.input().pushTouch(0, TouchPhase::Ended, at);
    s.world.step(1.0f / 60.0f);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"key down 0", "key up 0", "key click 0", "board down 0",
                                           "board up 0", "board click 0"}));
}

namespace {

// Objects are mixed in the order world.objects() gives them, so a change in that order alters the
// result as much as a change in a pose.
uint64_t poseHash(const World& world) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a over the raw bits of every pose
  auto mix = [&](float f) {
    uint32_t bits;
    // Hashing the bits rather than comparing with a tolerance lets even the last bit of a float
    // count.
    std::memcpy(&bits, &f, sizeof bits);
    for (int i = 0; i < 4; ++i) {
      h ^= (bits >> (8 * i)) & 0xffu;
      h *= 1099511628211ull;
    }
  };
  for (const Object* o : world.objects()) {
    const glm::vec3 p = o->transform().position();
    const glm::quat r = o->transform().rotation();
    for (float f : {p.x, p.y, p.z, r.w, r.x, r.y, r.z}) mix(f);
  }
  return h;
}

// Drops 60 bodies in layers of 4 by 4 and hashes where they end up. The 0.7 spacing is less than a
// body's unit size, so neighbours start overlapped and have to push each other apart. Body 37, for
// example, starts at x 0.7, z 0.7 in layer 2, at y 3.
uint64_t runPile(float nudge) {
  PhysicsScene s;
  // One unit thick and centred at −0.5, so the top is at y 0.
  s.body("floor", Kind::Static, {0, -0.5f, 0}).getComponent<BoxCollider>()->setSize({20, 1, 20});
  for (int i = 0; i < 60; ++i) {
    // The nudge moves body 7 alone.
    const float x = static_cast<float>(i % 4) * 0.7f + (i == 7 ? nudge : 0.0f);
    const float z = static_cast<float>((i / 4) % 4) * 0.7f;
    Object& o = s.body("b" + std::to_string(i), Kind::Dynamic, {x, 1.0f + static_cast<float>(i / 16), z},
                       false, i % 3 == 0);
    // Evaluated as (i * 7) % 90, so body 20 gets 140 % 90 = 50. The varied spin keeps the bodies
    // from behaving alike.
    o.getComponent<Rigidbody>()->setAngularVelocity({static_cast<float>(i * 7 % 90), 0, 30});
  }
  s.steps(200);
  return poseHash(s.world);
}

}  // namespace

TEST(Determinism, SameInputsGiveTheSamePoses) {
  const uint64_t first = runPile(0.0f);
  EXPECT_EQ(runPile(0.0f), first);
  // Without this check, a hash that ignored the poses would pass the comparison above.
  EXPECT_NE(runPile(1e-3f), first) << "the hash sees a small change in the input";
}

TEST(Raycast, SeesAStaticColliderMovedByCodeOnceSynced) {
  PhysicsScene s;
  Object& door = s.body("door", Kind::Static, {0, 0, 5});
  door.transform().setPosition({10, 0, 5});  // slid aside between steps
  // Moves made through the transform between steps reach the queries here without stepping the
  // world.
  s.physics.syncTransforms();
  EXPECT_FALSE(s.physics.raycast(Ray{{0, 0, 0}, {0, 0, 1}}).has_value());
  // The second ray shows that the collider moved, not that it vanished.
  EXPECT_TRUE(s.physics.raycast(Ray{{10, 0, 0}, {0, 0, 1}}).has_value());
}
