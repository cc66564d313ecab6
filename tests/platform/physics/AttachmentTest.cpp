// Colliders join the nearest body up their parent chain, fall back to static, and copies start fresh.
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsScene.h"
#include "platform/physics/Body3D.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/SpringJoint.h"

using namespace physics_test;

TEST(Attachment, ChildColliderMovesWithItsBodyAndStaysWhenTheBodyGoes) {
  PhysicsScene s;
  s.physics.setGravity({0, 0, 0});
  Object& cart = s.world.createObject("cart");
  Object& wheel = s.world.createObject("wheel", &cart);
  wheel.transform().setLocalPosition({2, 0, 0});
  auto& collider = wheel.addComponent<SphereCollider>();  // before the body exists: static at first
  EXPECT_EQ(collider.attachedRigidbody(), nullptr);
  auto& rb = cart.addComponent<Rigidbody>();
  EXPECT_EQ(collider.attachedRigidbody(), &rb);

  rb.setVelocity({0, 0, 5});
  s.steps(10);  // one metre along z
  auto hit = s.physics.raycast(Ray{{2, 0, -5}, {0, 0, 1}});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, &collider);
  EXPECT_EQ(hit->rigidbody, &rb);
  EXPECT_NEAR(hit->point.z, 0.5f, 1e-3f) << "the wheel moved with the cart";
  EXPECT_NEAR(wheel.transform().position().z, 1.0f, 1e-4f);

  rb.setEnabled(false);  // the body leaves; its collider stays where it is, static
  EXPECT_EQ(collider.attachedRigidbody(), nullptr);
  s.steps(10);
  EXPECT_NEAR(s.physics.raycast(Ray{{2, 0, -5}, {0, 0, 1}})->point.z, 0.5f, 1e-3f);
  rb.setEnabled(true);
  EXPECT_EQ(collider.attachedRigidbody(), &rb);
}

// A pooled car: switched off and on again and again, it keeps its one body, joins it with its collider
// (added first, as the kit's cars do) and comes back where, how and as fast as it was set while off.
TEST(Attachment, AnObjectSwitchedOffAndOnKeepsItsBodyAndComesBackAsSetMeanwhile) {
  PhysicsScene s;
  s.physics.setGravity({0, 0, 0});
  s.body("wall", Kind::Static, {0, 0, 8});
  Object& car = s.body("car", Kind::Dynamic, {0, 0, 0});
  auto& rb = *car.getComponent<Rigidbody>();
  auto& box = *car.getComponent<BoxCollider>();
  const int bodies = s.physics.world3D().bodyCount();
  const Body3D* kept = s.physics.bodyOf(rb);
  const Ray along{{0, 0, -5}, {0, 0, 1}};
  for (int round = 0; round < 3; ++round) {
    car.setActive(false);
    EXPECT_FALSE(s.physics.raycast(along, 6.0f).has_value()) << "switched off, no ray sees it";
    car.transform().setPosition({0, 0, round * 0.5f});
    rb.setIsKinematic(round == 1);
    car.setActive(true);
    EXPECT_EQ(s.physics.world3D().bodyCount(), bodies) << "round " << round;
    EXPECT_EQ(s.physics.bodyOf(rb), kept);
    EXPECT_EQ(box.attachedRigidbody(), &rb);
    auto hit = s.physics.raycast(along, 6.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->rigidbody, &rb);
    EXPECT_NEAR(hit->point.z, round * 0.5f - 0.5f, 1e-3f) << "at the place set while off";
    EXPECT_EQ(s.physics.bodyOf(rb)->type(), round == 1 ? BodyType::Kinematic : BodyType::Dynamic);
  }
  car.setActive(false);
  rb.setVelocity({0, 0, 5});
  car.setActive(true);
  s.steps(10);
  EXPECT_NEAR(car.transform().position().z, 2.0f, 1e-3f) << "the velocity set while off drives it";
  s.steps(80);
  EXPECT_LT(car.transform().position().z, 7.05f) << "and it still collides: the wall stops it";

  car.setActive(false);
  s.world.destroy(car);  // destroyed while switched off: its kept body goes too
  s.steps(1);
  EXPECT_EQ(s.physics.world3D().bodyCount(), bodies - 1);
}

