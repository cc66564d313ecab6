#pragma once
// A 2D texture. Pixels stay on the CPU too, so the texture re-uploads itself after a lost context and
// can exist in headless runs that never make one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/GpuName.h"

namespace platform {

enum class TextureFormat { Rgba8, R8 };

struct TextureDef {
  int width = 1;
  int height = 1;
  TextureFormat format = TextureFormat::Rgba8;
  bool linear = true;
  bool mipmaps = false;
  bool repeat = false;
  std::string name;
};

class Texture {
 public:
  // pixels: width * height * (4 or 1) bytes, rows bottom-up.
  static std::shared_ptr<Texture> create(const TextureDef& def, std::vector<uint8_t> pixels);
  static const std::shared_ptr<Texture>& white();  // 1x1 opaque white
  // A PNG we authored; null (logged) when missing or unreadable.
  static std::shared_ptr<Texture> loadPng(const std::string& path, TextureDef def = {});

  explicit Texture(const TextureDef& def, std::vector<uint8_t> pixels);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return def_.width; }
  int height() const { return def_.height; }
  TextureFormat format() const { return def_.format; }
  const std::string& name() const { return def_.name; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  void setPixels(std::vector<uint8_t> pixels);

  // Uploads if needed and binds to the texture unit.
  void bind(int unit) const;
  gpu::Name glName() const;

 private:
  void upload() const;
  void uploadMipLevels() const;
  TextureDef def_;
  std::vector<uint8_t> pixels_;
  mutable gpu::Name name_ = 0;
  mutable unsigned generation_ = 0;
  mutable bool dirty_ = true;
};

}  // namespace platform
