// End to end, headless, with a scripted player: a level won by a tap, the win screen's next button
// pressed by name, then a level lost by a tap and replayed by the second chance. The trace shows it.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Session.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "platform/runtime/Log.h"
#include "ui/UIManager.h"

namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

bool tappedTheLevel(platform::World& world) {
  const platform::Input& input = world.input();
  return input.pointerDown() && !input.isOverUi(input.pointerPosition());
}

// Plays at once; a tap wins.
class TapToWin_LevelManager : public LevelManager {
  PRECINCT_COMPONENT(TapToWin_LevelManager)
 public:
  void onStart() override {
    UIManager::instance->StartCounterTime("Tap To Win");
    StartLevelPlaying();
  }
  void onUpdate() override {
    if (isPlaying && tappedTheLevel(world())) LevelCompleted();
  }
  void LevelCompleted() override { win(); }
};

// Waits for the start tap; the next tap loses.
class TapToLose_LevelManager : public LevelManager {
  PRECINCT_COMPONENT(TapToLose_LevelManager)
 public:
  void onStart() override { UIManager::instance->StartCounterTimeThenPlay("Tap To Lose"); }
  void onUpdate() override {
    if (isPlaying && tappedTheLevel(world())) lose();
  }
};

std::vector<nlohmann::json> readTrace(const fs::path& file, const std::string& event) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    nlohmann::json j = nlohmann::json::parse(line);
    if (j["event"] == event) out.push_back(j);
  }
  return out;
}

double timeOf(const nlohmann::json& e) { return e["t"].get<double>(); }

TEST(HudScriptTest, WinNextLoseAndSecondChance) {
  platform::log::setStderrEnabled(false);
  const fs::path dir = fs::temp_directory_path() / ("precinct-hud-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Frame 30 wins level 1; the next button is pressed once too early (hidden: nothing happens) and
  // once after it shows; level 2 is started at 400 and lost at 420.
  const int winFrame = 30;
  const int earlyPress = winFrame + static_cast<int>(3.5f * 60.0f);
  const int press = winFrame + static_cast<int>(3.75f * 60.0f) + 10;
  {
    std::ofstream script(dir / "play.jsonl");
    script << R"({"frame":)" << winFrame << R"(,"touch":"began","x":540,"y":1100})"
           << "\n"
           << R"({"frame":)" << winFrame + 2 << R"(,"touch":"ended","x":540,"y":1100})"
           << "\n"
           << R"({"frame":)" << earlyPress << R"(,"press":"NextLevelButton"})"
           << "\n"
           << R"({"frame":)" << press << R"(,"press":"NextLevelButton"})"
           << "\n"
           << R"({"frame":)" << press + 3 << R"(,"press":"NextLevelButton"})"
           << "\n"
           << R"({"frame":400,"touch":"began","x":540,"y":1100})"
           << "\n"
           << R"({"frame":402,"touch":"ended","x":540,"y":1100})"
           << "\n"
           << R"({"frame":420,"touch":"began","x":540,"y":1100})"
           << "\n"
           << R"({"frame":422,"touch":"ended","x":540,"y":1100})"
           << "\n";
  }
  Options options;
  options.headless = true;
  options.dataDir = (dir / "data").string();
  options.tracePath = (dir / "trace.jsonl").string();
  options.scriptPath = (dir / "play.jsonl").string();
  {
    Session session(options);
    ASSERT_TRUE(session.prepare());
    session.start(false);
    session.world().scenes().registerScene(1, "TapToWin", [](platform::World& w, platform::Scene&) {
      w.createObject("Level").addComponent<TapToWin_LevelManager>();
    });
    session.world().scenes().registerScene(2, "TapToLose", [](platform::World& w, platform::Scene&) {
      w.createObject("Level").addComponent<TapToLose_LevelManager>();
    });
    for (int i = 0; i < 1100; ++i) session.frame(kFrame);
    EXPECT_EQ(GameManager::instance->currentLevelIndex(), 2);
    EXPECT_EQ(UIManager::instance->coins(), 20);
    session.finish();
  }

  const auto wins = readTrace(options.tracePath, "win_shown");
  ASSERT_EQ(wins.size(), 1u);
  const auto panels = readTrace(options.tracePath, "panel");
  double nextShown = -1;
  for (const auto& p : panels) {
    if (p["name"] == "nextLevel" && p["shown"] == true) nextShown = timeOf(p);
  }
  EXPECT_NEAR(nextShown - timeOf(wins[0]), 3.75, 1.5 * kFrame);

  // The two presses after the button showed pay once; the early one paid nothing.
  std::vector<int> coinTotals;
  for (const auto& c : readTrace(options.tracePath, "coins")) coinTotals.push_back(c["total"].get<int>());
  ASSERT_FALSE(coinTotals.empty());
  EXPECT_EQ(coinTotals.back(), 20);
  const auto loaded = readTrace(options.tracePath, "level_loaded");
  ASSERT_EQ(loaded.size(), 3u);  // level 1, level 2, level 2 replayed
  EXPECT_EQ(loaded[1]["level"], 2);
  EXPECT_GT(loaded[1]["frame"].get<int>(), press);
  EXPECT_EQ(loaded[2]["level"], 2);
  EXPECT_EQ(loaded[2]["buildIndex"], 2);

  const auto loses = readTrace(options.tracePath, "lose_shown");
  ASSERT_EQ(loses.size(), 1u);
  double lost = -1;
  for (const auto& s : readTrace(options.tracePath, "sound")) {
    if (s.value("name", "") == "lose") lost = timeOf(s);
  }
  EXPECT_NEAR(timeOf(loses[0]) - lost, 1.0, 1.5 * kFrame);
  // The replay starts 7 s after the lose screen and is up a few frames later.
  EXPECT_NEAR(timeOf(loaded[2]) - timeOf(loses[0]), 7.0, 10 * kFrame);
  EXPECT_GT(timeOf(loaded[2]) - timeOf(loses[0]), 7.0);

  const auto store = readTrace(options.tracePath, "store_write");
  bool coinsStored = false;
  for (const auto& w : store) coinsStored = coinsStored || (w["key"] == "coinCollected" && w["value"] == 20);
  EXPECT_TRUE(coinsStored);
  fs::remove_all(dir);
}

}  // namespace
