// Rings of pooled copies: rotation, reset, building on request and bad tags.
#include <gtest/gtest.h>

#include "core/IObjectPoolObjects.h"
#include "core/LogItems.h"
#include "core/MyObjectPool.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

using platform::Object;
using platform::World;

namespace {

// The two reset overloads leave separate marks, a count and a target, so a test can tell which one
// the pool called.
class Spark : public platform::Component, public IObjectPoolObjects {
  PRECINCT_COMPONENT(Spark)
 public:
  int resets = 0;
  glm::vec3 lastTarget{0.0f};
  void ResetBeforeRespawn() override { ++resets; }
  void ResetBeforeRespawn(const glm::vec3& target) override { lastTarget = target; }
};

// Holds a world with one inactive prefab that has both a resettable component and a particle
// system, so the same prefab serves every kind of pool request.
struct PoolTest : ::testing::Test {
  World world;
  Object* prefab = nullptr;
  void SetUp() override {
    platform::log::setStderrEnabled(false);
    prefab = &world.createObject("Spark");
    prefab->addComponent<Spark>();
    platform::ParticleSettings burst;
    burst.playOnEnable = false;  // only the pool's particle request plays it
    prefab->addComponent<platform::ParticleSystem>(burst);
    prefab->setActive(false);
  }
  // A pool configured in a level scene's builder, as scenes set it up before its creation.
  MyObjectPool& buildPool(std::vector<MyObjectPool::Pool> pools, bool automatic = true) {
    MyObjectPool* made = nullptr;
    // The builder captures this function's locals by reference. That works because loadSceneNow
    // runs it before buildPool returns, which also sets `made` before it is dereferenced.
    world.scenes().registerScene(1, "Level", [&](World& w, platform::Scene&) {
      made = &w.createObject("Pool").addComponent<MyObjectPool>();
      made->pools = pools;
      made->makeBoolsAuto = automatic;
    });
    world.scenes().loadSceneNow(1);
    return *made;
  }
  // Copies the ring's order at the moment of the call. Taken before any request, it is the order
  // in which the copies will be handed out.
  std::vector<Object*> ring(MyObjectPool& pool, int tag) {
    std::vector<Object*> out;
    for (auto& ref : pool.poolDictionary[tag]) out.push_back(ref.get());
    return out;
  }
};

// With three copies, requests 0, 1 and 2 get copies 0, 1 and 2, and request 3 gets copy 0 again
// although it is still in use. The pool neither grows nor refuses.
TEST_F(PoolTest, HandsOutCopiesInRotationAndTheFourthMovesTheFirst) {
  MyObjectPool& pool = buildPool({{0, prefab, 3}});
  ASSERT_TRUE(pool.creatingObjectsDone);
  const std::vector<Object*> copies = ring(pool, 0);
  ASSERT_EQ(copies.size(), 3u);
  for (Object* c : copies) {
    EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(c->parent(), &pool.object());
  }
  std::vector<Object*> handed;
  // The x coordinate is the request's number, so a copy's position tells which request placed it
  // last.
  for (int i = 0; i < 4; ++i)
    handed.push_back(pool.SpawnFromPoolAndReturn(0, glm::vec3(static_cast<float>(i), 0, 0)));
  EXPECT_EQ(handed[0], copies[0]);
  EXPECT_EQ(handed[1], copies[1]);
  EXPECT_EQ(handed[2], copies[2]);
  EXPECT_EQ(handed[3], copies[0]);
  EXPECT_EQ(copies[0]->transform().position().x, 3.0f);  // moved away from its first place
  EXPECT_TRUE(copies[0]->activeSelf());
}

// A reset puts the copies back under the pool and switches them off, but does not rewind the
// rotation.
TEST_F(PoolTest, ResetDeactivatesEverythingAndKeepsTheOrder) {
  MyObjectPool& pool = buildPool({{0, prefab, 3}, {1, prefab, 2}});
  Object& elsewhere = world.createObject("Elsewhere");
  const std::vector<Object*> copies = ring(pool, 0);
  // This overload hangs the copy under the given object, which gives the reset a parent to undo.
  pool.SpawnFromPool(0, glm::vec3(1.0f), elsewhere);
  EXPECT_EQ(copies[0]->parent(), &elsewhere);
  // Despite its name this hands out the next copy and uses up a turn. Copies 0 and 1 are now
  // spent, so copy 2 is next.
  pool.ReturnFromPool(0);
  pool.ResetPool();
  // Tag 1 was never asked for anything and has to come through the reset in the same state as the
  // used ring.
  for (int tag : {0, 1}) {
    for (Object* c : ring(pool, tag)) {
      EXPECT_FALSE(c->activeSelf());
      EXPECT_EQ(c->parent(), &pool.object());
    }
  }
  // The third copy would have come next before the reset, and still does.
  EXPECT_EQ(pool.ReturnFromPool(0), copies[2]);
}

TEST_F(PoolTest, BuildsOnlyWhenAskedWithAutomaticOff) {
  MyObjectPool& pool = buildPool({{5, prefab, 2}}, false);
  EXPECT_FALSE(pool.creatingObjectsDone);
  EXPECT_TRUE(pool.object().children().empty());
  pool.MakePoolsCall();
  EXPECT_TRUE(pool.creatingObjectsDone);
  EXPECT_EQ(pool.object().children().size(), 2u);
}

// The ring has a single copy, so all the requests below land on the same object and their effects
// can be read from it.
TEST_F(PoolTest, ParticleAndResettableVariantsReachTheCopy) {
  MyObjectPool& pool = buildPool({{3, prefab, 1}});
  Object& copy = *ring(pool, 3)[0];
  // A plain request places the copy without starting its particles; only the particle variant does
  // that.
  pool.SpawnFromPool(3, glm::vec3(0.0f));
  EXPECT_FALSE(copy.getComponent<platform::ParticleSystem>()->isPlaying());
  pool.SpawnParticleFromPool(3, glm::vec3(0.0f));
  EXPECT_TRUE(copy.getComponent<platform::ParticleSystem>()->isPlaying());
  pool.SpawnResetableFromPool(3, glm::vec3(0.0f));
  pool.SpawnResetableFromPool(3, glm::vec3(0.0f), glm::vec3(4.0f, 5.0f, 6.0f));
  Spark* spark = copy.getComponent<Spark>();
  // Still 1 after two resettable requests: the one with a target calls only the overload that
  // takes it.
  EXPECT_EQ(spark->resets, 1);
  EXPECT_EQ(spark->lastTarget, glm::vec3(4.0f, 5.0f, 6.0f));
}

// Three ways to have nothing to hand out: tag 0 has size zero, tag 1 has no prefab and tag 7 was
// never configured. The variants that return an object give null.
TEST_F(PoolTest, UnknownTagOrEmptyPoolIsLoggedOnceAndSkipped) {
  // Capturing starts before the pool is built, so a line logged during building would count too.
  platform::LogCapture log;
  MyObjectPool& pool = buildPool({{0, prefab, 0}, {1, nullptr, 2}});
  EXPECT_EQ(pool.SpawnFromPoolAndReturn(0, glm::vec3(0.0f)), nullptr);
  EXPECT_EQ(pool.ReturnFromPool(1), nullptr);
  pool.SpawnParticleFromPool(7, glm::vec3(0.0f));
  pool.SpawnParticleFromPool(7, glm::vec3(0.0f));
  EXPECT_EQ(log.count(LogItem::PoolMissing), 3);  // pools 0, 1 and 7, once each however often asked
}

}  // namespace
