// Bodies leaving the world between steps and from inside contact hooks: nothing of theirs is left behind.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <functional>

#include "PhysicsScene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

using namespace physics_test;

namespace {

// Compares addresses only: the body may already be freed.
bool anyManifoldRefersTo(PhysicsWorld3D& w, const btCollisionObject* o) {
  btDispatcher* d = w.raw().getDispatcher();
  for (int i = 0; i < d->getNumManifolds(); ++i) {
    const btPersistentManifold* m = d->getManifoldByIndexInternal(i);
    if (m->getBody0() == o || m->getBody1() == o) return true;
  }
  return false;
}

// A small ball fast enough to be swept (it moves more than its size in a step), a wall just ahead.
struct ThrowAtWall {
  PhysicsWorld3D world;
  Body3D& ball;
  Body3D& wall;
  ThrowAtWall()
      : ball(world.createBody(
            {.type = BodyType::Dynamic, .shapes = {ShapeDef{.kind = ShapeKind::Sphere, .radius = 0.1f}}})),
        wall(world.createBody({.type = BodyType::Static, .position = {1, 0, 0}, .shapes = {ShapeDef{}}})) {
    ball.setVelocity({30, 0, 0});
  }
};

// Runs a hook on the first trigger enter.
class OnEnter : public Component {
  PRECINCT_COMPONENT(OnEnter)
 public:
  explicit OnEnter(std::function<void()> hook) : hook_(std::move(hook)) {}
  void onTriggerEnter(Collider&) override { once(); }
  void onTriggerEnter2D(Collider2D&) override { once(); }

 private:
  void once() {
    if (hook_) std::exchange(hook_, nullptr)();
  }
  std::function<void()> hook_;
};

}  // namespace

TEST(Removal, BodyLeavingTheWorldTakesItsSweptContacts) {
  enum class Gone { Ball, Wall, BallOutOfWorldFirst };
  for (Gone gone : {Gone::Ball, Gone::Wall, Gone::BallOutOfWorldFirst}) {
    ThrowAtWall s;
    s.world.step(0.02f);
    Body3D& leaving = gone == Gone::Wall ? s.wall : s.ball;
    const btCollisionObject* raw = &leaving.raw();
    ASSERT_TRUE(anyManifoldRefersTo(s.world, raw)) << "the fixture no longer makes a swept contact";
    if (gone == Gone::BallOutOfWorldFirst) {
      leaving.setInWorld(false);
      EXPECT_FALSE(anyManifoldRefersTo(s.world, raw)) << "out of the world";
    }
    s.world.destroyBody(leaving);
    EXPECT_FALSE(anyManifoldRefersTo(s.world, raw)) << static_cast<int>(gone);
    for (int i = 0; i < 5; ++i) s.world.step(0.02f);  // reads every manifold left
    EXPECT_EQ(s.world.bodyCount(), 1);
  }
}

TEST(Removal, HookRemovesABodyMidDelivery) {
  // A fast ball passes a trigger zone on its way to a wall; the zone's hook takes the ball or the wall away.
  enum class How { DeactivateBall, DestroyBall, DeactivateWall, DestroyWall };
  for (How how : {How::DeactivateBall, How::DestroyBall, How::DeactivateWall, How::DestroyWall}) {
    PhysicsScene s;
    Object& ball = s.body("ball", Kind::Dynamic, {0, 0, 0}, false, true);
    ball.transform().setLocalScale(glm::vec3(0.2f));
    ball.getComponent<Rigidbody>()->setVelocity({30, 0, 0});
    Object& wall = s.body("wall", Kind::Static, {1, 0, 0});
    Object& zone = s.body("zone", Kind::Static, {0, 0, 0}, true);
    Object& target = how == How::DeactivateBall || how == How::DestroyBall ? ball : wall;
    const std::string gone = target.name();  // the object itself may be freed
    const bool destroy = how == How::DestroyBall || how == How::DestroyWall;
    bool fired = false;
    zone.addComponent<OnEnter>([&] {
      fired = true;
      destroy ? s.world.destroy(target) : target.setActive(false);
    });
    s.steps(1);
    ASSERT_TRUE(fired) << "the zone saw the ball";
    s.log.clear();
    s.steps(10);
    for (const std::string& line : s.log) {
      EXPECT_EQ(line.find(gone), std::string::npos) << static_cast<int>(how) << ": " << line;
    }
  }
}

TEST(Removal, HookRemovesA2DBodyMidDelivery) {
  for (bool destroy : {true, false}) {
    PhysicsScene s;
    Object& ground = s.world.createObject("ground");
    ground.transform().setPosition({0, -1, 0});
    ground.addComponent<BoxCollider2D>().setSize({10, 1});
    ground.addComponent<ContactLog>(&s.log);
    Object& crate = s.world.createObject("crate");
    crate.addComponent<CircleCollider2D>();
    crate.addComponent<Rigidbody2D>();
    crate.addComponent<ContactLog>(&s.log);
    Object& zone = s.world.createObject("zone");
    zone.addComponent<BoxCollider2D>().setIsTrigger(true);
    bool fired = false;
    zone.addComponent<OnEnter>([&] {
      fired = true;
      destroy ? s.world.destroy(crate) : crate.setActive(false);
    });
    s.steps(1);
    ASSERT_TRUE(fired) << "the zone saw the crate";
    s.log.clear();
    s.steps(60);  // would have landed on the ground
    for (const std::string& line : s.log) EXPECT_EQ(line.find("crate"), std::string::npos) << line;
  }
}

TEST(Removal, NoBodyKeepsIgnoringADestroyedOne) {
  // Joined bodies ignore each other by address: a body made later at the freed address must still collide.
  PhysicsWorld3D world;
  Body3D& own = world.createBody({.shapes = {ShapeDef{}}});
  Body3D& other = world.createBody({.shapes = {ShapeDef{}}});
  own.raw().setIgnoreCollisionCheck(&other.raw(), true);  // as a spring joint does, twice over
  own.raw().setIgnoreCollisionCheck(&other.raw(), true);
  world.destroyBody(other);
  EXPECT_EQ(own.raw().getNumObjectsWithoutCollision(), 0);
}
