/*
 * Measures UTF-8 text by summing glyph advances, without kerning, and splits it into lines. A font
 * file is read into memory once, and queries scale its font units by size / unitsPerHeight. A
 * missing bold face falls back to the regular one, and a missing regular face to the fixed
 * estimates. width and breakLines step through the text with decodeUtf8, so their positions are
 * byte offsets, not character counts.
 */
#include "platform/ui/TextMetrics.h"

#include <fstream>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include "platform/render/FontFiles.h"
#include "platform/runtime/Log.h"

namespace platform {

namespace {

// Estimates used when a font file is missing (close to DejaVu Sans).
constexpr float kFallbackAdvance = 0.5f;
// At size 20 the estimates give an ascent of 16, a descent of -4 and a line height of 20.
constexpr float kFallbackAscent = 0.8f;

}  // namespace

// The stb_truetype info keeps a pointer into data, so data must stay unchanged for as long as the
// face is used.
struct TextMetrics::Face {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float unitsPerHeight = 1.0f;  // font units from ascender to descender
  float ascent = 0, descent = 0, lineGap = 0;
  float asciiAdvance[128] = {};  // font units

  bool load(const std::string& path) {
    // Opening at the end makes tellg return the file size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size <= 0) return false;
    data.resize(static_cast<size_t>(size));
    in.seekg(0);
    // A short read empties the buffer, and the next test rejects that before stb_truetype looks at
    // any bytes.
    if (!in.read(reinterpret_cast<char*>(data.data()), size)) data.clear();
    if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
      data.clear();
      return false;
    }
    int a, d, g;
    stbtt_GetFontVMetrics(&info, &a, &d, &g);
    ascent = static_cast<float>(a);
    descent = static_cast<float>(d);
    lineGap = static_cast<float>(g);
    // Descent is negative, so subtracting adds it: 1900 and -500 give 2400 units, and an advance
    // of 1200 at size 24 is then 12 pixels. The fallback of 1 keeps later divisions valid.
    unitsPerHeight = ascent - descent > 0 ? ascent - descent : 1.0f;
    // Caching the ASCII advances spares a character map lookup for these characters on every
    // measurement.
    for (int c = 0; c < 128; ++c) asciiAdvance[c] = rawAdvance(static_cast<unsigned>(c));
    return true;
  }
  float rawAdvance(unsigned cp) const {
    int adv, lsb;
    stbtt_GetCodepointHMetrics(&info, static_cast<int>(cp), &adv, &lsb);
    return static_cast<float>(adv);
  }
};

// The lead byte tells how many continuation bytes follow, and each of those adds six bits. C3 A9
// has one: 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 is 0xE9. The caller must pass i < s.size(); i
// moves by at least one, so loops over a string end.
unsigned decodeUtf8(std::string_view s, size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
  // Also catches a sequence cut off by the end of the string.
  if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  unsigned cp = extra == 0 ? b : b & (0x3Fu >> extra);
  for (int k = 1; k <= extra; ++k) {
    const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((c & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

const TextMetrics& TextMetrics::shared() {
  // Being a local static, it reads the fonts at the first call, and C++ guarantees a single
  // initialisation even across threads.
  static const TextMetrics metrics(regularFontPath(), boldFontPath());
  return metrics;
}

TextMetrics::TextMetrics(const std::string& regularPath, const std::string& boldPath)
    : regular_(std::make_unique<Face>()), bold_(std::make_unique<Face>()) {
  if (!regular_->load(regularPath)) {
    log::error("UI font missing or unreadable: " + regularPath + " (text layout uses estimates)");
    regular_.reset();
  }
  if (!bold_->load(boldPath)) {
    log::warning("UI bold font missing or unreadable: " + boldPath + " (bold uses the regular metrics)");
    bold_.reset();
  }
}

// Defined here because unique_ptr can only destroy a complete Face, and the header just declares
// it.
TextMetrics::~TextMetrics() = default;

bool TextMetrics::loaded() const { return regular_ != nullptr; }

float TextMetrics::advance(unsigned cp, float size, bool bold) const {
  const Face* f = bold && bold_ ? bold_.get() : regular_.get();
  if (!f) return kFallbackAdvance * size;
  const float units = cp < 128 ? f->asciiAdvance[cp] : f->rawAdvance(cp);
  return units * size / f->unitsPerHeight;
}

float TextMetrics::width(std::string_view s, float size, bool bold) const {
  float w = 0.0f;
  for (size_t i = 0; i < s.size();) w += advance(decodeUtf8(s, i), size, bold);
  return w;
}

float TextMetrics::ascent(float size, bool bold) const {
  const Face* f = bold && bold_ ? bold_.get() : regular_.get();
  return f ? f->ascent * size / f->unitsPerHeight : kFallbackAscent * size;
}

float TextMetrics::descent(float size, bool bold) const {
  const Face* f = bold && bold_ ? bold_.get() : regular_.get();
  return f ? f->descent * size / f->unitsPerHeight : (kFallbackAscent - 1.0f) * size;
}

float TextMetrics::lineHeight(float size, bool bold) const {
  const Face* f = bold && bold_ ? bold_.get() : regular_.get();
  return f ? (f->ascent - f->descent + f->lineGap) * size / f->unitsPerHeight : size;
}

// Makes one greedy pass. The last line is pushed even when empty, so an empty string gives one
// line and "a\n" gives two.
void TextMetrics::breakLines(std::string_view s, float size, bool bold, float maxWidth,
                             std::vector<UiTextLine>& out) const {
  out.clear();
  size_t lineStart = 0;
  float lineWidth = 0.0f;
  size_t lastSpace = std::string_view::npos;  // byte offset of the last space on this line
  float widthAtSpace = 0.0f;
  for (size_t i = 0; i < s.size();) {
    const size_t at = i;
    const unsigned cp = decodeUtf8(s, i);
    if (cp == '\n') {
      out.push_back({lineStart, at - lineStart, lineWidth});
      lineStart = i;
      lineWidth = 0.0f;
      lastSpace = std::string_view::npos;
      continue;
    }
    const float adv = advance(cp, size, bold);
    // A space never triggers a wrap and may hang over the edge. Requiring at > lineStart leaves at
    // least one character on a line, even one wider than maxWidth.
    if (maxWidth > 0.0f && cp != ' ' && lineWidth + adv > maxWidth && at > lineStart) {
      if (lastSpace != std::string_view::npos) {
        // Break at the last space: it is dropped, the rest of the word moves down.
        out.push_back({lineStart, lastSpace - lineStart, widthAtSpace});
        // With 10-pixel characters and maxWidth 50, "abc def" overflows at 'e': the line "abc" is
        // 30 wide, and 50 - (30 + 10) leaves 10 for the 'd' already moved down.
        lineWidth -= widthAtSpace + advance(' ', size, bold);
        lineStart = lastSpace + 1;
      } else {
        out.push_back({lineStart, at - lineStart, lineWidth});
        lineStart = at;
        lineWidth = 0.0f;
      }
      // The old space now lies before lineStart and must not be used for another break.
      lastSpace = std::string_view::npos;
    }
    if (cp == ' ') {
      lastSpace = at;
      widthAtSpace = lineWidth;
    }
    lineWidth += adv;
  }
  out.push_back({lineStart, s.size() - lineStart, lineWidth});
}

}  // namespace platform
