/*
 * Turns an image into at most one quad. The element rectangle is first narrowed to the sprite's
 * aspect, then cut by a straight fill together with its texture coordinates, and lastly its
 * corners are mapped to pixels. A radial fill keeps the full quad and passes its settings along
 * with it.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

glm::vec2 toScreen(const glm::mat4& m, glm::vec2 p) { return glm::vec2(m * glm::vec4(p, 0.0f, 1.0f)); }

}  // namespace

Image::Image(const ImageDef& def)
    : Graphic(def.colour, def.raycastTarget),
      sprite_(def.sprite),
      cornerRadius_(def.cornerRadius),
      preserveAspect_(def.preserveAspect),
      fillMethod_(def.fillMethod),
      fillAmount_(std::clamp(def.fillAmount, 0.0f, 1.0f)),
      fillOrigin_(def.fillOrigin),
      fillClockwise_(def.fillClockwise) {}

UiRect Image::drawnRect(const UiRect& rect) const {
  // Without a named sprite and positive sizes there is no usable aspect, and the divisions below
  // could hit zero.
  if (!preserveAspect_ || sprite_.name.empty() || sprite_.size.x <= 0.0f || sprite_.size.y <= 0.0f ||
      rect.size.x <= 0.0f || rect.size.y <= 0.0f) {
    return rect;
  }
  const float aspect = sprite_.size.x / sprite_.size.y;
  glm::vec2 size = rect.size;
  // Shrinks the side that is too long, never growing either. A square sprite in a 200x100
  // rectangle gets 100x100, centred.
  if (size.x / size.y > aspect) {
    size.x = size.y * aspect;
  } else {
    size.y = size.x / aspect;
  }
  return {rect.center() - size * 0.5f, size};
}

void Image::draw(UiDrawContext& ctx) const {
  const glm::vec4 colour = drawColour(ctx.alpha);
  if (colour.a <= 0.0f) return;
  UiRect r = drawnRect(ctx.rect);
  glm::vec4 uv(0.0f, 0.0f, 1.0f, 1.0f);
  if (fillMethod_ != FillMethod::None && fillAmount_ <= 0.0f) return;
  if (fillMethod_ == FillMethod::Horizontal) {
    const float w = r.size.x * fillAmount_;
    if (fillOrigin_ == 1) {
      // Moves the left edge so the right one stays put. Width 200 filled to 0.25 leaves 50,
      // shifted by 150, and uv.x starts at 0.75 so the sprite is cropped, not squeezed.
      r.min.x += r.size.x - w;
      uv.x = 1.0f - fillAmount_;
    } else {
      uv.z = fillAmount_;
    }
    r.size.x = w;
  } else if (fillMethod_ == FillMethod::Vertical) {
    const float h = r.size.y * fillAmount_;
    if (fillOrigin_ == 1) {
      r.min.y += r.size.y - h;
      uv.y = 1.0f - fillAmount_;
    } else {
      uv.w = fillAmount_;
    }
    r.size.y = h;
  }
  UiQuad q;
  q.corners[0] = toScreen(ctx.toScreen, r.min);
  q.corners[1] = toScreen(ctx.toScreen, {r.max().x, r.min.y});
  q.corners[2] = toScreen(ctx.toScreen, r.max());
  q.corners[3] = toScreen(ctx.toScreen, {r.min.x, r.max().y});
  q.uv = uv;
  q.colour = colour;
  const float pixelsPerUnit = glm::length(glm::vec2(ctx.toScreen[1]));
  // The cap is half the shorter side after the fill cut, so a nearly empty bar gets smaller
  // corners. It is applied in element units, before scaling to pixels.
  q.cornerRadius = std::min(cornerRadius_, 0.5f * std::min(r.size.x, r.size.y)) * pixelsPerUnit;
  q.sprite = sprite_.name;
  if (fillMethod_ == FillMethod::Radial360) {
    q.radialFill = fillAmount_;
    q.radialOrigin = std::clamp(fillOrigin_, 0, 3);
    q.radialClockwise = fillClockwise_;
  }
  ctx.list.addQuad(q);
}

}  // namespace platform
