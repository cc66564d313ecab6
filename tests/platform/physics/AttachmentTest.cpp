// Colliders join the nearest body up their parent chain, fall back to static, and copies start fresh.
#include <gtest/gtest.h>

#include "PhysicsScene.h"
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
