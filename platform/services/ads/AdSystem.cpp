/*
 * Passes ad calls to a backend and hands the answers to listeners once per frame. Load and show
 * calls go straight to the backend, while refusals made here and the backend's reports meet in one
 * event queue that beginFrame empties. Each event then goes through deliver, which updates the
 * format's watch entry and traces it, and dispatch, which calls the handlers. The watch entries
 * are the shared state: show arms one, Closed or a failed show disarms it, and the watchdog closes
 * an ad whose time runs out. Calls belong on the thread that built the system.
 */
#include "platform/services/ads/AdSystem.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/runtime/Config.h"
#include "platform/runtime/EngineLogItems.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/World.h"
#include "platform/services/ads/AdSimulator.h"

namespace platform {

namespace {

constexpr const char* kDisabled = "Ads are disabled (ads.enabled is false)";

// Extra fields are written last, so one named "format" or "what" would replace the standard value.
void traceAd(AdFormat format, const char* what, trace::Fields extra = trace::Fields::object()) {
  trace::Fields f;
  f["format"] = adFormatName(format);
  f["what"] = what;
  for (auto it = extra.begin(); it != extra.end(); ++it) f[it.key()] = it.value();
  trace::emitObject("ad", f);
}

}  // namespace

// The queue member is declared before the backend, so the reference handed over here stays valid
// until the backend has been destroyed.
AdSystem::AdSystem(const AdSettings& settings, const BackendFactory& makeBackend) : settings_(settings) {
  if (makeBackend) {
    backend_ = makeBackend(queue_);
  } else {
    auto sim = std::make_unique<AdSimulator>(settings_.simulator, queue_);
    // Taken before the move; it does not own the simulator and is valid as long as backend_ holds
    // it.
    simulator_ = sim.get();
    backend_ = std::move(sim);
  }
  assert(backend_);
  if (!settings_.enabled) log::info(kDisabled);
}

AdSystem& AdSystem::install(World& world) {
  const Config* config = world.system<Config>();
  AdSettings settings = adSettingsFromConfig(config, world.headless());
  // The run's seed replays the fills too, unless the settings pin their own.
  if (!config || !config->has("ads.simulator.seed")) settings.simulator.seed = world.random().seed();
  return world.addSystem<AdSystem>(settings);
}

// The callback is kept for the next beginFrame and never runs inside this call. It does not wait
// for a word from the backend, and it also runs when ads are disabled, so start-up code that
// depends on it goes on either way.
void AdSystem::initialize(std::function<void()> onComplete) {
  assert(onMainThread());
  trace::emit("ad", {{"what", "initialize"}, {"appId", settings_.appId}});
  if (settings_.enabled) backend_->initialize(settings_.appId);
  if (onComplete) initCallbacks_.push_back(std::move(onComplete));
}

// Refusals travel through the queue like real reports, so a caller gets its answer from a handler
// during beginFrame and never in the middle of its own load or show call.
void AdSystem::failLater(AdFormat format, AdEventType type, std::string message) {
  AdEvent e;
  e.format = format;
  e.type = type;
  e.message = std::move(message);
  queue_.push(std::move(e));
}

void AdSystem::load(AdFormat format, AdBannerPosition position) {
  assert(onMainThread());
  const std::string& unit = settings_.unitFor(format);
  trace::Fields extra{{"unit", unit}};
  if (format == AdFormat::Banner) extra["position"] = position == AdBannerPosition::Bottom ? "bottom" : "top";
  traceAd(format, "load", extra);
  if (!settings_.enabled) {
    failLater(format, AdEventType::FailedToLoad, kDisabled);
    return;
  }
  backend_->load(format, unit, position);
}

// Full-screen formats only; showBanner has its own path without a watch. The refusals are tested
// in order, so a show during another ad reports that ad even when nothing is loaded either.
void AdSystem::show(AdFormat format) {
  assert(onMainThread());
  traceAd(format, "show");
  if (!settings_.enabled) {
    failLater(format, AdEventType::FailedToShow, kDisabled);
    return;
  }
  if (isShowing()) {
    failLater(format, AdEventType::FailedToShow, "Another ad is already showing");
    return;
  }
  if (!backend_->isLoaded(format)) {
    failLater(format, AdEventType::FailedToShow, std::string("No ") + adFormatName(format) + " ad is loaded");
    return;
  }
  Watch& w = watch(format);
  // Resetting the whole entry also clears abandoned, otherwise the reports of this new show would
  // be dropped as late ones. A show started from a handler already loses the current frame's time,
  // because the watchdog runs after the deliveries.
  w = {};
  w.active = true;
  w.secondsLeft = settings_.watchdogSeconds;
  backend_->show(format);
}

void AdSystem::loadBanner(AdBannerPosition position) { load(AdFormat::Banner, position); }

bool AdSystem::isBannerLoaded() const { return settings_.enabled && backend_->isLoaded(AdFormat::Banner); }

void AdSystem::showBanner() {
  assert(onMainThread());
  traceAd(AdFormat::Banner, "show");
  if (!settings_.enabled) {
    failLater(AdFormat::Banner, AdEventType::FailedToShow, kDisabled);
    return;
  }
  backend_->show(AdFormat::Banner);  // a banner still loading shows when it arrives
}

void AdSystem::hideBanner() {
  assert(onMainThread());
  traceAd(AdFormat::Banner, "hide");
  backend_->hideBanner();
}

void AdSystem::destroyBanner() {
  assert(onMainThread());
  traceAd(AdFormat::Banner, "destroy");
  backend_->destroyBanner();
}

bool AdSystem::isInterstitialLoaded() const {
  return settings_.enabled && backend_->isLoaded(AdFormat::Interstitial);
}

bool AdSystem::isRewardedLoaded() const {
  return settings_.enabled && backend_->isLoaded(AdFormat::Rewarded);
}

// Banners are left out, so a visible banner does not block a full-screen ad.
bool AdSystem::isShowing() const {
  return watches_[static_cast<int>(AdFormat::Interstitial)].active ||
         watches_[static_cast<int>(AdFormat::Rewarded)].active;
}

// Both kinds of listener draw from one counter, so an id is unique across the two lists and
// removing it from the wrong list changes nothing.
AdListenerId AdSystem::addListener(AdFormat format, AdHandlers handlers) {
  const AdListenerId id = nextId_++;
  listeners_.push_back({id, format, std::move(handlers)});
  return id;
}

void AdSystem::removeListener(AdListenerId id) {
  listeners_.erase(
      std::remove_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; }),
      listeners_.end());
}

