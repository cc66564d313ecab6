// The spy-listener level in its own scene, played with touches: the one criminal, listening with the
// device (clip swaps, silence, the buzz, the return), accusing, and the clouds.
#include <gtest/gtest.h>

#include <cmath>

#include "core/FlowTestSupport.h"
#include "minigames/LevelSession.h"
#include "minigames/SpyListener_LevelManager/BuildingListnerBlock.h"
#include "minigames/SpyListener_LevelManager/MovingCloud.h"
#include "minigames/SpyListener_LevelManager/SpyListenerScene.h"
#include "minigames/SpyListener_LevelManager/SpyListener_LevelManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/services/haptics/Haptics.h"
#include "ui/UIManager.h"

using namespace platform;

namespace {

using leveltest::kFrame;

// Runs the real scene and drives it through touches. The accessors look their objects up again on
// each call instead of caching them, and flats are addressed by their index in
// buildingListnerBlocks, which criminal() and someQuietFlat() supply.
class SpyLevel : public leveltest::LevelSession {
 public:
  // The builder can be replaced so that a test can alter the scene before play begins. Trace
  // recording must stay on, since clipsPlayed() and the win and loss checks read from it.
  explicit SpyLevel(uint64_t seed = 1, SceneBuilder builder = buildSpyListenerScene)
      : LevelSession({.seed = seed,
                      .sceneName = "SpyListener",
                      .build = std::move(builder),
                      .recordTrace = true,
                      .resetCanvas = true,
                      .addSystems = [](World& w) { w.addSystem<AudioSystem>(w); }}) {}

  SpyListener_LevelManager& level() { return *world().findComponent<SpyListener_LevelManager>(); }
  Object& device() { return *world().find(spylistenerscene::kDevice); }
  AudioSource& speaker() { return *world().find(spylistenerscene::kSpeaker)->getComponent<AudioSource>(); }
  BuildingListnerBlock& apartment(size_t i) { return *level().buildingListnerBlocks.at(i); }
  // Gives SIZE_MAX when no flat is bad; passing that on to apartment() fails in at() instead of
  // reading past the list.
  size_t criminal() {
    for (size_t i = 0; i < level().buildingListnerBlocks.size(); ++i)
      if (apartment(i).isBad) return i;
    return SIZE_MAX;
  }
  // The default skip equals no real index, so nothing is skipped. Passing an earlier result gives
  // a second, different quiet flat.
  size_t someQuietFlat(size_t skip = SIZE_MAX) {
    for (size_t i = 0; i < level().buildingListnerBlocks.size(); ++i)
      if (!apartment(i).isBad && i != skip) return i;
    return SIZE_MAX;
  }

  // Leaves the finger down. A test that wants the device put back must send Ended itself.
  void pickUp() { touch(TouchPhase::Began, screen(device().transform().position())); }
  // Moves the finger so the device's ear comes over `world` (x, y), correcting by what it sees.
  void moveDeviceOver(glm::vec2 target) {
    // The device need not sit exactly under the finger, so the first move aims at the target and
    // later ones add the remaining screen error: a device 30 pixels too far left shifts the finger
    // 30 pixels right. Three touches are sent, so two corrections take effect. Where the range
    // clamps the device, the error stays and the finger simply travels further out.
    glm::vec2 finger = screen({target.x, target.y, device().transform().position().z});
    for (int i = 0; i < 3; ++i) {
      touch(TouchPhase::Moved, finger);
      const glm::vec3 at = device().transform().position();
      finger += screen({target.x, target.y, at.z}) - screen(at);
    }
  }
  glm::vec2 flatXY(size_t i) { return glm::vec2(apartment(i).transform().position()); }
  void tapFlat(size_t i) { tap(screen(apartment(i).transform().position())); }
  // Lists clips in the order they sounded. The mere presence of a swap key adds "/swap", which
  // tells a clip changed during playback from a fresh start; sound events without a clip are left
  // out.
  std::vector<std::string> clipsPlayed() const {
    std::vector<std::string> out;
    for (const auto& e : trace().named("sound"))
      if (e.contains("clip"))
        out.push_back(e["clip"].get<std::string>() + (e.contains("swap") ? "/swap" : ""));
    return out;
  }
};

}  // namespace

