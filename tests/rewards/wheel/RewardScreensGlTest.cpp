// The reward screens drawn for real on a portrait phone-shaped window: the calendar with a ready day
// and then its countdown, the wheel, and the wheel's reward window.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "core/Wallet.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/runtime/Config.h"
#include "platform/runtime/Log.h"
#include "platform/services/http/HttpSystem.h"
#include "platform/store/StoreSystem.h"
#include "platform/ui/UISystem.h"
#include "platform/window/Window.h"
#include "rewards/daily/DailyRewardsWindow.h"
#include "rewards/wheel/FortuneWheelScreen.h"
#include "tools/timeserver/BackgroundTimeServer.h"
#include "tools/timeserver/ServerClock.h"
#include "ui/UIManager.h"

using namespace platform;

namespace {

// The calendar and the wheel are built in a hidden window, stepped like a running game, and
// checked by the mean colour of small pixel squares at known places. A test first calls shot(),
// which draws the frame, and then at(), which maps a reference point to window pixels and averages
// them here; at() sees only what was drawn last. Pixels are four bytes each, the fourth is
// ignored, and channels are scaled to 0..1. The area must not be empty, because the sum is divided
// by w * h.
glm::vec3 meanColour(int x, int y, int w, int h) {
  std::vector<uint8_t> px = readPixels(x, y, w, h);
  glm::vec3 sum(0.0f);
  for (size_t i = 0; i < px.size(); i += 4) sum += glm::vec3(px[i], px[i + 1], px[i + 2]) / 255.0f;
  return sum / static_cast<float>(w * h);
}

class Screens : public ::testing::Test {
 protected:
  void SetUp() override {
    log::setStderrEnabled(false);
    window = Window::create(
        {.width = 540, .height = 960, .resizable = false, .vsync = false, .highDpi = false, .hidden = true});
    // Skips before any system is added, so a machine without a display does not fail these tests.
    if (!window) GTEST_SKIP() << "no GL context here";
    // Taken from the window and not from the requested 540 by 960, since input and at() both scale
    // by the size really drawn.
    size = window->drawableSize();
    world.input().setScreenSize(glm::vec2(size));
    RenderSystem& render = world.addSystem<RenderSystem>();
    render.settings().clearColor = {0.6f, 0.8f, 0.95f, 1.0f};  // stands for the level behind
    world.addSystem<UISystem>(world).attachRenderer(render);
    world.addSystem<StoreSystem>(StoreDef{});
    world.createObject("GameManager").addComponent<Wallet>();
    ui = &world.createObject("UIManager").addComponent<UIManager>();
  }
  // This runs even when SetUp has skipped, so it touches only static pointers and nothing that
  // might not have been created.
  void TearDown() override {
    DailyRewardsManagerScript::instance = nullptr;
    UIManager::instance = nullptr;
    Wallet::instance = nullptr;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      world.step(1.0f / 60.0f);
      // Gives the loopback time server real time to answer between frames.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  void shot(const char* name) {
    world.render();
    // The picture is written only when the variable is set; the drawing above happens either way,
    // because at() depends on it.
    if (const char* dir = std::getenv("PRECINCT_SHOT_DIR")) {
      captureScreenshot(std::string(dir) + "/" + name, size.x, size.y);
    }
  }
  glm::vec3 at(glm::vec2 reference, int half = 3) {  // a 1080x1920 point, bottom-left origin
    // On a 540x960 surface the claim button's point (540, 490) becomes (270, 245), and the default
    // square covers 6 by 6 pixels around it.
    const glm::vec2 p = reference / glm::vec2(1080.0f, 1920.0f) * glm::vec2(size);
    return meanColour(static_cast<int>(p.x) - half, static_cast<int>(p.y) - half, 2 * half, 2 * half);
  }

  // Declared before world so that it is destroyed after it: the render system goes while its
  // window still exists.
  std::unique_ptr<Window> window;
  glm::ivec2 size{0};
  World world;
  UIManager* ui = nullptr;
};

TEST_F(Screens, CalendarWindow) {
  timeserver::TimeServerDef def;
  def.fakeNow = timeserver::ServerClock::parseTime("2026-12-23 10:00:00");
  def.frozen = true;
  timeserver::BackgroundTimeServer server(def);
  ASSERT_TRUE(server.ok());
  world.addSystem<Config>().set(DailyRewardsManagerScript::kTimeUrlSetting, server.url());
  world.addSystem<HttpSystem>();
  Store& prefs = world.system<StoreSystem>()->store();
  prefs.setString("FirstTime", "1");
  // 30 hours before the server's time, which is one whole day, so day 3 is kept and ready to
  // claim.
  prefs.setString("LastTime", "2026-12-22 04:00:00");
  prefs.setInt("Day", 3);
  Object& holder = world.createObject("DailyRewardsWindow");
  holder.setActive(false);
  DailyRewardsManagerScript& calendar = buildDailyRewards(world, holder);
  for (int i = 0; i < 600 && !calendar.rewardReady; ++i) frames(1);
  ASSERT_TRUE(calendar.rewardReady);
  holder.setActive(true);
  calendar.PrepareRewardMenu();
  frames(30);
  shot("daily_ready.png");
  EXPECT_GT(at({540, 1920 / 2.0f - 470}).g, 0.6f) << "the green claim button";
  // The clear colour has a blue of 0.95, so a value under 0.5 shows that the overlay covers the
  // corner too.
  EXPECT_LT(at({60, 60}).b, 0.5f) << "the dimmed level behind";

  calendar.ClaimRewardButton();
  frames(130);
  holder.setActive(true);  // reopened from the HUD's button
  calendar.PrepareRewardMenu();
  frames(30);
  // 130 + 30 frames are about 2.7 s since the claim, which makes two ticks down from a full 24
  // hours.
  EXPECT_EQ(calendar.timerText->text(), "23:59:58");
  shot("daily_countdown.png");
  EXPECT_GT(at({540, 1920 / 2.0f - 470}).r, 0.5f) << "no claim button while counting down";
}

TEST_F(Screens, WheelAndRewardWindow) {
  Object& holder = world.createObject("FortuneWheel");
  holder.setActive(false);
  FortuneWheelScreen wheel = buildFortuneWheel(world, holder);
  holder.setActive(true);
  frames(180);
  shot("wheel.png");
  EXPECT_GT(at({540, 1920 / 2.0f - 560}).g, 0.6f) << "the spin button";
  EXPECT_GT(at({540 + 150, 1920 / 2.0f + 110 + 300}).r, 0.8f) << "the red first sector, right of the pointer";

  wheel.wheel->Spin();
  frames(60);
  shot("wheel_spinning.png");
  // The limit of 25 s lies above the longest spin of 21.6 s. No server is involved, so the frames
  // need no real pause.
  for (int i = 0; i < 25 * 60 && !wheel.rewardWindow->object().activeInHierarchy(); ++i)
    world.step(1.0f / 60.0f);
  frames(60);
  shot("wheel_reward.png");
  EXPECT_GT(at({540, 1920 / 2.0f + 60 - 210}).r, 0.35f) << "the purple double button";
}

}  // namespace
