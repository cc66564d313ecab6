#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/render/Camera.h"
#include "platform/render/MeshGen.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Palette.h"
#include "platform/render/RenderSystem.h"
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
  world.createObject("cube").addComponent<MeshRenderer>(Mesh::create(meshgen::cube()),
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
  std::ifstream png(path, std::ios::binary);
  char sig[4] = {};
  png.read(sig, 4);
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");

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
