/*
 * Builds a world with the game's own main scene and small numbered level scenes, then runs it
 * frame by frame until a level is up. The constructor only registers systems and scenes, so a test
 * can fill the store before launch() loads scene 0. From there the game manager picks the level,
 * and settle() steps until that load is over. TraceRecorder listens through the single shared
 * trace observer and clears it on destruction, so the lives of two recorders must not overlap.
 */
#include "FlowTestSupport.h"

#include "boot/MainScene.h"
#include "platform/audio/AudioSystem.h"
#include "platform/runtime/Log.h"

namespace flowtest {

FlowWorld::FlowWorld(const FlowDef& def) : def_(def) {
  platform::log::setStderrEnabled(false);
  platform::WorldDef worldDef;
  worldDef.seed = def.seed;
  world_ = std::make_unique<platform::World>(worldDef);
  platform::StoreDef store;
  store.dataDir = def.dataDir;
  world_->addSystem<platform::StoreSystem>(store);
  world_->addSystem<platform::AudioSystem>(*world_);
  world_->addSystem<platform::AnalyticsService>();
  // The main scene is the game's own; the key gets a stand-in pickup so its showing can be watched.
  world_->scenes().registerScene(0, "Main", [this](platform::World& w, platform::Scene& s) {
    // This has to come first, because the lookups below use the objects it creates without a null
    // check.
    buildMainScene(w, s);
    platform::Object* keyHolder = w.find("HUDCanvas")->findDescendant("FlyingKey");
    TestPickup& key = keyHolder->addComponent<TestPickup>();
    key_ = &key;
    GameManager* game = w.find("GameManager")->getComponent<GameManager>();
    game->keyObject = &key;
  });
  // Build index 0 is the main scene, so levels take 1 to levelScenes.
  for (int i = 1; i <= def.levelScenes; ++i) {
    const bool keyFlying = def.keyFlying;
    world_->scenes().registerScene(
        i, "Level" + std::to_string(i), [keyFlying](platform::World& w, platform::Scene&) {
          TestLevel& level = w.createObject("LevelController").addComponent<TestLevel>();
          level.isKeyFlying = keyFlying;
        });
  }
}

// Members are destroyed in reverse order, so without this reset key_ would go before the world
// that holds its pickup.
FlowWorld::~FlowWorld() { world_.reset(); }

void FlowWorld::launch() {
  world_->scenes().loadSceneNow(0);
  settle();
}

void FlowWorld::step(int frames) {
  for (int i = 0; i < frames; ++i) world_->step(kFrame);
}

bool FlowWorld::settle(int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    // Stepping before the test gives a load requested just before the call at least one frame.
    step();
    GameManager* game = GameManager::instance.get();
    if (game && !game->isLoadingScene && !world_->scenes().busy() && LevelManager::instance) {
      step();  // the frame after the load, where the flying key is decided
      return true;
    }
  }
  return false;
}

int FlowWorld::activeBuildIndex() {
  platform::Scene* active = world_->scenes().activeScene();
  return active ? active->buildIndex : -1;
}

TraceRecorder::TraceRecorder() {
  platform::trace::setObserver(
      [](void* user, const platform::trace::Fields& line) {
        static_cast<TraceRecorder*>(user)->events.push_back(line);
      },
      this);
}

TraceRecorder::~TraceRecorder() { platform::trace::setObserver(nullptr, nullptr); }

std::vector<platform::trace::Fields> TraceRecorder::named(const std::string& event) const {
  std::vector<platform::trace::Fields> out;
  for (const auto& e : events) {
    if (e.value("event", "") == event) out.push_back(e);
  }
  return out;
}

std::vector<std::string> TraceRecorder::soundNames() const {
  std::vector<std::string> out;
  for (const auto& e : named("sound")) {
    if (e.contains("name")) out.push_back(e["name"].get<std::string>());
  }
  return out;
}

}  // namespace flowtest
