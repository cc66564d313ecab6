/*
 * Breaks a label's text into lines and emits one text run for each line that has characters.
 * draw() first places the whole block in the rectangle by its vertical alignment, then steps a
 * baseline down line by line and aligns each line horizontally on its own. Layout is done in
 * element space with y upwards, and only the finished positions and sizes are turned into pixels.
 * preferredSize() measures with the shared metrics, while draw() uses those of its context.
 */
#include "platform/ui/Label.h"

#include <algorithm>
#include <vector>

namespace platform {

Label::Label(const LabelDef& def)
    : Graphic(def.colour, def.raycastTarget),
      text_(def.text),
      fontSize_(def.fontSize),
      alignment_(def.alignment),
      bold_(def.bold),
      wrap_(def.wrap),
      lineSpacing_(def.lineSpacing),
      outlineColour_(def.outlineColour),
      outlineWidth_(def.outlineWidth),
      shadowColour_(def.shadowColour),
      shadowOffset_(def.shadowOffset) {}

glm::vec2 Label::preferredSize(float maxWidth) const {
  const TextMetrics& m = TextMetrics::shared();
  std::vector<UiTextLine> lines;
  m.breakLines(text_, fontSize_, bold_, maxWidth, lines);
  float w = 0.0f;
  for (const UiTextLine& l : lines) w = std::max(w, l.width);
  const float lh = m.lineHeight(fontSize_, bold_) * lineSpacing_;
  // The step between baselines counts once less than the lines, since the first and last lines add
  // only their ascent and descent. Three lines take two steps.
  return {w, lh * static_cast<float>(lines.size() - 1) + m.ascent(fontSize_, bold_) -
                 m.descent(fontSize_, bold_)};
}

void Label::draw(UiDrawContext& ctx) const {
  const glm::vec4 colour = drawColour(ctx.alpha);
  if (colour.a <= 0.0f || text_.empty() || fontSize_ <= 0.0f) return;
  const TextMetrics& m = ctx.metrics;
  // A width of 0 turns wrapping off. The lines go into the context's scratch list, so they hold
  // only until another graphic uses it.
  m.breakLines(text_, fontSize_, bold_, wrap_ ? ctx.rect.size.x : 0.0f, ctx.lines);

  // Relies on LabelAlign listing its values row by row, three to a row: Right is 5, giving column
  // 2 and row 1.
  const int a = static_cast<int>(alignment_);
  const int column = a % 3;  // 0 left, 1 centre, 2 right
  const int row = a / 3;     // 0 top, 1 middle, 2 bottom
  const float ascent = m.ascent(fontSize_, bold_);
  const float descent = m.descent(fontSize_, bold_);
  const float lineHeight = m.lineHeight(fontSize_, bold_) * lineSpacing_;
  const float blockHeight = lineHeight * static_cast<float>(ctx.lines.size() - 1) + ascent - descent;
  const UiRect& r = ctx.rect;
  float top = r.max().y;
  if (row == 1) top = r.center().y + blockHeight * 0.5f;
  if (row == 2) top = r.min.y + blockHeight;

  const glm::vec2 right(ctx.toScreen[0]);
  const glm::vec2 up(ctx.toScreen[1]);
  const float pixelsPerUnit = glm::length(up);
  UiTextRun run;
  run.right = right;
  run.up = up;
  run.fontSize = fontSize_;
  run.pixelSize = fontSize_ * pixelsPerUnit;
  run.colour = colour;
  run.bold = bold_;
  if (outlineWidth_ > 0.0f) {
    // Only alpha is scaled by the text's, so the outline fades with the label but keeps its own
    // colour. The shadow does the same.
    run.outlineColour = outlineColour_ * glm::vec4(1, 1, 1, colour.a);
    run.outlineWidth = outlineWidth_ * pixelsPerUnit;
  }
  if (shadowOffset_ != glm::vec2(0.0f)) {
    run.shadowColour = shadowColour_ * glm::vec4(1, 1, 1, colour.a);
    // Built from the element's own axes, so the shadow turns and scales with the label.
    run.shadowOffset = right * shadowOffset_.x + up * shadowOffset_.y;
  }
  const std::string_view all(text_);
  float baseline = top - ascent;
  for (const UiTextLine& line : ctx.lines) {
    float x = r.min.x;
    if (column == 1) x = r.center().x - line.width * 0.5f;
    if (column == 2) x = r.max().x - line.width;
    run.text = all.substr(line.begin, line.length);
    run.origin = glm::vec2(ctx.toScreen * glm::vec4(x, baseline, 0.0f, 1.0f));
    // The origin is the line's left end by the measured width; the anchor is the point the
    // alignment refers to, which does not depend on that width.
    const float anchorX = column == 0 ? r.min.x : column == 1 ? r.center().x : r.max().x;
    run.align = column;
    run.anchor = glm::vec2(ctx.toScreen * glm::vec4(anchorX, baseline, 0.0f, 1.0f));
    if (!run.text.empty()) ctx.list.addText(run);
    // Runs for empty lines too, so blank lines keep their height.
    baseline -= lineHeight;
  }
}

}  // namespace platform
