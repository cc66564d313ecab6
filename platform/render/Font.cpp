/*
 * Turns a TrueType file into a one-channel distance-field atlas with glyph metrics, and lays out
 * text against them. load() reads the file and the constructor fills the glyph tables, from the
 * bake cache when its entry fits and by bake() otherwise. Metrics are kept in pixels at bakeSize,
 * y up from the baseline, and layoutLines() and measure() scale them to the requested size.
 * nextCodepoint() reads the UTF-8 text, so line ranges are byte offsets.
 */
#include "platform/render/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/render/FontFiles.h"
#include "platform/runtime/BakeCache.h"
#include "platform/runtime/Log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC  // other modules may build their own copy
#include <stb_truetype.h>

namespace platform {

// info keeps a pointer into ttf, so the bytes must stay in place for as long as glyphs or kerning
// are queried.
struct Font::Impl {
  stbtt_fontinfo info{};
  std::vector<uint8_t> ttf;
  float scale = 1.0f;
};

namespace {
// Symbols the game shows in text besides Latin-1.
constexpr uint32_t kExtraCodepoints[] = {0x2022, 0x2026, 0x2013, 0x2014, 0x2018, 0x2019, 0x201C,
                                         0x201D, 0x20AC, 0x2190, 0x2191, 0x2192, 0x2193, 0x2605,
                                         0x2665, 0x2713, 0x2714, 0x2716, 0x221E};
// Field by field: a struct's padding bytes would go into the file uninitialised.
void putGlyph(ByteWriter& w, const Glyph& g) {
  // This order is the cache format; getGlyph() must read the same one.
  for (float f : {g.x0, g.y0, g.x1, g.y1, g.u0, g.v0, g.u1, g.v1, g.advance}) w.put(f);
  w.put(static_cast<uint8_t>(g.visible ? 1 : 0));
}

bool getGlyph(ByteReader& r, Glyph& g) {
  uint8_t visible = 0;
  const bool ok = r.get(g.x0) && r.get(g.y0) && r.get(g.x1) && r.get(g.y1) && r.get(g.u0) && r.get(g.v0) &&
                  r.get(g.u1) && r.get(g.v1) && r.get(g.advance) && r.get(visible) && visible <= 1;
  g.visible = visible == 1;
  return ok;
}

}  // namespace

// Requires i < s.size() and consumes at least one byte, so a caller's loop ends even on broken
// input. For the bytes C3 A9, extra is 1, 0xC3 & 0x1F = 3, and (3 << 6) | 0x29 = 0xE9.
uint32_t nextCodepoint(std::string_view s, size_t& i) {
  auto b = static_cast<uint8_t>(s[i++]);
  if (b < 0x80) return b;
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  uint32_t cp = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed and starts the next character.
    if (i >= s.size() || (static_cast<uint8_t>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<uint8_t>(s[i++]) & 0x3F);
  }
  return cp;
}

std::shared_ptr<Font> Font::load(const std::string& path, const FontDef& def) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    log::error("font " + path + " cannot be opened");
    return nullptr;
  }
  // One sized read: a character iterator over the 0.7 MB file was a visible part of the start.
  const std::streamoff size = in.tellg();
  std::vector<uint8_t> bytes(size > 0 ? static_cast<size_t>(size) : 0);
  in.seekg(0);
  // A failed read leaves no bytes, which the constructor rejects, so it ends in the null return
  // below.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    bytes.clear();
  FontDef named = def;
  if (named.cacheName.empty()) {
    const size_t slash = path.find_last_of('/');
    named.cacheName = "glyphs-" + path.substr(slash == std::string::npos ? 0 : slash + 1);
  }
  auto font = std::make_shared<Font>(std::move(bytes), named);
  if (!font->ok()) {
    log::error("font " + path + " is not a TrueType font");
    return nullptr;
  }
  return font;
}

Font* Font::regular() {
  // Loaded on first use and kept until the program ends; a failed load stays null and is not
  // retried.
  static std::shared_ptr<Font> f = load(regularFontPath());
  return f.get();
}

Font* Font::bold() {
  static std::shared_ptr<Font> f = load(boldFontPath());
  return f.get();
}

