// Camera shake, reaction bursts and the damage flash.
#include <gtest/gtest.h>

#include "core/CameraShake.h"
#include "core/DamageImageEffect.h"
#include "core/EmojiParticles_Manager.h"
#include "core/LogItems.h"
#include "core/Vibration.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/World.h"
#include "platform/services/haptics/Haptics.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using platform::Object;
using platform::World;

namespace {

// Sixty steps make one second, so a shake of 0.5 s lasts about 30 steps and a gap of 0.2 s is 12.
constexpr float kFrame = 1.0f / 60.0f;

void step(World& world, int frames) {
  for (int i = 0; i < frames; ++i) world.step(kFrame);
}

struct FeedbackTest : ::testing::Test {
  World world;
  void SetUp() override { platform::log::setStderrEnabled(false); }
};

// The end position is compared with ==, so the shake has to put back a saved position. Adding
// offsets and taking them off again could leave a rounding error.
TEST_F(FeedbackTest, TimedShakeReturnsTheCameraExactly) {
  Object& camera = world.createObject("Camera");
  camera.transform().setPosition({1.25f, -2.5f, -10.0f});
  // The shake sits on an object of its own and reaches the camera through mainCamera. The shaker
  // must therefore stay at the origin while the camera moves.
  Object& shaker = world.createObject("Shaker");
  CameraShake& shake = shaker.addComponent<CameraShake>();
  shake.mainCamera = &camera.addComponent<platform::Camera>();
  shake.startRoutine(shake.ShakeItIEnumerator());
  step(world, 5);
  EXPECT_NE(camera.transform().position(), glm::vec3(1.25f, -2.5f, -10.0f));
  EXPECT_EQ(camera.transform().position().z, -10.0f);  // the jitter stays in the screen plane
  EXPECT_EQ(shaker.transform().position(), glm::vec3(0.0f));
  step(world, 40);
  EXPECT_EQ(camera.transform().position(), glm::vec3(1.25f, -2.5f, -10.0f));
}

// Each shake starts 12 frames after the one before but runs for about 30, so up to three overlap.
// One that took the camera's current, already displaced position as its rest position would bring
// the camera back to the wrong place.
TEST_F(FeedbackTest, BackToBackShakesEndExactlyWhereTheFirstBegan) {
  Object& camera = world.createObject("Camera");
  camera.transform().setPosition({0.5f, 2.0f, -6.0f});
  // mainCamera is left unset here, and the shake moves the object it sits on.
  CameraShake& shake = camera.addComponent<CameraShake>();
  // A shot every 0.2 s (under a shake's 0.5 s), with a scheduled shake and an early-stopped one among them.
  for (int shot = 0; shot < 8; ++shot) {
    const platform::RoutineHandle h = shake.startRoutine(shake.ShakeItIEnumerator());
    // ShakeIt runs on top of the routine started just above, so both ways of shaking have to agree
    // on one rest position.
    if (shot == 3) shake.ShakeIt();
    step(world, 6);
    ASSERT_NE(camera.transform().position(), glm::vec3(0.5f, 2.0f, -6.0f)) << shot;
    // This routine is stopped 6 frames in, about 0.1 s into its 0.5 s, so the camera's return
    // cannot depend on each shake reaching its own end.
    if (shot == 5) shake.stopRoutine(h);
    step(world, 6);
  }
  // The last shake began 12 frames earlier, so 40 more take it well past its end.
  step(world, 40);
  EXPECT_EQ(camera.transform().position(), glm::vec3(0.5f, 2.0f, -6.0f));
  // Once at rest, a later shake takes the rest position anew and returns to it.
  camera.transform().setPosition({1.0f, 1.0f, -4.0f});
  shake.startRoutine(shake.ShakeItIEnumerator());
  step(world, 40);
  EXPECT_EQ(camera.transform().position(), glm::vec3(1.0f, 1.0f, -4.0f));
}

TEST_F(FeedbackTest, ScheduledShakesReturnTheCamera) {
  using Start = void (CameraShake::*)();
  // The three scheduled shakes go through the same checks, each on a new camera: displaced after
  // 10 frames, back at rest after 40, about 0.67 s.
  for (const Start start : {&CameraShake::ShakeIt, &CameraShake::WeakShake, &CameraShake::ShakeItDeath}) {
    Object& camera = world.createObject("Camera");
    camera.transform().setPosition({0.0f, 3.0f, -5.0f});
    CameraShake& shake = camera.addComponent<CameraShake>();
    (shake.*start)();
    step(world, 10);
    EXPECT_NE(camera.transform().position(), glm::vec3(0.0f, 3.0f, -5.0f));
    step(world, 30);
    EXPECT_EQ(camera.transform().position(), glm::vec3(0.0f, 3.0f, -5.0f));
    // The step after the destroy comes before the next pass creates another object named Camera.
    world.destroy(camera);
    step(world, 1);
  }
  Object& camera = world.createObject("Camera");
  CameraShake& shake = camera.addComponent<CameraShake>();
  // Unlike the three above, this shake is still scheduled after 90 frames, or 1.5 s, and ends only
  // through StopShaking. The camera was never placed, so its rest position is the origin.
  shake.StartShaking();
  step(world, 90);
  EXPECT_TRUE(shake.isInvoking("StartCameraShaking"));  // no end of its own
  shake.StopShaking();
  step(world, 10);
  EXPECT_FALSE(shake.isInvoking("StartCameraShaking"));
  EXPECT_EQ(camera.transform().position(), glm::vec3(0.0f));
}

// A reaction effect that only plays when asked.
platform::ParticleSystem& reaction(World& world, Object& layer) {
  platform::ParticleSettings burst;
  // If the effects played on creation, isPlaying() could not tell which one the manager had
  // picked.
  burst.playOnEnable = false;
  return world.createObject("Reaction", &layer).addComponent<platform::ParticleSystem>(burst);
}

TEST_F(FeedbackTest, RandomReactionsPlayOneEffectInsideTheScreenArea) {
  Object& layer = world.createObject("ReactionLayer");
  EmojiParticles_Manager& reactions = layer.addComponent<EmojiParticles_Manager>();
  platform::ParticleSystem& good1 = reaction(world, layer);
  platform::ParticleSystem& good2 = reaction(world, layer);
  platform::ParticleSystem& bad = reaction(world, layer);
  bad.object().addComponent<platform::RectTransform>();  // on a canvas: placed by its anchored position
  reactions.goodEmojiParticles = {&good1, &good2};
  reactions.badEmojiParticles = {&bad};
  // The limits start far outside the area and the wrong way round, so the first position replaces
  // both.
  glm::vec2 low{1e9f}, high{-1e9f};
  int firstPlayed = 0;
  for (int i = 0; i < 4000; ++i) {
    // Stopping the effects first means that whatever plays afterwards was started in this pass.
    for (platform::ParticleSystem* p : {&good1, &good2, &bad}) p->stop(true);
    reactions.PlayRandomGoodParticles();
    reactions.PlayRandomBadParticles();
    // Two flags that differ mean exactly one good effect plays, neither none nor both.
    ASSERT_NE(good1.isPlaying(), good2.isPlaying());
    ASSERT_TRUE(bad.isPlaying());
    firstPlayed += good1.isPlaying() ? 1 : 0;
    const platform::ParticleSystem& good = good1.isPlaying() ? good1 : good2;
    // Both kinds of placement feed the same limits, so the local position and the anchored
    // position are held to one range.
    for (const glm::vec2 p : {glm::vec2(good.transform().localPosition()),
                              bad.object().getComponent<platform::RectTransform>()->anchoredPosition()}) {
      low = glm::min(low, p);
      high = glm::max(high, p);
    }
  }
  // The lower bounds are included and the upper ones are not. That leaves 700 whole values for x
  // and 900 for y; 8000 positions hit each about 11 or 9 times on an even draw, so the top values
  // 349 and 499 are very likely to turn up.
  EXPECT_GE(low.x, -350.0f);
  EXPECT_LT(high.x, 350.0f);
  EXPECT_GE(low.y, -400.0f);
  EXPECT_LT(high.y, 500.0f);
  EXPECT_EQ(high.x, 349.0f);  // the last whole unit below the bound is reached
  EXPECT_EQ(high.y, 499.0f);
  // Neither zero nor 4000, so both good effects were picked at some point.
  EXPECT_GT(firstPlayed, 0);
  EXPECT_LT(firstPlayed, 4000);
}

TEST_F(FeedbackTest, EmptyOrOutOfRangeReactionsAreSkipped) {
  platform::LogCapture log;
  Object& layer = world.createObject("ReactionLayer");
  EmojiParticles_Manager& reactions = layer.addComponent<EmojiParticles_Manager>();
  reactions.PlayRandomGoodParticles();
  reactions.PlayRandomGoodParticles();
  reactions.PlayBadParticles(0, glm::vec3(0.0f));
  EXPECT_EQ(log.count(LogItem::NoReactionEffect), 2);  // the good list once, the bad effect 0

  platform::ParticleSystem& good = reaction(world, layer);
  reactions.goodEmojiParticles.push_back(&good);
  // A direct call uses the given position on all three axes instead of drawing one.
  reactions.PlayGoodParticles(0, glm::vec3(2.0f, 3.0f, 4.0f));
  EXPECT_EQ(good.transform().position(), glm::vec3(2.0f, 3.0f, 4.0f));
  EXPECT_TRUE(good.isPlaying());
}

TEST_F(FeedbackTest, FlashRisesToThePeakAndFallsBackShortOfRest) {
  Object& screen = world.createObject("DamageImage");
  platform::Image& image = screen.addComponent<platform::Image>();
  DamageImageEffect& flash = screen.addComponent<DamageImageEffect>();
  // The two colours differ only in alpha, so alpha alone shows how far the flash has come, from 0
  // at rest to 1 at the peak.
  flash.colorTransparent = {1, 0, 0, 0};
  flash.myColor = {1, 0, 0, 1};
  step(world, 1);  // first frame: the flash finds the image on its own object
  flash.DamageEffect();
  EXPECT_EQ(image.colour().a, 0.0f);  // starts from the resting colour
  float peak = 0.0f;
  // The highest alpha is kept over 40 frames, about 0.67 s, so the test does not depend on which
  // frame holds the peak.
  for (int i = 0; i < 40; ++i) {
    step(world, 1);
    peak = std::max(peak, image.colour().a);
  }
  EXPECT_GT(peak, 0.9f);
  EXPECT_LE(peak, 1.0f);
  EXPECT_GT(image.colour().a, 0.0f);  // one frame short of the resting colour
  EXPECT_LT(image.colour().a, 0.2f);
}

TEST_F(FeedbackTest, VibrationIsTracedUnlessSwitchedOff) {
  std::vector<int> traced;
  // The observer is shared by the whole process and holds a pointer to the local vector, so it has
  // to be cleared before this test returns.
  platform::trace::setObserver(
      [](void* user, const platform::trace::Fields& line) {
        if (line["event"] == "vibrate")
          static_cast<std::vector<int>*>(user)->push_back(line["ms"].get<int>());
      },
      &traced);
  platform::Haptics& haptics = world.addSystem<platform::Haptics>(world);
  Vibrate(world, 300);
  haptics.setEnabled(false);
  Vibrate(world, 40);
  haptics.setEnabled(true);
  // Even a length of 3 ms is traced after switching back on; only the 40 ms call made while off is
  // absent.
  Vibrate(world, 3);
  platform::trace::setObserver(nullptr, nullptr);
  EXPECT_EQ(traced, (std::vector<int>{300, 3}));
}

}  // namespace
