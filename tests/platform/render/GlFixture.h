#pragma once
// A hidden offscreen window with a GL context for tests that draw; skips when none can be made.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/render/Screenshot.h"
#include "platform/window/Window.h"

class GlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = platform::Window::create(
        {.width = 270, .height = 480, .resizable = false, .vsync = false, .highDpi = false, .hidden = true});
    if (!window_) GTEST_SKIP() << "no GL context here";
    size_ = window_->drawableSize();
  }
  void TearDown() override { window_.reset(); }

  // Mean colour of a pixel box (bottom-left origin), 0..1.
  glm::vec4 meanColor(int x, int y, int w, int h) const {
    std::vector<uint8_t> px = platform::readPixels(x, y, w, h);
    glm::vec4 sum(0.0f);
    for (size_t i = 0; i < px.size(); i += 4) {
      sum += glm::vec4(px[i], px[i + 1], px[i + 2], px[i + 3]) / 255.0f;
    }
    return sum / static_cast<float>(w * h);
  }

  std::unique_ptr<platform::Window> window_;
  glm::ivec2 size_{0};
};

// Colours match when every channel is within tol.
inline ::testing::AssertionResult near(const glm::vec4& got, const glm::vec4& want, float tol = 0.06f) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(got[i] - want[i]) > tol) {
      return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << ") want ("
                                           << want.r << ", " << want.g << ", " << want.b << ")";
    }
  }
  return ::testing::AssertionSuccess();
}
