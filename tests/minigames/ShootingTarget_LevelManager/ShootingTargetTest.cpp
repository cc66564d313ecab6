// The target-shooting level in its own scene, played with touches: aiming within the bounds, shots and
// the progress they add, targets that fall and stand up again, bullets that neither tunnel nor fly on,
// and the countdown.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "core/FlowTestSupport.h"
#include "core/MyObjectPool.h"
#include "minigames/LevelSession.h"
#include "minigames/ShootingTarget_LevelManager/BulletShot.h"
#include "minigames/ShootingTarget_LevelManager/PaperTarget.h"
#include "minigames/ShootingTarget_LevelManager/ShootingTargetScene.h"
#include "minigames/ShootingTarget_LevelManager/ShootingTarget_LevelManager.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/services/haptics/Haptics.h"
#include "ui/UIManager.h"

using namespace platform;

namespace {

class ShootingLevel : public leveltest::LevelSession {
 public:
  explicit ShootingLevel(bool start = true)
      : LevelSession(
            {.sceneName = "ShootingTarget", .build = buildShootingTargetScene, .resetCanvas = true}) {
    if (start) level().StartLevelPlaying();  // as the start panel's tap does
  }

  ShootingTarget_LevelManager& level() { return *world().findComponent<ShootingTarget_LevelManager>(); }
  Object& crosshair() { return *world().find("ShootingCircle"); }
  std::vector<PaperTarget*> targets() {
    std::vector<PaperTarget*> out;
    for (Object* o : world().objects())
      if (PaperTarget* t = o->getComponent<PaperTarget>()) out.push_back(t);
    return out;
  }
  std::vector<BulletShot*> flyingBullets() {
    std::vector<BulletShot*> out;
    for (Object* o : world().objects())
      if (o->activeInHierarchy())
        if (BulletShot* b = o->getComponent<BulletShot>()) out.push_back(b);
    return out;
  }
  glm::quat holderRotation(PaperTarget& t) { return t.object().parent()->transform().localRotation(); }
  bool upright(PaperTarget& t) { return std::abs(holderRotation(t).w) > 0.99999f; }

  // Press on the crosshair, drag it over `to` (x, y), lift.
  void shootAt(glm::vec2 to, TouchPhase last = TouchPhase::Ended) {
    const glm::vec3 from = crosshair().transform().position();
    const glm::vec2 down = screen(from);
    const glm::vec2 up = screen({to.x, to.y, from.z});
    touch(TouchPhase::Began, down);
    touch(TouchPhase::Moved, (down + up) * 0.5f);
    touch(TouchPhase::Moved, up);
    touch(last, up);
  }
  glm::vec2 centreOf(PaperTarget& t) { return glm::vec2(t.transform().position()); }
};

}  // namespace

TEST(ShootingTarget, AShotLinedUpWithAStandingTargetScoresAndItsBulletFlipsThatTarget) {
  ShootingLevel t;
  for (size_t i = 0; i < t.targets().size(); ++i) {
    PaperTarget& aimed = *t.targets()[i];
    const float before = t.level().currrentPaperValue;
    t.shootAt(t.centreOf(aimed));
    t.step(9);  // the bullet crosses the six metres to the targets in six physics steps
    EXPECT_NEAR(t.level().currrentPaperValue, std::fmod(before + 0.4f, 1.2f), 1e-4f) << i;
    for (PaperTarget* other : t.targets()) EXPECT_EQ(other->down(), other == &aimed) << i;
    t.stepSeconds(1.5f);  // all standing again
    for (PaperTarget* other : t.targets()) ASSERT_TRUE(t.upright(*other)) << i;
  }
}

TEST(ShootingTarget, TheCrosshairKeepsItsGrabOffsetAndNeverLeavesItsBounds) {
  ShootingLevel t;
  const glm::vec4 r = t.level().xyRange;
  const glm::vec3 home = t.crosshair().transform().position();
  // Pressed beside the crosshair, it moves by the finger's travel, not onto the finger.
  const glm::vec2 down = t.screen(home) + glm::vec2(60.0f, -40.0f);
  t.touch(TouchPhase::Began, down);
  t.touch(TouchPhase::Moved, down + (t.screen(home + glm::vec3(0.3f, 0.2f, 0.0f)) - t.screen(home)));
  EXPECT_NEAR(glm::distance(t.crosshair().transform().position(), home + glm::vec3(0.3f, 0.2f, 0.0f)), 0.0f,
              1e-3f);
  t.touch(TouchPhase::Canceled, down);
  struct Case {
    glm::vec2 far;
    glm::vec2 expected;
  };
  for (const Case c : {Case{{-9.0f, 1.5f}, {r.x, 1.5f}}, Case{{9.0f, 1.5f}, {r.y, 1.5f}},
                       Case{{0.0f, -9.0f}, {0.0f, r.z}}, Case{{0.0f, 9.0f}, {0.0f, r.w}}}) {
    t.stepSeconds(0.6f);
    t.crosshair().transform().setPosition({0.0f, 1.5f, home.z});
    t.shootAt(c.far);
    const glm::vec3 p = t.crosshair().transform().position();
    EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.far.x << "," << c.far.y;
    EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.far.x << "," << c.far.y;
    EXPECT_FLOAT_EQ(p.z, home.z);
  }
}

