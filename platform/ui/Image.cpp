#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace platform {

namespace {

glm::vec2 toScreen(const glm::mat4& m, glm::vec2 p) { return glm::vec2(m * glm::vec4(p, 0.0f, 1.0f)); }

// Where a ray from the centre at this angle leaves the square [-1, 1]².
glm::vec2 squareRim(float radians) {
  const glm::vec2 d(std::cos(radians), std::sin(radians));
  return d / std::max(std::fabs(d.x), std::fabs(d.y));
}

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
  if (!preserveAspect_ || sprite_.name.empty() || sprite_.size.x <= 0.0f || sprite_.size.y <= 0.0f ||
      rect.size.x <= 0.0f || rect.size.y <= 0.0f) {
    return rect;
  }
  const float aspect = sprite_.size.x / sprite_.size.y;
  glm::vec2 size = rect.size;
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
  } else if (fillMethod_ == FillMethod::Radial360 && fillAmount_ < 1.0f) {
    drawRadial(ctx, r, colour);
    return;
  }
  UiQuad q;
  q.corners[0] = toScreen(ctx.toScreen, r.min);
  q.corners[1] = toScreen(ctx.toScreen, {r.max().x, r.min.y});
  q.corners[2] = toScreen(ctx.toScreen, r.max());
  q.corners[3] = toScreen(ctx.toScreen, {r.min.x, r.max().y});
  q.uv = uv;
  q.colour = colour;
  const float pixelsPerUnit = glm::length(glm::vec2(ctx.toScreen[1]));
  q.cornerRadius = std::min(cornerRadius_, 0.5f * std::min(r.size.x, r.size.y)) * pixelsPerUnit;
  q.sprite = sprite_.name;
  ctx.list.addQuad(q);
}

void Image::drawRadial(UiDrawContext& ctx, const UiRect& r, glm::vec4 colour) const {
  // Angles in the unit square (corners at 45°), mapped onto the rect afterwards.
  static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
  const float start = glm::radians(kStart[std::clamp(fillOrigin_, 0, 3)]);
  const float sweep = glm::two_pi<float>() * fillAmount_ * (fillClockwise_ ? -1.0f : 1.0f);
  auto emit = [&](glm::vec2 square) {
    const glm::vec2 uv = square * 0.5f + 0.5f;
    ctx.list.vertices.push_back({toScreen(ctx.toScreen, r.min + uv * r.size), uv});
  };
  UiFan& fan = ctx.list.beginFan(colour, sprite_.name);
  emit(glm::vec2(0.0f));
  emit(squareRim(start));
  // Every square corner the sweep passes keeps the rim straight between samples.
  const float quarter = glm::half_pi<float>();
  const float dir = fillClockwise_ ? -1.0f : 1.0f;
  float corner = (std::floor((start * dir - quarter * 0.5f) / quarter) + 1.0f) * quarter + quarter * 0.5f;
  for (; corner < start * dir + std::fabs(sweep); corner += quarter) emit(squareRim(corner * dir));
  emit(squareRim(start + sweep));
  fan.count = static_cast<uint32_t>(ctx.list.vertices.size()) - fan.first;
}

}  // namespace platform