Font::Font(std::vector<uint8_t> ttf, const FontDef& def) : impl_(std::make_unique<Impl>()), def_(def) {
  impl_->ttf = std::move(ttf);
  // ok_ is set on the last line, so an early return here leaves a font that load() turns into
  // null.
  if (impl_->ttf.size() < 12) return;
  int offset = stbtt_GetFontOffsetForIndex(impl_->ttf.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&impl_->info, impl_->ttf.data(), offset)) return;
  impl_->scale = stbtt_ScaleForPixelHeight(&impl_->info, def_.bakeSize);
  int a = 0, d = 0, g = 0;
  stbtt_GetFontVMetrics(&impl_->info, &a, &d, &g);
  ascent_ = static_cast<float>(a) * impl_->scale;
  descent_ = static_cast<float>(d) * impl_->scale;
  lineGap_ = static_cast<float>(g) * impl_->scale;
  if (def_.cacheName.empty()) {
    bake();
  } else if (auto baked = BakeCache::shared().load(def_.cacheName, bakeKey()); !baked || !loadBaked(*baked)) {
    bake();
  }
  ok_ = true;
}

// Each hash seeds the next. A new setting that affects the atlas has to be added here, or old
// cache entries would still match.
uint64_t Font::bakeKey() const {
  // The font's bytes, how it is baked and the baking code itself.
  uint64_t key = contentHash(impl_->ttf.data(), impl_->ttf.size(), PRECINCT_SOURCE_HASH);
  key = contentHash(&def_.bakeSize, sizeof def_.bakeSize, key);
  key = contentHash(&def_.padding, sizeof def_.padding, key);
  return contentHash(&def_.atlasSize, sizeof def_.atlasSize, key);
}

std::vector<uint8_t> Font::saveBaked(const std::vector<uint8_t>& pixels) const {
  ByteWriter w;
  w.put(static_cast<uint32_t>(extra_.size()));
  for (const Glyph& g : ascii_) putGlyph(w, g);
  for (const auto& [cp, g] : extra_) {
    w.put(cp);
    putGlyph(w, g);
  }
  w.putBytes(pixels.data(), pixels.size());
  return std::move(w.bytes);
}

// Reads into locals and commits at the end, so a false return leaves the font untouched for
// bake(). The order mirrors saveBaked(), and leftover bytes count as a mismatch.
bool Font::loadBaked(const std::vector<uint8_t>& bytes) {
  ByteReader r(bytes);
  uint32_t extraCount = 0;
  if (!r.get(extraCount) || extraCount > std::size(kExtraCodepoints)) return false;
  std::vector<Glyph> ascii(256);
  for (Glyph& g : ascii) {
    if (!getGlyph(r, g)) return false;
  }
  std::vector<std::pair<uint32_t, Glyph>> extra(extraCount);
  for (auto& [cp, g] : extra) {
    if (!r.get(cp) || !getGlyph(r, g)) return false;
  }
  std::vector<uint8_t> pixels(static_cast<size_t>(def_.atlasSize) * static_cast<size_t>(def_.atlasSize));
  if (!r.getBytes(pixels.data(), pixels.size()) || !r.atEnd()) return false;
  ascii_ = std::move(ascii);
  extra_ = std::move(extra);
  createAtlas(std::move(pixels));
  return true;
}

void Font::createAtlas(std::vector<uint8_t> pixels) {
  atlas_ = Texture::create(
      {.width = def_.atlasSize, .height = def_.atlasSize, .format = TextureFormat::R8, .name = "glyphs"},
      std::move(pixels));
}

Font::~Font() = default;

