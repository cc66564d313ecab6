#pragma once
// The main scene with its reward screens over small level scenes, the ad service in its scripted
// headless mode, and a stand-in HUD for the key slots and the no-advertisement notice.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "core/FlowTestSupport.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/services/ads/AdSystem.h"
#include "rewards/AdmobManager.h"
#include "rewards/ChestsManager.h"
#include "rewards/FlyingHeart.h"
#include "rewards/FlyingKey.h"

namespace rewardtest {

// What the stand-in HUD was asked to do.
struct FakeHud {
  int keyCount = 0;
  int keysAdded = 0;
  int noAdNotices = 0;
  int doubleCoins = 0;
  int wheelDoubles = 0;
  std::vector<glm::vec2> slots{{300.0f, 1750.0f}, {420.0f, 1750.0f}, {540.0f, 1750.0f}};
};

// Settings with these "ads.simulator" values (and other "ads" values).
inline nlohmann::json simulated(const nlohmann::json& simulator,
                                nlohmann::json ads = nlohmann::json::object()) {
  ads["simulator"] = simulator;
  return nlohmann::json{{"ads", ads}};
}

class RewardsWorld {
 public:
  // draw: the UI and renderer systems too (a GL context must be current).
  explicit RewardsWorld(const nlohmann::json& settings = nlohmann::json::object(), uint64_t seed = 3,
                        bool draw = false);
  ~RewardsWorld();

  platform::World& world() { return *world_; }
  GameManager& game() { return *GameManager::instance; }
  UIManager& ui() { return *UIManager::instance; }
  AdmobManager& ads() { return *AdmobManager::instance; }
  platform::AdSystem& adService() { return *world_->system<platform::AdSystem>(); }
  ChestsManager& chests();
  FlyingKey& key();
  FlyingHeart& heart();
  flowtest::TestLevel* level() { return dynamic_cast<flowtest::TestLevel*>(LevelManager::instance.get()); }

  void launch();  // main scene and the first level up, ads loaded
  void step(int frames = 1);
  void seconds(float s);
  float masterVolume();
  int count(const std::string& event) const { return static_cast<int>(trace.named(event).size()); }
  // Ad calls and events of one format, "show", "load", "opening", …
  std::vector<std::string> adWhats(const std::string& format) const;

  platform::LogCapture log;
  FakeHud hud;
  flowtest::TraceRecorder trace;

 private:
  void installFakeHud();
  std::unique_ptr<platform::World> world_;
};

}  // namespace rewardtest