TEST(SpyListener, EveryPlayHasExactlyOneCriminal) {
  // One seed could satisfy this by luck, so twelve separate levels are built.
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    SpyLevel spy(seed);
    int bad = 0;
    for (auto& block : spy.level().buildingListnerBlocks) bad += block->isBad ? 1 : 0;
    EXPECT_EQ(bad, 1) << "seed " << seed;
    EXPECT_TRUE(spy.level().isPlaying) << "play starts at once, under the title";
  }
}

// One unbroken drag covers the whole cycle, from quiet flat to criminal, off the windows, back to
// the criminal and release. The order matters, because each step checks the change from the state
// before it.
TEST(SpyListener, ListeningSwapsClipsWithoutANewPlayFallsSilentOffTheBuildingAndBuzzesOverTheCriminal) {
  SpyLevel spy;
  const size_t bad = spy.criminal();
  const size_t quiet = spy.someQuietFlat();
  // Taken before the pick-up, as the place the device must return to exactly and the depth it must
  // keep while dragged.
  const glm::vec3 rest = spy.device().transform().position();
  spy.pickUp();
  EXPECT_TRUE(spy.level().moveListner);
  EXPECT_TRUE(spy.level().soundHearedBefore);
  EXPECT_NEAR(spy.device().transform().eulerAngles().y, 270.0f, 0.5f);  // (0, −90, 0), read back in [0, 360)

  spy.moveDeviceOver(spy.flatXY(quiet));
  EXPECT_TRUE(spy.speaker().isPlaying());
  EXPECT_EQ(spy.speaker().clip(), spy.level().goodClip);
  EXPECT_FALSE(spy.level().activateVibration);

  spy.moveDeviceOver(spy.flatXY(bad));  // straight from a quiet flat to the criminal's
  EXPECT_TRUE(spy.speaker().isPlaying());
  EXPECT_EQ(spy.speaker().clip(), spy.level().badClip);
  // Exactly two entries: the first flat started the sound and the second only swapped the clip. A
  // stop and restart would show up without the suffix.
  EXPECT_EQ(spy.clipsPlayed(), (std::vector<std::string>{"spy_chatter", "spy_suspicious/swap"}));
  // Moving over the criminal has already buzzed for some frames, so the count is compared with
  // this baseline: five more frames, five more buzzes.
  const int buzzes = spy.vibrations(SpyListener_LevelManager::kBuzzMs);
  spy.step(5);  // holding still keeps the buzz going, frame by frame
  EXPECT_EQ(spy.vibrations(SpyListener_LevelManager::kBuzzMs), buzzes + 5);

  spy.moveDeviceOver({5.0f, -1.0f});  // far off the building: clamped to the range, over no window
  const glm::vec3 clamped = spy.device().transform().position();
  // The drag is held at xyRange.y in x and xyRange.w in y, while z stays at the resting depth.
  EXPECT_FLOAT_EQ(clamped.x, spy.level().xyRange.y);
  EXPECT_FLOAT_EQ(clamped.y, spy.level().xyRange.w);
  EXPECT_FLOAT_EQ(clamped.z, rest.z);
  spy.moveDeviceOver({0.0f, -2.0f});
  EXPECT_FALSE(spy.speaker().isPlaying());
  EXPECT_FALSE(spy.level().activateVibration);

  spy.moveDeviceOver(spy.flatXY(bad));  // back over the criminal: the sound starts again
  EXPECT_TRUE(spy.speaker().isPlaying());
  const int beforeRelease = spy.vibrations(SpyListener_LevelManager::kBuzzMs);
  spy.touch(TouchPhase::Ended, spy.screen(spy.device().transform().position()));
  spy.step(3);
  // The frame that handles the lift may still buzz once; the three frames after it may not.
  EXPECT_LE(spy.vibrations(SpyListener_LevelManager::kBuzzMs), beforeRelease + 1);  // lifts stop the buzz
  EXPECT_FALSE(spy.speaker().isPlaying());
  EXPECT_FALSE(spy.level().moveListner);
  EXPECT_EQ(spy.device().transform().position(), rest);
  // The resting yaw is -55 degrees, which reads back as 305.
  EXPECT_NEAR(spy.device().transform().eulerAngles().y, 360.0f - 55.0f, 0.5f);
}

