/*
 * Keeps a texture's pixels in memory and hands them to GL only when its name is needed. create and
 * loadPng make the object without touching GL; bind goes through glName, which uploads when the
 * pixels have changed or the context generation has moved on. The GL name, generation and dirty
 * flag are mutable so that this can happen on a const texture.
 */
#include "platform/render/Texture.h"

#include <algorithm>

#include "platform/render/Gpu.h"
#include "platform/render/MipLevel.h"
#include "platform/runtime/Log.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC  // other modules may build their own copy
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace platform {

std::shared_ptr<Texture> Texture::create(const TextureDef& def, std::vector<uint8_t> pixels) {
  return std::make_shared<Texture>(def, std::move(pixels));
}

std::shared_ptr<Texture> Texture::loadPng(const std::string& path, TextureDef def) {
  int w = 0, h = 0, n = 0;
  stbi_set_flip_vertically_on_load(1);  // textures are stored bottom-up
  // The final 4 forces RGBA whatever the file holds, which the byte count below relies on; n only
  // receives the file's own channel count.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data) {
    log::error("texture " + path + " cannot be read: " + stbi_failure_reason());
    return nullptr;
  }
  // Size and format come from the file and replace the caller's; filtering, wrapping and mipmap
  // choices are kept.
  def.width = w;
  def.height = h;
  def.format = TextureFormat::Rgba8;
  if (def.name.empty()) def.name = path;
  std::vector<uint8_t> px(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  return create(def, std::move(px));
}

const std::shared_ptr<Texture>& Texture::white() {
  static const std::shared_ptr<Texture> tex =
      create({.width = 1, .height = 1, .linear = false, .name = "white"}, {255, 255, 255, 255});
  return tex;
}

Texture::Texture(const TextureDef& def, std::vector<uint8_t> pixels) : def_(def), pixels_(std::move(pixels)) {
  size_t want = static_cast<size_t>(def_.width) * static_cast<size_t>(def_.height) *
                (def_.format == TextureFormat::Rgba8 ? 4u : 1u);
  // Pads a short buffer with 255 and cuts a long one, so glTexImage2D cannot read past the end. A
  // 2x2 Rgba8 texture wants 16 bytes; given 12, its last texel becomes opaque white.
  pixels_.resize(want, 255);
}

Texture::~Texture() {
  if (name_ && generation_ == gpu::generation() && gpu::contextAlive()) glDeleteTextures(1, &name_);
}

void Texture::setPixels(std::vector<uint8_t> pixels) {
  // The size is fixed at construction, so new pixels are fitted to it. GL sees them at the next
  // glName().
  pixels.resize(pixels_.size(), 255);
  pixels_ = std::move(pixels);
  dirty_ = true;
}

GLuint Texture::glName() const {
  if (generation_ != gpu::generation()) {
    // The old name went with its context, so it is forgotten rather than deleted and upload()
    // generates another.
    name_ = 0;
    dirty_ = true;
  }
  if (dirty_) upload();
  return name_;
}

void Texture::bind(int unit) const {
  GLuint n = glName();
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, n);
}

void Texture::upload() const {
  if (!name_) glGenTextures(1, &name_);
  generation_ = gpu::generation();
  glBindTexture(GL_TEXTURE_2D, name_);
  bool r8 = def_.format == TextureFormat::R8;
  // Single-channel rows are not 4-byte aligned.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, r8 ? GL_R8 : GL_RGBA8, def_.width, def_.height, 0, r8 ? GL_RED : GL_RGBA,
               GL_UNSIGNED_BYTE, pixels_.data());
  GLint minf = def_.linear ? (def_.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR) : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minf);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, def_.linear ? GL_LINEAR : GL_NEAREST);
  GLint wrap = def_.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (def_.mipmaps) uploadMipLevels();
  dirty_ = false;
}

void Texture::uploadMipLevels() const {
  const bool r8 = def_.format == TextureFormat::R8;
  const int channels = r8 ? 1 : 4;
  std::vector<uint8_t> level;
  const std::vector<uint8_t>* above = &pixels_;
  // Runs down to 1x1 because a mipmap filter needs the full chain. Sides halve rounding down and
  // stop at 1: 5x2 gives 2x1, then 1x1.
  for (int i = 1, w = def_.width, h = def_.height; w > 1 || h > 1; ++i) {
    // From the second pass on, above points at level itself; the call finishes before the
    // assignment replaces its contents.
    level = halveImage(*above, w, h, channels);
    above = &level;
    w = std::max(w / 2, 1);
    h = std::max(h / 2, 1);
    glTexImage2D(GL_TEXTURE_2D, i, r8 ? GL_R8 : GL_RGBA8, w, h, 0, r8 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                 level.data());
  }
}

}  // namespace platform
