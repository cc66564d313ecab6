// Which pairs report, in what order, to whom, and what happens when one side goes away.
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsScene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

using namespace physics_test;

namespace {

// Consecutive repeats folded, so a run of stays reads as one line.
std::vector<std::string> folded(const std::vector<std::string>& lines, const std::string& prefix) {
  // Repeats are judged among the kept lines only, so another object's lines in between don't break
  // a run: "ball" stay, "floor" stay, "ball" stay folds to one line for "ball ".
  std::vector<std::string> out;
  for (const std::string& l : lines) {
    // rfind with position 0 can match only at the start, so this tests for a prefix. Callers end
    // the prefix with a space to match the whole name.
    if (l.rfind(prefix, 0) == 0 && (out.empty() || out.back() != l)) out.push_back(l);
  }
  return out;
}

// One participant in the pairing table. Its index in sides is also its row and column in expected,
// so the two must be kept in the same order.
struct Side {
  Kind kind;
  bool trigger;
  const char* name;
};

}  // namespace

// Each ordered pair gets its own scene. The table is symmetric, so running both orders shows that
// the result doesn't depend on which object was created first.
TEST(Contacts, PairingRules) {
  const Side sides[6] = {{Kind::Static, false, "static"},       {Kind::Static, true, "static trigger"},
                         {Kind::Kinematic, false, "kinematic"}, {Kind::Kinematic, true, "kinematic trigger"},
                         {Kind::Dynamic, false, "dynamic"},     {Kind::Dynamic, true, "dynamic trigger"}};
  // Row: first object, column: second. C collision, T trigger, - nothing.
  const char* expected[6] = {
      "---TCT",  // static
      "--TTTT",  // static trigger
      "-T-TCT",  // kinematic
      "TTTTTT",  // kinematic trigger
      "CTCTCT",  // dynamic
      "TTTTTT",  // dynamic trigger
  };
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 6; ++j) {
      PhysicsScene s;
      s.physics.setGravity({0, 0, 0});
      s.body("a", sides[i].kind, {0, 0, 0}, sides[i].trigger);
      // Unit boxes 0.8 apart overlap by 0.2, so they touch from the first step.
      s.body("b", sides[j].kind, {0, 0.8f, 0}, sides[j].trigger);
      s.steps(1);
      // Both sides must hear of the contact, and exactly once each.
      const bool trig = std::count(s.log.begin(), s.log.end(), "a triggerEnter b(Untagged)") == 1 &&
                        std::count(s.log.begin(), s.log.end(), "b triggerEnter a(Untagged)") == 1;
      const bool coll = std::count(s.log.begin(), s.log.end(), "a collisionEnter b(Untagged)") == 1 &&
                        std::count(s.log.begin(), s.log.end(), "b collisionEnter a(Untagged)") == 1;
      // A one-sided, doubled or mixed report becomes '?', which is in no row of the table and so
      // always fails.
      const char got = trig && !coll ? 'T' : coll && !trig ? 'C' : s.log.empty() ? '-' : '?';
      EXPECT_EQ(got, expected[i][j]) << sides[i].name << " vs " << sides[j].name;
    }
  }
}

TEST(Contacts, EnterStayExitInOrderWithTags) {
  PhysicsScene s;
  Object& floor = s.body("floor", Kind::Static, {0, -0.5f, 0});
  // Centred at −0.5 and 1 high, the floor has its top at y = 0, the height expected of the contact
  // point below.
  floor.getComponent<BoxCollider>()->setSize({10, 1, 10});
  floor.setTag("end");
  // The zone spans y 1.5 to 2.5 and the ball's radius is 0.5, so the ball leaves the zone with its
  // centre at 1, before it lands with its centre at 0.5. That fixes exit before collisionEnter.
  s.body("zone", Kind::Static, {0, 2.0f, 0}, true).setTag("target");
  Object& ball = s.body("ball", Kind::Dynamic, {0, 3, 0}, false, true);
  s.steps(120);                              // falls through the zone, lands and rests
  // Far to the side of both the zone and the floor, so the ball can't touch either again in the
  // steps that follow.
  ball.transform().setPosition({20, 5, 0});  // lifted away by code
  s.steps(3);

  const std::vector<std::string> want = {"ball triggerEnter zone(target)", "ball triggerStay zone(target)",
                                         "ball triggerExit zone(target)",  "ball collisionEnter floor(end)",
                                         "ball collisionStay floor(end)",  "ball collisionExit floor(end)"};
  EXPECT_EQ(folded(s.log, "ball "), want);
  EXPECT_EQ(folded(s.log, "floor ").front(), "floor collisionEnter ball(Untagged)");
  EXPECT_EQ(folded(s.log, "zone ").size(), 3u);

  // The record must still describe the landing: a resting ball could not give the falling speed
  // demanded below.
  const Collision& hit = ball.getComponent<ContactLog>()->lastCollision;
  ASSERT_GT(hit.contactCount(), 0);
  EXPECT_EQ(hit.object, &floor);
  EXPECT_TRUE(hit.compareTag("end"));
  EXPECT_NEAR(hit.getContact(0).normal.y, 1.0f, 1e-3f) << "points from the floor to the ball";
  EXPECT_NEAR(hit.getContact(0).point.y, 0.0f, 0.1f) << "a fast ball sinks in a little on the step it lands";
  EXPECT_LT(hit.relativeVelocity.y, -1.0f) << "the ball was falling onto the floor";
}