// Lives go from three to two on the first wrong flat and stay there, through both the repeated tap
// and the tap after the win.
TEST(SpyListener, AccusingNeedsAListenFirstCostsALifePerWrongFlatOnceAndWinsOnTheCriminal) {
  SpyLevel spy;
  const size_t bad = spy.criminal();
  const size_t wrong = spy.someQuietFlat();
  spy.tapFlat(bad);  // the device was never picked up: nothing happens
  EXPECT_FALSE(spy.apartment(bad).done);
  EXPECT_TRUE(spy.level().isPlaying);

  // Picking the device up and letting go is enough to allow accusing, because the pick-up alone
  // sets soundHearedBefore; no flat has to be listened to.
  spy.pickUp();
  spy.touch(TouchPhase::Ended, spy.screen(spy.device().transform().position()));
  spy.tapFlat(wrong);
  spy.tapFlat(wrong);  // the same flat again is ignored
  EXPECT_EQ(spy.ui().currentLivesCount, 2);
  // Two taps but one buzz, so the repeat is ignored altogether and not merely spared the life.
  EXPECT_EQ(spy.vibrations(SpyListener_LevelManager::kWrongMs), 1);
  EXPECT_TRUE(spy.apartment(wrong).progressImage->object().activeSelf());

  spy.tapFlat(bad);
  EXPECT_EQ(spy.trace().named("win").size(), 1u);
  EXPECT_EQ(spy.vibrations(SpyListener_LevelManager::kRightMs), 1);
  EXPECT_FALSE(spy.level().isPlaying);
  EXPECT_TRUE(spy.apartment(bad).progressImage->object().activeSelf());

  // Skipping the flat already accused matters: that one would be ignored anyway, whereas a fresh
  // quiet flat would cost a life if play were still on.
  spy.tapFlat(spy.someQuietFlat(wrong));  // after the win, taps change nothing
  EXPECT_EQ(spy.ui().currentLivesCount, 2);
  EXPECT_EQ(spy.trace().named("win").size(), 1u);
}

// The pick-up in the first half also unlocks accusing for the second half, so the three taps count
// without another listen.
TEST(SpyListener, ThreeWrongFlatsLoseOnceAndAPauseWhileListeningFallsSilent) {
  SpyLevel spy;
  const glm::vec3 rest = spy.device().transform().position();
  spy.pickUp();
  spy.moveDeviceOver(spy.flatXY(spy.criminal()));
  ASSERT_TRUE(spy.speaker().isPlaying());
  spy.level().PauseLevelPlaying();  // the chest screen opens under the finger
  spy.step();
  EXPECT_FALSE(spy.speaker().isPlaying());
  EXPECT_FALSE(spy.level().activateVibration);
  spy.touch(TouchPhase::Ended, spy.screen(rest));  // the lift is honoured while paused
  EXPECT_EQ(spy.device().transform().position(), rest);
  spy.level().ResumeLevelPlaying();

  // i walks all flats while wrongTaps counts only the quiet ones, so the criminal's flat is passed
  // over wherever it is. The scene needs at least three quiet flats for the loop to end normally.
  for (size_t i = 0, wrongTaps = 0; wrongTaps < 3; ++i) {
    if (spy.apartment(i).isBad) continue;
    spy.tapFlat(i);
    ++wrongTaps;
  }
  EXPECT_EQ(spy.trace().named("loss").size(), 1u);
  EXPECT_FALSE(spy.level().isPlaying);
  spy.level().ResumeLevelPlaying();  // a chest screen closing late does not revive the lost level
  EXPECT_FALSE(spy.level().isPlaying);
}

