/*
 * Shrinks an image by averaging each 2x2 block of source pixels into one, channel by channel.
 * Calling it again on its own result gives the following level, down to 1x1.
 */
#include "platform/render/MipLevel.h"

#include <algorithm>

namespace platform {

std::vector<uint8_t> halveImage(const std::vector<uint8_t>& pixels, int width, int height, int channels) {
  const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
  std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(channels));
  // The clamp keeps reads inside a side of 1 pixel, where the single row or column counts twice.
  auto at = [&](int x, int y, int c) {
    return static_cast<unsigned>(
        pixels[(static_cast<size_t>(std::min(y, height - 1)) * static_cast<size_t>(width) +
                static_cast<size_t>(std::min(x, width - 1))) *
                   static_cast<size_t>(channels) +
               static_cast<size_t>(c)]);
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      for (int c = 0; c < channels; ++c) {
        const unsigned sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                             at(2 * x + 1, 2 * y + 1, c);
        // Adding 2 rounds to nearest: a sum of 6 gives 2, where plain division gives 1. The
        // largest sum, 1020, gives 255.
        out[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) *
                static_cast<size_t>(channels) +
            static_cast<size_t>(c)] = static_cast<uint8_t>((sum + 2) / 4);
      }
    }
  }
  return out;
}

}  // namespace platform
