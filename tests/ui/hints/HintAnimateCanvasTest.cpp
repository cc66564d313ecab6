// The hint panel's pulse: values applied before the time is added, inclusive ends, then gone.
#include <gtest/gtest.h>

#include <vector>

#include "../EffectFixture.h"
#include "platform/ui/OpacityGroup.h"
#include "ui/hints/HintAnimateCanvas.h"

using uitest::EffectFixture;

namespace {

struct Panel {
  // Enabled after a frame of kDt, as in a running game: the first step sees a frame's time.
  Panel(EffectFixture& f, int flashes, float flashTime) : object(&f.element("HintPanel", false)) {
    f.frames(1);
    group = &object->addComponent<platform::OpacityGroup>();
    auto& h = object->addComponent<HintAnimateCanvas>();
    h.flashesCount = flashes;
    h.flashTime = flashTime;
    object->setActive(true);
  }
  platform::Object* object;
  platform::OpacityGroup* group;
};

TEST(HintAnimateCanvas, PulsesThenFadesAndHides) {
  EffectFixture f;
  Panel p(f, 1, 0.5f);  // halves of 8 frames, each showing its clock 0 through 0.5 s: 9 frames
  struct Row {
    int frame;
    float alpha;
    bool active;
  };
  const std::vector<Row> table = {
      {0, 1.0f, true},
      {4, 0.75f, true},
      {8, 0.5f, true},
      {9, 0.5f, true},
      {13, 0.75f, true},
      {17, 1.0f, true},
      {18, 1.0f - 1.0f / 16.0f / 0.6f, true},
      {27, 0.0f, true},
      {28, 0.0f, false},
  };
  int at = 0;
  for (const Row& r : table) {
    f.frames(r.frame - at);
    at = r.frame;
    EXPECT_NEAR(p.group->alpha(), r.alpha, 1e-4f) << "frame " << r.frame;
    EXPECT_EQ(p.object->activeSelf(), r.active) << "frame " << r.frame;
  }
}

TEST(HintAnimateCanvas, NoPulsesFadesAtOnce) {
  EffectFixture f;
  Panel p(f, 0, 0.4f);
  EXPECT_NEAR(p.group->alpha(), 1.0f - 1.0f / 16.0f / 0.6f, 1e-5f);
  f.frames(9);  // 0.625 s: past 0.6
  EXPECT_EQ(p.group->alpha(), 0.0f);
  EXPECT_TRUE(p.object->activeSelf());
  f.frames(1);
  EXPECT_FALSE(p.object->activeSelf());
}

TEST(HintAnimateCanvas, DefaultsTakeAboutFourSecondsAndEnablingAgainRestarts) {
  EffectFixture f;
  Panel p(f, 4, 0.4f);
  const float dt = 1.0f / 60.0f;
  f.frames(static_cast<int>(3.6f / dt), dt);
  EXPECT_TRUE(p.object->activeSelf());
  EXPECT_GT(p.group->alpha(), 0.0f);
  f.frames(static_cast<int>(0.5f / dt), dt);
  EXPECT_FALSE(p.object->activeSelf());
  p.object->setActive(true);
  EXPECT_EQ(p.group->alpha(), 1.0f);
  f.frames(12, dt);  // 0.2 s into the first pulse
  EXPECT_NEAR(p.group->alpha(), 0.75f, 0.03f);
}

}  // namespace
