#include <gtest/gtest.h>

#include <cstdio>

#include <glm/geometric.hpp>
#include <string>

#include "platform/render/Camera.h"
#include "platform/render/Gpu.h"
#include "platform/render/MeshGen.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Palette.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/window/Window.h"
#include "platform/window/WindowLoop.h"

using namespace platform;

TEST(WindowLoop, RunsFramesAndWritesTheScreenshotOfTheLastOne) {
  log::setStderrEnabled(false);
  auto window =
      Window::create({.width = 180, .height = 320, .vsync = false, .highDpi = false, .hidden = true});
  if (!window) GTEST_SKIP() << "no GL context here";
  World world(WorldDef{.headless = false});
  world.addSystem<RenderSystem>();
  Object& cam = world.createObject("camera");
  cam.transform().setPosition({0, 0, -5});
  cam.addComponent<Camera>().setBackgroundColor(palette::kNavy);
  Object& cube = world.createObject("cube");
  cube.transform().setPosition({0, 1.2f, 0});  // above the middle, so an upside-down file shows
  cube.addComponent<MeshRenderer>(Mesh::create(meshgen::cube()),
                                  Material::create({.color = palette::kYellow}));
  int frames = 0;
  std::string path = ::testing::TempDir() + "loop_shot.png";
  std::remove(path.c_str());
  int rc = runWindowLoop(*window, world,
                         [&](float dt) {
                           ++frames;
                           world.step(dt);
                           return true;
                         },
                         {.fixedDeltaTime = 1 / 60.0f, .screenshotPath = path, .screenshotFrame = 3});
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(frames, 3);
  // The drawable size reached the input model, so cameras use the real pixels.
  EXPECT_EQ(world.input().screenSize(), glm::vec2(window->drawableSize()));
  // The file holds the drawn frame the right way up: navy background, the yellow cube above the middle.
  // (loadPng turns rows bottom-up again, so y counts from the bottom here.)
  auto shot = Texture::loadPng(path);
  ASSERT_TRUE(shot);
  auto pixel = [&](int x, int y) {
    const uint8_t* p = &shot->pixels()[(static_cast<size_t>(y) * static_cast<size_t>(shot->width()) + x) * 4];
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
  };
  auto close = [](glm::vec3 a, glm::vec4 b) { return glm::length(a - glm::vec3(b)) < 0.35f; };
  EXPECT_TRUE(close(pixel(2, 2), palette::kNavy));
  EXPECT_TRUE(close(pixel(shot->width() / 2, shot->height() / 4), palette::kNavy));
  glm::vec3 mid = pixel(shot->width() / 2, shot->height() * 3 / 4);
  EXPECT_GT(mid.r, 0.5f);
  EXPECT_GT(mid.g, 0.4f);
  EXPECT_LT(mid.b, 0.3f);

  // The same world survives a lost context: everything re-uploads on the next frame.
  ASSERT_TRUE(window->recreateContext());
  rc = runWindowLoop(*window, world,
                     [&](float dt) {
                       world.step(dt);
                       return true;
                     },
                     {.fixedDeltaTime = 1 / 60.0f, .screenshotPath = path, .screenshotFrame = 1});
  EXPECT_EQ(rc, 0);
  EXPECT_FALSE(gpu::checkErrors("after context loss"));
}