TEST(Attachment, AColliderDestroyedWhileItsBodyIsOffIsGoneWhenTheBodyComesBack) {
  PhysicsScene s;
  s.physics.setGravity({0, 0, 0});
  Object& cart = s.world.createObject("cart");
  auto& rb = cart.addComponent<Rigidbody>();
  cart.addComponent<BoxCollider>();
  Object& wheel = s.world.createObject("wheel", &cart);
  wheel.transform().setLocalPosition({2, 0, 0});
  wheel.addComponent<SphereCollider>();
  cart.setActive(false);
  s.world.destroy(wheel);
  s.steps(1);
  cart.setActive(true);
  EXPECT_FALSE(s.physics.raycast(Ray{{2, 0, -5}, {0, 0, 1}}, 10.0f).has_value());
  auto hit = s.physics.raycast(Ray{{0, 0, -5}, {0, 0, 1}}, 10.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->rigidbody, &rb);
  cart.setActive(false);  // the world goes with the body switched off
}

namespace {
// The Bullet body a ray along +z at `x` meets first: 0 for none.
unsigned bodyIdAt(PhysicsScene& s, float x) {
  RayHit3D hit;
  return s.physics.world3D().raycast(RayQuery3D{.origin = {x, 0, -5}, .direction = {0, 0, 1}}, hit)
             ? hit.body->id()
             : 0u;
}
}  // namespace

// A barrier switched off and on at every press: its static body waits out of the world and comes back
// as it was set meanwhile, and still stops what runs into it.
TEST(Attachment, AStaticColliderSwitchedOffAndOnKeepsItsBodyAndComesBackAsSetMeanwhile) {
  PhysicsScene s;
  s.physics.setGravity({0, 0, 0});
  Object& barrier = s.body("barrier", Kind::Static, {0, 0, 0});
  auto& box = *barrier.getComponent<BoxCollider>();
  const unsigned kept = bodyIdAt(s, 0);
  ASSERT_NE(kept, 0u);
  const int bodies = s.physics.world3D().bodyCount();
  for (int round = 0; round < 3; ++round) {
    box.setEnabled(false);
    EXPECT_EQ(bodyIdAt(s, 0), 0u) << "switched off, no ray sees it";
    EXPECT_EQ(s.physics.world3D().bodyCount(), bodies);
    barrier.transform().setPosition({0, 0, round * 0.5f});
    box.setSize({1, 1, round == 1 ? 3.0f : 1.0f});
    box.setEnabled(true);
    EXPECT_EQ(bodyIdAt(s, 0), kept) << "round " << round;
    EXPECT_EQ(s.physics.world3D().bodyCount(), bodies);
    auto hit = s.physics.raycast(Ray{{0, 0, -5}, {0, 0, 1}});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, &box);
    EXPECT_NEAR(hit->point.z, round * 0.5f - (round == 1 ? 1.5f : 0.5f), 1e-3f) << "placed and sized as set";
  }
  Object& car = s.body("car", Kind::Dynamic, {0, 0, -4});
  car.getComponent<Rigidbody>()->setVelocity({0, 0, 5});
  s.steps(60);
  EXPECT_LT(car.transform().position().z, 0.05f) << "back on, it still stops the car";

  box.setEnabled(false);
  s.world.destroy(barrier);  // destroyed while switched off: its kept body goes too
  s.steps(1);
  EXPECT_EQ(s.physics.world3D().bodyCount(), bodies);  // the car's body instead of the barrier's
}

