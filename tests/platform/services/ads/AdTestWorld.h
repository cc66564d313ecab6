/*
 * Builds a world with a configuration and an ad system, then records what both outputs of that
 * system produce: events through a listener per format, and trace lines through a global observer.
 * Tests call the ad system, advance time with frames or seconds, and read the recorded lists
 * afterwards. Nothing moves by itself, so between two steps the state stands still. The trace
 * observer and its clock are global, so two of these worlds must not be alive at once.
 */
#pragma once
// A headless world with settings, the ad system and a recorder of every delivered event and trace line.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/Config.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/World.h"
#include "platform/services/ads/AdSimulator.h"
#include "platform/services/ads/AdSystem.h"

struct AdTestWorld {
  struct Seen {
    std::string what;  // "rewarded:earned"
    long long frame;
    std::string message;
  };

  explicit AdTestWorld(const nlohmann::json& settings = nlohmann::json::object(), bool headless = true)
      : world(platform::WorldDef{.seed = 7, .headless = headless}) {
    platform::log::setStderrEnabled(false);
    platform::trace::setClock(0, 0.0);  // the clock is global: a world made earlier left it running
    // The observer is a plain function with a context pointer, so the lambda captures nothing and
    // gets this object through self.
    platform::trace::setObserver(
        [](void* self, const platform::trace::Fields& line) {
          static_cast<AdTestWorld*>(self)->trace.push_back(line);
        },
        this);
    // Added before the ad system is installed, which takes its settings from it.
    world.addSystem<platform::Config>(settings);
    ads = &platform::AdSystem::install(world);
    for (platform::AdFormat f :
         {platform::AdFormat::Banner, platform::AdFormat::Interstitial, platform::AdFormat::Rewarded}) {
      platform::AdHandlers h;
      // Captures this, so the object has to stay at its address for as long as the world can
      // deliver events.
      h.any = [this](const platform::AdEvent& e) {
        seen.push_back({std::string(platform::adFormatName(e.format)) + ":" + platform::adEventName(e.type),
                        world.time().frameCount, e.message});
      };
      ads->addListener(f, h);
    }
  }
  // The body runs before the members are destroyed, so no trace line can reach a vector that is
  // already gone.
  ~AdTestWorld() { platform::trace::setObserver(nullptr, nullptr); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(1.0f / 60.0f);
  }
  // Adding 0.5 rounds to the nearest frame: 2.9 seconds is 174 frames even if the product comes
  // out a little below that, where plain truncation would lose one.
  void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
  std::vector<std::string> whats() const {
    std::vector<std::string> out;
    for (const Seen& s : seen) out.push_back(s.what);
    return out;
  }
  // Returns the first match or null. The pointer leads into the vector, so it is valid only until
  // the next event is recorded.
  const Seen* find(const std::string& what) const {
    for (const Seen& s : seen) {
      if (s.what == what) return &s;
    }
    return nullptr;
  }
  // Other systems trace through the same observer, so the ad lines are picked out, in their
  // original order.
  std::vector<platform::trace::Fields> adTrace() const {
    std::vector<platform::trace::Fields> out;
    for (const auto& l : trace) {
      if (l["event"] == "ad") out.push_back(l);
    }
    return out;
  }
  platform::AdSimulator& sim() { return *ads->simulator(); }

  // Declared before the world, so it captures from before the world is built until after it is
  // destroyed.
  platform::LogCapture log;
  platform::World world;
  // Not owned: the system belongs to the world.
  platform::AdSystem* ads = nullptr;
  std::vector<Seen> seen;
  std::vector<platform::trace::Fields> trace;
};
