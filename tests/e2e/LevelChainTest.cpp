// End to end, headless: the real session with two small level scenes. Launch plays level 1, two "next"s
// go through level 2 and back to the first scene as level 3; the progress file and the trace show it.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>

#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "app/Session.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "platform/runtime/Log.h"
#include "ui/UIManager.h"

namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Starts at once, as the levels without a start tap do.
class ParkingLot_LevelManager : public LevelManager {
  PRECINCT_COMPONENT(ParkingLot_LevelManager)
 public:
  void onStart() override {
    UIManager::instance->StartCounterTime("Park");
    StartLevelPlaying();
  }
};

// Waits for the start panel's tap.
class Crossing_LevelManager : public LevelManager {
  PRECINCT_COMPONENT(Crossing_LevelManager)
 public:
  void onStart() override { UIManager::instance->StartCounterTimeThenPlay("Hold"); }
};

// The build is the main scene and these two levels only, whatever levels the game has.
void registerTestLevels(platform::World& world) {
  for (int i = world.scenes().sceneCountInBuild() - 1; i > 2; --i) world.scenes().unregisterScene(i);
  world.scenes().registerScene(1, "ParkingLot", [](platform::World& w, platform::Scene&) {
    w.createObject("Level").addComponent<ParkingLot_LevelManager>();
  });
  world.scenes().registerScene(2, "Crossing", [](platform::World& w, platform::Scene&) {
    w.createObject("Level").addComponent<Crossing_LevelManager>();
  });
}

struct GameRun {
  Session session;
  explicit GameRun(const Options& options) : session(options) {
    EXPECT_TRUE(session.prepare());
    session.start(false);
    registerTestLevels(session.world());
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) session.frame(kFrame);
  }
  // Steps until no load runs and a controller is up.
  void settle() {
    for (int i = 0; i < 120; ++i) {
      session.frame(kFrame);
      if (GameManager::instance && !GameManager::instance->isLoadingScene && LevelManager::instance) break;
    }
    frames(2);
  }
  int activeIndex() { return session.world().scenes().activeScene()->buildIndex; }
};

std::map<std::string, int> readPrefs(const fs::path& file) {
  std::map<std::string, int> out;
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM prefs WHERE kind = 'int'", -1, &stmt, nullptr),
            SQLITE_OK);
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    out[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] = sqlite3_column_int(stmt, 1);
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return out;
}

std::vector<nlohmann::json> readTrace(const fs::path& file, const std::string& event) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    nlohmann::json j = nlohmann::json::parse(line);
    if (j["event"] == event) out.push_back(j);
  }
  return out;
}

TEST(LevelChainTest, TwoNextsComeBackToTheFirstSceneAsLevelThree) {
  platform::log::setStderrEnabled(false);
  const fs::path dir = fs::temp_directory_path() / ("precinct-e2e-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  Options options;
  options.headless = true;
  options.dataDir = (dir / "data").string();
  options.tracePath = (dir / "trace.jsonl").string();
  {
    GameRun run(options);
    run.settle();
    GameManager& game = *GameManager::instance;
    EXPECT_EQ(game.currentLevelIndex(), 1);
    EXPECT_EQ(run.activeIndex(), 1);
    EXPECT_TRUE(LevelManager::instance->isPlaying);
    EXPECT_FALSE(fs::exists(dir / "data" / "prefs.sqlite") &&
                 !readPrefs(dir / "data" / "prefs.sqlite").empty());

    UIManager::instance->AddCoinsAmount(20);  // what the win screen's next button pays
    UIManager::instance->IncreaseScoreAndSlider(100, 1.0f);
    game.LoadNextLevel();
    game.LoadNextLevel();  // a double tap loads one level
    run.settle();
    EXPECT_EQ(game.currentLevelIndex(), 2);
    EXPECT_EQ(run.activeIndex(), 2);
    EXPECT_FALSE(LevelManager::instance->isPlaying);  // waits for the start tap
    run.session.world().input().pushTouch(0, platform::TouchPhase::Began, {540.0f, 960.0f});
    run.frames(2);
    EXPECT_TRUE(LevelManager::instance->isPlaying);

    UIManager::instance->AddCoinsAmount(20);
    game.LoadNextLevel();
    run.settle();
    EXPECT_EQ(game.currentLevelIndex(), 3);
    EXPECT_EQ(run.activeIndex(), 1);
    EXPECT_EQ(run.session.world().scenes().loadedSceneCount(), 2);
    UIManager::instance->AddCoinsAmount(5);  // paid in level 3: stored in the same frame, kept by the quit
    UIManager::instance->IncreaseScoreValue(7);  // the level's money goes to the disk with the level change
    run.frames(1);
    EXPECT_EQ(readPrefs(dir / "data" / "prefs.sqlite").at("coinCollected"), 45);
    run.session.finish();
  }

  const std::map<std::string, int> prefs = readPrefs(dir / "data" / "prefs.sqlite");
  EXPECT_EQ(prefs,
            (std::map<std::string, int>{{"coinCollected", 45}, {"levelIndex", 3}, {"moneyCollected", 100}}));

  const auto loaded = readTrace(options.tracePath, "level_loaded");
  ASSERT_EQ(loaded.size(), 3u);
  const int expected[3][2] = {{1, 1}, {2, 2}, {3, 1}};
  const char* controllers[3] = {"ParkingLot_LevelManager", "Crossing_LevelManager",
                                "ParkingLot_LevelManager"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(loaded[i]["level"], expected[i][0]);
    EXPECT_EQ(loaded[i]["buildIndex"], expected[i][1]);
    EXPECT_EQ(loaded[i]["controller"], controllers[i]);
  }
  EXPECT_EQ(readTrace(options.tracePath, "level_started").size(), 3u);
  // Each payment's frame stores the coins; each level change the three totals, in one transaction.
  const auto writes = readTrace(options.tracePath, "store_write");
  std::vector<std::pair<std::string, int>> written;
  for (const auto& w : writes) written.emplace_back(w["key"].get<std::string>(), w["value"].get<int>());
  EXPECT_EQ(written, (std::vector<std::pair<std::string, int>>{{"coinCollected", 20},
                                                               {"moneyCollected", 100},
                                                               {"coinCollected", 20},
                                                               {"levelIndex", 2},
                                                               {"coinCollected", 40},
                                                               {"moneyCollected", 100},
                                                               {"coinCollected", 40},
                                                               {"levelIndex", 3},
                                                               {"coinCollected", 45}}));
  const auto flushes = readTrace(options.tracePath, "store_flush");
  std::vector<int> counts;
  for (const auto& f : flushes) counts.push_back(f["count"].get<int>());
  EXPECT_EQ(counts, (std::vector<int>{1, 3, 1, 3, 1}));
  const auto analytics = readTrace(options.tracePath, "analytics");
  ASSERT_EQ(analytics.size(), 1u);
  EXPECT_EQ(analytics[0]["name"], "Game Launched");
  EXPECT_TRUE(fs::exists(dir / "data" / "analytics.jsonl"));

  // A relaunch resumes at level 3 in the first scene with the stored totals.
  {
    options.tracePath.clear();
    GameRun again(options);
    again.settle();
    EXPECT_EQ(GameManager::instance->currentLevelIndex(), 3);
    EXPECT_EQ(GameManager::instance->wallet().coins(), 45);
    EXPECT_EQ(GameManager::instance->wallet().money(), 100);
    EXPECT_EQ(again.activeIndex(), 1);
    again.session.finish();
  }
  fs::remove_all(dir);
}

}  // namespace
