#pragma once
// Glyph advances and vertical metrics of the UI fonts, for alignment and wrapping. A size is the
// pixel height from the highest ascender to the lowest descender. Without the font files the
// metrics fall back to estimates (logged once) so layout still works.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct UiTextLine {
  size_t begin = 0;   // byte offset
  size_t length = 0;  // bytes
  float width = 0.0f;
};

class TextMetrics {
 public:
  // The fonts the UI draws with (DejaVu Sans and its bold), loaded on first use.
  static const TextMetrics& shared();
  TextMetrics(const std::string& regularPath, const std::string& boldPath);
  ~TextMetrics();
  TextMetrics(const TextMetrics&) = delete;
  TextMetrics& operator=(const TextMetrics&) = delete;

  bool loaded() const;
  float width(std::string_view utf8, float size, bool bold) const;
  float ascent(float size, bool bold) const;      // above the baseline, positive
  float descent(float size, bool bold) const;     // below the baseline, negative
  float lineHeight(float size, bool bold) const;  // baseline to baseline

  // Splits at newlines and, when maxWidth > 0, wraps at spaces (a word longer than a line is split).
  void breakLines(std::string_view utf8, float size, bool bold, float maxWidth,
                  std::vector<UiTextLine>& out) const;

 private:
  struct Face;
  float advance(unsigned codepoint, float size, bool bold) const;
  std::unique_ptr<Face> regular_, bold_;
};

// Next code point of a UTF-8 string; invalid bytes read as U+FFFD and advance by one.
unsigned decodeUtf8(std::string_view s, size_t& i);

}  // namespace platform
