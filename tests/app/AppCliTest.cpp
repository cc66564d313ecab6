// The command line as tools use it: exit codes, bad input, the trace's determinism.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../platform/store/StoreTestSupport.h"
#include "TempDir.h"
#include "app/Options.h"
#include "platform/runtime/InputScript.h"
#include "platform/store/DataDirLock.h"
#include "platform/store/Store.h"

namespace fs = std::filesystem;

namespace {

// Shadows the base type's name so that the tests here get a folder with this prefix without
// passing one.
struct TempDir : testsupport::TempDir {
  TempDir() : testsupport::TempDir("precinct-app") {}
};

// The outcome of one run: the exit status, or -1 when the shell started by std::system did not
// exit normally, and the text written to stderr.
struct RunResult {
  int code;
  std::string err;
};

RunResult runGame(const std::string& args, const std::string& env = "") {
  TempDir t;
  const std::string errFile = (t.path / "stderr").string();
  const std::string cmd = env + " " + std::string(PRECINCT_EXE) + " " + args + " >/dev/null 2>" + errFile;
  const int status = std::system(cmd.c_str());
  std::ifstream f(errFile);
  std::stringstream ss;
  ss << f.rdbuf();
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ss.str()};
}

// Reads a file as raw bytes. One that cannot be opened gives an empty string, so a caller
// comparing two files must also check that they are not empty.
std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Runs the program once for each row and checks its exit status and a fragment of stderr. In these
// rows 0 is a normal end, 2 is a bad option, scene or script, and 1 is a data folder that cannot
// be made.
TEST(Cli, ExitCodesForGoodAndBadInput) {
  TempDir t;
  const std::string data = " --data-dir " + (t.path / "data").string();
  fs::create_directories(t.path);
  std::ofstream(t.path / "bad.jsonl")
      << "{\"frame\":1,\"key\":\"space\"}\n{\"frame\":2,\"touch\":\"sideways\",\"x\":1,\"y\":1}\n";
  std::ofstream(t.path / "notjson.jsonl") << "{frame:1}\n";
  // A regular file standing where a folder is needed: afile/sub cannot be created below it.
  std::ofstream(t.path / "afile") << "x";
  std::ofstream(t.path / "longline.jsonl")
      << "{\"frame\":1,\"key\":\"space\"}\n\n{\"frame\":2,\"press\":\"" << std::string(5000, 'x') << "\"}\n";
  // Played through standard input with a limit of 500 frames, this ends the run at frame 3.
  const std::string quitAt3 = (t.path / "quit.jsonl").string();
  std::ofstream(quitAt3) << "{\"frame\":3,\"quit\":true}\n";
  struct Case {
    const char* name;
    std::string args;
    int code;
    const char* errContains;
  };
  const Case cases[] = {
      {"plain headless run", "--headless --frames 120" + data, 0, ""},
      {"unknown flag", "--headless --bogus", 2, "Usage:"},
      {"missing value", "--headless --frames", 2, "needs a value"},
      {"a screenshot needs GL", "--headless --screenshot x.png", 2, "--screenshot"},
      {"showcase runs without GL", "--headless --scene showcase --frames 200" + data, 0, ""},
      {"unknown scene", "--headless --scene nowhere" + data, 2, "no scene named 'nowhere'"},
      {"malformed number", "--headless --frames ten", 2, "--frames"},
      {"bad script line is named", "--headless --frames 5 --script " + (t.path / "bad.jsonl").string() + data,
       2, "line 2"},
      {"script that is not JSON",
       "--headless --frames 5 --script " + (t.path / "notjson.jsonl").string() + data, 2, "line 1"},
      {"missing script file", "--headless --script " + (t.path / "none.jsonl").string() + data, 2,
       "cannot read"},
      {"a folder is not a script", "--headless --frames 5 --script " + t.path.string() + data, 2,
       "not a regular file"},
      {"a device is not a script", "--headless --frames 5 --script /dev/zero" + data, 2,
       "not a regular file"},
      {"an over-long line is named",
       "--headless --frames 5 --script " + (t.path / "longline.jsonl").string() + data, 2,
       "line 3: too long"},
      {"endless standard input stops at the line cap", "--headless --frames 5 --script - </dev/zero" + data,
       2, "line 1: too long"},
      {"standard input plays", "--headless --frames 500 --script - <" + quitAt3 + data, 0, ""},
      {"a bad line on standard input ends the run",
       "--headless --frames 500 --script - <" + (t.path / "bad.jsonl").string() + data, 2, "line 2"},
      {"data folder that cannot be made",
       "--headless --frames 1 --data-dir " + (t.path / "afile" / "sub").string(), 1, "data folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunResult r = runGame(c.args);
    EXPECT_EQ(r.code, c.code) << r.err;
    // Searching for an empty string succeeds at position 0, so rows with no expected text accept
    // whatever stderr holds.
    EXPECT_NE(r.err.find(c.errContains), std::string::npos) << r.err;
  }
  // The test creates only the parent folder, so the data folder must come from the runs above.
  EXPECT_TRUE(fs::is_directory(t.path / "data")) << "a missing data folder is created";
}

// A game without its fonts would show a blank HUD: it refuses to start and says which file is wrong.
TEST(Cli, MissingOrDamagedFontsStopTheStart) {
  TempDir t;
  fs::create_directories(t.path / "empty/fonts");
  fs::create_directories(t.path / "damaged/fonts");
  // Text stands in for the regular font while the bold one is a real copy, so the message has to
  // single out the damaged file.
  std::ofstream(t.path / "damaged/fonts/DejaVuSans.ttf") << "<html>not a font</html>";
  fs::copy_file(fs::path(PRECINCT_EXE).parent_path() / "../share/precinct/fonts/DejaVuSans-Bold.ttf",
                t.path / "damaged/fonts/DejaVuSans-Bold.ttf");
  const struct {
    const char* name;
    std::string assetDir;
    const char* errContains;
  } cases[] = {
      {"no asset folder at all", (t.path / "nowhere").string(), "DejaVuSans.ttf is missing"},
      {"fonts folder without the files", (t.path / "empty").string(), "DejaVuSans.ttf is missing"},
      {"a file that is not a font", (t.path / "damaged").string(), "DejaVuSans.ttf is damaged"},
  };
  const std::string args = "--headless --frames 5 --data-dir " + (t.path / "data").string();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunResult r = runGame(args, "PRECINCT_ASSET_DIR=" + c.assetDir);
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find(c.errContains), std::string::npos) << r.err;
  }
  // The same arguments without the override must succeed, which ties the failures above to the
  // asset folder.
  EXPECT_EQ(runGame(args).code, 0) << "the build tree's own fonts are found beside the program";
}