TEST(ShootingTarget, NineHitsWinWithTheBarNeverAboveFull) {
  ShootingLevel t;
  flowtest::TraceRecorder trace;
  // Per hit: the bar, and the targets' worth reached. The hit after each third moves the bar by only
  // 0.2 / 3 (the excess of the third is dropped), and the ninth asks for more than full.
  const float bar[9] = {0.4f / 3, 0.8f / 3, 1.2f / 3, 1.4f / 3, 1.8f / 3, 2.2f / 3, 2.4f / 3, 2.8f / 3, 1.0f};
  const int worth[9] = {0, 0, 1, 1, 1, 2, 2, 2, 3};
  for (int hit = 0; hit < 9; ++hit) {
    t.level().reportProgress(ShootingTarget_LevelManager::kHitProgress);
    EXPECT_NEAR(t.ui().sliderValue, bar[hit], 1e-4f) << hit;
    EXPECT_LE(t.ui().sliderValue, 1.0f);
    EXPECT_EQ(t.level().currentPaperCount, worth[hit]) << hit;
  }
  EXPECT_EQ(t.level().state(), LevelState::Won);
  EXPECT_EQ(trace.named("win").size(), 1u);
  t.level().reportProgress(ShootingTarget_LevelManager::kHitProgress);  // after the win: nothing
  EXPECT_EQ(t.level().currentPaperCount, 3);
}

TEST(ShootingTarget, BulletsStopOnTheFirstThingAndRetireWhenTheyMeetNothing) {
  ShootingLevel t;
  PaperTarget& aimed = *t.targets().front();
  aimed.ClosePaper();
  t.step(12);  // down, its collider off
  ASSERT_TRUE(aimed.down());
  t.shootAt(t.centreOf(aimed));
  EXPECT_NEAR(t.level().currrentPaperValue, 0.0f, 1e-6f);  // a fallen target cannot be hit
  ASSERT_EQ(t.flyingBullets().size(), 1u);
  BulletShot& bullet = *t.flyingBullets().front();
  // One unit per physics step, against a paper two centimetres thick: it must still stop, not pass.
  t.step(12);
  EXPECT_TRUE(t.flyingBullets().empty());
  EXPECT_LT(bullet.transform().position().z, -5.0f);  // it went past the fallen target to the backstop
  EXPECT_GT(bullet.transform().position().z, -5.7f);

  // A bullet with nothing ahead of it retires after its lifetime instead of flying on.
  MyObjectPool::instance->SpawnFromPool(ShootingTarget_LevelManager::kBulletPool, {0.0f, 40.0f, -8.0f});
  ASSERT_EQ(t.flyingBullets().size(), 1u);
  t.stepSeconds(t.flyingBullets().front()->lifetime - 0.1f);
  EXPECT_EQ(t.flyingBullets().size(), 1u);
  t.stepSeconds(0.2f);
  EXPECT_TRUE(t.flyingBullets().empty());
}

TEST(ShootingTarget, RapidShotsKickTheCameraButLeaveItWhereItWas) {
  ShootingLevel t;
  Object& camera = Camera::main(t.world())->object();
  const glm::vec3 rest = camera.transform().position();
  for (int shot = 0; shot < 6; ++shot) {
    t.shootAt({0.3f * static_cast<float>(shot % 3) - 0.3f, 1.6f});
    t.step(6);  // the next shot well inside this one's shake
  }
  EXPECT_NE(camera.transform().position(), rest);
  t.stepSeconds(0.7f);
  EXPECT_EQ(camera.transform().position(), rest);
}

TEST(ShootingTarget, NothingMovesOrFiresBeforeTheStartAndTheCountdownLoses) {
  ShootingLevel t(false);
  flowtest::TraceRecorder trace;
  const glm::vec3 home = t.crosshair().transform().position();
  t.shootAt({0.7f, 2.2f});
  EXPECT_EQ(t.crosshair().transform().position(), home);
  EXPECT_TRUE(t.flyingBullets().empty());
  t.level().StartLevelPlaying();
  EXPECT_TRUE(t.ui().timerRunning());
  t.stepSeconds(ShootingTarget_LevelManager::kCountdown + 0.5f);
  EXPECT_EQ(t.level().state(), LevelState::Lost);
  EXPECT_EQ(trace.named("loss").size(), 1u);
  t.shootAt(t.centreOf(*t.targets().front()));
  EXPECT_TRUE(trace.named("shot").empty());
}