// The glyphs' distance fields are the slowest part of a start: baked once, then read from the cache.
void Font::bake() {
  const int size = def_.atlasSize;
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size), 0);
  // Glyphs are packed in rows, left to right, with a one-pixel gap that keeps neighbours apart
  // when the texture is sampled.
  int penX = 1, penY = 1, rowH = 0;
  // The outline sits at 128 and the value falls to 0 at padding pixels outside it; a padding of 8
  // gives 16 per pixel.
  const float onEdge = 128.0f, distScale = 128.0f / static_cast<float>(def_.padding);
  auto bakeOne = [&](uint32_t cp) {
    Glyph gl;
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(cp), &adv, &lsb);
    gl.advance = static_cast<float>(adv) * impl_->scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf =
        stbtt_GetCodepointSDF(&impl_->info, impl_->scale, static_cast<int>(cp), def_.padding,
                              static_cast<unsigned char>(onEdge), distScale, &w, &h, &xoff, &yoff);
    if (!sdf) return gl;
    if (penX + w + 1 > size) {
      penX = 1;
      penY += rowH + 1;
      rowH = 0;
    }
    if (penY + h + 1 <= size) {
      // The atlas is stored bottom-up like every texture: flip rows while copying.
      for (int y = 0; y < h; ++y) {
        // Row y = 0 at penY = 1 in a 512 atlas goes to row 510, whose upper edge is v1 = 511/512.
        int dst = size - 1 - (penY + y);
        std::copy_n(sdf + y * w, w, pixels.begin() + static_cast<long>(dst) * size + penX);
      }
      float fs = static_cast<float>(size);
      gl.u0 = static_cast<float>(penX) / fs;
      gl.u1 = static_cast<float>(penX + w) / fs;
      gl.v1 = static_cast<float>(size - penY) / fs;
      gl.v0 = static_cast<float>(size - penY - h) / fs;
      gl.x0 = static_cast<float>(xoff);
      gl.x1 = static_cast<float>(xoff + w);
      // stb_truetype measures yoff downwards from the baseline: yoff -20 and h 26 give y1 = 20 and
      // y0 = -6.
      gl.y1 = static_cast<float>(-yoff);
      gl.y0 = static_cast<float>(-yoff - h);
      gl.visible = true;
      penX += w + 1;
      rowH = std::max(rowH, h);
    }
    stbtt_FreeSDF(sdf, nullptr);
    return gl;
  };
  ascii_.assign(256, Glyph{});
  for (uint32_t cp = 32; cp < 256; ++cp) {
    if (cp >= 127 && cp < 160) continue;
    ascii_[cp] = bakeOne(cp);
  }
  for (uint32_t cp : kExtraCodepoints) {
    // Characters the font lacks are left out, so glyph() falls back to '?' rather than the font's
    // missing-glyph shape.
    if (stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp))) extra_.emplace_back(cp, bakeOne(cp));
  }
  if (!def_.cacheName.empty()) BakeCache::shared().store(def_.cacheName, bakeKey(), saveBaked(pixels));
  createAtlas(std::move(pixels));
}

const Glyph& Font::glyph(uint32_t cp) const {
  if (cp < 256 && (ascii_[cp].visible || cp == ' ' || cp == 0xA0)) return ascii_[cp];
  for (const auto& [c, g] : extra_) {
    if (c == cp) return g;
  }
  return ascii_['?'];
}

float Font::kerning(uint32_t a, uint32_t b) const {
  return static_cast<float>(
             stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(a), static_cast<int>(b))) *
         impl_->scale;
}

// Produces at least one line, even for empty text, and Draw2D::textPass() relies on that. A
// wrapped line's width leaves out the space it breaks at.
void Font::layoutLines(std::string_view text, float size, float maxWidth, std::vector<TextLine>& out) const {
  out.clear();
  const float k = size / def_.bakeSize;
  TextLine line;
  float width = 0.0f;
  size_t lastSpace = std::string_view::npos;
  float widthAtSpace = 0.0f;
  uint32_t prev = 0;
  size_t i = 0;
  while (i < text.size()) {
    size_t at = i;
    uint32_t cp = nextCodepoint(text, i);
    if (cp == '\n') {
      line.end = at;
      line.width = width;
      out.push_back(line);
      line.begin = i;
      width = 0.0f;
      prev = 0;
      lastSpace = std::string_view::npos;
      continue;
    }
    float adv = (glyph(cp).advance + (prev ? kerning(prev, cp) : 0.0f)) * k;
    if (cp == ' ') {
      lastSpace = at;
      widthAtSpace = width;
    }
    // With 10 pixel characters and maxWidth 45, "ab cde" reaches 50 at d: the line "ab" is stored
    // with width 20 and scanning restarts at c. A word with no space before it on the line runs
    // past maxWidth instead of being split, and a space itself does not trigger a break.
    if (maxWidth > 0.0f && width + adv > maxWidth && lastSpace != std::string_view::npos && cp != ' ') {
      // Break at the last space; the rest of the word starts the next line.
      line.end = lastSpace;
      line.width = widthAtSpace;
      out.push_back(line);
      line.begin = lastSpace + 1;
      i = line.begin;
      width = 0.0f;
      prev = 0;
      lastSpace = std::string_view::npos;
      continue;
    }
    width += adv;
    prev = cp;
  }
  line.end = text.size();
  line.width = width;
  out.push_back(line);
}

glm::vec2 Font::measure(std::string_view text, float size, float maxWidth) const {
  // Kept between calls to save an allocation per measurement, and one per thread so that threads
  // do not overwrite each other's lines.
  thread_local std::vector<TextLine> lines;
  layoutLines(text, size, maxWidth, lines);
  float w = 0.0f;
  for (const TextLine& l : lines) w = std::max(w, l.width);
  float k = size / def_.bakeSize;
  return {w, (ascent_ - descent_) * k + static_cast<float>(lines.size() - 1) * lineHeight() * k};
}

}  // namespace platform
