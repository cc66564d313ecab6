#pragma once
// A signed-distance glyph atlas baked from a TrueType file with stb_truetype. Distance fields stay
// crisp from small phone labels up to large titles and give outlines for free.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/Texture.h"

namespace platform {

struct FontDef {
  float bakeSize = 48.0f;  // pixel height the field is baked at
  int padding = 8;         // field reach in baked pixels
  int atlasSize = 1024;
  std::string cacheName;  // non-empty: the baked atlas is kept in the bake cache under this name
};

// Placement of one glyph at the baked size, y up from the baseline.
struct Glyph {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad corners relative to the pen
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  float advance = 0;
  bool visible = false;
};

// One laid-out line: byte range into the text and its width at the requested size.
struct TextLine {
  size_t begin = 0, end = 0;
  float width = 0;
};

class Font {
 public:
  // Null (logged) when the file is missing or not a font.
  static std::shared_ptr<Font> load(const std::string& path, const FontDef& def = {});
  // The shipped DejaVu Sans and its bold, loaded once; null if the file is missing (checked at start).
  static Font* regular();
  static Font* bold();

  const Glyph& glyph(uint32_t codepoint) const;  // '?' for codepoints outside the atlas
  float kerning(uint32_t a, uint32_t b) const;   // baked pixels
  float bakeSize() const { return def_.bakeSize; }
  float ascent() const { return ascent_; }  // baked pixels
  float descent() const { return descent_; }
  float lineHeight() const { return ascent_ - descent_ + lineGap_; }
  // SDF units per screen pixel when drawn at size (for outline widths).
  float sdfPerPixel(float size) const {
    return 0.5f / static_cast<float>(def_.padding) * def_.bakeSize / size;
  }
  const std::shared_ptr<Texture>& atlas() const { return atlas_; }

  // Splits text into lines at '\n' and, when maxWidth > 0, at spaces so no line is wider than it.
  void layoutLines(std::string_view text, float size, float maxWidth, std::vector<TextLine>& out) const;
  glm::vec2 measure(std::string_view text, float size, float maxWidth = 0.0f) const;

  Font(std::vector<uint8_t> ttf, const FontDef& def);
  ~Font();
  bool ok() const { return ok_; }

 private:
  void bake();
  uint64_t bakeKey() const;
  bool loadBaked(const std::vector<uint8_t>& bytes);
  std::vector<uint8_t> saveBaked(const std::vector<uint8_t>& pixels) const;
  void createAtlas(std::vector<uint8_t> pixels);
  struct Impl;
  std::unique_ptr<Impl> impl_;
  FontDef def_;
  std::vector<Glyph> ascii_;  // codepoints 0..255
  std::vector<std::pair<uint32_t, Glyph>> extra_;
  std::shared_ptr<Texture> atlas_;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
  bool ok_ = false;
};

// Next codepoint of UTF-8 text at i (advanced); invalid bytes read as U+FFFD.
uint32_t nextCodepoint(std::string_view text, size_t& i);

}  // namespace platform
