/*
 * Carries one game from its options to the process exit code. Headless and windowed runs take the
 * same path: prepare refuses bad input, start adds the systems and loads the scene, frame is
 * repeated until it returns false, and finish writes the closing records. The world exists from
 * the constructor on, while the store is opened in prepare and handed to the world in start.
 * Failures on the way are kept in exitCode_, which finish passes on.
 */
#include "app/Session.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "boot/BuildScenes.h"
#include "boot/ShowcaseScene.h"
#include "core/LevelManager.h"
#include "minigames/LevelTable.h"
#include "platform/animation/bindings/StandardAnimatedProperties.h"
#include "platform/audio/AudioSystem.h"
#include "platform/particles/ParticleSystems.h"
#include "platform/particles/render/ParticleRenderSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/FontFiles.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/BakeCache.h"
#include "platform/runtime/Config.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/services/ads/AdSystem.h"
#include "platform/services/ads/overlay/AdOverlayView.h"
#include "platform/services/analytics/AnalyticsService.h"
#include "platform/services/haptics/Haptics.h"
#include "platform/services/http/HttpSystem.h"
#include "platform/services/url/UrlOpener.h"
#include "platform/store/DataDir.h"
#include "platform/store/DataDirLock.h"
#ifdef __EMSCRIPTEN__
#include "platform/store/BrowserStorage.h"
#endif
#include "platform/store/StoreSystem.h"
#include "platform/ui/UISystem.h"
#include "platform/window/Window.h"
#include "platform/window/WindowLoop.h"
#include "tools/monkey/Monkey.h"

using namespace platform;