TEST(Contacts, ReachDisabledComponentsAndKinematicBodiesMovedByCode) {
  PhysicsScene s;
  s.physics.setGravity({0, 0, 0});
  Object& car = s.body("car", Kind::Kinematic, {0, 0, 0});
  car.setTag("Player");
  // The hooks are still expected further down, so disabling a component must not cut it off from
  // contacts.
  car.getComponent<ContactLog>()->setEnabled(false);  // like a follower switched off between drives
  s.body("line", Kind::Static, {3, 0, 0}, true).setTag("end");
  s.body("cone", Kind::Dynamic, {6, 0, 0}).setTag("bad");
  for (int i = 0; i < 60; ++i) {
    // Moves by setPosition rather than a queued move. At 0.15 m a step the unit-sized car can't
    // jump over anything, and it ends at 8.85, beyond both the line and the cone.
    car.transform().setPosition({0.15f * static_cast<float>(i), 0, 0});
    s.steps(1);
  }
  const std::vector<std::string> car_log = folded(s.log, "car ");
  auto has = [&](const std::string& l) {
    // Looks for presence only, not order or number, since a pushed cone may part from the car and
    // touch it again.
    return std::find(car_log.begin(), car_log.end(), l) != car_log.end();
  };
  EXPECT_TRUE(has("car triggerEnter line(end)"));
  EXPECT_TRUE(has("car triggerExit line(end)"));
  EXPECT_TRUE(has("car collisionEnter cone(bad)"));
  EXPECT_GT(s.world.find("cone")->transform().position().x, 6.5f) << "the kinematic car pushed the cone";
}

// The side that stays behind must get neither a stay nor an exit once its partner is gone.
TEST(Contacts, DestroyedOrDeactivatedSideIsDroppedSilently) {
  for (bool destroy : {true, false}) {
    PhysicsScene s;
    Object& floor = s.body("floor", Kind::Static, {0, -0.5f, 0});
    floor.getComponent<BoxCollider>()->setSize({10, 1, 10});
    Object& box = s.body("box", Kind::Dynamic, {0, 0.5f, 0});
    s.steps(5);
    // Proves that the contact was running; otherwise the empty log below would show nothing.
    ASSERT_FALSE(folded(s.log, "floor collisionStay").empty());
    if (destroy) {
      s.world.destroy(box);
    } else {
      box.setActive(false);
    }
    s.steps(1);  // a destroyed object lives to the end of its frame and still touches in it
    // Cleared only after that last step, so its reports don't count against the silence.
    s.log.clear();
    s.steps(5);
    EXPECT_TRUE(s.log.empty()) << (destroy ? "destroyed" : "deactivated") << ": " << s.log.size();
    if (!destroy) {
      box.setActive(true);  // back in the world where it was: a fresh enter
      s.steps(2);
      ASSERT_FALSE(s.log.empty());
      // Pins the order too: the floor's side is reported before the box's.
      EXPECT_EQ(s.log.front(), "floor collisionEnter box(Untagged)");
    }
  }
}

TEST(Contacts2D, BottomEdgeTriggerFiresForAFallingBody) {
  for (bool characterIsTrigger : {true, false}) {
    PhysicsScene s;
    Object& edge = s.world.createObject("lowerEdge");
    edge.setTag("end");
    auto& e = edge.addComponent<EdgeCollider2D>();
    // The object stays at the origin, so the edge lies at y = −3 in the world, from x −5 to 5.
    e.setPoints({{-5, -3}, {5, -3}});
    e.setIsTrigger(true);
    edge.addComponent<ContactLog>(&s.log);

    Object& guy = s.world.createObject("guy");
    // The edge is at z = 0, so the hooks can fire only if 2D contacts ignore depth.
    guy.transform().setPosition({1, 0, 4});
    guy.transform().setEulerAngles({0, 180, 0});  // walking left
    guy.addComponent<CircleCollider2D>().setIsTrigger(characterIsTrigger);
    guy.addComponent<Rigidbody2D>();
    guy.addComponent<ContactLog>(&s.log);
    s.steps(100);

    const std::vector<std::string> want = {"guy triggerEnter2D lowerEdge(end)",
                                           "guy triggerExit2D lowerEdge(end)"};
    EXPECT_EQ(folded(s.log, "guy "), want) << "trigger character: " << characterIsTrigger;
    EXPECT_EQ(folded(s.log, "lowerEdge ").size(), 2u);
    EXPECT_LT(guy.transform().position().y, -4.0f) << "fell through the edge";
    EXPECT_FLOAT_EQ(guy.transform().position().z, 4.0f) << "2D bodies keep their depth";
    EXPECT_NEAR(guy.transform().right().x, -1.0f, 1e-4f) << "still facing left";
    EXPECT_NEAR(guy.transform().up().y, 1.0f, 1e-4f) << "flipped about y, not turned upside down";
  }
}

