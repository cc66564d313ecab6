// The wheel screen inside the game's main scene: opened by the game manager every fifth win, a spin
// that pays the sector under the pointer, and the reward window's choices.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/runtime/Log.h"
#include "platform/services/ads/AdSystem.h"
#include "platform/ui/UISystem.h"
#include "rewards/wheel/FortuneWheelScreen.h"
#include "rewards/wheel/WheelRewardHooks.h"
#include "tests/core/FlowTestSupport.h"

namespace {

using flowtest::FlowWorld;

TEST(FortuneWheel, WinnerFromTheStopAngle) {
  struct Case {
    float z0, angle;
    int sectors, winner;
  };
  const Case cases[] = {
      {10, 400, 8, 1},  // 410 mod 360 = 50, in the second 45° sector
      {0, 360, 8, 0},  {0, 359.9f, 8, 7}, {0, 1080, 8, 0}, {350, 20, 8, 0},
      {0, 719, 6, 5},  {90, 360, 4, 1},   {0, 45, 8, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FortuneWheel::sectorAt(c.z0, c.angle, c.sectors), c.winner) << c.angle;
}

// The main scene with the wheel built into its holder and the UI laid out each frame.
class WheelGame {
 public:
  WheelGame() {
    flow.world().addSystem<platform::UISystem>(flow.world());
    flow.launch();
    holder = flow.game().fortuneWheelHolder.get();
    parts = buildFortuneWheel(flow.world(), *holder);
    wheelRewardHooks() = {};
  }
  ~WheelGame() { wheelRewardHooks() = {}; }

  void seconds(float s, float dt = 1.0f / 60.0f) {
    for (int i = 0, n = static_cast<int>(std::lround(s / dt)); i < n; ++i) flow.world().step(dt);
  }
  // Spins and runs until the reward window is up; the longest spin is 21.6 s.
  void spinToWindow() {
    parts.wheel->Spin();
    for (int i = 0; i < 30 * 60 && !parts.rewardWindow->object().activeInHierarchy(); ++i)
      seconds(1.0f / 60.0f);
    seconds(0.6f);  // the window's fade-in
  }
  int prizeOf(int sector) const { return prizes[static_cast<size_t>(sector)]; }
  bool screenShown() const { return holder->activeInHierarchy(); }

  FlowWorld flow;
  platform::Object* holder = nullptr;
  FortuneWheelScreen parts;
  std::vector<int> prizes = FortuneWheelDef{}.prizes;
};

TEST(FortuneWheel, EveryFifthWinOpensItAndEachOpeningPaysOnce) {
  WheelGame game;
  int wins = 0;
  const int levelToShowWheel = 5;
  int opened = 0;
  for (int win = 1; win <= 10; ++win) {
    // The win flow's count: the fifth win since the last wheel asks the game manager for it.
    if (++wins >= levelToShowWheel) {
      wins = 0;
      game.flow.game().ShowFortuneWheel();
    }
    game.seconds(1.0f);
    ASSERT_EQ(game.screenShown(), win % 5 == 0) << win;
    if (!game.screenShown()) continue;
    ++opened;
    EXPECT_TRUE(game.parts.wheel->spinButton->isInteractable());
    const int before = game.flow.ui().coins();
    game.spinToWindow();
    const int winner = game.parts.wheel->lastWinner();
    ASSERT_GE(winner, 0);
    EXPECT_EQ(game.parts.rewardWindow->valueCollected, game.prizeOf(winner));
    EXPECT_EQ(game.parts.rewardWindow->valueText->text(), "+" + std::to_string(game.prizeOf(winner)));
    EXPECT_EQ(game.parts.rewardWindow->noVideoText->text(),
              std::to_string(game.prizeOf(winner)) + " is Enough");
    game.parts.rewardWindow->OnCollectRewardButton();
    game.parts.rewardWindow->OnCollectRewardButton();
    game.parts.rewardWindow->OnDoubleYourWheelCoins();
    EXPECT_FALSE(game.parts.rewardWindow->collectButton->isInteractable());
    EXPECT_FALSE(game.parts.rewardWindow->doubleButton->isInteractable());
    game.seconds(2.0f);
    EXPECT_FALSE(game.screenShown());
    EXPECT_EQ(game.flow.ui().coins(), before + game.prizeOf(winner));
  }
  EXPECT_EQ(opened, 2);
}

TEST(FortuneWheel, TheSectorUnderThePointerIsTheOnePaid) {
  WheelGame game;
  auto& ui = *game.flow.world().system<platform::UISystem>();
  for (int spin = 0; spin < 4; ++spin) {
    game.flow.game().ShowFortuneWheel();
    game.seconds(3.0f);
    game.spinToWindow();
    ui.layout();
    const glm::vec2 centre =
        game.parts.wheel->rotationRoot->getComponent<platform::RectTransform>()->screenCenter();
    // The amount label nearest straight up from the hub is the one under the pointer.
    int top = -1;
    float best = -2.0f;
    for (size_t k = 0; k < game.parts.wheel->items.size(); ++k) {
      const glm::vec2 d = game.parts.wheel->items[k].text->rectTransform()->screenCenter() - centre;
      const float up = d.y / std::max(1e-3f, glm::length(d));
      if (up > best) best = up, top = static_cast<int>(k);
    }
    EXPECT_EQ(top, game.parts.wheel->lastWinner()) << "angle " << game.parts.wheel->lastTargetAngle();
    const float duration = game.parts.wheel->lastTargetAngle() / game.parts.wheel->rotationSpeed;
    EXPECT_GE(duration, 7.2f - 1e-3f);
    EXPECT_LE(duration, 21.6f + 1e-3f);
    game.parts.rewardWindow->OnCollectRewardButton();
    game.seconds(2.0f);
  }
}

// About one click per 5 degrees turned, and never more than one a frame however far a frame turns.
TEST(FortuneWheel, ClicksFollowTheTurnedAngle) {
  for (float dt : {1.0f / 60.0f, 0.2f}) {
    SCOPED_TRACE(dt);
    WheelGame game;
    game.flow.game().ShowFortuneWheel();
    game.seconds(3.0f);
    flowtest::TraceRecorder trace;
    game.parts.wheel->Spin();
    int frames = 0;
    while (game.parts.wheel->spinRoutine && frames < 30 * 60) game.flow.world().step(dt), ++frames;
    int clicks = 0;
    for (const auto& e : trace.named("sound")) clicks += e.value("clip", "") == "tick";
    const float angle = game.parts.wheel->lastTargetAngle();
    if (dt < 0.1f) {
      // The budget's excess is dropped, so a click comes every 5 degrees plus at most one frame's turn.
      const float perFrame = game.parts.wheel->rotationSpeed * dt;
      const float step = game.parts.wheel->angleToProduceSound;
      EXPECT_LE(clicks, angle / step + 1.0f);
      EXPECT_GE(clicks, angle / (step + perFrame) - 1.0f);
    } else {
      const int spinFrames = static_cast<int>(std::ceil(angle / (game.parts.wheel->rotationSpeed * dt)));
      EXPECT_NEAR(clicks, spinFrames, 2.0f) << "one a frame at 10 degrees a frame";
    }
  }
}

TEST(FortuneWheel, DoubleButtonPaysTwiceThePrize) {
  WheelGame game;
  platform::World& world = game.flow.world();
  platform::AdSystem& ads = platform::AdSystem::install(world);
  // Stand-ins for the ad manager and the UI manager's doubling, as the wheel's hooks reach them.
  std::optional<int> fortuneCollectedPrize;
  int noVideoNotices = 0;
  WheelRewardHooks& hooks = wheelRewardHooks();
  hooks.CheckRewardVideoLoaded = [&] { return ads.isRewardedLoaded(); };
  hooks.ShowDoubleWheelCoinVideo = [&] { ads.showRewarded(); };
  hooks.SetFortuneCollectedPrize = [&](int prize) { fortuneCollectedPrize = prize; };
  hooks.ShowNoAdAvailableText = [&] { ++noVideoNotices; };
  platform::AdHandlers handlers;
  handlers.opening = [&] { world.time().timeScale = 0.0f; };
  handlers.earned = [&](const platform::AdReward&) { game.flow.ui().AddCoinsAmount(*fortuneCollectedPrize); };
  handlers.closed = [&] { world.time().timeScale = 1.0f; };
  ads.addListener(platform::AdFormat::Rewarded, handlers);

  game.flow.game().ShowFortuneWheel();
  game.seconds(3.0f);
  game.spinToWindow();
  const int prize = game.parts.rewardWindow->valueCollected;
  const int before = game.flow.ui().coins();

  // Nothing loaded yet: the notice, and the window stays open for either choice.
  game.parts.rewardWindow->OnDoubleYourWheelCoins();
  game.seconds(1.0f);
  EXPECT_EQ(noVideoNotices, 1);
  EXPECT_TRUE(game.parts.rewardWindow->object().activeInHierarchy());
  EXPECT_TRUE(game.parts.rewardWindow->collectButton->isInteractable());

  ads.loadRewarded();
  game.seconds(1.5f);
  ASSERT_TRUE(ads.isRewardedLoaded());
  game.parts.rewardWindow->OnDoubleYourWheelCoins();
  game.parts.rewardWindow->OnCollectRewardButton();  // too late: the first choice stands
  EXPECT_EQ(fortuneCollectedPrize, prize);
  // The window fades on real time while the video holds the game clock: the single prize comes first.
  game.seconds(2.0f);
  EXPECT_EQ(world.time().timeScale, 0.0f);
  EXPECT_FALSE(game.screenShown());
  EXPECT_EQ(game.flow.ui().coins(), before + prize);
  game.seconds(5.0f);
  EXPECT_EQ(world.time().timeScale, 1.0f);
  EXPECT_EQ(game.flow.ui().coins(), before + 2 * prize);
}

}  // namespace