AdListenerId AdSystem::addControlReturnedListener(std::function<void()> listener) {
  const AdListenerId id = nextId_++;
  controlListeners_.emplace_back(id, std::move(listener));
  return id;
}

void AdSystem::removeControlReturnedListener(AdListenerId id) {
  controlListeners_.erase(std::remove_if(controlListeners_.begin(), controlListeners_.end(),
                                         [id](const auto& l) { return l.first == id; }),
                          controlListeners_.end());
}

// The order matters. The backend ticks first, so what it queues there goes out in this same frame.
// The watchdog comes last, so a Closed that has just arrived disarms the watch before its time is
// checked.
void AdSystem::beginFrame(World& world) {
  assert(onMainThread());
  const float dt = world.time().unscaledDeltaTime;
  backend_->tick(dt, world.input());
  std::vector<std::function<void()>> inits;
  // Swapped out first: a callback that calls initialize again adds to the empty list and runs next
  // frame, instead of growing the list being walked.
  inits.swap(initCallbacks_);
  for (auto& fn : inits) fn();
  for (const AdEvent& e : queue_.takeAll()) deliver(e);
  runWatchdog(dt);
}

void AdSystem::deliver(const AdEvent& event) {
  Watch& w = watch(event.format);
  // Only these types are dropped after the watchdog gave up. Load results still pass, so the next
  // ad can be fetched, and so does FailedToShow, so a refused new show is still answered.
  const bool ofTheShow = event.type == AdEventType::Opening || event.type == AdEventType::Earned ||
                         event.type == AdEventType::Closed || event.type == AdEventType::LeftApplication;
  if (w.abandoned && ofTheShow && !event.synthetic) {
    log::info(std::string("Dropped a late ") + adEventName(event.type) + " of a " +
              adFormatName(event.format) + " ad the watchdog had closed");
    return;
  }
  // Done before the handlers run, so a Closed handler sees isShowing() as false and can show the
  // next ad at once.
  if (event.type == AdEventType::Closed ||
      (event.type == AdEventType::FailedToShow && event.format != AdFormat::Banner)) {
    w.active = false;
  }
  trace::Fields extra = trace::Fields::object();
  if (!event.message.empty()) extra["message"] = event.message;
  if (event.type == AdEventType::Earned) {
    extra["type"] = event.reward.type;
    extra["amount"] = event.reward.amount;
  }
  if (event.synthetic) extra["synthetic"] = true;
  traceAd(event.format, adEventName(event.type), extra);
  dispatch(event);
}

