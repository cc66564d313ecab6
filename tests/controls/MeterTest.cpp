// The needle reads the zone it touches through the physics triggers.
#include "ControlsFixture.h"
#include "controls/Meter3DIndicator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;
using namespace controls_test;

namespace {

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

}  // namespace
