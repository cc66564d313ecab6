// The needle reads the zone it touches through the physics triggers.
#include "ControlsFixture.h"
#include "controls/HoldBar3D.h"
#include "controls/Meter3DIndicator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace platform;
using namespace controls_test;

namespace {

// Checks how the needle's indicator turns physics contacts into a colour, in worlds that have
// physics but no UI or level. The first test moves a needle past tagged boxes and expects the last
// known colour to stay after it leaves. The second loads a meter as a scene, so its collision
// shapes are built while the opening has it shrunk, and reads a zone once it is open. Both step
// the world several times after moving the needle, since the colour changes only when physics
// reports a touch.
TEST(MeterTest, NeedleKeepsTheColourOfTheLastZoneItTouched) {
  log::setStderrEnabled(false);
  World world;
  world.addSystem<PhysicsSystem>();
  const struct {
    const char* tag;
    float x;
  } zones[] = {{"red", -2}, {"green", 0}, {"yellow", 2}, {"bad", 4}};
  for (const auto& z : zones) {
    Object& zone = world.createObject(z.tag);
    zone.setTag(z.tag);
    zone.transform().setPosition({z.x, 0, 0});
    zone.addComponent<BoxCollider>();
  }
  Object& needle = world.createObject("Needle");
  needle.transform().setPosition({10, 0, 0});
  // Kinematic, so the needle stays where the test puts it, and a trigger, so it reports overlaps
  // without pushing against the zones.
  needle.addComponent<Rigidbody>().setIsKinematic(true);
  needle.addComponent<BoxCollider>().setSize(glm::vec3(0.2f));
  needle.getComponent<BoxCollider>()->setIsTrigger(true);
  Meter3DIndicator& meter = needle.addComponent<Meter3DIndicator>();

  world.step(kDt);
  EXPECT_EQ(meter.CheckState(), ColorSelect::red) << "starts red";
  const struct {
    float x;
    ColorSelect want;
    bool green;
  } path[] = {
      {0, ColorSelect::green, true},    {2, ColorSelect::yellow, false}, {4, ColorSelect::yellow, false},
      {10, ColorSelect::yellow, false}, {0, ColorSelect::green, true},   {10, ColorSelect::green, true},
      {-2, ColorSelect::red, false},
  };
  for (const auto& p : path) {
    SCOPED_TRACE(p.x);
    needle.transform().setPosition({p.x, 0, 0});
    for (int i = 0; i < 3; ++i) world.step(kDt);
    EXPECT_EQ(meter.CheckState(), p.want);
    EXPECT_EQ(meter.CheckGreen(), p.green);
  }
}

// The meter builds its zones while it is shrunk to open; once open they must touch as drawn.
TEST(MeterTest, MeterThatOpensItselfReadsItsZonesAtFullSize) {
  log::setStderrEnabled(false);
  World world;
  world.addSystem<PhysicsSystem>();
  world.scenes().registerScene(1, "Meter", [](World& w, Scene&) {
    Object& meter = w.createObject("Meter");
    HoldBar3D& hold = meter.addComponent<HoldBar3D>();  // first, so it shrinks before the shapes are built
    Object& zone = w.createObject("Zone", &meter);
    zone.setTag("green");
    zone.transform().setLocalPosition({0.5f, 0, 0});
    // At full size the zone covers 0.2 to 0.8 along x, clear of the needle, which starts at 0 with
    // a radius of 0.05.
    zone.addComponent<BoxCollider>().setSize({0.6f, 1, 1});
    Object& needle = w.createObject("Needle", &meter);
    needle.addComponent<Rigidbody>().setIsKinematic(true);
    needle.addComponent<SphereCollider>().setIsTrigger(true);
    needle.getComponent<SphereCollider>()->setRadius(0.05f);
    needle.addComponent<Meter3DIndicator>();
    hold.pointer = &needle;
  });
  world.scenes().loadSceneNow(1);
  Object* needle = world.find("Needle");
  ASSERT_NE(needle, nullptr);
  // 25 frames are about 0.78 s, well past the half second of opening.
  for (int i = 0; i < 25; ++i) world.step(kDt);         // open
  // The needle now covers 0.3 to 0.4. A box left at a sixteenth of its size would cover only about
  // 0.48 to 0.52 and be missed, leaving the indicator on its starting red.
  needle->transform().setLocalPosition({0.35f, 0, 0});  // inside the zone only at full size
  for (int i = 0; i < 3; ++i) world.step(kDt);
  EXPECT_EQ(needle->getComponent<Meter3DIndicator>()->CheckState(), ColorSelect::green);
}

}  // namespace
