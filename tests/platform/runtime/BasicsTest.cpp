// Transforms, input phases, the random generator.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/runtime/Trace.h"
#include "platform/runtime/World.h"

using namespace platform;

namespace {

// Drives the runtime's transforms, input, random generator, settings and trace through their
// public calls and compares what comes back. Vectors go through the tolerance below, because
// rotations leave rounding error. World, Input, Random and Config are built locally by the tests
// that use them, while the trace observer and file are set through free functions and must be
// taken off again before the test ends. The settings tests write scratch files to the test temp
// folder and remove them at their end.
bool near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  return glm::all(glm::epsilonEqual(a, b, eps));
}

TEST(Transform, HierarchyConversionsAndEuler) {
  World world;
  Object& parent = world.createObject("p");
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setEulerAngles({0, 90, 0});
  parent.transform().setLocalScale({2, 2, 2});
  Object& child = world.createObject("c", &parent);
  child.transform().setLocalPosition({0, 0, 1});  // one unit forward of the parent
  // Turned 90° about y, forward (+z) becomes +x; scale 2 doubles the offset.
  EXPECT_TRUE(near(child.transform().position(), {12, 0, 0}));
  EXPECT_TRUE(near(parent.transform().forward(), {1, 0, 0}));
  // Undoes position, rotation and scale in turn: (12,0,0) minus (10,0,0) is (2,0,0), turned back
  // by 90° it is (0,0,2), and divided by 2 it is (0,0,1).
  EXPECT_TRUE(near(parent.transform().inverseTransformPoint({12, 0, 0}), {0, 0, 1}));

  child.setParent(nullptr);  // world pose stays
  EXPECT_TRUE(near(child.transform().position(), {12, 0, 0}));
  // With no parent left, this scale is the child's own, so detaching has to fold the parent's 2
  // into it.
  EXPECT_TRUE(near(child.transform().lossyScale(), {2, 2, 2}));

  for (glm::vec3 e : {glm::vec3(30, 45, 60), glm::vec3(350, 10, 0), glm::vec3(0, 270, 180)}) {
    const glm::quat q = eulerToQuat(e);
    // Compares rotations, not angles, since 350° may come back as -10°. q and -q are the same
    // rotation, hence the absolute value of the dot product.
    EXPECT_NEAR(glm::abs(glm::dot(q, eulerToQuat(quatToEuler(q)))), 1.0f, 1e-4f);
  }
  EXPECT_TRUE(near(lookRotation({1, 0, 0}) * glm::vec3(0, 0, 1), {1, 0, 0}));
  // The step of 0.5 is longer than the distance, so the target itself is due. The comparison is
  // exact because the tolerance of 1e-4 would also accept a point that never moved.
  EXPECT_EQ(moveTowards({0, 0, 0}, {1e-6f, 0, 0}, 0.5f), glm::vec3(1e-6f, 0, 0)) << "lands exactly";
}

TEST(Input, EachFingerTakesOneEventPerFrame) {
  Input in;
  in.pushTouch(0, TouchPhase::Began, {10, 10});
  // Queued in the same frame as the press. The release waits for the next beginFrame, so a quick
  // tap still shows one frame of Began.
  in.pushTouch(0, TouchPhase::Ended, {10, 10});
  in.pushKey(Key::Space, true);
  in.beginFrame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(in.pointerDown());
  EXPECT_TRUE(in.getKeyDown(Key::Space));
  in.beginFrame();
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(in.pointerUp());
  // The key-down edge lasts one frame, while getKey holds on because no release was pushed.
  EXPECT_FALSE(in.getKeyDown(Key::Space));
  EXPECT_TRUE(in.getKey(Key::Space));
  // A finger stays listed for the frame that reports Ended and drops out on the next one.
  in.beginFrame();
  EXPECT_EQ(in.touchCount(), 0);

  in.pushTouch(3, TouchPhase::Began, {0, 0});
  in.beginFrame();
  // The first beginFrame delivers Began; this one finds no event for the finger and turns it
  // Stationary. getTouch takes a position in the list, so finger 3 is read at index 0.
  in.beginFrame();
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Stationary);
  in.pushTouch(3, TouchPhase::Moved, {5, 0});
  in.beginFrame();
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.getTouch(0).deltaPosition, glm::vec2(5, 0));
  in.pushTouch(9, TouchPhase::Moved, {1, 1});  // a finger that is not down
  in.beginFrame();
  EXPECT_EQ(in.touchCount(), 1);
}

TEST(Random, RangesAndDeterminism) {
  Random a(42), b(42);
  bool sawLow = false, sawHighInt = false;
  for (int i = 0; i < 20000; ++i) {
    const int v = a.range(0, 3);
    EXPECT_EQ(v, b.range(0, 3));
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    sawLow |= v == 0;
    sawHighInt |= v == 2;
    const float f = a.range(-1.0f, 1.0f);
    // The result is dropped, but the draw must happen: b has to make the same calls as a, or the
    // two sequences drift apart.
    b.range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  // Over 20000 draws a missing 0 or 2 is practically impossible, so the flags expose an integer
  // range that never reaches its ends.
  EXPECT_TRUE(sawLow && sawHighInt);
  EXPECT_EQ(a.range(5, 5), 5);
  // An empty or reversed range gives back its first argument.
  EXPECT_EQ(a.range(5, 2), 5);
  EXPECT_FLOAT_EQ(a.range(2.0f, 2.0f), 2.0f);
  Random c(1), d(2);
  EXPECT_NE(c.nextU32(), d.nextU32());
}

}  // namespace

