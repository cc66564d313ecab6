#pragma once
// Mipmap levels made on the CPU: a GPU mipmap pass costs software drivers a shader compile at start-up.
#include <cstdint>
#include <vector>

namespace platform {

// The next smaller level (each side halved, at least 1) as a 2x2 box filter; odd edges repeat their last row
// or column. `channels` bytes per pixel, rows tightly packed.
std::vector<uint8_t> halveImage(const std::vector<uint8_t>& pixels, int width, int height, int channels);

}  // namespace platform
