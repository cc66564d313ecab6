#include "app/Session.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/runtime/Config.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/services/haptics/Haptics.h"
#include "platform/services/http/HttpSystem.h"
#include "platform/services/url/UrlOpener.h"
#include "platform/store/DataDir.h"
#include "platform/store/StoreSystem.h"
#include "scenes/BuildScenes.h"

using namespace platform;

Session::Session(const Options& options) : options_(options) {
  WorldDef def;
  def.headless = options.headless;
  def.seed = options.seed
                 ? *options.seed
                 : (options.headless
                        ? 1u
                        : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  world_ = std::make_unique<World>(def);
}

Session::~Session() {
  world_.reset();
  if (logSink_ >= 0) log::removeSink(logSink_);
  trace::close();
}

bool Session::prepare() {
  if (!options_.scriptPath.empty()) {
    std::string error;
    std::optional<ParsedScript> s = loadInputScript(options_.scriptPath, error);
    if (!s) {
      std::fprintf(stderr, "precinct: %s\n", error.c_str());
      exitCode_ = 2;
      return false;
    }
    script_.emplace(std::move(*s));
  }
  dataDir_ = options_.dataDir.empty() ? defaultDataDir() : options_.dataDir;
  if (!ensureDataDir(dataDir_)) {  // logs what is wrong with the folder
    std::fprintf(stderr, "precinct: the data folder %s cannot be used\n", dataDir_.c_str());
    exitCode_ = 1;
    return false;
  }
  if (!options_.tracePath.empty()) {
    if (!trace::open(options_.tracePath)) {
      std::fprintf(stderr, "precinct: cannot write trace file %s\n", options_.tracePath.c_str());
      exitCode_ = 1;
      return false;
    }
    logSink_ = log::addSink([](LogLevel level, std::string_view text) {
      trace::emit("log", {{"level", logLevelName(level)}, {"text", std::string(text)}});
    });
  }
  return true;
}

void Session::start() {
  StoreDef store;
  store.dataDir = dataDir_;
  world_->addSystem<StoreSystem>(store);
  Config& config = world_->addSystem<Config>();
  const std::string configPath =
      options_.configPath.empty() ? dataDir_ + "/precinct.json" : options_.configPath;
  if (!options_.configPath.empty() && !std::ifstream(configPath).good()) {
    log::error("Settings file " + configPath + " not found; using the defaults");
  }
  config.loadFile(configPath);
  if (!options_.timeUrl.empty()) config.set("rewards.timeUrl", options_.timeUrl);

  HttpClientDef http;
  http.settleInPoll = options_.headless;  // headless traces must not depend on network timing
  world_->addSystem<HttpSystem>(http);
  world_->addSystem<PhysicsSystem>();
  world_->addSystem<AudioSystem>(*world_);  // headless: mixes without a device
  world_->addSystem<Haptics>(*world_);
  world_->addSystem<UrlOpener>(*world_);
  registerBuildScenes(world_->scenes());
  trace::emit("start", {{"seed", world_->random().seed()},
                        {"headless", options_.headless},
                        {"scenes", world_->scenes().sceneCountInBuild()}});
  if (world_->scenes().hasScene(0)) world_->scenes().loadSceneNow(0);
}

bool Session::frame(float dt) {
  const long long next = world_->time().frameCount + 1;
  const bool keepGoing = script_ ? script_->feed(next, world_->input()) : true;
  world_->step(dt);
  if (!keepGoing || world_->quitRequested()) return false;
  if (options_.frames && world_->time().frameCount >= *options_.frames) return false;
  if (options_.seconds && world_->time().time >= *options_.seconds - 1e-9) return false;
  return true;
}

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

int Session::runHeadless() {
  if (!prepare()) return exitCode_;
  start();
  if (options_.frames && *options_.frames == 0) return finish();
  while (frame(1.0f / 60.0f)) {
  }
  return finish();
}
