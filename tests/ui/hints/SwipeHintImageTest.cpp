// The hint hand: the swipe loop's phases, flashes, parking over world points, and what StopHand hides.
#include <gtest/gtest.h>

#include <vector>

#include "../EffectFixture.h"
#include "platform/render/Camera.h"
#include "ui/hints/HintFactory.h"
#include "ui/hints/SwipeHintImage.h"

using uitest::EffectFixture;

namespace {

constexpr float kHintDt = 1.0f / 40.0f;
constexpr float kAlphaStep = 0.75f * kHintDt / 0.3f;  // fade change in one frame
constexpr float kSlideStep = 500.0f * kHintDt / 0.75f;

struct HintFixture : EffectFixture {
  HintFixture() {
    camera = &world.createObject("Main Camera");
    camera->setTag("MainCamera");
    cam = &camera->addComponent<platform::Camera>();
    platform::Object& root = element("SwipeHint");
    hand = &platform::makeImage(world, "Hand", root, {.anchoredPosition = {40, 40}, .sizeDelta = {200, 200}},
                                {.raycastTarget = false});
    hand->object().setActive(false);
    hint = &root.addComponent<SwipeHintImage>();
    hint->targetImgRect = hand;
    frames(1, kHintDt);  // first active: the main camera is taken
  }
  // Calls land in a frame of no time, so the hand's clock counts from the call itself.
  template <class Fn>
  void call(Fn fn) {
    frames(1, 0.0f);
    fn();
  }
  void seconds(float s) { frames(static_cast<int>(s / kHintDt + 0.5f), kHintDt); }
  bool visible() const { return hand->object().activeSelf(); }
  float alpha() const { return hand->colour().a; }
  float scale() const { return hand->object().transform().localScale().x; }
  glm::vec2 pos() const { return hand->rectTransform()->anchoredPosition(); }