TEST(SpyListener, ABuildingWithoutFlatsSaysSoAndStillListensToNothing) {
  // Builds the normal scene first and then empties the level's list, so the level begins play with
  // no flat to make the criminal.
  SpyLevel spy(1, [](World& world, Scene& scene) {
    buildSpyListenerScene(world, scene);
    SpyListener_LevelManager* level = world.findComponent<SpyListener_LevelManager>(true);
    level->buildingListnerBlocks.clear();
  });
  EXPECT_TRUE(spy.level().isPlaying);
  spy.pickUp();
  spy.moveDeviceOver({0.0f, -5.0f});  // the windows' colliders are still there; the level knows no flats
  spy.touch(TouchPhase::Ended, spy.screen(spy.device().transform().position()));
  EXPECT_FALSE(spy.speaker().isPlaying());
}

// The result is (in - start) / (end - start): -0.3 in the range -0.5 to -0.1 gives 0.2 / 0.4 =
// 0.5. It is not clamped, so 0.3 gives 0.8 / 0.4 = 2. A range of zero width gives 0 for any input
// instead of dividing by zero.
TEST(MovingCloud, RemapsIntoTheRangeAndAnEmptyRangeGivesItsStart) {
  struct Case {
    float in;
    glm::vec2 range;
    float out;
  } cases[] = {{-0.5f, {-0.5f, -0.1f}, 0.0f}, {-0.1f, {-0.5f, -0.1f}, 1.0f}, {-0.3f, {-0.5f, -0.1f}, 0.5f},
               {0.3f, {-0.5f, -0.1f}, 2.0f},  {0.2f, {0.2f, 0.2f}, 0.0f},    {7.0f, {0.2f, 0.2f}, 0.0f}};
  for (const Case& c : cases) {
    const float r = MovingCloud::RemapFloat01(c.in, c.range);
    EXPECT_TRUE(std::isfinite(r));
    EXPECT_NEAR(r, c.out, 1e-5f) << c.in;
  }
}

// Uses a bare world without LevelSession, so it silences the log and steps the frames itself.
TEST(MovingCloud, ADriftTakesOneOverSpeedTimesFactorSecondsThenStartsOver) {
  log::setStderrEnabled(false);
  World world;
  Object& sky = world.createObject("Sky");
  Object& cloud = world.createObject("Cloud", &sky);
  cloud.transform().setLocalPosition({-0.5f, 2.0f, 3.0f});
  MovingCloud& drift = sky.addComponent<MovingCloud>();
  // Equal ends leave only one possible speed, which makes the timing below exact.
  drift.speedRanges = {2.0f, 2.0f};  // 1 / (0.05 × 2) = 10 s
  drift.clouds = {&cloud};
  world.step(kFrame);
  // With the step above this makes 300 frames, half of the 10 s drift. The cloud is then 0.2 from
  // its start at -0.5, and the tolerance of 0.003 allows for about four frames of drift.
  for (int i = 0; i < 299; ++i) world.step(kFrame);  // 5 s in
  EXPECT_NEAR(cloud.transform().localPosition().x, -0.3f, 0.003f);
  EXPECT_FLOAT_EQ(cloud.transform().localPosition().y, 2.0f);
  EXPECT_FLOAT_EQ(cloud.transform().localPosition().z, 3.0f);
  // 606 frames in all, or 10.1 s. Progress has wrapped and stands near 0.01; without the restart
  // it would be about 1 or more.
  for (int i = 0; i < 306; ++i) world.step(kFrame);  // past 10 s: back at the start
  EXPECT_LT(drift.cloudsLerpFloat[0], 0.1f);
}
