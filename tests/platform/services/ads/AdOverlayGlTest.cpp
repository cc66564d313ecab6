// The simulator's overlay drawn for real: the banner over the game, then the page covering everything.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "AdTestWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/services/ads/overlay/AdOverlayView.h"
#include "platform/ui/UISystem.h"
#include "platform/window/Window.h"

using namespace platform;

namespace {

// Averages a rectangle of the framebuffer into 0..1 channels. The pixels come as four bytes each,
// so the loop steps by four and leaves alpha out. The division needs a rectangle with a non-zero
// area. Small y values are at the bottom of the picture, where the banner sits.
glm::vec3 meanColour(int x, int y, int w, int h) {
  std::vector<uint8_t> px = readPixels(x, y, w, h);
  glm::vec3 sum(0.0f);
  for (size_t i = 0; i < px.size(); i += 4) sum += glm::vec3(px[i], px[i + 1], px[i + 2]) / 255.0f;
  return sum / static_cast<float>(w * h);
}

float brightness(glm::vec3 c) { return (c.r + c.g + c.b) / 3.0f; }

TEST(AdOverlayGl, BannerThenFullScreenPage) {
  auto window = Window::create(
      {.width = 270, .height = 480, .resizable = false, .vsync = false, .highDpi = false, .hidden = true});
  if (!window) GTEST_SKIP() << "no GL context here";
  const glm::ivec2 size = window->drawableSize();
  AdTestWorld t(nlohmann::json{{"ads", {{"simulator", {{"outcome", "interactive"}}}}}});
  // Gives the input, and so the overlay's layout, the same size as the drawable. The test uses the
  // overlay's rectangles directly as pixel positions and would sample the wrong places if the two
  // differed.
  t.world.input().setScreenSize(glm::vec2(size));
  RenderSystem& render = t.world.addSystem<RenderSystem>();
  render.settings().clearColor = {0.2f, 0.6f, 0.2f, 1.0f};  // stands for the game
  t.world.addSystem<UISystem>(t.world).attachRenderer(render);
  ASSERT_NE(AdOverlayView::install(t.world), nullptr);
  const char* shots = std::getenv("PRECINCT_SHOT_DIR");

  t.ads->loadBanner();
  t.ads->showBanner();
  // Loaded together with the banner, so one second of waiting covers the fill delay of both.
  t.ads->loadRewarded();
  t.seconds(1.0);
  t.world.render();
  // The height doubles as the upper edge because a bottom banner starts at y = 0. The sample runs
  // from 2 to 6 pixels below that edge, so it stays off both borders.
  const float bannerTop = t.sim().overlay().banner.height;
  EXPECT_GT(brightness(meanColour(4, 2, 20, static_cast<int>(bannerTop) - 8)), 0.85f);  // light strip
  EXPECT_GT(meanColour(4, 240, 20, 20).g, 0.5f);                                        // the game above it
  if (shots) captureScreenshot(std::string(shots) + "/ad_banner.png", size.x, size.y);

  t.ads->showRewarded();
  t.seconds(1.0);
  t.world.render();
  const AdRect close = t.sim().overlay().closeButton;
  // The clear colour has a brightness of (0.2 + 0.6 + 0.2) / 3, about 0.33, so a value under 0.1
  // cannot be the game showing through.
  EXPECT_LT(brightness(meanColour(4, 240, 20, 20)), 0.1f) << "the page covers the game";
  EXPECT_LT(brightness(meanColour(4, 2, 20, 8)), 0.1f) << "and the banner";
  // A 4 by 4 patch, centred across the button and starting 6 pixels above its middle, so that the
  // dark letter does not pull the mean down.
  EXPECT_GT(brightness(meanColour(static_cast<int>(close.x + close.width / 2) - 2,
                                  static_cast<int>(close.y + close.height / 2) + 6, 4, 4)),
            0.6f);  // the close button, above its letter
  if (shots) captureScreenshot(std::string(shots) + "/ad_rewarded.png", size.x, size.y);
}

}  // namespace
