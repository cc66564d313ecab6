#pragma once
// One run of the game: the world with the build's scenes, the trace, the input script and the data
// folder, driven frame by frame by a loop (headless here; the window loop drives it the same way).
#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"
#include "platform/runtime/InputScript.h"
#include "platform/runtime/World.h"
#include "platform/store/Store.h"
#include "tools/autoplay/Autoplayer.h"

namespace monkey {
class Monkey;
}
namespace platform {
class DataDirLock;
class Store;
}  // namespace platform

class Session {
 public:
  explicit Session(const Options& options);
  ~Session();

  // Opens the trace and data folder and loads the script; false (with a message on stderr) on bad input.
  // exitCode() then tells how to leave: 2 for bad input, 1 for an environment failure.
  bool prepare();
  int exitCode() const { return exitCode_; }

  // Adds the engine systems (with drawing when `render` is set) and loads the main scene.
  void start(bool render);
  bool frame(float dt);        // one frame; false when the run should stop
  int finish();                // writes the scene dump, closes the trace; returns the exit code
  void printFirstFrameTime();  // "first-frame <steady clock ns>" on stdout, for start-up benchmarks
  int runHeadless();           // prepare + start + frames at 1/60 s until a stop condition
  int runWindowed();           // the same in an SDL window, drawn every frame

  platform::World& world() { return *world_; }
  // The level bots planning without touching, for a page test that plays their gestures as real touches;
  // made on first use, then asked every frame.
  autoplay::Autoplayer& adviser();
  const std::string& dataDir() const { return dataDir_; }

 private:
  platform::StoreDef storeDef() const;  // the data folder's store, synced back by the browser build
  bool interactive() const;             // level 1 is playing (or the run is not in a level)
  bool reachedFirstInteractiveFrame();  // true once, in the first frame interactive() holds; traced
  bool waitedTooLongForALevel();        // --exit-after-first-frame gives up (exit code 1) after a while
  static constexpr long long kFramesToFirstLevel = 600;

  Options options_;
  std::unique_ptr<platform::World> world_;
  std::unique_ptr<platform::DataDirLock> dataDirLock_;
  std::unique_ptr<platform::Store> store_;  // opened by prepare, handed to the world by start
  std::optional<platform::ScriptPlayer> script_;
  std::unique_ptr<autoplay::Autoplayer> autoplay_;
  std::unique_ptr<autoplay::Autoplayer> adviser_;
  std::unique_ptr<monkey::Monkey> monkey_;
  std::string dataDir_;
  int logSink_ = -1;
  bool firstInteractiveFrameSeen_ = false;
  int exitCode_ = 0;
};
