// Particles on screen: world-layer billboards where the camera sees them, screen-layer ones on the overlay.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/particles/ParticleSprites.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleSystems.h"
#include "platform/particles/render/ParticleRenderSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/GlFixture.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

using namespace platform;

namespace {

class ParticleDrawGlTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped()) return;
    log::setStderrEnabled(false);
    world_ = std::make_unique<World>(WorldDef{.headless = false, .screenSize = glm::vec2(size_)});
    RenderSystem& rs = world_->addSystem<RenderSystem>();
    world_->addSystem<ParticleSystems>();
    world_->addSystem<ParticleRenderSystem>(*world_, rs);
    Object& camObj = world_->createObject("camera");
    camObj.setTag("MainCamera");
    camObj.transform().setPosition({0, 0, -10});
    cam_ = &camObj.addComponent<Camera>();
    cam_->setBackgroundColor({0, 0, 0, 1});
  }
  void TearDown() override {
    world_.reset();
    GlTest::TearDown();
  }
  // One big opaque particle that stays where it was born.
  ParticleSettings still(const glm::vec4& colour, float size) {
    ParticleSettings s;
    s.bursts = {{0.0f, 1, 1, 1, 0.1f}};
    s.startSpeed = 0.0f;
    s.startLifetime = 10.0f;
    s.startSize = size;
    s.startColour = colour;
    s.sprites = {"confetti_square"};  // a plain square: its centre is the full colour
    return s;
  }
  std::unique_ptr<World> world_;
  Camera* cam_ = nullptr;
};

TEST_F(ParticleDrawGlTest, WorldAndScreenLayersLandWhereExpected) {
  Object& world3d = world_->createObject("worldFx");
  world3d.transform().setPosition({2, 2, 0});
  world3d.addComponent<ParticleSystem>(still({1, 0, 0, 1}, 1.0f));

  Object& screen = world_->createObject("screenFx");
  screen.transform().setPosition({60, 60, 0});  // no canvas: its transform is in screen pixels
  ParticleSettings s = still({0, 1, 0, 1}, 40.0f);
  s.layer = ParticleLayer::Screen;
  screen.addComponent<ParticleSystem>(s);

  world_->step(1 / 60.f);
  world_->render();
  if (const char* out = std::getenv("PRECINCT_SHOT_DIR")) {
    captureScreenshot(std::string(out) + "/particles.png", size_.x, size_.y);
  }
  const glm::vec3 p = cam_->worldToScreenPoint({2, 2, 0});
  EXPECT_TRUE(near(meanColor(static_cast<int>(p.x) - 2, static_cast<int>(p.y) - 2, 4, 4), {1, 0, 0, 1}));
  EXPECT_TRUE(near(meanColor(56, 56, 8, 8), {0, 1, 0, 1}));
  EXPECT_TRUE(near(meanColor(150, 60, 8, 8), {0, 0, 0, 1})) << "nothing where no particle is";
}

// Sprites are made when first drawn: icons and dots once each, confetti as plain paper, strangers as the dot.
TEST_F(ParticleDrawGlTest, SpriteIdsMapToTheirTexturesWhenFirstAsked) {
  ParticleRenderSystem& sprites = *world_->system<ParticleRenderSystem>();
  const Texture* coin = sprites.spriteTexture(particleSprites::kCoin);
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(sprites.spriteTexture(particleSprites::kCoin), coin) << "made once";
  EXPECT_EQ(sprites.spriteTexture(particleSprites::kConfettiSquare), nullptr);
  const Texture* dot = sprites.spriteTexture(particleSprites::kDot);
  ASSERT_NE(dot, nullptr);
  EXPECT_NE(dot, coin);
  EXPECT_EQ(sprites.spriteTexture("no such sprite"), dot);
}

}  // namespace