// Start-up benchmarks time the run to this mark: the first frame with level 1 playing (the loading panel
// before it does not count), then a clean exit in that frame, even with --frames given.
TEST(Cli, ExitAfterFirstFramePrintsTheMarkOnceLevelOneIsPlaying) {
  TempDir t;
  // Built by hand because runGame drops standard output, where the mark is printed.
  const std::string cmd = std::string(PRECINCT_EXE) + " --headless --frames 500 --exit-after-first-frame" +
                          " --data-dir " + (t.path / "data").string() + " --trace " +
                          (t.path / "t.jsonl").string() + " >" + (t.path / "out").string() + " 2>/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string out = slurp(t.path / "out");
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test. The prefix has 12 characters, so the number begins at offset 12.
  EXPECT_EQ(out.rfind("first-frame ", 0), 0u) << out;
  EXPECT_GT(std::stoll(out.substr(12)), 0);
  const std::string trace = slurp(t.path / "t.jsonl");
  const size_t started = trace.find("\"event\":\"level_started\"");
  const size_t mark = trace.find("\"event\":\"first-frame\"");
  ASSERT_NE(started, std::string::npos) << trace;
  ASSERT_NE(mark, std::string::npos) << trace;
  EXPECT_LT(started, mark);
  // Goes back from a match to the start of its record and reads the digits after the 9-character
  // opening: a record beginning {"frame":12, gives 12.
  const auto frameOf = [&](size_t at) {
    return std::stoll(trace.substr(trace.rfind("{\"frame\":", at) + 9));
  };
  EXPECT_EQ(frameOf(mark), frameOf(started)) << "the mark is the frame the level started in";
  EXPECT_NE(trace.find("\"event\":\"exit\"", mark), std::string::npos);
  // The search starts one past the first match, so it finds only a second level start.
  EXPECT_EQ(trace.find("\"event\":\"level_started\"", started + 1), std::string::npos);
}