TEST(Attachment, AKeptColliderBodyComesBackAsATriggerOfItsBodyOrGoesWhenTheColliderJoinsOne) {
  PhysicsScene s;
  s.physics.setGravity({0, 0, 0});
  Object& cart = s.body("cart", Kind::Kinematic, {0, 0, 0});
  Object& sensor = s.world.createObject("sensor", &cart);
  sensor.transform().setLocalPosition({3, 0, 0});
  auto& trigger = sensor.addComponent<SphereCollider>();
  trigger.setIsTrigger(true);
  const unsigned kept = bodyIdAt(s, 3);
  ASSERT_NE(kept, 0u);
  const int bodies = s.physics.world3D().bodyCount();
  trigger.setEnabled(false);
  trigger.setEnabled(true);
  EXPECT_EQ(bodyIdAt(s, 3), kept) << "the trigger of the same body takes up its kept body";
  s.body("ball", Kind::Dynamic, {3, 0, 0}, false, true);
  s.steps(1);
  EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "ball triggerEnter sensor(Untagged)"), 1)
      << "and still reports";
  EXPECT_EQ(trigger.attachedRigidbody(), cart.getComponent<Rigidbody>());

  trigger.setEnabled(false);
  trigger.setIsTrigger(false);  // back as a solid shape of the cart: nothing of its own to keep
  trigger.setEnabled(true);
  EXPECT_EQ(s.physics.world3D().bodyCount(), bodies) << "the kept body is freed; only the ball was added";
  EXPECT_EQ(trigger.attachedRigidbody(), cart.getComponent<Rigidbody>());
}

TEST(Attachment, CopiesOfABodyAreIndependentBodies) {
  PhysicsScene s;
  Object& ball = s.body("ball", Kind::Dynamic, {0, 10, 0}, false, true);
  ball.getComponent<Rigidbody>()->setMass(3.0f);
  Object& copy = s.world.instantiate(ball);
  copy.transform().setPosition({5, 10, 0});
  auto& copyBody = *copy.getComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(copyBody.mass(), 3.0f);
  EXPECT_EQ(copy.getComponent<SphereCollider>()->attachedRigidbody(), &copyBody);
  copyBody.setIsKinematic(true);
  s.steps(10);
  EXPECT_LT(ball.transform().position().y, 9.9f) << "the original falls";
  EXPECT_EQ(copy.transform().position(), glm::vec3(5, 10, 0)) << "the kinematic copy stays";
  s.world.destroy(ball);
  s.steps(2);
  EXPECT_EQ(copy.transform().position(), glm::vec3(5, 10, 0));
  EXPECT_EQ(s.physics.world3D().bodyCount(), 1);
}

TEST(Attachment, CopiedJointsLinkTheCopiedBodies) {
  PhysicsScene s;
  Object& rope = s.world.createObject("rope");
  Object& top = s.world.createObject("top", &rope);
  top.addComponent<Rigidbody>().setIsKinematic(true);
  Object& link = s.world.createObject("link", &rope);
  link.transform().setLocalPosition({0, -1, 0});
  link.addComponent<Rigidbody>();
  link.addComponent<SpringJoint>().setConnectedBody(top.getComponent<Rigidbody>());
  Object& copy = s.world.instantiate(rope);
  EXPECT_EQ(copy.findChild("link")->getComponent<SpringJoint>()->connectedBody.get(),
            copy.findChild("top")->getComponent<Rigidbody>());
}

TEST(Attachment, BoundsFollowTheShapeWhereverItLives) {
  PhysicsScene s;
  s.physics.setGravity({0, 0, 0});
  Object& area = s.world.createObject("area");  // a spawn volume: a static box
  area.transform().setPosition({1, 2, 3});
  area.transform().setLocalScale({2, 1, 1});
  area.addComponent<BoxCollider>().setSize({1, 2, 3});
  const Bounds a = area.getComponent<BoxCollider>()->bounds();
  EXPECT_NEAR(glm::length(a.center() - glm::vec3(1, 2, 3)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(a.size() - glm::vec3(2, 2, 3)), 0.0f, 1e-4f);

  Object& cart = s.world.createObject("cart");
  Object& bin = s.world.createObject("bin", &cart);
  bin.transform().setLocalPosition({0, 0, 2});
  auto& box = bin.addComponent<BoxCollider>();
  cart.addComponent<BoxCollider>();
  cart.addComponent<Rigidbody>().setVelocity({5, 0, 0});
  s.steps(10);
  EXPECT_NEAR(glm::length(box.bounds().center() - glm::vec3(1, 0, 2)), 0.0f, 1e-3f) << "moved with the cart";
  EXPECT_NEAR(glm::length(box.bounds().size() - glm::vec3(1)), 0.0f, 1e-4f);
}
