// Scene loading and unloading over frames, survivors, and the build table.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

using namespace platform;

namespace {

constexpr float kSceneStep = 1.0f / 60.0f;
// Points at the current fixture's vector because the world creates the components and gives them
// no path back to the test. It is null between tests, which Marker checks and Loader does not.
std::vector<std::string>* gTimeline = nullptr;

class Marker : public Component {
  PRECINCT_COMPONENT(Marker)
 public:
  std::string id;
  void note(const std::string& what) {
    if (gTimeline) gTimeline->push_back(what + " " + id);
  }
  void onCreate() override { note("create"); }
  void onStart() override { note("start"); }
  void onDestroy() override { note("destroy"); }
};

// Unloads one level, then loads the next — the way the game changes levels.
class Loader : public Component {
  PRECINCT_COMPONENT(Loader)
 public:
  // A coroutine with three stretches: everything up to the first wait, then the load request, then
  // the activation. Both indices are taken by value, so they live in the coroutine's own frame
  // while it is suspended. It writes to the timeline unchecked, so it can only run while the
  // fixture has the pointer set.
  Routine Change(int from, int to) {
    gTimeline->push_back("unload " + std::to_string(from));
    // The load is requested only after this wait ends, which is what keeps the two levels from
    // existing together.
    co_await waitFor(world().scenes().unloadSceneAsync(from));
    gTimeline->push_back("unloaded");
    AsyncOp load = world().scenes().loadSceneAsync(to);
    co_await waitFor(load);
    gTimeline->push_back("loaded");
    // The lookup result is dereferenced directly, which relies on the wait above: the scene is in
    // the loaded list by then.
    world().scenes().setActiveScene(world().scenes().getByBuildIndex(to)->handle);
  }
};

struct SceneTest : ::testing::Test {
  std::vector<std::string> timeline;
  World world;
  void SetUp() override {
    gTimeline = &timeline;
    for (int i = 0; i < 3; ++i) {
      // The builder runs later, at each load of the scene, so it copies the index; a reference to
      // the loop variable would dangle by then.
      world.scenes().registerScene(i, "Scene" + std::to_string(i), [i](World& w, Scene&) {
        Object& root = w.createObject("root" + std::to_string(i));
        // The id is set after the component has been added, yet the timeline expects "create 2".
        // That entry can only appear if onCreate is held back until this assignment has run.
        root.addComponent<Marker>().id = std::to_string(i);
        w.createObject("child", &root);
      });
    }
  }
  // Runs before the fixture's members are destroyed, so a Marker that goes down with the world
  // finds null and records nothing, and no pointer to a dead vector is left for the next test.
  void TearDown() override { gTimeline = nullptr; }
};

TEST_F(SceneTest, OldLevelIsGoneBeforeTheNextOneIsCreated) {
  world.scenes().loadSceneNow(0);
  world.scenes().loadSceneNow(1);
  Object& main = *world.find("root0");
  Loader& loader = main.addComponent<Loader>();
  // One settling frame lets the markers of scenes 0 and 1 start, and the clear then drops their
  // entries. It also brings the frame count to 1, so the first label in the loop is "frame 2".
  world.step(kSceneStep);
  timeline.clear();
  loader.startRoutine(loader.Change(1, 2));
  for (int i = 0; i < 6; ++i) {
    // The label is written before the step, so the entries that follow it belong to that frame.
    timeline.push_back("frame " + std::to_string(world.time().frameCount + 1));
    world.step(kSceneStep);
  }
  // "unload 1" stands before any frame label because the routine runs up to its first wait inside
  // startRoutine. Frame 2 finishes the unload and requests the load, frame 3 creates the scene and
  // resumes the routine, and onStart follows in frame 4.
  const std::vector<std::string> expected = {"unload 1", "frame 2",  "destroy 1", "unloaded",
                                             "frame 3",  "create 2", "loaded",    "frame 4",
                                             "start 2",  "frame 5",  "frame 6",   "frame 7"};
  EXPECT_EQ(timeline, expected) << "the waiting routine resumes in the frame the load completes, "
                                   "before the new scene's first-active";
  EXPECT_EQ(world.scenes().activeScene()->buildIndex, 2);
  EXPECT_EQ(world.find("root1"), nullptr);
  // Scene 0, which holds the loader itself, and scene 2.
  EXPECT_EQ(world.scenes().loadedSceneCount(), 2);
}

TEST_F(SceneTest, InvalidIndicesFailAtOnceWithALogLine) {
  LogCapture logs;
  // The table holds 0 to 2, so these are one below it, the first index past it and one far beyond.
  for (int bad : {-1, 3, 99}) {
    AsyncOp op = world.scenes().loadSceneAsync(bad);
    EXPECT_TRUE(op.done());
    EXPECT_TRUE(op.failed());
  }
  EXPECT_TRUE(world.scenes().unloadSceneAsync(1).failed()) << "not loaded";
  // Three rejected loads and one rejected unload, one line each.
  EXPECT_EQ(logs.lines().size(), 4u);
  EXPECT_EQ(world.scenes().sceneCountInBuild(), 3);

  world.scenes().unregisterScene(2);
  EXPECT_EQ(world.scenes().sceneCountInBuild(), 2);
  EXPECT_TRUE(world.scenes().loadSceneAsync(2).failed()) << "out of the build";
}

TEST_F(SceneTest, AnUnregisteredSceneLeavesTheTableAndCannotLoadWhileALoadedCopyStays) {
  world.scenes().loadSceneNow(2);
  world.scenes().unregisterScene(2);
  EXPECT_EQ(world.scenes().sceneCountInBuild(), 2);
  EXPECT_FALSE(world.scenes().hasScene(2));
  LogCapture logs;
  EXPECT_TRUE(world.scenes().loadSceneAsync(2).failed());
  // Unregistering touches the table only; the objects already built from the scene stay in the
  // world.
  EXPECT_NE(world.find("root2"), nullptr);
}

TEST_F(SceneTest, SingleLoadKeepsSurvivors) {
  world.scenes().loadSceneNow(0);
  world.find("root0")->markSurviveSceneChange();
  // This load adds to scene 0 instead of replacing it, so the Single load below has two scenes to
  // clear away.
  world.scenes().loadSceneNow(1);
  AsyncOp op = world.scenes().loadSceneAsync(2, LoadSceneMode::Single);
  EXPECT_FALSE(op.done()) << "completes in a later frame";
  world.step(kSceneStep);
  EXPECT_TRUE(op.done());
  // root0 is found although its scene is gone: just one scene is counted at the end.
  EXPECT_NE(world.find("root0"), nullptr);
  EXPECT_EQ(world.find("root1"), nullptr);
  EXPECT_NE(world.find("root2"), nullptr);
  EXPECT_EQ(world.scenes().loadedSceneCount(), 1);
}

TEST_F(SceneTest, DumpListsObjectsWithTheirComponents) {
  world.scenes().loadSceneNow(1);
  auto dump = world.dumpScenes();
  ASSERT_EQ(dump.size(), 1u);
  EXPECT_EQ(dump[0]["buildIndex"], 1);
  // The builder makes a root and one child. The root comes first, and the child names its parent
  // by object name.
  ASSERT_EQ(dump[0]["objects"].size(), 2u);
  EXPECT_EQ(dump[0]["objects"][0]["name"], "root1");
  EXPECT_EQ(dump[0]["objects"][0]["components"][0]["type"], "Marker");
  EXPECT_EQ(dump[0]["objects"][1]["parent"], "root1");
}

}  // namespace

namespace {

TEST(Scenes, AnEmptyRunTimeSceneStepsAsideForTheFirstLoadedOne) {
  World world;
  world.scenes().registerScene(0, "Main", [](World& w, Scene&) { w.createObject("m"); });
  // Marking the object as a survivor leaves nothing in the scene it was created in, which is why
  // the count is 1 and not 2 after the load.
  world.createObject("overlay").markSurviveSceneChange();  // made before any scene was loaded
  world.scenes().loadSceneNow(0);
  EXPECT_EQ(world.scenes().loadedSceneCount(), 1);
  EXPECT_EQ(world.scenes().activeScene()->buildIndex, 0);
}

}  // namespace
