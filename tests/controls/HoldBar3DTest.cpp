// The 3D hold meter: opening, idle swing, held turning and the green segments.
#include <algorithm>
#include <memory>
#include <vector>

#include "ControlsFixture.h"
#include "controls/HoldBar3D.h"
#include "platform/render/MeshGen.h"

using namespace platform;
using namespace controls_test;

namespace {

// Drives the 3D hold meter through a small hand-built scene: a parent object, a needle child and a
// row of segments tagged red. Each test builds its meter with makeMeter, steps the world in 1/32 s
// frames and reads back scale, needle angle, tags or the level's value. Activation starts both the
// opening and the idle swing, so held turning is tested only after StopMovingBar. The clock
// already counts one frame when makeMeter returns, which is why expected times run one frame ahead
// of the steps.
struct HoldBar3DTest : ControlsFixture {
  Object* meter = nullptr;
  Object* needle = nullptr;
  std::shared_ptr<Material> red = Material::create({.name = "red"});
  std::shared_ptr<Material> green = Material::create({.name = "green"});

  // The meter stays inactive until the needle, materials and segments are wired, because
  // activation starts routines that use them and remembers the scale set here as the full size.
  HoldBar3D& makeMeter(glm::vec3 scale = glm::vec3(2.0f), int segments = 9) {
    meter = &world.createObject("Meter");
    meter->setActive(false);
    meter->transform().setLocalScale(scale);
    needle = &world.createObject("Needle", meter);
    HoldBar3D& hold = meter->addComponent<HoldBar3D>();
    hold.pointer = needle;
    hold.greenMat = green;
    hold.redMat = red;
    auto mesh = Mesh::create(meshgen::cube());
    for (int i = 0; i < segments; ++i) {
      Object& seg = world.createObject("Segment", meter);
      seg.setTag("red");
      hold.renderers.emplace_back(&seg.addComponent<MeshRenderer>(mesh, red));
    }
    meter->setActive(true);
    return hold;
  }
  float needleAngle() const { return zAngle(needle->transform().localRotation()); }
};

TEST_F(HoldBar3DTest, PrepareBarWidensTheGreenRunForEasyLevels) {
  struct Case {
    int difficulty;
    std::vector<int> green;
  };
  // Segments 0 and 8 stay red even at the easiest levels. Difficulty 2 trims one more from both
  // ends, and from 3 up no segment is green.
  const Case cases[] = {
      {0, {1, 2, 3, 4, 5, 6, 7}}, {1, {1, 2, 3, 4, 5, 6, 7}}, {2, {2, 3, 4, 5, 6}}, {3, {}}, {7, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.difficulty);
    HoldBar3D& hold = makeMeter();
    hold.PrePareBar(c.difficulty);
    for (int i = 0; i < 9; ++i) {
      const bool want = std::find(c.green.begin(), c.green.end(), i) != c.green.end();
      MeshRenderer& seg = *hold.renderers[static_cast<size_t>(i)];
      EXPECT_EQ(seg.object().tag(), want ? "green" : "red") << i;
      EXPECT_EQ(seg.sharedMaterial(), want ? green : red) << i;
    }
    world.destroy(*meter);
    frames(1);
  }
}

TEST_F(HoldBar3DTest, PrepareBarOnAShortMeterColoursWhatExists) {
  HoldBar3D& hold = makeMeter(glm::vec3(1.0f), 4);
  // Difficulty 1 asks for segments 1 to 7, but only 0 to 3 exist, so the run must stop at the end
  // of the list.
  hold.PrePareBar(1);
  EXPECT_EQ(hold.renderers[0]->object().tag(), "red");
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ(hold.renderers[i]->object().tag(), "green");
}

TEST_F(HoldBar3DTest, OpensToTheRememberedScale) {
  HoldBar3D& hold = makeMeter(glm::vec3(2.0f));
  EXPECT_EQ(hold.currentScale, glm::vec3(2.0f));
  // The clock moves before the value is shown: the first frame is already a little open.
  EXPECT_FLOAT_EQ(meter->transform().localScale().x, 2.0f * 2.0f * kDt);
  frames(15);  // clock 0.5 s
  EXPECT_FLOAT_EQ(meter->transform().localScale().x, 2.0f);
  frames(5);
  EXPECT_EQ(meter->transform().localScale(), glm::vec3(2.0f));
}

TEST_F(HoldBar3DTest, ClosedWhileOpeningItKeepsItsRealSize) {
  makeMeter(glm::vec3(2.0f));
  frames(3);
  // Four frames in, the scale is only 2 * 2 * 4/32 = 0.5. Were that taken as the real size on
  // reopening, the meter would end at 0.5 instead of 2.
  meter->setActive(false);
  meter->setActive(true);
  frames(20);
  EXPECT_EQ(meter->transform().localScale(), glm::vec3(2.0f));
}

TEST_F(HoldBar3DTest, IdleSwingTurnsAcrossTheGreenRange) {
  makeMeter();
  std::vector<float> angles{needleAngle()};
  for (int i = 0; i < 60; ++i) {
    frames(1);
    angles.push_back(needleAngle());
  }
  EXPECT_NEAR(angles[0], -7.0f + 14.0f * kDt / 0.8f, 0.05f);  // linear in the clock, not eased
  EXPECT_NEAR(angles[12], 0.0f, 0.6f);                        // clock 0.406 s
  // angles[i] shows clock (i + 1) / 32, so index 25 is 0.8125 s, just past the 0.8 s turn. The
  // needle then rests until the next leg starts at index 33.
  for (int i = 25; i <= 32; ++i) EXPECT_NEAR(angles[static_cast<size_t>(i)], 7.0f, 1e-3f) << i;
  EXPECT_LT(angles[33], 7.0f);
  EXPECT_NEAR(angles[33 + 25], -7.0f, 1e-3f);
}

TEST_F(HoldBar3DTest, HeldControlTurnsTowardsTheLimitAndAlwaysLowersTheLevelValue) {
  HoldBar3D& hold = makeMeter();
  hold.StopMovingBar();
  // Stopping leaves the needle wherever the swing had it, so it is set straight to make the angles
  // below count from zero.
  needle->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
  hold.speed = 32.0f;  // a degree a frame
  level->levelDifficultySpeed = 0.5f;
  frames(3);
  EXPECT_EQ(needleAngle(), 0.0f) << "not started: nothing turns";
  EXPECT_EQ(level->levelDifficultySpeed, 0.5f);

  hold.isStarted = true;
  hold.pressed = true;
  frames(1);
  EXPECT_NEAR(needleAngle(), 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(level->levelDifficultySpeed, 0.5f - 0.5f * kDt);
  // 1 + 30 would be 31 degrees, held at 19. After the release two frames bring it to 17, and 60
  // more would pass -19 without the lower limit.
  frames(30);
  EXPECT_NEAR(needleAngle(), 19.0f, 1e-3f);  // stops at the limit
  hold.OnPointerRelease();
  frames(2);
  EXPECT_NEAR(needleAngle(), 17.0f, 1e-3f);
  frames(60);
  EXPECT_NEAR(needleAngle(), -19.0f, 1e-3f);
  // The value falls by 1/64 a frame whether pressed or released, so 0.5 is used up after 32 of the
  // 93 started frames and then stays at 0.
  EXPECT_EQ(level->levelDifficultySpeed, 0.0f);
}

}  // namespace