Session::Session(const Options& options) : options_(options) {
  WorldDef def;
  def.headless = options.headless;
  // A given seed wins even in a headless run; only without one does the choice fall to 1 or the
  // clock.
  def.seed = options.seed
                 ? *options.seed
                 : (options.headless || !options.screenshotPath.empty()  // the same picture every run
                        ? 1u
                        : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  world_ = std::make_unique<World>(def);
}

// The order matters: the world goes first so that anything its systems log while shutting down
// still reaches the trace, then the sink that writes to the trace, then the trace itself. The
// folder lock is a member, so it is released after all of these.
Session::~Session() {
  world_.reset();
  if (logSink_ >= 0) log::removeSink(logSink_);
  trace::close();
}

// Each failed check returns at once, so a bad script or missing fonts end the run before the data
// folder or the trace file is touched.
bool Session::prepare() {
  if (!options_.scriptPath.empty()) {
    std::string error;
    script_ = openScriptPlayer(options_.scriptPath, error);
    if (!script_) {
      std::fprintf(stderr, "precinct: %s\n", error.c_str());
      exitCode_ = 2;
      return false;
    }
  }
  // Without its fonts the HUD would draw blank and layout would guess: refuse to start instead.
  if (const std::string problem = fontFilesProblem(); !problem.empty()) {
    std::fprintf(stderr, "precinct: cannot start: %s\n", problem.c_str());
    exitCode_ = 1;
    return false;
  }
  dataDir_ = options_.dataDir.empty() ? defaultDataDir() : options_.dataDir;
#ifdef __EMSCRIPTEN__
  // Mounted before checkDataDir and the store look at the folder, so that both see the mounted
  // one.
  mountBrowserStorage(dataDir_);
  // The start-up cache too, so a second visit draws its atlases and sounds from it.
  if (BakeCache::shared().enabled()) mountBrowserStorage(BakeCache::shared().dir());
#endif
  const DataDirAccess access = checkDataDir(dataDir_);  // logs what is wrong with the folder
  if (access == DataDirAccess::Unusable) {
    std::fprintf(stderr, "precinct: the data folder %s cannot be used\n", dataDir_.c_str());
    exitCode_ = 1;
    return false;
  }
  if (access == DataDirAccess::ReadOnly) {
    std::fprintf(stderr, "precinct: the data folder %s is read-only: playing without saving progress\n",
                 dataDir_.c_str());
  }
  // Only a writable folder is locked. A read-only one skips acquire.
  dataDirLock_ = std::make_unique<DataDirLock>();
  if (access == DataDirAccess::Writable &&
      dataDirLock_->acquire(dataDir_) == DataDirLock::Result::HeldByAnother) {
    std::fprintf(stderr, "precinct: another game is already running on the data folder %s; close it first\n",
                 dataDir_.c_str());
    exitCode_ = 1;
    return false;
  }
  // Opened after the lock check, so a second game turned away above leaves the first one's trace
  // file alone.
  if (!options_.tracePath.empty()) {
    if (!trace::open(options_.tracePath)) {
      std::fprintf(stderr, "precinct: cannot write trace file %s\n", options_.tracePath.c_str());
      exitCode_ = 1;
      return false;
    }
    // Copies each log line into the trace. The id is kept for the destructor; -1 there means that
    // no sink was added.
    logSink_ = log::addSink([](LogLevel level, std::string_view text, LogItemCode) {
      trace::emit("log", {{"level", logLevelName(level)}, {"text", std::string(text)}});
    });
  }
  // Opened here, after the trace, so what the store finds (a damaged file, a lock) is in the trace too.
  store_ = std::make_unique<Store>(storeDef());
  if (store_->lockedByAnotherProgram()) {
    std::fprintf(
        stderr, "precinct: the saved progress in %s is locked by another program; close it and start again\n",
        dataDir_.c_str());
    exitCode_ = 1;
    return false;
  }
  return true;
}

StoreDef Session::storeDef() const {
#ifdef __EMSCRIPTEN__
  return {.dataDir = dataDir_, .afterCommit = [] { syncBrowserStorage(); }};
#else
  return {.dataDir = dataDir_};
#endif
}

// The order of the steps counts: settings are loaded before the systems that read them, and the
// scene comes last, when every system and bot it may meet is in place.
void Session::start(bool render) {
  // Covers a caller that did not go through prepare. After the move below store_ is null and the
  // world owns the store.
  if (!store_) store_ = std::make_unique<Store>(storeDef());
  world_->addSystem<StoreSystem>(std::move(store_));
  Config& config = world_->addSystem<Config>();
  const std::string configPath =
      options_.configPath.empty() ? dataDir_ + "/precinct.json" : options_.configPath;
  // Only a file named on the command line is reported as missing; the default precinct.json may be
  // absent without an error here.
  if (!options_.configPath.empty() && !std::ifstream(configPath).good()) {
    log::error("Settings file " + configPath + " not found; using the defaults");
  }
  config.loadFile(configPath);
  // Set after loadFile, so the command line wins over the file.
  if (!options_.timeUrl.empty()) config.set("rewards.timeUrl", options_.timeUrl);

  HttpClientDef http;
  http.settleInPoll = options_.headless;  // headless traces must not depend on network timing
  world_->addSystem<HttpSystem>(http);
  // UI first: it takes the touch before physics picking and game code see it.
  UISystem& ui = world_->addSystem<UISystem>(*world_);
  PhysicsSystem& physics = world_->addSystem<PhysicsSystem>();
  // The camera is looked up at each call, so a scene change needs no new provider; without a main
  // camera there is no ray. The raw world pointer holds because the world owns the physics system.
  physics.setPointerRayProvider([world = world_.get()](glm::vec2 screen) -> std::optional<Ray> {
    Camera* camera = Camera::main(*world);
    if (!camera) return std::nullopt;
    return camera->screenPointToRay(screen);
  });
  world_->addSystem<AudioSystem>(*world_);  // headless: mixes without a device
  world_->addSystem<Haptics>(*world_);
  world_->addSystem<UrlOpener>(*world_);
  AnalyticsDef analytics;
  analytics.dataDir = dataDir_;
  analytics.collectorUrl = config.getString("analytics.collectorUrl");
  world_->addSystem<AnalyticsService>(analytics);
  AdSystem::install(*world_);  // identifiers and simulator behaviour come from the settings
  AdOverlayView::install(*world_);
  world_->addSystem<ParticleSystems>();
  registerStandardAnimatedProperties();
  // Drawing needs a GL context, so runWindowed opens its window before it calls start(true).
  if (render) {
    RenderSystem& renderer = world_->addSystem<RenderSystem>();
    ui.attachRenderer(renderer);
    world_->addSystem<ParticleRenderSystem>(*world_, renderer);
  }
  if (options_.scene == "showcase") {
    // Not a level: it stands in for the main scene, outside the build table.
    world_->scenes().registerScene(0, "Showcase", buildShowcaseScene);
  } else {
    registerBuildScenes(world_->scenes());
  }
  // Tests whether a seed was given, not its value, so "--monkey 0" works too.
  if (options_.monkey)
    monkey_ = std::make_unique<monkey::Monkey>(monkey::MonkeyDef{.seed = *options_.monkey});
  if (options_.autoplay) {
    autoplay_ = std::make_unique<autoplay::Autoplayer>(
        options_.autoplayLose ? autoplay::Goal::Lose : autoplay::Goal::Win, levelBots());
  }
  // Emitted before the scene loads, so this event precedes whatever loading traces. It records the
  // seed, which a run seeded by the clock would otherwise lose.
  trace::emit("start", {{"seed", world_->random().seed()},
                        {"headless", options_.headless},
                        {"scenes", world_->scenes().sceneCountInBuild()}});
  if (world_->scenes().hasScene(0)) world_->scenes().loadSceneNow(0);
#ifdef __EMSCRIPTEN__
  syncBrowserStorage();  // keeps what start-up just baked
#endif
}

// Script, bots and monkey all act before step, so the world sees their input in the same frame.
bool Session::frame(float dt) {
  // frameCount holds the frames already done: after 9 of them the script is asked for the lines of
  // frame 10.
  const long long next = world_->time().frameCount + 1;
  // A false result is kept until after step, so the frame in which the script ends is still
  // played.
  const bool keepGoing = script_ ? script_->feed(next, world_->input()) : true;
  if (script_ && !script_->error().empty()) {
    // Standard input is checked as it streams: a bad line ends the run as a bad file would.
    std::fprintf(stderr, "precinct: script %s %s\n", options_.scriptPath.c_str(), script_->error().c_str());
    exitCode_ = 2;
    return false;
  }
  if (autoplay_) autoplay_->beforeFrame(*world_);
  if (adviser_) adviser_->beforeFrame(*world_);
  if (monkey_) monkey_->beforeFrame(*world_);
  world_->step(dt);
  if (!keepGoing || world_->quitRequested()) return false;
  // A screenshot run stops in the window loop, after the last frame is drawn.
  if (options_.frames && options_.screenshotPath.empty() && world_->time().frameCount >= *options_.frames)
    return false;
  // The small allowance absorbs rounding in the summed time: 1.9999999995 already counts as 2
  // seconds, which saves an extra frame.
  if (options_.seconds && world_->time().time >= *options_.seconds - 1e-9) return false;
  return true;
}

// Plans to win even under "--autoplay lose". Until the first call adviser_ is null and frame()
// skips it.
autoplay::Autoplayer& Session::adviser() {
  if (!adviser_)
    adviser_ =
        std::make_unique<autoplay::Autoplayer>(autoplay::Goal::Win, levelBots(), autoplay::Hands::Advise);
  return *adviser_;
}

// Needs a living world, so it must run before world_ is reset. A dump that cannot be written
// returns 1 whatever exitCode_ holds. The trace stays open until the destructor.
int Session::finish() {
  trace::emit("exit", {{"frames", world_->time().frameCount}});
  if (!options_.dumpScenePath.empty()) {
    std::ofstream f(options_.dumpScenePath, std::ios::binary);
    if (!f) {
      std::fprintf(stderr, "precinct: cannot write scene dump %s\n", options_.dumpScenePath.c_str());
      return 1;
    }
    f << world_->dumpScenes().dump(2) << "\n";
  }
  return exitCode_;
}

void Session::printFirstFrameTime() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  std::printf("first-frame %lld\n",
              static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
  // Output to a pipe is buffered; flushing lets a waiting benchmark read the line at once.
  std::fflush(stdout);
}

bool Session::interactive() const {
  // The showcase has no level: its first frame is the whole of it.
  if (options_.scene == "showcase") return true;
  // There may be no level manager yet; that counts as not interactive, just like a level that is
  // not playing.
  const LevelManager* level = LevelManager::instance.get();
  return level && level->isPlaying;
}

bool Session::reachedFirstInteractiveFrame() {
  if (firstInteractiveFrameSeen_ || !interactive()) return false;
  firstInteractiveFrameSeen_ = true;
  trace::emit("first-frame");
  return true;
}

// The limit of 600 frames is 10 seconds of game time at 1/60 s. Callers ask
// reachedFirstInteractiveFrame first, so a level that begins on frame 600 still counts as reached.
bool Session::waitedTooLongForALevel() {
  if (firstInteractiveFrameSeen_ || world_->time().frameCount < kFramesToFirstLevel) return false;
  std::fprintf(stderr, "precinct: level 1 was not playing after %lld frames\n", kFramesToFirstLevel);
  exitCode_ = 1;
  return true;
}

int Session::runHeadless() {
  if (!prepare()) return exitCode_;
  start(false);
  // frame() steps before it checks the limit, so zero frames must be handled here. The scene is
  // loaded by then and can still be dumped.
  if (options_.frames && *options_.frames == 0) return finish();
  while (frame(1.0f / 60.0f)) {
    // The call stands first in the condition so that the "first-frame" event is traced in every
    // run, not just in benchmarks.
    if (reachedFirstInteractiveFrame() && options_.exitAfterFirstFrame) {
      printFirstFrameTime();
      break;
    }
    if (options_.exitAfterFirstFrame && waitedTooLongForALevel()) break;
  }
  return finish();
}

int Session::runWindowed() {
  if (!prepare()) return exitCode_;
  WindowDef def;
  def.fullscreen = options_.fullscreen;
  std::unique_ptr<Window> window = Window::create(def);
  if (!window) {
    std::fprintf(stderr,
                 "precinct: cannot open a window with OpenGL (see the log above); "
                 "without a display use SDL_VIDEODRIVER=offscreen, or --headless\n");
    return 1;
  }
  // Set before start, so the first scene already loads with the real window size.
  world_->input().setScreenSize(glm::vec2(window->drawableSize()));
  start(true);
  LoopDef loop;
  if (!options_.screenshotPath.empty()) {
    loop.screenshotPath = options_.screenshotPath;
    // A picture needs at least one frame: --frames 0 gives frame 1, --frames 30 gives frame 30.
    loop.screenshotFrame = options_.frames ? static_cast<int>(std::max<long long>(1, *options_.frames)) : 1;
    loop.fixedDeltaTime = 1.0f / 60.0f;  // the same picture on every machine
  }
  // Runs after a frame is presented, so the printed time includes drawing, unlike in the headless
  // loop. Returning false ends the window loop.
  loop.onPresented = [this](int) {
    // The loading panel comes first; the mark waits for the frame that shows level 1 taking input.
    if (reachedFirstInteractiveFrame() && options_.exitAfterFirstFrame) {
      printFirstFrameTime();
      return false;
    }
    return !(options_.exitAfterFirstFrame && waitedTooLongForALevel());
  };
  const int loopResult = runWindowLoop(
      *window, *world_, [this](float dt) { return frame(dt); }, loop);
  const int result = finish();
  world_.reset();  // GPU objects go while the context still exists
  window.reset();
  // A failure of the loop outranks the result of finish.
  return loopResult != 0 ? loopResult : result;
}
