/*
 * Rasterizes each icon at 64x64 and checks the alpha channel alone: clear at two opposite corners,
 * solid over enough of the image.
 */
#include <gtest/gtest.h>

#include "platform/render/Icons.h"

using namespace platform;

TEST(Icons, EveryIconHasAClearBorderAndASolidBody) {
  constexpr int kSize = 64;
  for (int i = 0; i < static_cast<int>(Icon::Count); ++i) {
    auto icon = static_cast<Icon>(i);
    std::vector<uint8_t> px = rasterizeIcon(icon, kSize);
    ASSERT_EQ(px.size(), static_cast<size_t>(kSize * kSize * 4));
    int opaque = 0;
    for (size_t p = 3; p < px.size(); p += 4) opaque += px[p] > 250 ? 1 : 0;
    EXPECT_EQ(px[3], 0) << iconName(icon) << ": corner must be transparent";
    EXPECT_EQ(px[(kSize * kSize - 1) * 4 + 3], 0) << iconName(icon);
    // 4096 / 5 is 819 in integers, so at least 820 pixels need alpha above 250.
    EXPECT_GT(opaque, kSize * kSize / 5) << iconName(icon) << " is too thin to read on a phone";
  }
}
