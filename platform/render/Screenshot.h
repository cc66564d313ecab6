#pragma once
// Reads back the frame just drawn (before the buffer swap) and writes it as a PNG.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// RGBA pixels of the bound read framebuffer, rows bottom-up; empty without a context.
std::vector<uint8_t> readPixels(int x, int y, int width, int height);
// The whole viewport-sized frame; false (logged) if it cannot be read or written.
bool captureScreenshot(const std::string& path, int width, int height);

}  // namespace platform
