/*
 * Replays a finished UI draw list through the 2D batcher in list order. Quads are converted from
 * four screen corners to an upright rect plus a rotation, with sprite names resolved through the
 * supplied lookup, while text is placed by anchor and alignment. The active clip is remembered
 * between commands, so a run sharing one clip pushes it once.
 */
#include "platform/ui/UiDraw2D.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/render/Draw2D.h"

namespace platform {

namespace {

// The batcher takes an upright rect and a rotation; our quads are any rotated, scaled rectangle.
struct Placed {
  Rect rect;
  float rotation;
};

// Size comes from the bottom and left edges, the angle from the bottom edge. Corners (10,10),
// (10,30), (0,30), (0,10) give width 20, height 10 and centre (5,20), so the rect starts at
// (-5,15), turned 90 degrees.
Placed place(const glm::vec2 c[4]) {
  const glm::vec2 ax = c[1] - c[0], ay = c[3] - c[0];
  const glm::vec2 centre = (c[0] + c[2]) * 0.5f;
  const float w = glm::length(ax), h = glm::length(ay);
  return {{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h}, glm::degrees(std::atan2(ax.y, ax.x))};
}

void drawQuad(const UiQuad& q, Draw2D& draw, const UiSpriteLookup& sprites) {
  Placed p = place(q.corners);
  if (p.rect.width <= 0.0f || p.rect.height <= 0.0f) return;
  // The batcher fills clockwise from the top; other starts turn the shape (exact for plain, square ones).
  if (q.radialFill < 1.0f && q.radialOrigin != 2)
    p.rotation += static_cast<float>(q.radialOrigin - 2) * 90.0f;
  UiSpriteImage image;
  if (!q.sprite.empty() && sprites) image = sprites(q.sprite);
  if (image.texture) {
    const glm::vec4 s = image.uv;
    // Maps the quad's region within the sprite into the texture: u 0 to 0.5 of a sprite spanning
    // 0.5 to 0.75 becomes 0.5 to 0.625.
    const glm::vec4 uv(s.x + q.uv.x * (s.z - s.x), s.y + q.uv.y * (s.w - s.y), s.x + q.uv.z * (s.z - s.x),
                       s.y + q.uv.w * (s.w - s.y));
    draw.quad({.rect = p.rect,
               .color = q.colour,
               .texture = image.texture,
               .uv = uv,
               .rotation = p.rotation,
               .radialFill = q.radialFill});
  } else if (q.cornerRadius > 0.0f) {
    draw.roundRect({.rect = p.rect,
                    .color = q.colour,
                    .radius = q.cornerRadius,
                    .rotation = p.rotation,
                    .radialFill = q.radialFill});
  } else {
    draw.quad({.rect = p.rect, .color = q.colour, .rotation = p.rotation, .radialFill = q.radialFill});
  }
}

void drawText(const UiTextRun& t, Draw2D& draw) {
  static constexpr TextAlign kAlign[3] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
  // Passes the anchor, not the origin, because the batcher aligns the line itself; an align
  // outside 0 to 2 falls back to left.
  draw.text({.text = t.text,
             .position = t.anchor,
             .size = t.pixelSize,
             .color = t.colour,
             .bold = t.bold,
             .align = kAlign[t.align < 0 || t.align > 2 ? 0 : t.align],
             .baseline = TextBaseline::Baseline,
             .outlineWidth = t.outlineWidth,
             .outlineColor = t.outlineColour,
             .shadowOffset = t.shadowOffset,
             .shadowColor = t.shadowColour,
             .rotation = glm::degrees(std::atan2(t.right.y, t.right.x))});
}

}  // namespace

UiSpriteImage findIconSprite(std::string_view name) {
  for (int i = 0; i < static_cast<int>(Icon::Count); ++i) {
    const auto icon = static_cast<Icon>(i);
    if (name == iconName(icon)) return {iconAtlas().get(), iconUv(icon)};
  }
  return {};
}

UiSprite uiIcon(Icon icon) { return {iconName(icon), {128.0f, 128.0f}}; }

void drawUi(const UiDrawList& list, Draw2D& draw, const UiSpriteLookup& sprites) {
  int clip = -1;
  for (const UiDrawCommand& c : list.commands) {
    if (c.clip != clip) {
      // Clips replace each other rather than nest, so the old one comes off before the next goes
      // on.
      if (clip >= 0) draw.popClip();
      clip = c.clip;
      if (clip >= 0) {
        const glm::vec4 b = list.clips[static_cast<size_t>(clip)];
        // An inverted area, such as x from 10 to 5, becomes zero wide instead of negative.
        draw.pushClip({b.x, b.y, std::max(0.0f, b.z - b.x), std::max(0.0f, b.w - b.y)});
      }
    }
    if (c.kind == UiDrawKind::Quad) {
      drawQuad(list.quads[c.index], draw, sprites);
    } else {
      drawText(list.texts[c.index], draw);
    }
  }
  if (clip >= 0) draw.popClip();
}

}  // namespace platform
