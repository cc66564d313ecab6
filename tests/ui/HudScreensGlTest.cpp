// The HUD and the screens drawn for real on a 9:16 window, walked through one run. With
// PRECINCT_SHOT_DIR set, each screen is also written there as a PNG.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Session.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "platform/render/Palette.h"
#include "platform/render/Screenshot.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/Window.h"
#include "ui/UIManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The level under the screens: it shows a title that waits for a tap before play starts, and turns
// the progress slider on so that it is part of the HUD picture.
class Chase_LevelManager : public LevelManager {
  PRECINCT_COMPONENT(Chase_LevelManager)
 public:
  void onStart() override {
    UIManager::instance->StartCounterTimeThenPlay("Chase The Criminal Vechile");
    UIManager::instance->EnableSlider();
  }
};

// Owns the hidden window and the session drawn into it. Call open() first and go on only if it
// returns true, since the other methods use the session without a check.
struct ScreenRun {
  std::unique_ptr<platform::Window> window;
  std::unique_ptr<Session> session;
  glm::ivec2 size{0};

  bool open() {
    // A hidden 540 x 960 window is enough to get a GL context. Without one open() returns false
    // and the test is skipped, not failed.
    window = platform::Window::create(
        {.width = 540, .height = 960, .resizable = false, .vsync = false, .highDpi = false, .hidden = true});
    if (!window) return false;
    size = window->drawableSize();
    Options options;
    options.headless = true;
    options.dataDir =
        (std::filesystem::temp_directory_path() / ("precinct-screens-" + std::to_string(::getpid())))
            .string();
    // Starts from an empty folder, so progress saved by an earlier process with the same id cannot
    // change the run.
    std::filesystem::remove_all(options.dataDir);
    std::filesystem::create_directories(options.dataDir);
    // No videos in this run: the screens under test are the ones a player sees without one.
    std::ofstream(options.dataDir + "/precinct.json") << R"({"ads":{"enabled":false}})";
    session = std::make_unique<Session>(options);
    if (!session->prepare()) return false;
    // Touch positions and pixel reads share the window's drawable size.
    session->world().input().setScreenSize(glm::vec2(size));
    session->start(true);
    session->world().scenes().registerScene(1, "Chase", [](platform::World& w, platform::Scene&) {
      w.createObject("Level").addComponent<Chase_LevelManager>();
    });
    return true;
  }
  ~ScreenRun() {
    // The session goes first, while the window and its GL context still exist.
    session.reset();
    window.reset();
  }
  void seconds(float s) {
    // Adding 0.5 rounds to the nearest frame: 0.35 s is 21 frames, even if the division comes out
    // slightly below.
    for (int i = 0; i < static_cast<int>(s / kFrame + 0.5f); ++i) session->frame(kFrame);
  }
  UIManager& ui() { return *UIManager::instance; }
  // Draws the frame even when no folder is set, so a plain run still exercises the drawing, and
  // colourAt() has fresh pixels to read.
  void shot(const char* name) {
    session->world().render();
    if (const char* dir = std::getenv("PRECINCT_SHOT_DIR"))
      platform::captureScreenshot(std::string(dir) + "/" + name + ".png", size.x, size.y);
  }
  // Samples one pixel of the last drawn frame, so call it after shot(). dx and the fixed 8 pixels
  // move the point off the centre of the object. The bytes are scaled to 0..1.
  glm::vec4 colourAt(const char* objectName, float dx) {
    platform::Object* o = session->world().find("HUDCanvas")->findDescendant(objectName);
    const glm::vec2 c = o->getComponent<platform::RectTransform>()->screenCenter();
    std::vector<uint8_t> px =
        platform::readPixels(static_cast<int>(c.x + dx), static_cast<int>(c.y) + 8, 1, 1);
    return glm::vec4(px[0], px[1], px[2], px[3]) / 255.0f;
  }
  // Runs the button's action directly, without a touch and without asking whether it is visible or
  // interactable.
  void click(const char* name) {
    platform::Object* o = session->world().find("HUDCanvas")->findDescendant(name);
    o->getComponent<platform::Button>()->onClick().invoke();
  }
};

TEST(HudScreensGl, EveryScreenDraws) {
  platform::log::setStderrEnabled(false);
  ScreenRun run;
  if (!run.open()) GTEST_SKIP() << "no GL context here";
  run.seconds(1.0f);
  ASSERT_TRUE(LevelManager::instance);
  run.shot("start");

  // This tap dismisses the start panel and begins play.
  run.session->world().input().pushTouch(0, platform::TouchPhase::Began, {270, 300});
  run.seconds(0.1f);
  run.session->world().input().pushTouch(0, platform::TouchPhase::Ended, {270, 300});
  run.ui().IncreaseScoreAndSlider(150, 0.45f);
  run.ui().AddCoinsAmount(120);
  run.ui().StartTimer(40.0f);
  run.ui().DecreaseLive();
  run.ui().GetKeyPos(true);
  // Leaves about 12 of the 40 seconds, past the point where the countdown changes to its danger
  // look.
  run.seconds(28.0f);
  run.shot("hud");
  EXPECT_TRUE(run.ui().reachedQuarter);

  run.click("SettingsButton");
  run.seconds(0.4f);
  run.shot("settings");
  run.click("SettingsButton");
  run.seconds(0.4f);

  run.ui().ShowWinPanel();
  // The next button shows 3.75 s after the win, so at 4.2 s it is there to be sampled.
  run.seconds(4.2f);
  run.shot("win");
  const glm::vec4 next = run.colourAt("NextLevelButton", 110);
  EXPECT_GT(next.g, next.r + 0.2f) << "the next button reads green";
  run.click("DoubleCoinsButton");  // no ad service in this run
  run.seconds(0.35f);
  run.shot("novideo");

  run.click("NextLevelButton");
  // Catches the fade halfway; the 1.2 s after the picture let the level change finish before the
  // loss is triggered.
  run.seconds(0.3f);
  run.shot("fade");
  run.seconds(1.2f);
  run.ui().OnLoseLevel();
  // Late enough for the lose screen, which comes 1 s after the loss, and well before it replays
  // the level by itself.
  run.seconds(3.0f);
  run.shot("lose");
  const glm::vec4 retry = run.colourAt("RetryVideoButton", 150);
  EXPECT_GT(retry.g, retry.b) << "the video button reads green";

  run.ui().EnableLoadingPanel();
  run.seconds(0.1f);
  run.shot("loading");
}

}  // namespace