  platform::Object* camera = nullptr;
  platform::Camera* cam = nullptr;
  platform::Image* hand = nullptr;
  SwipeHintImage* hint = nullptr;
};

struct SwipeRow {
  float at;  // seconds since the swipe began
  float alpha, scale;
  glm::vec2 pos;
};

TEST(SwipeHintImage, SwipeUpLoopsFadeInSlideFadeOutFromTheStart) {
  HintFixture f;
  EXPECT_EQ(f.hint->mainCamera.get(), f.cam);
  f.call([&] { f.hint->SwipeUp(); });
  EXPECT_TRUE(f.visible());
  // The first fade-in happens where the hand stood; later passes begin at the start point.
  const std::vector<SwipeRow> table = {
      {0.15f, 0.375f, 0.75f, {40, 40}}, {0.3f, 0.75f, 1.0f, {40, 40}},   {0.675f, 0.75f, 1.0f, {0, 0}},
      {1.05f, 0.75f, 1.0f, {0, 250}},   {1.2f, 0.375f, 1.15f, {0, 250}}, {1.45f, 0.0f, 1.3f, {0, 250}},
      {1.7f, 0.375f, 0.75f, {0, -250}}, {2.225f, 0.75f, 1.0f, {0, 0}},
  };
  float at = 0.0f;
  for (const SwipeRow& r : table) {
    f.seconds(r.at - at);
    at = r.at;
    EXPECT_NEAR(f.alpha(), r.alpha, kAlphaStep + 1e-3f) << r.at << " s";
    EXPECT_NEAR(f.scale(), r.scale, 0.5f * kHintDt / 0.3f + 1e-3f) << r.at << " s";
    EXPECT_NEAR(f.pos().x, r.pos.x, kSlideStep + 1e-3f) << r.at << " s";
    EXPECT_NEAR(f.pos().y, r.pos.y, kSlideStep + 1e-3f) << r.at << " s";
  }
}

TEST(SwipeHintImage, DirectionsAndRangesSetTheSlide) {
  struct Case {
    void (SwipeHintImage::*op)();
    glm::vec2 start, end;
  };
  const std::vector<Case> cases = {{&SwipeHintImage::SwipeUp, {0, -100}, {0, 100}},
                                   {&SwipeHintImage::SwipeDown, {0, 100}, {0, -100}},
                                   {&SwipeHintImage::SwipeRight, {-60, 0}, {60, 0}},
                                   {&SwipeHintImage::SwipeLeft, {60, 0}, {-60, 0}}};
  for (const Case& c : cases) {
    HintFixture f;
    f.hint->moveYRange = 100.0f;
    f.hint->moveXRange = 60.0f;
    f.call([&] { (f.hint->*c.op)(); });
    f.seconds(0.325f);  // the slide's first frame or two
    EXPECT_LE(glm::distance(f.pos(), c.start),
              2.0f * glm::distance(c.start, c.end) * kHintDt / 0.75f + 1e-3f);
    f.seconds(0.8f);  // fading out at the end point
    EXPECT_EQ(f.pos(), c.end);
  }
}

TEST(SwipeHintImage, CallingASwipeAgainRestartsTheOneLoop) {
  HintFixture f;
  const size_t before = f.world.routines().count();
  f.hint->SwipeUp();
  const size_t oneLoop = f.world.routines().count();  // the loop and the fade it is in
  EXPECT_GT(oneLoop, before);
  f.seconds(0.5f);
  f.hint->SwipeUp();
  f.hint->SwipeDown();
  EXPECT_EQ(f.world.routines().count(), oneLoop);
  f.seconds(0.3f);  // the fade-in starts over and leaves the hand where it was
  const glm::vec2 held = f.pos();
  f.seconds(0.75f);
  EXPECT_EQ(f.pos(), glm::vec2(0, -250));
  EXPECT_NE(held, f.pos());
}

TEST(SwipeHintImage, StopHandMidSwipeHidesAndTheNextSwipeFadesInWhereItStopped) {
  HintFixture f;
  f.call([&] { f.hint->SwipeUp(); });
  f.seconds(0.675f);
  f.hint->StopHand();
  EXPECT_FALSE(f.visible());
  const glm::vec2 stoppedAt = f.pos();
  f.seconds(1.0f);
  EXPECT_EQ(f.pos(), stoppedAt);
  f.call([&] { f.hint->SwipeDown(); });
  EXPECT_TRUE(f.visible());
  f.seconds(0.275f);
  EXPECT_EQ(f.pos(), stoppedAt);
  f.seconds(0.1f);  // sliding down from the new start, not from where it stopped
  EXPECT_LT(f.pos().y, 250.0f);
  EXPECT_GT(f.pos().y, 250.0f - 5.0f * kSlideStep);
}

TEST(SwipeHintImage, StopHandHidesOnlyOnceSomethingWasAnimated) {
  HintFixture f;
  const glm::vec3 target(1.0f, 2.0f, 10.0f);
  f.hint->ChangeHandPos(target);  // parked: no routine ever started
  f.hint->StopHand();
  EXPECT_TRUE(f.visible());

  const glm::vec4 tint = f.hand->colour();
  f.hint->ChangeHandPos(target, 0);  // shown with its tint, no flash
  f.seconds(0.5f);
  EXPECT_EQ(f.hand->colour(), tint);
  f.hint->StopHand();
  EXPECT_FALSE(f.visible());

  f.hint->ChangeHandPos(target);  // the old handle stays: StopHand hides a plain parked hand now
  EXPECT_TRUE(f.visible());
  f.hint->StopHand();
  EXPECT_FALSE(f.visible());
}

TEST(SwipeHintImage, FlashesBlinkInPlaceAndKeepTheSwipesScale) {
  HintFixture f;
  f.call([&] { f.hint->SwipeUp(); });
  f.seconds(1.45f);  // fade-out: grown to 1.3
  ASSERT_NEAR(f.scale(), 1.3f, 1e-4f);
  f.call([&] { f.hint->FlashHand(); });
  EXPECT_EQ(f.pos(), glm::vec2(0, 0));
  struct Row {
    float at, alpha;
  };
  // In over 0.5 s, out by 2 × clock (clear from 0.5 s of the 0.65 s phase), about 1.15 s a flash.
  const std::vector<Row> table = {
      {0.25f, 0.375f}, {0.5f, 0.75f}, {0.75f, 0.375f}, {1.1f, 0.0f}, {1.4f, 0.375f}};
  float at = 0.0f;
  for (const Row& r : table) {
    f.seconds(r.at - at);
    at = r.at;
    EXPECT_NEAR(f.alpha(), r.alpha, 0.75f * 2.0f * kHintDt + 1e-3f) << r.at << " s";
    EXPECT_EQ(f.pos(), glm::vec2(0, 0));
    EXPECT_NEAR(f.scale(), 1.3f, 1e-4f);
  }
}

TEST(SwipeHintImage, CountedFlashesEndActiveAndTransparentOverTheWorldPoint) {
  HintFixture f;
  f.camera->transform().setPosition({0, 0, -10});
  const glm::vec3 target(-2.0f, -3.0f, 5.0f);
  f.call([&] { f.hint->ChangeHandPos(target, 2); });
  EXPECT_TRUE(f.visible());
  f.frames(1, kHintDt);
  const glm::vec3 screen = f.cam->worldToScreenPoint(target);
  const glm::vec2 at = f.hand->rectTransform()->screenPosition();
  EXPECT_NEAR(at.x, screen.x, 0.5f);
  EXPECT_NEAR(at.y, screen.y, 0.5f);
  EXPECT_LT(screen.x, 540.0f);  // left of and below the centre, as the point is
  EXPECT_LT(screen.y, 960.0f);
  f.seconds(2.4f);
  EXPECT_TRUE(f.visible());
  EXPECT_EQ(f.alpha(), 0.0f);
  f.seconds(0.3f);
  EXPECT_EQ(f.alpha(), 0.0f);  // no third flash
}

TEST(SwipeHintImage, SwipeFromToSlidesBetweenTheScreenPointsOfTwoWorldPositions) {
  HintFixture f;
  const glm::vec3 a(-2.0f, 0.0f, 10.0f), b(2.0f, 3.0f, 10.0f);
  f.call([&] { f.hint->SwipeFromTo(a, b); });
  f.seconds(0.3f + 0.8f);
  const glm::vec3 end = f.cam->worldToScreenPoint(b);
  EXPECT_NEAR(f.hand->rectTransform()->screenPosition().x, end.x, 0.5f);
  EXPECT_NEAR(f.hand->rectTransform()->screenPosition().y, end.y, 0.5f);
  f.seconds(0.55f);  // back at the start for the next pass
  const glm::vec3 start = f.cam->worldToScreenPoint(a);
  EXPECT_NEAR(f.hand->rectTransform()->screenPosition().x, start.x, 0.5f);
}

}  // namespace

namespace {

TEST(MakeSwipeHintImage, ParksAVisibleHandWithItsTipOnThePointAndLetsTouchesThrough) {
  EffectFixture f;
  platform::Object& camera = f.world.createObject("Main Camera");
  camera.setTag("MainCamera");
  platform::Camera& cam = camera.addComponent<platform::Camera>();
  SwipeHintImage& hint = makeSwipeHintImage(f.world, f.canvas.object());
  platform::Image& hand = *hint.targetImgRect;
  EXPECT_FALSE(hand.object().activeSelf());
  const glm::vec3 target(1.5f, 2.0f, 8.0f);
  hint.ChangeHandPos(target);
  f.frames(1);
  EXPECT_TRUE(hand.object().activeSelf());
  EXPECT_EQ(hand.colour(), hint.whiteColor);
  const glm::vec3 screen = cam.worldToScreenPoint(target);
  const glm::vec2 tip = hand.rectTransform()->screenPosition();
  EXPECT_NEAR(tip.x, screen.x, 0.5f);
  EXPECT_NEAR(tip.y, screen.y, 0.5f);
  EXPECT_FALSE(f.ui.isOverUi(glm::vec2(screen) + glm::vec2(0.0f, -40.0f)));  // over the hand's finger
}

}  // namespace
