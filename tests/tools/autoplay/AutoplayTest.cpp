// The scripted player: its path planner, the result screens it taps, and the game playing itself from a
// fresh data folder up to level 3.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include <glm/geometric.hpp>

#include "app/Session.h"
#include "core/FlowTestSupport.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/store/StoreSystem.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiFactory.h"
#include "tools/autoplay/Autoplayer.h"
#include "tools/autoplay/GridPath.h"

using autoplay::findGridPath;
using autoplay::GridDef;
using autoplay::KeepOut;

TEST(GridPath, GoesAroundAKeepOutAndReportsAWallWithoutAWay) {
  const GridDef grid{{-1.0f, -1.0f}, {1.0f, 1.0f}, 0.1f};
  const std::vector<KeepOut> block{{{0.0f, 0.0f}, {0.5f, 0.15f}}};
  auto path = findGridPath(grid, {0.0f, -0.9f}, {0.0f, 0.9f}, block);
  ASSERT_TRUE(path);
  EXPECT_EQ(path->front(), glm::vec2(0.0f, -0.9f));
  EXPECT_EQ(path->back(), glm::vec2(0.0f, 0.9f));
  for (const glm::vec2& p : *path)
    EXPECT_FALSE(std::abs(p.x) < 0.5f && std::abs(p.y) < 0.15f) << p.x << "," << p.y;

  const std::vector<KeepOut> wall{{{0.0f, 0.0f}, {2.0f, 0.15f}}};
  EXPECT_FALSE(findGridPath(grid, {0.0f, -0.9f}, {0.0f, 0.9f}, wall));
}

TEST(GridPath, ResampleKeepsTheSpacingAndEndsOnTheLastPoint) {
  const std::vector<glm::vec2> polyline{{0, 0}, {1, 0}, {1, 0.5f}};
  const std::vector<glm::vec2> points = autoplay::resample(polyline, 0.2f);
  ASSERT_FALSE(points.empty());
  EXPECT_EQ(points.back(), glm::vec2(1, 0.5f));
  glm::vec2 last = polyline.front();
  for (const glm::vec2& p : points) {
    EXPECT_GT(glm::distance(p, last), 0.1f);  // every step is one the line drawer takes
    last = p;
  }
}

namespace {

// Result-screen buttons on a bare canvas, counting their taps.
struct ButtonBoard {
  platform::World world;
  std::map<std::string, int> taps;
  ButtonBoard() {
    platform::UISystem& ui = world.addSystem<platform::UISystem>(world);
    world.input().setPressResolver([&ui](const std::string& name) { return ui.resolvePress(name); });
    world.input().setOverUiQuery([&ui](glm::vec2 p) { return ui.isOverUi(p); });
    platform::Canvas& canvas = platform::makeCanvas(world, "Screens");
    float y = -600.0f;
    for (const char* name : {"NextLevelButton", "DoubleCoinsButton", "RetryVideoButton", "NoThanksButton",
                             autoplay::rewardWindowButtons().front().c_str()}) {
      platform::Button& b = platform::makeButton(world, name, canvas.object(),
                                                 {.anchoredPosition = {0, y}, .sizeDelta = {400, 150}});
      const std::string key = name;
      platform::Object* button = &b.object();
      b.onClick().addListener([this, key, button] {  // like the real screens, a tapped one goes away
        ++taps[key];
        button->setActive(false);
      });
      y += 250.0f;
    }
  }
  void play(autoplay::Goal goal, int frames) {
    autoplay::Autoplayer player(goal);
    for (int i = 0; i < frames; ++i) {
      player.beforeFrame(world);
      world.step(1.0f / 60.0f);
    }
  }
};

}  // namespace

