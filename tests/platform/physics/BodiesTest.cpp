// Forces, explosions, kinematic switching, joints and bad input on 3D bodies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "PhysicsScene.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/SpringJoint.h"

using namespace physics_test;

namespace {

// One NaN or infinite component is enough to fail, so a single bad axis can't hide behind two good
// ones.
bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// Each mode gets a fresh scene, so no push carries over into the next case. Force and Impulse
// divide by the mass, while Force and Acceleration also multiply by the 0.02 s step.
TEST(Bodies, ForceModes) {
  struct Case {
    ForceMode mode;
    // In table order these are 0.04, 0.08, 2 and 4 m/s, far enough apart that mixing up two modes
    // fails the 1e-4 tolerance.
    float speed;  // after one step, mass 2, push 4
  } cases[] = {{ForceMode::Force, 4.0f / 2.0f * 0.02f},
               {ForceMode::Acceleration, 4.0f * 0.02f},
               {ForceMode::Impulse, 4.0f / 2.0f},
               {ForceMode::VelocityChange, 4.0f}};
  for (const Case& c : cases) {
    PhysicsScene s;
    s.physics.setGravity({0, 0, 0});
    auto& rb = *s.body("b", Kind::Dynamic, {0, 0, 0}).getComponent<Rigidbody>();
    rb.setMass(2.0f);
    rb.addForce({4, 0, 0}, c.mode);
    s.steps(1);
    EXPECT_NEAR(rb.velocity().x, c.speed, 1e-4f) << static_cast<int>(c.mode);
    // No new push is added here. A Force that stayed queued would raise 0.04 to 0.08 m/s on this
    // step.
    s.steps(1);
    EXPECT_NEAR(rb.velocity().x, c.speed, 1e-4f) << "a force lasts one step only";
  }
}

// The two outer cases pin the cut-off: at the radius the formula gives 0, and at 3 m it would give
// 10 × (1 − 1.5) = −5, a pull inwards, unless it is clamped.
TEST(Bodies, ExplosionFallsOffLinearlyAndStopsAtTheRadius) {
  struct Case {
    float distance;
    float speed;  // impulse 10 × (1 − d / 2), mass 1
  } cases[] = {{0.5f, 7.5f}, {1.5f, 2.5f}, {2.0f, 0.0f}, {3.0f, 0.0f}};
  for (const Case& c : cases) {
    PhysicsScene s;
    s.physics.setGravity({0, 0, 0});
    auto& rb = *s.body("b", Kind::Dynamic, {c.distance, 0, 0}).getComponent<Rigidbody>();
    rb.addExplosionForce(10.0f, {0, 0, 0}, 2.0f, 0.0f, ForceMode::Impulse);
    // No step runs between the blast and this read, so an impulse has to show in velocity() at
    // once.
    EXPECT_NEAR(rb.velocity().x, c.speed, 1e-4f) << "at " << c.distance;
    EXPECT_NEAR(rb.velocity().y, 0.0f, 1e-5f);
  }
  PhysicsScene s;  // the upwards modifier lifts what it throws
  s.physics.setGravity({0, 0, 0});
  auto& rb = *s.body("b", Kind::Dynamic, {1, 0, 0}).getComponent<Rigidbody>();
  rb.addExplosionForce(10.0f, {0, 0, 0}, 2.0f, 1.0f, ForceMode::Impulse);
  EXPECT_GT(rb.velocity().y, 0.0f);
  // The modifier may only tilt the push, not change its size. Falloff uses the real distance of 1,
  // giving 10 × (1 − 1/2) = 5; measuring from a centre lowered by 1 would use √2 and give about
  // 2.9.
  EXPECT_NEAR(glm::length(rb.velocity()), 5.0f, 1e-4f);
}

TEST(Bodies, KinematicSwitchKeepsThePoseAndVelocityOnlyWhenAsked) {
  for (bool zeroOnRelease : {false, true}) {
    PhysicsScene s;
    s.physics.setGravity({0, 0, 0});
    Object& car = s.body("car", Kind::Dynamic, {0, 0, 0});
    auto& rb = *car.getComponent<Rigidbody>();
    // The body is already moving along z when it is switched, so any velocity that survived the
    // switch would carry it off and break the exact comparisons below.
    rb.setVelocity({0, 0, 3});
    s.steps(10);
    const glm::vec3 before = car.transform().position();
    rb.setIsKinematic(true);
    // Checked before any step as well as after, because the switch itself must not shift the
    // transform.
    EXPECT_EQ(car.transform().position(), before);
    s.steps(5);
    EXPECT_EQ(car.transform().position(), before) << "a kinematic body stays where its transform is";
    for (int i = 1; i <= 5; ++i) {  // driven by code along x at 5 m/s
      // Moving 0.1 m per 0.02 s step makes the 5 m/s that the release is expected to hand over.
      car.transform().setPosition(before + glm::vec3(0.1f * static_cast<float>(i), 0, 0));
      s.steps(1);
    }
    const glm::vec3 released = car.transform().position();
    rb.setIsKinematic(false);
    // This has to follow the release, so that it overwrites the velocity gained from being driven.
    if (zeroOnRelease) rb.setVelocity({0, 0, 0});
    EXPECT_EQ(car.transform().position(), released);
    s.steps(1);
    const float x = car.transform().position().x - released.x;
    if (zeroOnRelease) {
      EXPECT_NEAR(x, 0.0f, 1e-5f);
      EXPECT_NEAR(glm::length(rb.velocity()), 0.0f, 1e-5f);
    } else {
      EXPECT_NEAR(rb.velocity().x, 5.0f, 0.05f) << "keeps the motion it was driven with";
      // One step at 5 m/s covers 5 × 0.02 = 0.1 m.
      EXPECT_NEAR(x, 0.1f, 0.002f);
    }
  }
}

// The three bodies share one scene but stand 5 m apart along x, so none of them can disturb
// another.
TEST(Bodies, ConstraintsGravityAndMoves) {
  PhysicsScene s;
  auto& frozen = *s.body("frozen", Kind::Dynamic, {0, 5, 0}).getComponent<Rigidbody>();
  frozen.setConstraints(RigidbodyConstraints::FreezePositionY);
  auto& floating = *s.body("floating", Kind::Dynamic, {5, 5, 0}).getComponent<Rigidbody>();
  floating.setUseGravity(false);
  auto& lift = *s.body("lift", Kind::Kinematic, {10, 0, 0}).getComponent<Rigidbody>();
  lift.movePosition({10, 2, 0});
  s.steps(1);
  EXPECT_EQ(lift.transform().position(), glm::vec3(10, 2, 0)) << "a queued move lands after the step";
  EXPECT_GT(lift.velocity().y, 99.0f) << "and moved the body at 2 m per 0.02 s";
  // Changing the world's gravity after the bodies exist must undo neither the frozen axis nor the
  // per-body switch. In these 20 steps a free body would drop more than 1.5 m.
  s.physics.setGravity({0, -20, 0});
  s.steps(20);
  EXPECT_NEAR(frozen.transform().position().y, 5.0f, 1e-5f);
  EXPECT_NEAR(floating.transform().position().y, 5.0f, 1e-5f);
  // The body has been at rest so far, so its speed after the next step is exactly one step's
  // worth: −0.4 m/s.
  floating.setUseGravity(true);
  s.steps(1);
  EXPECT_NEAR(floating.velocity().y, -20.0f * 0.02f, 1e-4f) << "the new gravity applies";
}

// The spring acts only outside the band from minDistance to maxDistance. The weight starts 1 m
// below the anchor: under the band in the first case, and inside it in the second, where it falls
// freely until the spring is stretched past 2 m.
TEST(Bodies, SpringJointSettlesAtItsRestLength) {
  struct Case {
    // For the second case rest is 2 + 9.81 / 50 ≈ 2.196, with a mass of 1.
    float minDistance, maxDistance, gravity, rest;
  } cases[] = {{2.0f, 2.0f, 0.0f, 2.0f},                     // pushed out from 1 to 2
               {0.0f, 2.0f, -9.81f, 2.0f + 9.81f / 50.0f}};  // hangs 2 m plus the sag m g / k
  for (const Case& c : cases) {
    PhysicsScene s;
    s.physics.setGravity({0, c.gravity, 0});
    Object& weight = s.body("weight", Kind::Dynamic, {0, 4, 0}, false, true);
    auto& joint = weight.addComponent<SpringJoint>();
    // Switched off before the anchor is written, so that the point given next is the one used.
    joint.autoConfigureConnectedAnchor = false;
    joint.connectedAnchor = {0, 5, 0};  // no connected body: a point in the world
    joint.spring = 50.0f;
    joint.damper = 5.0f;
    joint.minDistance = c.minDistance;
    joint.maxDistance = c.maxDistance;
    // 600 steps are 12 s, time enough for the damper to take out the swing before the distance is
    // read.
    s.steps(600);
    EXPECT_NEAR(joint.currentDistance(), c.rest, 0.01f) << "band " << c.minDistance << "–" << c.maxDistance;
  }
}

// Gravity stays on, so the sign would fall many metres in these 2 s if the joint let go. The post
// is kinematic and doesn't fall itself.
TEST(Bodies, FixedJointHoldsABodyToAnother) {
  PhysicsScene s;
  Object& post = s.body("post", Kind::Kinematic, {0, 3, 0});
  Object& sign = s.body("sign", Kind::Dynamic, {1.5f, 3, 0});
  sign.addComponent<FixedJoint>().setConnectedBody(post.getComponent<Rigidbody>());
  s.steps(100);
  EXPECT_NEAR(sign.transform().position().y, 3.0f, 0.05f);
  EXPECT_NEAR(sign.transform().position().x, 1.5f, 0.05f);
}

// Every case repeats its bad call on five frames. The warning must still be logged just once, and
// the box must keep its mass and a finite position.
TEST(Bodies, BadInputWarnsOnceAndChangesNothing) {
  struct Case {
    const char* what;
    // Called once per frame, so an action that creates something has to return early on later
    // frames.
    std::function<void(PhysicsScene&, Object&)> act;
    std::string warning;
  } cases[] = {
      {"zero mass", [](PhysicsScene&, Object& o) { o.getComponent<Rigidbody>()->setMass(0.0f); },
       "Rigidbody on box: mass must be positive; kept 1.000000"},
      {"negative mass", [](PhysicsScene&, Object& o) { o.getComponent<Rigidbody>()->setMass(-3.0f); },
       "Rigidbody on box: mass must be positive; kept 1.000000"},
      {"NaN force",
       [](PhysicsScene&, Object& o) {
         o.getComponent<Rigidbody>()->addForce({NAN, 0, 0});
       },
       "Rigidbody on box: force is not a number; ignored"},
      {"NaN torque",
       [](PhysicsScene&, Object& o) {
         // Infinity is refused with the same wording as NaN, and one bad component rejects the
         // whole vector.
         o.getComponent<Rigidbody>()->addTorque({0, INFINITY, 0}, ForceMode::Impulse);
       },
       "Rigidbody on box: torque is not a number; ignored"},
      {"NaN velocity",
       [](PhysicsScene&, Object& o) {
         o.getComponent<Rigidbody>()->setVelocity({0, NAN, 0});
       },
       "Rigidbody on box: velocity is not a number; ignored"},
      {"NaN explosion",
       [](PhysicsScene&, Object& o) {
         o.getComponent<Rigidbody>()->addExplosionForce(NAN, {0, 0, 0}, 5.0f);
       },
       "Rigidbody on box: explosion values are not numbers; ignored"},
      {"NaN size",
       [](PhysicsScene&, Object& o) {
         // Unlike the setters that ignore a bad value, this one falls back to the default size.
         o.getComponent<BoxCollider>()->setSize({1, NAN, 1});
       },
       "BoxCollider on box: size is not a number; default used"},
      {"zero-direction ray",
       [](PhysicsScene& s, Object&) {
         EXPECT_FALSE(s.physics.raycast(Ray{{0, 0, -5}, {0, 0, 0}}).has_value());
       },
       "Ray cast with a zero or invalid direction; it hits nothing"},
      {"spring to a destroyed body",
       [](PhysicsScene& s, Object& o) {
         // The joint exists from the second frame on. Returning here keeps to one spring and one
         // destroyed partner, so the later steps test that the same spring doesn't warn again.
         if (o.getComponent<SpringJoint>()) return;
         Object& other = s.body("other", Kind::Dynamic, {0, 3, 0});
         o.addComponent<SpringJoint>().setConnectedBody(other.getComponent<Rigidbody>());
         s.world.destroy(other);
       },
       "SpringJoint on box: the connected body is gone; the spring does nothing"},
      {"weld to a destroyed body",
       [](PhysicsScene& s, Object& o) {
         if (o.getComponent<FixedJoint>()) return;
         Object& other = s.body("other", Kind::Dynamic, {0, 3, 0});
         o.addComponent<FixedJoint>().setConnectedBody(other.getComponent<Rigidbody>());
         // The weld is live for a step before its partner goes, while the spring above loses its
         // partner before it has ever been stepped.
         s.steps(1);
         s.world.destroy(other);
       },
       "FixedJoint on box: the connected body is gone; the joint does nothing"},
  };
  for (const Case& c : cases) {
    PhysicsScene s;
    LogCapture capture;
    Object& box = s.body("box", Kind::Dynamic, {0, 1, 0});
    for (int frame = 0; frame < 5; ++frame) {
      c.act(s, box);
      s.steps(1);
    }
    EXPECT_EQ(capture.count(c.warning), 1) << c.what;
    EXPECT_FLOAT_EQ(box.getComponent<Rigidbody>()->mass(), 1.0f) << c.what;
    EXPECT_TRUE(finite(box.transform().position())) << c.what;
    // Only x is compared, because the box is free to fall along y.
    EXPECT_NEAR(box.transform().position().x, 0.0f, 1e-4f) << c.what;
  }
}

// Without a swept test the pellet would be at z = 2.4 after two steps and 3.6 after three, never
// overlapping the wall, which spans 2.975 to 3.025.
TEST(Bodies, FastSmallBodiesDoNotPassThroughThinWalls) {
  PhysicsScene s;
  s.physics.setGravity({0, 0, 0});
  Object& wall = s.body("wall", Kind::Static, {0, 0, 3});
  wall.getComponent<BoxCollider>()->setSize({4, 4, 0.05f});
  Object& pellet = s.body("pellet", Kind::Dynamic, {0, 0, 0}, false, true);
  pellet.getComponent<SphereCollider>()->setRadius(0.1f);
  pellet.getComponent<Rigidbody>()->setVelocity({0, 0, 60});  // 1.2 m a step, twelve times its radius
  s.steps(10);
  EXPECT_LT(pellet.transform().position().z, 3.0f);
  // Stopping is not enough: the hit must also reach the hooks.
  EXPECT_FALSE(std::find(s.log.begin(), s.log.end(), "pellet collisionEnter wall(Untagged)") == s.log.end());
}

TEST(Bodies, StiffRopeOfSpringsStaysTogetherAndLinkedPiecesNeverCollide) {
  PhysicsScene s;
  // Holds addresses of objects made by earlier s.body calls, so creating further objects must not
  // move the existing ones.
  std::vector<Object*> pieces;
  // Centres are 0.15 apart and diameters are 0.2, so neighbours overlap by 0.05. The first ball is
  // kinematic and holds up the rest.
  for (int i = 0; i < 12; ++i) {  // overlapping balls, as rope fragments are
    Object& o = s.body("p" + std::to_string(i), i == 0 ? Kind::Kinematic : Kind::Dynamic,
                       {0.15f * static_cast<float>(i), 5, 0}, false, true);
    o.getComponent<SphereCollider>()->setRadius(0.1f);
    o.getComponent<Rigidbody>()->setMass(0.1f);
    if (i > 0) {
      auto& j = o.addComponent<SpringJoint>();
      // The push_back comes at the end of the loop, so back() is still the previous ball here.
      j.setConnectedBody(pieces.back()->getComponent<Rigidbody>());
      // With a mass of 0.1 the natural frequency is √(1e5 / 0.1) = 1000 rad/s, or 20 per step,
      // where a plain explicit integrator turns unstable above 2.
      j.spring = 1.0e5f;  // far stiffer than the step can take: softened, not exploding
      j.damper = 1.0f;
    }
    pieces.push_back(&o);
  }
  s.steps(400);
  const glm::vec3 top = pieces.front()->transform().position();
  for (Object* o : pieces) {
    ASSERT_TRUE(finite(o->transform().position())) << o->name();
    // The limit is 2.7 m, against 11 × 0.15 = 1.65 m between the first and last ball at the start,
    // which leaves room for stretch but not for a blow-up.
    EXPECT_LT(glm::length(o->transform().position() - top), 12 * 0.15f * 1.5f)
        << o->name() << " stays on the rope";
  }
  EXPECT_LT(pieces.back()->transform().position().y, 4.9f) << "the free end sags";
  for (int i = 1; i < 12; ++i) {  // linked neighbours overlap from the start and never collide
    const std::string a = "p" + std::to_string(i - 1), b = "p" + std::to_string(i);
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), a + " collisionEnter " + b + "(Untagged)"), 0) << a << b;
  }
}
