// The reward screens drawn for real on a portrait phone: the key and heart over a level, the chest
// screen after three picks. PRECINCT_SHOT_DIR keeps the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "RewardsWorld.h"
#include "platform/render/Screenshot.h"
#include "platform/window/Window.h"

using rewardtest::RewardsWorld;

namespace {

glm::vec3 meanColour(int x, int y, int w, int h) {
  std::vector<uint8_t> px = platform::readPixels(x, y, w, h);
  glm::vec3 sum(0.0f);
  for (size_t i = 0; i < px.size(); i += 4) sum += glm::vec3(px[i], px[i + 1], px[i + 2]) / 255.0f;
  return sum / static_cast<float>(w * h);
}

void shot(const char* name, glm::ivec2 size) {
  if (const char* dir = std::getenv("PRECINCT_SHOT_DIR"))
    platform::captureScreenshot(std::string(dir) + "/" + name, size.x, size.y);
}

class RewardScreensGl : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = platform::Window::create(
        {.width = 540, .height = 960, .resizable = false, .vsync = false, .highDpi = false, .hidden = true});
    if (!window_) GTEST_SKIP() << "no GL context here";
    size_ = window_->drawableSize();
  }
  void TearDown() override { window_.reset(); }
  std::unique_ptr<platform::Window> window_;
  glm::ivec2 size_{0};
};

TEST_F(RewardScreensGl, KeyAndHeartOverTheLevel) {
  RewardsWorld w(nlohmann::json::object(), 5, true);
  w.world().input().setScreenSize(glm::vec2(size_));
  w.launch();
  w.key().object().setActive(true);
  w.heart().object().setActive(true);
  w.seconds(0.8f);
  w.world().render();
  shot("rewards_key_heart.png", size_);
  // The key's gold somewhere on screen: its icon centre is drawn where its rectangle is.
  const glm::vec2 at = w.key().rectTransform->screenCenter();
  const glm::vec3 c = meanColour(static_cast<int>(at.x) - 3, static_cast<int>(at.y) - 3, 6, 6);
  EXPECT_GT(c.r, c.b + 0.2f) << "gold, not the sky";

  // Tapped: the glow and the key head for the slot at the top.
  w.key().OnClick();
  w.seconds(0.15f);
  w.world().render();
  shot("rewards_key_flight.png", size_);
  EXPECT_GT(w.key().rectTransform->screenPosition().y, at.y);
}

TEST_F(RewardScreensGl, ChestScreenAfterThreePicks) {
  RewardsWorld w(nlohmann::json::object(), 5, true);
  w.world().input().setScreenSize(glm::vec2(size_));
  w.launch();
  for (int i = 0; i < 3; ++i) {
    w.key().object().setActive(true);
    w.step();
    w.key().OnClick();
    w.seconds(1.0f);
  }
  ASSERT_TRUE(w.game().chestsActive);
  w.seconds(0.6f);
  w.world().render();
  shot("rewards_chests_fresh.png", size_);
  const glm::vec3 backdrop = meanColour(4, size_.y / 2, 6, 6);
  EXPECT_LT(backdrop.r + backdrop.g, 0.5f) << "the dark chest room covers the level";

  ChestsManager& m = w.chests();
  int picked = 0;
  for (auto& c : m.chests) {
    if (picked == 3) break;
    if (c && c->pickable()) {
      m.OnChestTouched(*c);
      ++picked;
    }
  }
  w.seconds(0.8f);
  w.world().render();
  shot("rewards_chests_collect.png", size_);
  w.seconds(2.6f);
  w.world().render();
  shot("rewards_chests_offer.png", size_);
  EXPECT_TRUE(m.NoThanksButton->object().activeInHierarchy());

  // Two more picks for a video, and the gold chest for another.
  m.OnWatchVideoButton();
  w.seconds(6.0f);
  m.OnChestTouched(*m.goldChest);
  w.seconds(6.0f);
  w.seconds(0.8f);
  w.world().render();
  shot("rewards_chests_gold.png", size_);
  EXPECT_EQ(m.keysText->text(), "Pick 2 Chests");
  EXPECT_FALSE(m.goldChest->pickable());
}

}  // namespace
