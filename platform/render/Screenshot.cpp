/*
 * Copies a rectangle of the bound read framebuffer into memory and can save it as a PNG.
 * captureScreenshot goes through readPixels, treats an empty result as failure, and forces alpha
 * to 255 before stb writes the file.
 */
#include "platform/render/Screenshot.h"

#include "platform/render/Gpu.h"
#include "platform/runtime/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC  // other modules may build their own copy
#include <stb_image_write.h>

namespace platform {

std::vector<uint8_t> readPixels(int x, int y, int width, int height) {
  std::vector<uint8_t> px;
  // An empty vector is the only failure signal. Zero and negative sizes stop here, before the
  // casts to size_t could turn -1 into an enormous allocation.
  if (!gpu::contextAlive() || width <= 0 || height <= 0) return px;
  px.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  return px;
}

bool captureScreenshot(const std::string& path, int width, int height) {
  std::vector<uint8_t> px = readPixels(0, 0, width, height);
  if (px.empty()) {
    log::error("screenshot " + path + ": no frame to read");
    return false;
  }
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;  // the frame is opaque; ignore leftover alpha
  // GL rows run bottom-up; PNG rows top-down.
  stbi_flip_vertically_on_write(1);
  if (!stbi_write_png(path.c_str(), width, height, 4, px.data(), width * 4)) {
    log::error("screenshot " + path + " cannot be written");
    return false;
  }
  log::info("screenshot written to " + path);
  return true;
}

}  // namespace platform
