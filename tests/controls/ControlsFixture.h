#pragma once
// A headless world with the UI system, a level controller and a fixed 1/32 s frame (exact in binary,
// so clock boundaries land where the arithmetic says).
#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "core/LevelManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiFactory.h"

namespace controls_test {

constexpr float kDt = 1.0f / 32.0f;

class TestLevel : public LevelManager {
  PRECINCT_COMPONENT(TestLevel)
};

inline platform::RectTransformDef rectAt(float x, glm::vec2 size) {
  platform::RectTransformDef d;
  d.anchoredPosition = {x, 0.0f};
  d.sizeDelta = size;
  return d;
}

// Signed turn about z in degrees.
inline float zAngle(const glm::quat& q) {
  const glm::vec3 x = q * glm::vec3(1, 0, 0);
  return glm::degrees(std::atan2(x.y, x.x));
}

struct ControlsFixture : ::testing::Test {
  platform::World world;
  platform::UISystem& ui = world.addSystem<platform::UISystem>(world);
  TestLevel* level = nullptr;
  platform::Canvas* canvas = nullptr;

  void SetUp() override {
    platform::log::setStderrEnabled(false);
    LevelManager::instance = {};
    level = &world.createObject("Level").addComponent<TestLevel>();
    canvas = &platform::makeCanvas(world, "Canvas");
    frames(1);  // a first frame, so routines started next see a real frame time
  }
  void TearDown() override { LevelManager::instance = {}; }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(kDt);
  }
  // Steps until `seconds` of clock have passed since a routine was started (its first run counts one frame).
  void untilClock(float seconds) { frames(static_cast<int>(std::lround(seconds / kDt)) - 1); }
};

}  // namespace controls_test
