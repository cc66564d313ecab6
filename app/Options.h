#pragma once
// Command-line options of the precinct executable. The flags are a contract that tests and tools
// rely on: extend them, never change what an existing one means.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Options {
  bool headless = false;
  std::optional<long long> frames;  // stop after N frames
  std::optional<double> seconds;    // stop after S seconds of game time
  std::optional<uint64_t> seed;     // default: clock (windowed), 1 (headless, screenshots)
  std::string dataDir;              // empty: the platform default
  std::string scriptPath;
  std::string tracePath;
  std::string dumpScenePath;
  std::string timeUrl;         // overrides the settings' server-time endpoint
  std::string configPath;      // empty: precinct.json in the data folder
  std::string screenshotPath;  // PNG of the last frame (needs a GL window)
  std::string scene;           // empty: the main scene; else one of sceneNames()
  bool fullscreen = false;
  bool autoplay = false;             // the scripted player plays through the input model
  bool autoplayLose = false;         // --autoplay lose: it loses every level instead
  std::optional<uint64_t> monkey;    // --monkey SEED: random input every frame (soak runs)
  bool exitAfterFirstFrame = false;  // start-up benchmarks: quit once level 1 is on screen
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // non-empty: print usage, exit 2
};

ParseResult parseOptions(const std::vector<std::string>& args);
const char* usageText();
// The scenes --scene can start in instead of the main scene.
const std::vector<std::string>& sceneNames();