// The ground's top is at −1 + 0.5 = −0.5, so the unit crate rests with its centre at 0 and its top
// at 0.5.
TEST(Contacts2D, SolidBodiesCollideAndRest) {
  PhysicsScene s;
  Object& ground = s.world.createObject("ground");
  ground.setTag("end");
  ground.transform().setPosition({0, -1, 0});
  ground.addComponent<BoxCollider2D>().setSize({10, 1});
  ground.addComponent<ContactLog>(&s.log);
  Object& crate = s.world.createObject("crate");
  crate.transform().setPosition({0, 2, 0});
  crate.addComponent<BoxCollider2D>();
  auto& rb = crate.addComponent<Rigidbody2D>();
  crate.addComponent<ContactLog>(&s.log);
  s.steps(150);
  // The crate lies on the ground for many steps, yet a single enter is all that is expected: 2D
  // contacts log no stay.
  EXPECT_EQ(folded(s.log, "crate "), std::vector<std::string>{"crate collisionEnter2D ground(end)"});
  EXPECT_NEAR(crate.transform().position().y, 0.0f, 0.02f) << "rests on the ground's top at -0.5";
  EXPECT_NEAR(rb.velocity().y, 0.0f, 0.01f);

  auto hit = s.physics.raycast2D({0, 5}, {0, -1});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object, &crate);
  // From y = 5 down to the crate's top at 0.5.
  EXPECT_NEAR(hit->distance, 4.5f, 0.03f);
  // A reach of 4 ends at y = 1, half a metre above the crate.
  EXPECT_FALSE(s.physics.raycast2D({0, 5}, {0, -1}, 4.0f).has_value()) << "too short";
  // ~1u has every bit set but bit 0, the layer these objects are on.
  EXPECT_FALSE(s.physics.raycast2D({0, 5}, {0, -1}, 100.0f, ~1u).has_value()) << "layer 0 masked out";
}

// Several pairs touching at once keep apart: each crate lands once, one taken away and back lands
// afresh, one lifted off says goodbye, and none of it reaches the others.
TEST(Contacts2D, PairsBeginAndEndIndependently) {
  PhysicsScene s;
  Object& ground = s.world.createObject("ground");
  ground.transform().setPosition({0, -1, 0});
  ground.addComponent<BoxCollider2D>().setSize({20, 1});
  Object* crates[3];
  for (int i = 0; i < 3; ++i) {
    Object& crate = s.world.createObject("crate" + std::to_string(i));
    // The crates stand 4 m apart and start at heights 1, 2 and 3, so they never touch each other
    // and land on different steps.
    crate.transform().setPosition({-4.0f + 4.0f * static_cast<float>(i), 1.0f + static_cast<float>(i), 0});
    crate.addComponent<BoxCollider2D>();
    crate.addComponent<Rigidbody2D>();
    crate.addComponent<ContactLog>(&s.log);
    crates[i] = &crate;
  }
  s.steps(150);
  for (int i = 0; i < 3; ++i) {
    const std::string name = "crate" + std::to_string(i) + " ";
    EXPECT_EQ(folded(s.log, name), std::vector<std::string>{name + "collisionEnter2D ground(Untagged)"});
  }
  // Drops the first landings, so that only what follows is counted.
  s.log.clear();
  crates[1]->setActive(false);  // gone silently
  s.steps(2);
  // It returns where it was, already touching the ground, so the new enter comes within the next
  // three steps.
  crates[1]->setActive(true);
  // From a height of 6 it can't fall back in three steps, so the exit stands alone.
  crates[2]->transform().setPosition({4, 6, 0});
  s.steps(3);
  // The crate left alone must log nothing: its contact neither ends nor begins again while the
  // others change.
  EXPECT_TRUE(folded(s.log, "crate0 ").empty());
  EXPECT_EQ(folded(s.log, "crate1 "), std::vector<std::string>{"crate1 collisionEnter2D ground(Untagged)"});
  EXPECT_EQ(folded(s.log, "crate2 "), std::vector<std::string>{"crate2 collisionExit2D ground(Untagged)"});
}
