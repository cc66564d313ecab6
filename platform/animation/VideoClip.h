#pragma once
// A clip of frames for the video player. Our promo clips are generated, so a frame is either an id
// (a texture the renderer knows by name) or painted on demand by `paint` into an RGBA8 buffer.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct VideoClip {
  std::string name;
  float frameRate = 24.0f;
  int width = 0, height = 0;          // pixel size of painted frames
  std::vector<std::string> frameIds;  // frames by texture id; when empty, frameCount + paint are used
  int frameCount = 0;
  // Paints frame k (0 ≤ k < frames()) into width * height * 4 bytes, rows bottom-up.
  std::function<void(int frame, std::span<uint8_t> rgba)> paint;

  int frames() const { return frameIds.empty() ? frameCount : static_cast<int>(frameIds.size()); }
  float length() const { return frameRate > 0.0f ? static_cast<float>(frames()) / frameRate : 0.0f; }
};

}  // namespace platform
