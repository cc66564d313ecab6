// The gauges drawn for real in their showcase level: zones, pointers and the 3D meter where they belong.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/HoldBar3D.h"
#include "controls/TabBar.h"
#include "controls/TabBar3D.h"
#include "controls/demo/ControlsShowcase.h"
#include "controls/demo/ControlsShowcaseLevel.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Palette.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/ui/UISystem.h"
#include "platform/window/Window.h"

using namespace platform;

namespace {

// Renders the showcase level in a hidden window and compares small patches of pixels with the
// palette, alongside checks on the gauges' own state. The scene is stepped until the gauges are
// open, then the meter is held and the 3D tap gauge is tapped while its pin reads green, and only
// then is a frame drawn and read. meanColour averages a patch so that one odd pixel matters less,
// and near compares the result channel by channel. Without a window the test is skipped, not
// failed.
glm::vec4 meanColour(int x, int y, int w, int h) {
  std::vector<uint8_t> px = readPixels(x, y, w, h);
  glm::vec4 sum(0.0f);
  // Pixels come as four bytes each, so the sum runs in steps of four and is scaled to 0..1 to
  // match the palette.
  for (size_t i = 0; i < px.size(); i += 4) sum += glm::vec4(px[i], px[i + 1], px[i + 2], px[i + 3]) / 255.0f;
  return sum / static_cast<float>(w * h);
}

::testing::AssertionResult near(glm::vec4 got, glm::vec4 want, float tol) {
  // Only red, green and blue are compared; alpha is left out.
  for (int i = 0; i < 3; ++i) {
    if (std::abs(got[i] - want[i]) > tol) {
      return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << ") want ("
                                           << want.r << ", " << want.g << ", " << want.b << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(ControlsShowcaseGl, GaugesDrawWithTheirZonesAndPointers) {
  log::setStderrEnabled(false);
  auto window = Window::create(
      {.width = 540, .height = 960, .resizable = false, .vsync = false, .highDpi = false, .hidden = true});
  if (!window) GTEST_SKIP() << "no GL context here";
  const glm::ivec2 size = window->drawableSize();
  World world(WorldDef{.seed = 3, .headless = false, .screenSize = glm::vec2(size)});
  RenderSystem& render = world.addSystem<RenderSystem>();
  // The needle and the pin read their zones through triggers, so without physics they would never
  // change colour.
  world.addSystem<PhysicsSystem>();
  world.addSystem<UISystem>(world).attachRenderer(render);
  world.scenes().registerScene(1, "ControlsShowcase", buildControlsShowcase);
  ASSERT_NE(world.scenes().loadSceneNow(1), nullptr);
  // 50 frames of 1/60 s are 0.83 s, longer than the gauges take to open.
  for (int i = 0; i < 50; ++i) world.step(1.0f / 60.0f);  // everything open

  HoldBar3D* meter = world.findComponent<HoldBar3D>();
  TabBar3D* tapGauge = world.findComponent<TabBar3D>();
  ASSERT_NE(tapGauge, nullptr);
  ASSERT_NE(meter, nullptr);
  EXPECT_EQ(meter->object().transform().localScale(), glm::vec3(1.0f));
  auto* needle = meter->pointer->getComponent<Meter3DIndicator>();
  EXPECT_EQ(needle->CheckState(), ColorSelect::green) << "the idle swing stays in the green";
  // The idle swing has to end before the press, or it would go on setting the needle's angle and
  // the hold would not show.
  meter->StopMovingBar();
  meter->OnPointerClicked();
  // Tap the 3D gauge the moment its pin reads green: it freezes there and shows its score.
  auto* pinReader = tapGauge->meter3DIndicator.get();
  ASSERT_NE(pinReader, nullptr);
  // The wait is capped at 120 frames, or 2 s, so a pin that fails to reach green ends in a failed
  // assertion below and not in an endless loop.
  for (int i = 0; i < 120 && !pinReader->CheckGreen(); ++i) world.step(1.0f / 60.0f);
  ASSERT_TRUE(tapGauge->OnPointerClicked());
  // A green pin halves the amount, so 50 is shown as +25.
  EXPECT_TRUE(tapGauge->ActivateTextEffect(50));
  EXPECT_EQ(tapGauge->scoreEffect->text(), "+25");
  world.findComponent<ControlsShowcaseLevel>()->Tap();
  for (int i = 0; i < 80; ++i) world.step(1.0f / 60.0f);  // the meter well past its limit
  world.render();
  // The picture is saved only when the variable names a folder; the pixel checks below run either
  // way.
  if (const char* dir = std::getenv("PRECINCT_SHOT_DIR")) {
    captureScreenshot(std::string(dir) + "/controls_showcase.png", size.x, size.y);
  }

  // Screen at half the reference size: canvas (x, y) from the centre lands at 270 + x/2, 480 + y/2.
  auto canvasPoint = [](float x, float y) {
    // For example (-340, 560) becomes (270 - 170, 480 + 280) = (100, 760).
    return glm::ivec2(270 + static_cast<int>(x / 2), 480 + static_cast<int>(y / 2));
  };
  const glm::ivec2 holdRed = canvasPoint(-340, 560);
  // Starting two pixels left and below centres the 4 by 4 patch on the point.
  EXPECT_TRUE(near(meanColour(holdRed.x - 2, holdRed.y - 2, 4, 4), palette::kRed, 0.08f));
  const glm::ivec2 holdYellow = canvasPoint(-160, 560);
  EXPECT_TRUE(near(meanColour(holdYellow.x - 2, holdYellow.y - 2, 4, 4), palette::kYellow, 0.08f));
  // Held, the meter's needle turns to its limit; the middle segment stays green behind it.
  Camera* cam = Camera::main(world);
  ASSERT_NE(cam, nullptr);
  const glm::vec3 pivot = meter->object().transform().position();
  // The 3D meter has no canvas position, so a point 2.45 above its pivot is projected through the
  // camera to find the pixel to read.
  const glm::vec3 greenMid = cam->worldToScreenPoint(pivot + glm::vec3(0.0f, 2.45f, -0.2f));
  EXPECT_TRUE(near(meanColour(static_cast<int>(greenMid.x) - 2, static_cast<int>(greenMid.y) - 2, 4, 4),
                   palette::kGreen, 0.15f));
  EXPECT_EQ(needle->CheckState(), ColorSelect::red) << "held to its stop the needle sits in red";
}

}  // namespace