// Sounds made at start are cached; a damaged entry is noticed, made again and written back whole.
TEST(Cli, ADamagedStartUpCacheEntryIsRebuilt) {
  TempDir t;
  // Puts the cache in the test's own folder, so the first run has no entry to reuse and the user's
  // cache is left alone.
  const std::string env = "XDG_CACHE_HOME=" + (t.path / "cache").string();
  const std::string args = "--headless --frames 5 --data-dir " + (t.path / "data").string();
  const fs::path music = t.path / "cache/precinct/clip-music.bake";
  ASSERT_EQ(runGame(args, env).code, 0);
  const std::string made = slurp(music);
  // The size also matters to the damage below, which cuts 8 bytes off the end; a shorter string
  // would make that length wrap around.
  ASSERT_GT(made.size(), 1000u) << "the main scene's music is cached";
  // The first row overwrites the last 8 bytes and keeps the length, so checking the size alone
  // would not notice it. The other two change the length.
  const struct {
    const char* name;
    std::string contents;
  } damage[] = {
      {"a flipped sample", made.substr(0, made.size() - 8) + std::string(8, '\x7f')},
      {"cut short", made.substr(0, made.size() / 2)},
      {"empty", ""},
  };
  for (const auto& d : damage) {
    SCOPED_TRACE(d.name);
    std::ofstream(music, std::ios::binary | std::ios::trunc) << d.contents;
    RunResult r = runGame(args, env);
    EXPECT_EQ(r.code, 0) << r.err;
    // Equality with the first run's bytes shows that the clip was written back and also that
    // making it again gives the same result.
    EXPECT_EQ(slurp(music), made);
  }
}

// Two games on one data folder would overwrite each other's progress: the second is turned away. A
// read-only folder still plays, from the saved progress, without saving.
TEST(Cli, ASecondGameOnTheFolderIsRefusedAndAReadOnlyFolderPlays) {
  TempDir t;
  const std::string dir = (t.path / "data").string();
  {
    // The store goes out of scope before the program opens the folder. The 2 saved here is what
    // the last run must pick up.
    platform::Store store(platform::StoreDef{.dataDir = dir});
    store.setInt("levelIndex", 2);
  }
  {
    // This process holds the folder while the program tries to start. The block ends the lock
    // object's life before the read-only half begins.
    platform::DataDirLock running;
    ASSERT_EQ(running.acquire(dir), platform::DataDirLock::Result::Held);
    const RunResult r = runGame("--headless --frames 5 --data-dir " + dir);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("another game is already running on the data folder"), std::string::npos) << r.err;
  }
  platform::testing::ReadOnlyDir readOnly(dir);
  // The refusal half has already run by this point, so a skip leaves out only the read-only half.
  if (!readOnly.ok()) GTEST_SKIP() << "cannot make a folder read-only here";
  // The trace sits beside the read-only folder, not inside it, so it can still be written.
  const std::string trace = (t.path / "t.jsonl").string();
  const RunResult r = runGame("--headless --frames 30 --data-dir " + dir + " --trace " + trace);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("is read-only: playing without saving progress"), std::string::npos) << r.err;
  EXPECT_NE(slurp(trace).find("\"level\":2"), std::string::npos) << "the saved level is played";
}

// Plays one script twice with the same seed. Each run gets a fresh data folder, since progress
// saved by the first could otherwise change the second.
TEST(Cli, SameSeedScriptAndFlagsGiveAByteIdenticalTrace) {
  TempDir t;
  std::ofstream(t.path / "s.jsonl") << "{\"frame\":3,\"touch\":\"began\",\"x\":540,\"y\":960}\n"
                                       "{\"frame\":5,\"touch\":\"moved\",\"x\":600,\"y\":900}\n"
                                       "{\"frame\":6,\"touch\":\"ended\",\"x\":600,\"y\":900}\n"
                                       "{\"frame\":7,\"key\":\"space\"}\n"
                                       "{\"frame\":50,\"quit\":true}\n";
  for (int i = 0; i < 2; ++i) {
    const std::string args = "--headless --frames 200 --seed 7 --script " + (t.path / "s.jsonl").string() +
                             " --data-dir " + (t.path / ("d" + std::to_string(i))).string() + " --trace " +
                             (t.path / ("t" + std::to_string(i) + ".jsonl")).string();
    ASSERT_EQ(runGame(args).code, 0);
  }
  const std::string a = slurp(t.path / "t0.jsonl"), b = slurp(t.path / "t1.jsonl");
  // Two missing traces would both read as empty and compare equal, so this check has to come with
  // the comparison.
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  // The script quits at frame 50 of the 200 allowed: that frame must be in the trace and frame 51
  // must not.
  EXPECT_NE(a.find("\"frame\":50,"), std::string::npos) << "the quit frame still runs";
  EXPECT_EQ(a.find("\"frame\":51,"), std::string::npos);
}

