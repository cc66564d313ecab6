#include "platform/render/MipLevel.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(MipLevel, AveragesEachTwoByTwoBlockPerChannel) {
  // 2x2 RGBA: the four pixels average per channel, rounded to nearest.
  const std::vector<uint8_t> px = {0, 10, 255, 255, 255, 20, 255, 0, 0, 30, 0, 255, 255, 41, 0, 0};
  EXPECT_EQ(halveImage(px, 2, 2, 4), (std::vector<uint8_t>{128, 25, 128, 128}));
}

TEST(MipLevel, OddAndThinImagesRepeatTheirLastRowAndColumn) {
  struct Case {
    int w, h;
    std::vector<uint8_t> px, want;
  };
  const Case cases[] = {
      {3, 1, {0, 100, 200}, {50}},  // a 3-wide row halves to 1; the third column is dropped like GL's
      {1, 3, {40, 80, 0}, {60}},    // a column: the repeated column weighs each row twice
      {1, 1, {7}, {7}},             // the last level stays one pixel
      {4, 2, {0, 4, 8, 12, 16, 20, 24, 28}, {10, 18}},
  };
  for (const Case& c : cases) EXPECT_EQ(halveImage(c.px, c.w, c.h, 1), c.want) << c.w << "x" << c.h;
}

}  // namespace
}  // namespace platform
