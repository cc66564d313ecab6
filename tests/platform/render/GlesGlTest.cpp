/*
 * Draws one small frame through a hidden GLES window and judges it in three ways: the GL error
 * state, one pixel of the 2D overlay, and the log lines captured along the way. The scene mixes
 * two mesh materials, a sprite, 3D text and an overlay, so several drawing paths run in a single
 * render call. A separate test checks that a missing image gives a null texture and an error line.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/render/Camera.h"
#include "platform/render/Gpu.h"
#include "platform/render/MeshGen.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Palette.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh3D.h"
#include "platform/render/Texture.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/window/Window.h"

using namespace platform;

// Phones and browsers get GLES 3.0: every shader must build there too, with the same picture.
TEST(Gles, EveryShaderBuildsAndDraws) {
  // Capture starts before the window exists, so errors logged while the context and shaders are
  // set up also reach the loop at the end.
  LogCapture logs;
  log::setStderrEnabled(false);
  auto window = Window::create(
      {.width = 90, .height = 160, .vsync = false, .highDpi = false, .gles = true, .hidden = true});
  if (!window) GTEST_SKIP() << "no GLES context here";
  {
    // The inner block destroys the world while the window is still alive and before the log is
    // read, so errors logged during teardown count too.
    World world(WorldDef{.headless = false, .screenSize = glm::vec2(window->drawableSize())});
    RenderSystem& rs = world.addSystem<RenderSystem>();
    Object& cam = world.createObject("camera");
    cam.transform().setPosition({0, 0, -5});
    cam.addComponent<Camera>().setBackgroundColor(palette::kNavy);
    auto clip = Material::create({.shader = MaterialShader::ClipPlane, .color = palette::kGreen});
    clip->setVector("_PlaneNormal", {0, 1, 0, 0});
    world.createObject("a").addComponent<MeshRenderer>(Mesh::create(meshgen::cube()), clip);
    world.createObject("b").addComponent<MeshRenderer>(
        Mesh::create(meshgen::sphere()),
        Material::create({.shader = MaterialShader::Unlit, .transparent = true}));
    world.createObject("c").addComponent<SpriteRenderer>();
    world.createObject("d").addComponent<TextMesh3D>("ok");
    rs.addOverlay(0, [](Draw2D& d) {
      d.roundRect({.rect = {2, 2, 20, 20}, .color = palette::kRed, .radius = 4});
      d.text({.text = "Hi", .position = {30, 10}, .size = 12});
    });
    world.render();
    EXPECT_FALSE(gpu::checkErrors("gles frame"));
    // Pixel (8, 8) is inside the panel, which spans 2 to 22 on both axes, and clear of its rounded
    // corners.
    std::vector<uint8_t> px = readPixels(8, 8, 1, 1);
    ASSERT_EQ(px.size(), 4u);
    EXPECT_GT(px[0], 200);  // the red panel
  }
  for (const auto& line : logs.lines()) {
    EXPECT_NE(line.level, LogLevel::Error) << line.text;
  }
}

TEST(Texture, MissingPngIsLoggedNotFatal) {
  LogCapture logs;
  log::setStderrEnabled(false);
  EXPECT_EQ(Texture::loadPng("/nonexistent/coin.png"), nullptr);
  ASSERT_FALSE(logs.lines().empty());
  EXPECT_EQ(logs.lines().back().level, LogLevel::Error);
}