// Reference space is 1080 by 1920 with y growing downwards, while this screen is 540 by 960 with y
// growing upwards. The reference corner (1080, 1920) is therefore halved and flipped: x is 540 and
// y is 960 - 960 = 0.
TEST(InputScript, ReferenceCoordinatesMapToTheScreen) {
  const glm::vec2 screen(540, 960);
  EXPECT_EQ(platform::referenceToScreen({0, 0}, screen), glm::vec2(0, 960)) << "top-left";
  EXPECT_EQ(platform::referenceToScreen({1080, 1920}, screen), glm::vec2(540, 0));
  // The way back flips before it scales: 960 - 480 = 480, doubled to 960, and x 270 doubles to
  // 540.
  EXPECT_EQ(platform::screenToReference({270, 480}, screen), glm::vec2(540, 960));
  // Frame 9 is written before frame 2 with a blank line between them, so this covers both sorting
  // and the skipping of blank lines.
  platform::ParsedScript s = platform::parseInputScript(
      "{\"frame\":9,\"press\":\"B\"}\n\n{\"frame\":2,\"touch\":\"began\",\"x\":1,\"y\":2,\"id\":3}\n");
  ASSERT_TRUE(s.ok()) << s.error;
  ASSERT_EQ(s.events.size(), 2u);
  EXPECT_EQ(s.events[0].frame, 2) << "sorted by frame";
  EXPECT_EQ(s.events[0].fingerId, 3);
  EXPECT_EQ(s.events[1].name, "B");
  // Rejected in turn: a negative frame, no action, two actions at once, an unknown key, a touch
  // without y, and a line that is not an object.
  for (const char* bad :
       {"{\"frame\":-1,\"quit\":true}", "{\"frame\":1}", "{\"frame\":1,\"quit\":true,\"key\":\"space\"}",
        "{\"frame\":1,\"key\":\"hyperspace\"}", "{\"frame\":1,\"touch\":\"began\",\"x\":1}", "[1]"}) {
    EXPECT_FALSE(platform::parseInputScript(bad).ok()) << bad;
  }
}

TEST(Options, FlagsParse) {
  ParseResult r = parseOptions({"--headless", "--frames", "10", "--seconds", "2.5", "--seed", "9",
                                "--data-dir", "d", "--script", "s", "--trace", "t", "--dump-scene", "x"});
  // Stops here on a parse error, because the optional values below are dereferenced without a
  // check of their own.
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(*r.options.frames, 10);
  EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
  EXPECT_EQ(*r.options.seed, 9u);
  EXPECT_EQ(r.options.dumpScenePath, "x");
  // A negative seed must be an error and not wrap to a large unsigned number.
  EXPECT_FALSE(parseOptions({"--seed", "-3"}).error.empty());
}

// The word after --autoplay is optional. In the last row another flag follows directly, and it
// must still be read as a flag and not taken for the goal.
TEST(Options, AutoplayTakesAnOptionalGoal) {
  struct Case {
    std::vector<std::string> args;
    bool lose;
    bool headless;
  };
  for (const Case& c : {Case{{"--autoplay"}, false, false}, Case{{"--autoplay", "win"}, false, false},
                        Case{{"--autoplay", "lose", "--headless"}, true, true},
                        Case{{"--autoplay", "--headless"}, false, true}}) {
    ParseResult r = parseOptions(c.args);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_TRUE(r.options.autoplay);
    EXPECT_EQ(r.options.autoplayLose, c.lose);
    EXPECT_EQ(r.options.headless, c.headless);
  }
  // A word that is no goal is an unknown option, not a silent win.
  EXPECT_FALSE(parseOptions({"--autoplay", "draw"}).error.empty());
}

}  // namespace