// Works from a list of ids taken up front and looks each one up again. A listener added by a
// handler therefore misses the current event, and a vector that moved its elements does no harm.
void AdSystem::dispatch(const AdEvent& event) {
  std::vector<AdListenerId> ids;
  for (const Listener& l : listeners_) {
    if (l.format == event.format) ids.push_back(l.id);
  }
  for (AdListenerId id : ids) {
    auto it =
        std::find_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; });
    if (it == listeners_.end()) continue;  // removed by an earlier handler
    const AdHandlers h = it->handlers;     // a copy: handlers may add or remove listeners
    switch (event.type) {
      case AdEventType::Loaded:
        if (h.loaded) h.loaded();
        break;
      case AdEventType::FailedToLoad:
        if (h.failedToLoad) h.failedToLoad(event.message);
        break;
      case AdEventType::Opening:
        if (h.opening) h.opening();
        break;
      case AdEventType::FailedToShow:
        if (h.failedToShow) h.failedToShow(event.message);
        break;
      case AdEventType::Earned:
        if (h.earned) h.earned(event.reward);
        break;
      case AdEventType::Closed:
        if (h.closed) h.closed();
        break;
      case AdEventType::LeftApplication:
        if (h.leftApplication) h.leftApplication();
        break;
    }
    // Runs after the specific handler and from the same copy, so it is still called when that
    // handler has just removed its own listener.
    if (h.any) h.any(event);
  }
}

void AdSystem::runWatchdog(float unscaledDt) {
  for (int i = 0; i < kAdFormatCount; ++i) {
    Watch& w = watches_[i];
    if (!w.active) continue;
    w.secondsLeft -= unscaledDt;
    if (w.secondsLeft > 1e-4f) continue;  // summed float frame times end a hair short
    const AdFormat format = static_cast<AdFormat>(i);
    char text[160];
    std::snprintf(text, sizeof text, "The %s ad did not close within %g s; taking control back",
                  adFormatName(format), static_cast<double>(settings_.watchdogSeconds));
    log::warning(EngineLogItem::AdWatchdog, text);
    traceAd(format, "watchdog", {{"seconds", settings_.watchdogSeconds}});
    backend_->abandon(format);
    // Set before the Closed is delivered: a handler may start a new show, which resets the entry,
    // and setting the flag afterwards would mark that new show as abandoned. The synthetic mark
    // below lets this Closed through the filter in deliver.
    w.abandoned = true;
    AdEvent closed;
    closed.format = format;
    closed.type = AdEventType::Closed;
    closed.synthetic = true;
    deliver(closed);
    // Told after the Closed handlers. Unlike in dispatch, a listener removed by an earlier one in
    // this round is still called, because the copy is walked.
    auto listeners = controlListeners_;  // a listener may unsubscribe itself
    for (auto& l : listeners) l.second();
  }
}

}  // namespace platform
