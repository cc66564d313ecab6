/*
 * Builds the game world for the reward tests: the main scene, two bare level scenes and a fake HUD
 * that counts the calls it gets. A test constructs it, calls launch() and only then asks for the
 * chest screen, key or heart, which live in the loaded scene. From there time moves through step()
 * and seconds(), and results are read from hud, trace and the components. The HUD hooks outlive a
 * single world, so launch() sets them and the destructor empties them.
 */
#include "RewardsWorld.h"

#include "boot/MainScene.h"
#include "platform/audio/AudioSystem.h"
#include "platform/particles/ParticleSystems.h"
#include "platform/particles/render/ParticleRenderSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Config.h"
#include "platform/runtime/Log.h"
#include "platform/services/analytics/AnalyticsService.h"
#include "platform/store/StoreSystem.h"
#include "platform/ui/UISystem.h"
#include "ui/RewardHooks.h"

namespace rewardtest {

RewardsWorld::RewardsWorld(const nlohmann::json& settings, uint64_t seed, bool draw) {
  platform::log::setStderrEnabled(false);
  // The trace clock is not part of the world, so it is set back for each new one.
  platform::trace::setClock(0, 0.0);
  platform::WorldDef def;
  def.seed = seed;
  def.headless = true;
  world_ = std::make_unique<platform::World>(def);
  world_->addSystem<platform::Config>(settings);
  world_->addSystem<platform::StoreSystem>(platform::StoreDef{});
  world_->addSystem<platform::AudioSystem>(*world_);
  world_->addSystem<platform::AnalyticsService>();
  platform::AdSystem::install(*world_);
  platform::UISystem& uiSystem = world_->addSystem<platform::UISystem>(*world_);
  world_->addSystem<platform::ParticleSystems>();
  if (draw) {
    // The renderer comes first, since the UI and the particle renderer are both handed a reference
    // to it. headless stays true here; the window and its GL context are the caller's.
    platform::RenderSystem& renderer = world_->addSystem<platform::RenderSystem>();
    renderer.settings().clearColor = {0.60f, 0.82f, 0.96f, 1.0f};
    uiSystem.attachRenderer(renderer);
    world_->addSystem<platform::ParticleRenderSystem>(*world_, renderer);
  }
  world_->scenes().registerScene(0, "Main", buildMainScene);
  for (int i = 1; i <= 2; ++i) {
    world_->scenes().registerScene(i, "Level" + std::to_string(i), [](platform::World& w, platform::Scene&) {
      // Keys come only when a test brings them.
      w.createObject("LevelController").addComponent<flowtest::TestLevel>().isKeyFlying = false;
    });
  }
}

RewardsWorld::~RewardsWorld() {
  // The world goes first, while the hooks its objects might still call exist. The hooks capture
  // this, so they must be emptied before the object is gone.
  world_.reset();
  rewardHooks() = {};
}

// Needs launch() first: the lookup is followed without a null check. The same holds for key() and
// heart().
ChestsManager& RewardsWorld::chests() {
  return *world_->find("HUDCanvas")->findDescendant("ChestsScreen")->getComponent<ChestsManager>();
}

FlyingKey& RewardsWorld::key() {
  return *world_->find("HUDCanvas")->findDescendant("FlyingKey")->getComponent<FlyingKey>();
}

FlyingHeart& RewardsWorld::heart() {
  return *world_->find("HUDCanvas")->findDescendant("FlyingHeart")->getComponent<FlyingHeart>();
}

void RewardsWorld::installFakeHud() {
  RewardHooks& ui = rewardHooks();
  // The slot is read before the count rises, so the first two keys get slots 0 and 1. The third
  // sets the count back to 0, opens the chests inside this call and returns the origin in place of
  // a slot. The bool passed in makes no difference.
  ui.GetKeyPos = [this](bool) {
    const int slot = hud.keyCount;
    hud.keyCount += 1;
    if (hud.keyCount >= 3) {
      hud.keyCount = 0;
      GameManager::instance->ShowChests();
      return glm::vec2(0.0f);
    }
    return hud.slots[slot];
  };
  ui.AddKey = [this] { ++hud.keysAdded; };
  ui.ShowNoAdAvailableText = [this] { ++hud.noAdNotices; };
  ui.DoubleCoinsRewardReturn = [this] { ++hud.doubleCoins; };
  ui.FortuneWheelDoubleCoinCallBack = [this] { ++hud.wheelDoubles; };
}

void RewardsWorld::launch() {
  world_->scenes().loadSceneNow(0);
  installFakeHud();  // over whatever the main scene connected
  // Ends early once the level is in and both ad formats are loaded. The limit of 600 frames lets
  // worlds whose ads never fill get through as well.
  for (int i = 0; i < 600; ++i) {
    step();
    GameManager* game = GameManager::instance.get();
    if (game && !game->isLoadingScene && LevelManager::instance && adService().isRewardedLoaded() &&
        adService().isInterstitialLoaded())
      break;
  }
  step();
}

void RewardsWorld::step(int frames) {
  for (int i = 0; i < frames; ++i) world_->step(flowtest::kFrame);
}

// Takes 60 frames to the second and rounds to the nearest: 2.3 s gives 138.
void RewardsWorld::seconds(float s) { step(static_cast<int>(s * 60.0f + 0.5f)); }

float RewardsWorld::masterVolume() { return world_->system<platform::AudioSystem>()->masterVolume(); }

std::vector<std::string> RewardsWorld::adWhats(const std::string& format) const {
  std::vector<std::string> out;
  // Entries keep the order of the trace, and a missing field reads as an empty string instead of
  // throwing.
  for (const auto& e : trace.named("ad"))
    if (e.value("format", "") == format) out.push_back(e.value("what", ""));
  return out;
}

}  // namespace rewardtest
