// The tightrope in its own scene: the lean's direction, a wobble past the danger tilt (a life, back to the
// last checkpoint, upright, its checkpoint not paid twice), the level state holding everything still, and
// the far roof winning.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/FlowTestSupport.h"
#include "minigames/BalancedLine_LevelManager/BalancedLineScene.h"
#include "minigames/BalancedLine_LevelManager/BalancedLine_LevelManager.h"
#include "minigames/BalancedLine_LevelManager/SuspectTaunt.h"
#include "minigames/BalancedLine_LevelManager/TightropeWalker.h"
#include "minigames/LevelSession.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/ui/Label.h"
#include "ui/UIManager.h"

using namespace platform;

namespace {

using leveltest::kFrame;

class Rope : public leveltest::LevelSession {
 public:
  Rope() : LevelSession({.sceneName = "BalancedLine", .build = buildBalancedLineScene, .uiSystem = true}) {}
  Object& bubble() { return *world().findComponent<SuspectTaunt>()->bubble; }
  std::string taunt() { return bubble().findDescendant("TauntText")->getComponent<Label>()->text(); }
  int lives() { return ui().currentLivesCount; }
  BalancedLine_LevelManager& level() { return *world().findComponent<BalancedLine_LevelManager>(); }
  TightropeWalker& walker() { return *world().findComponent<TightropeWalker>(); }
  // A finger held `lean` (-1 … 1) of a full lean off the screen's centre.
  void hold(float lean) {
    const glm::vec2 size = world().input().screenSize();
    const glm::vec2 at{0.5f * size.x + lean * 0.3f * size.x, 0.42f * size.y};
    world().input().pushTouch(0, down_ ? TouchPhase::Moved : TouchPhase::Began, at);
    down_ = true;
  }
  // Steps with the walker's own tilt held off as the bot does, until `done` or `frames` run out.
  template <class Done>
  void balance(int frames, Done done) {
    float last = walker().tilt();
    for (int i = 0; i < frames && !done(); ++i) {
      const float spin = (walker().tilt() - last) / kFrame;
      last = walker().tilt();
      hold(std::fmax(-1.0f, std::fmin(1.0f, 0.1f * walker().tilt() + 0.03f * spin)));
      step();
    }
  }

 private:
  bool down_ = false;
};

}  // namespace

TEST(TightropeWalker, AFingerRightOfTheCentreLeansHimLeftAndLeftLeansHimRight) {
  for (float lean : {1.0f, -1.0f}) {
    Rope rope;
    rope.walker().gustBase = rope.walker().gustGrowth = 0.0f;  // the finger alone
    for (int i = 0; i < 20; ++i) {
      rope.hold(lean);
      rope.step();
    }
    EXPECT_LT(rope.walker().tilt() * lean, -1.0f) << lean;
  }
}

TEST(TightropeWalker, PastTheDangerTiltHeWobblesLosesALifeAndStartsAgainFromHisLastCheckpoint) {
  Rope rope;
  flowtest::TraceRecorder trace;
  rope.balance(900, [&] { return rope.walker().checkpointsPassed() >= 1; });
  ASSERT_EQ(rope.walker().checkpointsPassed(), 1);
  const float checkpoint = rope.walker().progress();
  for (int i = 0; i < 120 && !rope.walker().wobbling(); ++i) {
    rope.hold(rope.walker().tilt() >= 0.0f ? -1.0f : 1.0f);  // the wrong way
    rope.step();
  }
  ASSERT_TRUE(rope.walker().wobbling());
  EXPECT_EQ(rope.lives(), 2);
  rope.step(static_cast<int>(rope.walker().wobbleSeconds * 60.0f) + 2);
  EXPECT_FALSE(rope.walker().wobbling());
  EXPECT_NEAR(rope.walker().progress(), 0.25f, 0.02f);
  EXPECT_LE(rope.walker().progress(), checkpoint + 1e-4f);
  rope.balance(60, [] { return false; });  // over the first checkpoint again: not paid twice
  EXPECT_EQ(trace.named("rope_checkpoint").size(), 1u);
}

TEST(TightropeWalker, NothingMovesWhilePausedAndTheFarRoofWins) {
  Rope rope;
  rope.step(30);
  rope.level().PauseLevelPlaying();
  const float progress = rope.walker().progress();
  const float tilt = rope.walker().tilt();
  rope.step(120);
  EXPECT_EQ(rope.walker().progress(), progress);
  EXPECT_EQ(rope.walker().tilt(), tilt);
  rope.level().ResumeLevelPlaying();
  rope.balance(1500, [&] { return rope.level().ended(); });
  EXPECT_EQ(rope.level().state(), LevelState::Won);
  EXPECT_EQ(rope.walker().checkpointsPassed(), 3);
  const int lives = rope.lives();
  rope.level().reportAction(false);  // after the win: nothing
  EXPECT_EQ(rope.lives(), lives);
}

TEST(SuspectTaunt, OpensWithAStartJeerAndSaysTryAgainOnlyAfterAWobble) {
  Rope rope;
  rope.step();
  ASSERT_TRUE(rope.bubble().activeSelf());
  const SuspectTaunt& taunt = *rope.world().findComponent<SuspectTaunt>();
  auto among = [](const std::string& text, const TextEffectData& set) {
    return std::find(set.phrases.begin(), set.phrases.end(), text) != set.phrases.end();
  };
  EXPECT_TRUE(among(rope.taunt(), *taunt.startPhrases)) << rope.taunt();
  EXPECT_FALSE(among(rope.taunt(), *taunt.wobblePhrases)) << rope.taunt();
  for (int i = 0; i < 300 && !rope.walker().wobbling(); ++i) {
    rope.hold(rope.walker().tilt() >= 0.0f ? -1.0f : 1.0f);  // the wrong way
    rope.step();
  }
  ASSERT_TRUE(rope.walker().wobbling());
  ASSERT_TRUE(rope.bubble().activeSelf());
  EXPECT_TRUE(among(rope.taunt(), *taunt.wobblePhrases)) << rope.taunt();
}
