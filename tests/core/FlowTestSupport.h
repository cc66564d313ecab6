#pragma once
// A world with the main scene and small level scenes, a memory or on-disk store, and a sound output
// that records what would sound.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "core/FlyingPickup.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/World.h"
#include "platform/services/analytics/AnalyticsService.h"
#include "platform/store/StoreSystem.h"
#include "ui/UIManager.h"

namespace flowtest {

constexpr float kFrame = 1.0f / 60.0f;

// Collects trace events while alive (the trace need not be open).
class TraceRecorder {
 public:
  TraceRecorder();
  ~TraceRecorder();
  std::vector<platform::trace::Fields> events;
  std::vector<platform::trace::Fields> named(const std::string& event) const;
  // The audio manager's `sound {name}` events (the sources add their own `sound {clip}`).
  std::vector<std::string> soundNames() const;
};

// A level controller that counts what the flow asks of it.
class TestLevel : public LevelManager {
  PRECINCT_COMPONENT(TestLevel)
 public:
  static inline int created = 0;
  void onCreate() override {
    ++created;
    LevelManager::onCreate();
  }
  int pauses = 0;
  int resumes = 0;
  void PauseLevelPlaying() override { ++pauses; }
  void ResumeLevelPlaying() override { ++resumes; }
};

class TestPickup : public FlyingPickup {
  PRECINCT_COMPONENT(TestPickup)
};

struct FlowDef {
  int levelScenes = 2;
  uint64_t seed = 1;
  std::string dataDir;  // empty: memory-only store
  bool keyFlying = true;
};

// Owns one run: build with FlowWorld(def), then launch().
class FlowWorld {
 public:
  explicit FlowWorld(const FlowDef& def = {});
  ~FlowWorld();

  platform::World& world() { return *world_; }
  platform::Store& store() { return world_->system<platform::StoreSystem>()->store(); }
  GameManager& game() { return *GameManager::instance; }
  UIManager& ui() { return *UIManager::instance; }
  TestPickup& key() { return *key_; }

  // Loads the main scene and runs until the stored level is up.
  void launch();
  void step(int frames = 1);
  // Steps until the game manager is idle with a level up (false after maxFrames).
  bool settle(int maxFrames = 120);
  int activeBuildIndex();
  TestLevel* level() { return dynamic_cast<TestLevel*>(LevelManager::instance.get()); }

 private:
  FlowDef def_;
  std::unique_ptr<platform::World> world_;
  platform::Ref<TestPickup> key_;
};

// A fresh folder under the system's temp dir, removed with the object.
struct TempDir : testsupport::TempDir {
  TempDir() : testsupport::TempDir("precinct-flow") {}
};

}  // namespace flowtest