#include <cstdio>
#include <fstream>

#include "platform/runtime/Config.h"
#include "platform/runtime/Log.h"

namespace {

TEST(Config, DottedPathsAndBadFiles) {
  platform::Config config;
  config.set("ads.rewardedUnit", "unit-1");
  config.set("daily.timeoutSeconds", 10);
  EXPECT_EQ(config.getString("ads.rewardedUnit"), "unit-1");
  EXPECT_EQ(config.getNumber("daily.timeoutSeconds"), 10.0);
  EXPECT_EQ(config.getString("ads.missing", "fallback"), "fallback");
  EXPECT_EQ(config.getNumber("ads.rewardedUnit", 3.0), 3.0) << "wrong kind reads as the fallback";

  const std::string path = ::testing::TempDir() + "/precinct-config.json";
  platform::LogCapture logs;
  // An absent file counts as success and logs nothing, so the three lines counted below belong to
  // the three bad files.
  EXPECT_TRUE(config.loadFile(path + ".absent"));
  for (const char* bad : {"{\"ads\":", "[1,2]", ""}) {
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // loadFile reads it.
    std::ofstream(path) << bad;
    EXPECT_FALSE(config.loadFile(path)) << bad;
    EXPECT_EQ(config.getString("ads.rewardedUnit"), "unit-1") << "defaults survive a bad file";
  }
  EXPECT_EQ(logs.lines().size(), 3u);
  // This "ads" object lacks rewardedUnit, so the later check fails if a merge replaces whole
  // objects instead of single keys.
  std::ofstream(path) << R"({"ads":{"bannerUnit":"b"}})";
  EXPECT_TRUE(config.loadFile(path));
  EXPECT_EQ(config.getString("ads.bannerUnit"), "b");
  EXPECT_EQ(config.getString("ads.rewardedUnit"), "unit-1") << "files merge over what is set";
  std::remove(path.c_str());
}

// Files that would crash the merge (deep nesting) or are not settings at all (huge, a folder) are refused
// with a log line and the defaults stay; a deep-but-sane file still loads.
TEST(Config, RefusesHugeDeepAndNonRegularFiles) {
  auto nested = [](int depth, char open, char close, const std::string& inner) {
    return std::string(static_cast<size_t>(depth), open) + inner +
           std::string(static_cast<size_t>(depth), close);
  };
  std::string deepObjects;
  for (int i = 0; i < 60000; ++i) deepObjects += "{\"a\":";
  // Openers and closers match, so the text is well-formed and depth alone is the reason to refuse
  // it.
  deepObjects += "1" + std::string(60000, '}');
  const std::string deepArrays = "{\"a\":" + nested(200000, '[', ']', "") + "}";
  // The padding already fills the limit; the key, quotes and braces add 10 bytes and push the file
  // over it.
  const std::string huge = "{\"pad\":\"" + std::string(platform::kMaxSettingsBytes, 'x') + "\"}";
  const std::string path = ::testing::TempDir() + "/precinct-config-limits.json";
  platform::LogCapture logs;
  for (const std::string* bad : std::vector<const std::string*>{&deepObjects, &deepArrays, &huge}) {
    platform::Config config;
    config.set("ads.rewardedUnit", "unit-1");
    std::ofstream(path, std::ios::trunc) << *bad;
    EXPECT_FALSE(config.loadFile(path)) << bad->size();
    EXPECT_EQ(config.getString("ads.rewardedUnit"), "unit-1");
  }
  platform::Config config;
  EXPECT_FALSE(config.loadFile(::testing::TempDir())) << "a folder is not a settings file";
  // Three refused texts plus the folder, one line apiece.
  EXPECT_EQ(logs.lines().size(), 4u);

  std::string sane;
  for (int i = 0; i < platform::kMaxSettingsDepth - 1; ++i) sane += "{\"a\":";
  sane += "1" + std::string(static_cast<size_t>(platform::kMaxSettingsDepth - 1), '}');
  std::ofstream(path, std::ios::trunc) << sane;
  EXPECT_TRUE(config.loadFile(path));
  EXPECT_TRUE(config.has("a.a.a"));
  std::remove(path.c_str());
}

}  // namespace

TEST(Trace, RecordsOnlyWhileAFileOrAnObserverTakesTheLines) {
  namespace trace = platform::trace;
  ASSERT_FALSE(trace::isOpen());
  EXPECT_FALSE(trace::recording());
  int seen = 0;
  // The lambda captures nothing, so the counter reaches it through the user pointer. That pointer
  // is to a local, so the observer must be removed before the test returns.
  trace::setObserver([](void* user, const trace::Fields&) { ++*static_cast<int*>(user); }, &seen);
  EXPECT_TRUE(trace::recording());
  trace::emit("probe");
  trace::setObserver(nullptr, nullptr);
  EXPECT_FALSE(trace::recording());
  trace::emit("probe");
  EXPECT_EQ(seen, 1);
  const std::string path = testing::TempDir() + "precinct-trace-recording.jsonl";
  ASSERT_TRUE(trace::open(path));
  EXPECT_TRUE(trace::recording());
  trace::close();
  EXPECT_FALSE(trace::recording());
  std::remove(path.c_str());
}