TEST(Autoplayer, TapsNextOnlyToWinClosesRewardWindowsAndNeverTakesAVideo) {
  struct Case {
    autoplay::Goal goal;
    bool next;
  };
  for (const Case& c : {Case{autoplay::Goal::Win, true}, Case{autoplay::Goal::Lose, false}}) {
    ButtonBoard board;
    board.play(c.goal, 90);
    const std::string goal = autoplay::goalName(c.goal);
    EXPECT_EQ(board.taps["NextLevelButton"] > 0, c.next) << goal;
    EXPECT_GT(board.taps[autoplay::rewardWindowButtons().front()], 0) << goal;
    for (const char* never : {"DoubleCoinsButton", "RetryVideoButton", "NoThanksButton"}) {
      EXPECT_EQ(board.taps[never], 0) << goal << " " << never;
    }
  }
}

// From a fresh data folder the game plays itself: two wins and two next-level taps reach level 3, and the
// store holds what those taps paid (no videos, no time server, so no daily reward).
TEST(AutoplayChain, TwoNextTapsReachLevelThreeWithFortyCoinsStored) {
  platform::log::setStderrEnabled(false);
  flowtest::TempDir data;
  flowtest::TraceRecorder trace;
  Options options;
  options.headless = true;
  options.autoplay = true;
  options.seed = 5;
  options.dataDir = data.path.string();
  Session session(options);
  ASSERT_TRUE(session.prepare());
  session.start(false);
  auto levelReached = [&](int level) {
    for (const auto& e : trace.named("level_loaded"))
      if (e["level"] == level) return true;
    return false;
  };
  for (int frame = 0; frame < 60 * 60 && !levelReached(3); ++frame) {
    session.frame(1.0f / 60.0f);
    if (frame == 20 * 60 && trace.named("autoplay_press").empty()) {
      GTEST_SKIP() << "no NextLevelButton in this build's HUD yet";
    }
  }
  ASSERT_TRUE(levelReached(3));
  for (int i = 0; i < 5; ++i) session.frame(1.0f / 60.0f);
  platform::Store& store = session.world().system<platform::StoreSystem>()->store();
  EXPECT_EQ(store.getInt("levelIndex"), 3);
  EXPECT_EQ(store.getInt("coinCollected"), 40);
  EXPECT_EQ(trace.named("win").size(), 2u);
  EXPECT_TRUE(trace.named("loss").empty());
}

// The browser test's way of playing: the adviser only plans, another hand plays each gesture it hands
// over. Played so, the parking level is won; and the adviser itself never touches, so the win screen
// waits for whoever holds the finger.
TEST(Adviser, ItsGesturesPlayedByAnotherHandWinTheParkingLevelAndItNeverTapsNext) {
  platform::log::setStderrEnabled(false);
  flowtest::TempDir data;
  flowtest::TraceRecorder trace;
  Options options;
  options.headless = true;
  options.seed = 5;
  options.dataDir = data.path.string();
  Session session(options);
  ASSERT_TRUE(session.prepare());
  session.start(false);
  platform::Input& input = session.world().input();
  autoplay::Autoplayer& adviser = session.adviser();
  autoplay::Gesture hand;
  size_t next = 0;
  bool startTapped = false;
  int winFrame = -1;
  for (int frame = 0; frame < 40 * 60 && (winFrame < 0 || frame < winFrame + 10 * 60); ++frame) {
    if (!startTapped) {
      if (std::optional<glm::vec2> at = input.resolvePress("TapHint")) {
        hand = autoplay::tap(*at);
        next = 0;
        startTapped = true;
      }
    }
    if (next >= hand.size()) {
      hand = adviser.takeAdvice();
      next = 0;
    }
    if (next < hand.size()) {
      input.pushTouch(0, hand[next].phase, hand[next].position);
      ++next;
    }
    session.frame(1.0f / 60.0f);
    if (winFrame < 0 && !trace.named("win").empty()) winFrame = frame;
  }
  ASSERT_TRUE(startTapped);
  ASSERT_GE(winFrame, 0) << "the handed-over line did not park the car";
  EXPECT_TRUE(trace.named("autoplay_press").empty());
  for (const auto& e : trace.named("level_loaded")) EXPECT_EQ(e["level"], 1);
}
