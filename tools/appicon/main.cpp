// appicon OUT.png [SIZE]: the desktop icon, drawn by the game's own icon rasteriser — the gold star
// badge on a navy rounded tile.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/render/Icons.h"
#include "platform/render/Palette.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace {

// Coverage of a rounded square of the given corner radius at pixel centre (x, y), anti-aliased.
float tileCoverage(int x, int y, int size, float radius) {
  const float half = static_cast<float>(size) * 0.5f;
  const float px = std::fabs(static_cast<float>(x) + 0.5f - half),
              py = std::fabs(static_cast<float>(y) + 0.5f - half);
  const float qx = std::max(px - (half - radius), 0.0f), qy = std::max(py - (half - radius), 0.0f);
  const float distance =
      std::sqrt(qx * qx + qy * qy) - radius + std::min(std::max(px, py) - (half - radius), 0.0f);
  return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: appicon OUT.png [SIZE]\n");
    return 2;
  }
  const int size = argc > 2 ? std::atoi(argv[2]) : 256;
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "appicon: SIZE must be 16..1024\n");
    return 2;
  }
  const int inset = size / 8, badgeSize = size - 2 * inset;
  const std::vector<uint8_t> badge = platform::rasterizeIcon(platform::Icon::Star, badgeSize);
  std::vector<uint8_t> out(static_cast<size_t>(size * size * 4));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // A vertical navy-to-blue gradient, then the badge over it with straight alpha.
      const float t = static_cast<float>(y) / static_cast<float>(size - 1);
      glm::vec4 c = platform::palette::kBlue * (1.0f - t) + platform::palette::kNavy * t;
      const int bx = x - inset, by = y - inset;
      if (bx >= 0 && by >= 0 && bx < badgeSize && by < badgeSize) {
        // The rasteriser's rows run bottom-up; the PNG's top-down.
        const size_t i = (static_cast<size_t>(badgeSize - 1 - by) * badgeSize + bx) * 4;
        const float a = badge[i + 3] / 255.0f;
        for (int k = 0; k < 3; ++k) c[k] = c[k] * (1.0f - a) + badge[i + k] / 255.0f * a;
      }
      const float alpha = tileCoverage(x, y, size, static_cast<float>(size) * 0.2f);
      uint8_t* p = &out[(static_cast<size_t>(y) * size + x) * 4];
      for (int k = 0; k < 3; ++k)
        p[k] = static_cast<uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255.0f));
      p[3] = static_cast<uint8_t>(std::lround(alpha * 255.0f));
    }
  }
  if (!stbi_write_png(argv[1], size, size, 4, out.data(), size * 4)) {
    std::fprintf(stderr, "appicon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
