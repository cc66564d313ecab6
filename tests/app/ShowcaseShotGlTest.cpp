// The showcase drawn offscreen in a portrait and a landscape window: a few regions of the picture have
// the colours they should, wherever the layout and the camera put them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include <SDL.h>
#include <glm/vec4.hpp>

#include "app/Options.h"
#include "app/Session.h"
#include "platform/render/Camera.h"
#include "platform/render/Palette.h"
#include "platform/render/Texture.h"
#include "platform/ui/UISystem.h"
#include "platform/window/Window.h"
#include "platform/window/WindowLoop.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

struct WindowShape {
  const char* name;
  int width, height;
  // When set, the window takes this size half-way through. Only smaller: the offscreen driver keeps its
  // first surface, so a larger window would be drawn in part.
  int resizeWidth = 0, resizeHeight = 0;
};

void PrintTo(const WindowShape& s, std::ostream* os) {
  *os << s.name << " " << s.width << "x" << s.height;
  if (s.resizeWidth > 0) *os << " then " << s.resizeWidth << "x" << s.resizeHeight;
}

class ShowcaseShot : public ::testing::TestWithParam<WindowShape> {};

// Mean colour of a small box of a bottom-up RGBA picture around a pixel.
glm::vec4 meanAround(const Texture& shot, glm::vec2 p, int half = 2) {
  glm::vec4 sum(0.0f);
  int n = 0;
  for (int y = static_cast<int>(p.y) - half; y <= static_cast<int>(p.y) + half; ++y) {
    for (int x = static_cast<int>(p.x) - half; x <= static_cast<int>(p.x) + half; ++x) {
      if (x < 0 || y < 0 || x >= shot.width() || y >= shot.height()) continue;
      const uint8_t* px = &shot.pixels()[static_cast<size_t>((y * shot.width() + x) * 4)];
      sum += glm::vec4(px[0], px[1], px[2], px[3]) / 255.0f;
      ++n;
    }
  }
  return n ? sum / static_cast<float>(n) : sum;
}

::testing::AssertionResult near(const glm::vec4& got, const glm::vec4& want, float tol) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(got[i] - want[i]) > tol) {
      return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << ") want ("
                                           << want.r << ", " << want.g << ", " << want.b << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

// A point inside a UI element, as fractions of its rectangle from its bottom-left corner.
glm::vec2 inside(World& world, const char* name, glm::vec2 f) {
  RectTransform* rt = findUiElement(world, name);
  if (!rt) return glm::vec2(-1.0f);
  const UiRect r = rt->rect();
  const glm::vec4 p = rt->localToScreen() * glm::vec4(r.min + f * r.size, 0.0f, 1.0f);
  return {p.x, p.y};
}

TEST_P(ShowcaseShot, RegionsHaveTheirColours) {
  const WindowShape shape = GetParam();
  char tmpl[] = "/tmp/precinct-shot-XXXXXX";
  const fs::path dir = mkdtemp(tmpl);
  const char* keep = std::getenv("PRECINCT_SHOT_DIR");
  const std::string path = (keep ? fs::path(keep) : dir) / (std::string("showcase-") + shape.name + ".png");

  auto window = Window::create(
      {.width = shape.width, .height = shape.height, .vsync = false, .highDpi = false, .hidden = true});
  if (!window) GTEST_SKIP() << "no GL context here";
  Options options;
  options.scene = "showcase";
  options.frames = 90;
  options.screenshotPath = path;
  options.dataDir = (dir / "data").string();
  {
    Session session(options);
    ASSERT_TRUE(session.prepare());
    World& world = session.world();
    world.input().setScreenSize(glm::vec2(window->drawableSize()));
    session.start(true);
    LoopDef loop;
    loop.fixedDeltaTime = 1.0f / 60.0f;
    loop.screenshotPath = path;
    loop.screenshotFrame = 90;
    const auto frame = [&](float dt) {
      if (shape.resizeWidth > 0 && world.time().frameCount == loop.screenshotFrame / 2)
        SDL_SetWindowSize(window->sdlWindow(), shape.resizeWidth, shape.resizeHeight);
      return session.frame(dt);
    };
    ASSERT_EQ(runWindowLoop(*window, world, frame, loop), 0);

    std::shared_ptr<Texture> shot = Texture::loadPng(path);
    ASSERT_TRUE(shot);
    ASSERT_EQ(glm::ivec2(shot->width(), shot->height()), window->drawableSize());
    if (shape.resizeWidth > 0) {
      ASSERT_EQ(window->drawableSize(), glm::ivec2(shape.resizeWidth, shape.resizeHeight))
          << "the resize happened";
    }

    struct Region {
      const char* what;
      glm::vec2 at;
      glm::vec4 colour;
      float tolerance;
    };
    const Region regions[] = {
        // Sky between the header and the 3D title.
        {"background", inside(world, "Header", {0.03f, -0.3f}), palette::kBackground, 0.05f},
        {"header", inside(world, "Header", {0.985f, 0.5f}), palette::kNavy, 0.05f},
        {"right of the header", inside(world, "Header", {1.02f, 0.5f}), palette::kBackground, 0.05f},
        // Blank panel between the title and the hint, a little sky or grass showing through.
        {"panel", inside(world, "ControlsPanel", {0.48f, 0.94f}), palette::kWhite, 0.06f},
        {"play button", inside(world, "PlayButton", {0.08f, 0.5f}), palette::kButton, 0.05f},
        {"locked button dims", inside(world, "LockedButton", {0.9f, 0.5f}),
         glm::mix(palette::kWhite, palette::kBlue * 0.78f, 0.5f), 0.08f},
    };
    for (const Region& r : regions) {
      SCOPED_TRACE(r.what);
      EXPECT_TRUE(near(meanAround(*shot, r.at), r.colour, r.tolerance)) << "at " << r.at.x << ", " << r.at.y;
    }

    // The red cube's front face, lit: its own hue at a believable brightness.
    Camera* camera = Camera::main(world);
    ASSERT_TRUE(camera);
    Object* cube = world.find("LitCube");
    ASSERT_TRUE(cube);
    const glm::vec3 p = camera->worldToScreenPoint(cube->transform().position());
    const glm::vec4 got = meanAround(*shot, {p.x, p.y});
    const float brightness = got.r / palette::kRed.r;
    EXPECT_GT(brightness, 0.55f);
    EXPECT_LT(brightness, 1.25f);
    EXPECT_TRUE(near(got, palette::kRed * brightness, 0.07f)) << "brightness " << brightness;
    session.finish();
  }
  if (!keep) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShowcaseShot,
                         ::testing::Values(WindowShape{"portrait", 540, 960},
                                           WindowShape{"landscape", 960, 540},
                                           WindowShape{"resized", 540, 960, 540, 420}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
