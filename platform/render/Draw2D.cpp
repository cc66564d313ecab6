/*
 * Collects screen-space quads on the CPU and draws them in end(). Rectangles, circles, strokes,
 * sprites and glyphs are reduced to four corners plus per-vertex shape data and meet in
 * pushQuad(), which applies the current opacity and clip and extends the last batch or opens a new
 * one. begin() resets the frame's lists, and end() uploads one vertex buffer and issues a draw per
 * batch. Batches hold raw texture pointers, so a texture must stay alive until end() has run.
 */
#include "platform/render/Draw2D.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/common.hpp>

#include "platform/render/Font.h"
#include "platform/render/Gpu.h"
#include "platform/render/Shader.h"
#include "platform/render/ShaderSources.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/render/VertexColor.h"

namespace platform {

namespace {

constexpr float kDegToRad = 0.01745329252f;

// Corners of rect rotated about a pivot, in the order bottom-left, bottom-right, top-left, top-right.
void rectCorners(const Rect& r, float degrees, glm::vec2 pivot, glm::vec2 out[4]) {
  out[0] = {r.x, r.y};
  out[1] = {r.x + r.width, r.y};
  out[2] = {r.x, r.y + r.height};
  out[3] = {r.x + r.width, r.y + r.height};
  if (degrees == 0.0f) return;
  glm::vec2 p{r.x + r.width * pivot.x, r.y + r.height * pivot.y};
  float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  for (int i = 0; i < 4; ++i) {
    glm::vec2 d = out[i] - p;
    out[i] = p + glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y);
  }
}

Rect intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

Draw2D::Draw2D() {
  vertices_.reserve(4 * 4096);
  batches_.reserve(256);
  clips_.reserve(16);
  alphas_.reserve(16);
  lines_.reserve(16);
}

Draw2D::~Draw2D() {
  // Names from an earlier context generation may belong to other objects by now, and without a
  // live context there is nothing to delete from, so in both cases they are just forgotten.
  if (vao_ && generation_ == gpu::generation() && gpu::contextAlive()) {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
  }
}

void Draw2D::begin(glm::vec2 screenSize) {
  screen_ = glm::max(screenSize, glm::vec2(1.0f));
  vertices_.clear();
  batches_.clear();
  clips_.clear();
  alphas_.clear();
  alpha_ = 1.0f;
}

void Draw2D::pushClip(const Rect& rect) {
  clips_.push_back(clips_.empty() ? rect : intersect(clips_.back(), rect));
}
void Draw2D::popClip() {
  if (!clips_.empty()) clips_.pop_back();
}
void Draw2D::pushAlpha(float a) {
  // The old product is stored because dividing the factor back out would fail after an opacity of
  // 0. Nested 0.5 and 0.5 give 0.25, and popAlpha() returns exactly to 0.5.
  alphas_.push_back(alpha_);
  alpha_ *= std::clamp(a, 0.0f, 1.0f);
}
void Draw2D::popAlpha() {
  if (alphas_.empty()) return;
  alpha_ = alphas_.back();
  alphas_.pop_back();
}

// Corners, uvs and locals must share the order bottom-left, bottom-right, top-left, top-right,
// which the index pattern in end() relies on. shape carries half size, radius and outline width;
// extra.x is 0 for textured quads, 1 for plain shapes and 2 for glyphs, followed by the radial
// fill and its start in radians.
void Draw2D::pushQuad(const glm::vec2 corners[4], const glm::vec4& uv, const glm::vec4& color,
                      const glm::vec4& color2, glm::vec2 half, const glm::vec4& shape, const glm::vec4& extra,
                      const Texture* texture) {
  glm::vec4 c = color;
  c.a *= alpha_;
  glm::vec4 c2 = color2;
  c2.a *= alpha_;
  // Both colours are tested because a shape with a clear fill can still have a visible outline.
  if (c.a <= 0.0f && c2.a <= 0.0f) return;
  bool clipped = !clips_.empty();
  Rect clip = clipped ? clips_.back() : Rect{};
  if (clipped && (clip.width <= 0.0f || clip.height <= 0.0f)) return;
  // Only the last batch is considered, since joining an earlier one would change the draw order.
  Batch* b = batches_.empty() ? nullptr : &batches_.back();
  bool sameClip = b && b->clipped == clipped &&
                  (!clipped || (b->clip.x == clip.x && b->clip.y == clip.y && b->clip.width == clip.width &&
                                b->clip.height == clip.height));
  // Shapes read no texture, so they join whatever batch is open.
  bool sameTex = b && (!texture || !b->texture || b->texture == texture);
  // With textures A and B under one clip, the calls A, shape, B make two batches: the shape joins
  // A, and B opens its own.
  if (!sameClip || !sameTex) {
    batches_.push_back({texture, clip, clipped, static_cast<int>(vertices_.size() / 4), 0});
    b = &batches_.back();
  } else if (texture && !b->texture) {
    b->texture = texture;
  }
  const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}};
  const glm::vec2 locals[4] = {{-half.x, -half.y}, {half.x, -half.y}, {-half.x, half.y}, {half.x, half.y}};
  for (int i = 0; i < 4; ++i) {
    Vertex v;
    v.pos = corners[i];
    v.uv = uvs[i];
    packColor(v.color, c);
    packColor(v.color2, c2);
    v.local = locals[i];
    v.shape = shape;
    v.extra = extra;
    vertices_.push_back(v);
  }
  ++b->quadCount;
}

void Draw2D::quad(const QuadDef& d) {
  glm::vec2 corners[4];
  rectCorners(d.rect, d.rotation, d.pivot, corners);
  glm::vec2 half{d.rect.width * 0.5f, d.rect.height * 0.5f};
  glm::vec4 shape{half, 0.0f, 0.0f};
  if (!d.texture) {
    pushQuad(corners, d.uv, d.color, d.color, half, shape,
             {1.0f, d.radialFill, d.radialStart * kDegToRad, 0.0f}, nullptr);
  } else {
    pushQuad(corners, d.uv, d.color, d.color, half, shape,
             {0.0f, d.radialFill, d.radialStart * kDegToRad, 0.0f}, d.texture);
  }
}

void Draw2D::roundRect(const RoundRectDef& d) {
  // One pixel of margin so the anti-aliased edge is not cut by the quad.
  Rect r{d.rect.x - 1.0f, d.rect.y - 1.0f, d.rect.width + 2.0f, d.rect.height + 2.0f};
  glm::vec2 corners[4];
  rectCorners(r, d.rotation, {0.5f, 0.5f}, corners);
  glm::vec2 half{d.rect.width * 0.5f, d.rect.height * 0.5f};
  float radius = std::clamp(d.radius, 0.0f, std::min(half.x, half.y));
  glm::vec4 shape{half, radius, d.outlineWidth};
  // half + 1.0f matches the enlarged quad while shape keeps the true half size, so local
  // coordinates still measure from the real edge. Without an outline both colours are equal.
  pushQuad(corners, {0, 0, 1, 1}, d.color, d.outlineWidth > 0.0f ? d.outlineColor : d.color, half + 1.0f,
           shape, {1.0f, d.radialFill, d.radialStart * kDegToRad, 0.0f}, nullptr);
}

void Draw2D::circle(const CircleDef& d) {
  roundRect({.rect = {d.center.x - d.radius, d.center.y - d.radius, d.radius * 2.0f, d.radius * 2.0f},
             .color = d.color,
             .radius = d.radius,
             .outlineWidth = d.outlineWidth,
             .outlineColor = d.outlineColor,
             .radialFill = d.radialFill,
             .radialStart = d.radialStart});
}

// A stroke is a rotated rounded rectangle around the midpoint. From (0, 0) to (10, 0) with width 4
// and round caps, w is 14, the rect runs from x = -2 to 12 and the radius is 2. With equal end
// points the caps leave a dot of diameter 4.
void Draw2D::segment(const SegmentDef& d) {
  glm::vec2 delta = d.to - d.from;
  float len = std::sqrt(delta.x * delta.x + delta.y * delta.y);
  float ext = d.roundCaps ? d.width : 0.0f;  // caps reach half a width past each end
  glm::vec2 c = (d.from + d.to) * 0.5f;
  float w = len + ext, h = d.width;
  float deg = std::atan2(delta.y, delta.x) / kDegToRad;
  roundRect({.rect = {c.x - w * 0.5f, c.y - h * 0.5f, w, h},
             .color = d.color,
             .radius = d.roundCaps ? h * 0.5f : 0.0f,
             .rotation = deg});
}

void Draw2D::sprite(const Sprite& s, const Rect& rect, const glm::vec4& color, float rotation) {
  quad({.rect = rect, .color = color, .texture = s.texture.get(), .uv = s.uv, .rotation = rotation});
}

const Font* Draw2D::pickFont(const TextDef& d) const {
  if (d.font) return d.font;
  return d.bold ? Font::bold() : Font::regular();
}

glm::vec2 Draw2D::measureText(const TextDef& d) const {
  const Font* f = pickFont(d);
  return f ? f->measure(d.text, d.size, d.maxWidth) : glm::vec2(0.0f);
}

void Draw2D::text(const TextDef& d) {
  const Font* f = pickFont(d);
  if (!f || d.text.empty()) return;
  // The shadow goes first so that the text covers it. Its colour is passed for the outline too,
  // which gives the shadow the outlined shape.
  if (d.shadowOffset != glm::vec2(0.0f)) textPass(d, d.shadowOffset, d.shadowColor, d.shadowColor);
  textPass(d, glm::vec2(0.0f), d.color, d.outlineColor);
}

void Draw2D::textPass(const TextDef& d, glm::vec2 offset, const glm::vec4& color,
                      const glm::vec4& outlineColor) {
  const float outline = d.outlineWidth;
  const Font* f = pickFont(d);
  const float k = d.size / f->bakeSize();
  f->layoutLines(d.text, d.size, d.maxWidth, lines_);
  const float lineH = f->lineHeight() * k * d.lineSpacing;
  const float ascent = f->ascent() * k, descent = f->descent() * k;
  // descent is negative below the baseline, so subtracting it adds height. layoutLines() returns
  // at least one line, which keeps size() - 1 from wrapping.
  const float blockH = (ascent - descent) + lineH * static_cast<float>(lines_.size() - 1);
  // Baseline of the first line relative to the anchor.
  float firstBaseline = 0.0f;
  // y points up, so Top moves the baseline down. One line with ascent 24 and descent -8 has blockH
  // 32; Middle puts its baseline at -8, and the text spans -16 to 16 around the anchor.
  switch (d.baseline) {
    case TextBaseline::Top:
      firstBaseline = -ascent;
      break;
    case TextBaseline::Middle:
      firstBaseline = blockH * 0.5f - ascent;
      break;
    case TextBaseline::Bottom:
      firstBaseline = blockH - ascent;
      break;
    case TextBaseline::Baseline:
      break;
  }
  // Converts pixels to distance-field units. The field has about 0.5 between the glyph edge and
  // zero, so the cap of 0.45 keeps the outline within it.
  float sdfOutline = outline > 0.0f ? std::min(0.45f, outline * f->sdfPerPixel(d.size)) : 0.0f;
  float c = std::cos(d.rotation * kDegToRad), s = std::sin(d.rotation * kDegToRad);
  const Texture* atlas = f->atlas().get();
  for (size_t li = 0; li < lines_.size(); ++li) {
    const TextLine& line = lines_[li];
    float x = 0.0f;
    if (d.align == TextAlign::Center) x = -line.width * 0.5f;
    if (d.align == TextAlign::Right) x = -line.width;
    float y = firstBaseline - lineH * static_cast<float>(li);
    uint32_t prev = 0;
    size_t i = line.begin;
    while (i < line.end) {
      uint32_t cp = nextCodepoint(d.text, i);
      if (prev) x += f->kerning(prev, cp) * k;
      const Glyph& g = f->glyph(cp);
      if (g.visible) {
        glm::vec2 local[4] = {{x + g.x0 * k, y + g.y0 * k},
                              {x + g.x1 * k, y + g.y0 * k},
                              {x + g.x0 * k, y + g.y1 * k},
                              {x + g.x1 * k, y + g.y1 * k}};
        glm::vec2 corners[4];
        for (int q = 0; q < 4; ++q) {
          glm::vec2 p = local[q] + offset;
          corners[q] = d.position + glm::vec2(c * p.x - s * p.y, s * p.x + c * p.y);
        }
        pushQuad(corners, {g.u0, g.v0, g.u1, g.v1}, color, outlineColor, {0, 0}, {0, 0, 0, sdfOutline},
                 {2.0f, 1.0f, 0.0f, 0.0f}, atlas);
      }
      x += g.advance * k;
      prev = cp;
    }
  }
}

void Draw2D::end() {
  quadsLast_ = static_cast<int>(vertices_.size() / 4);
  drawCalls_ = 0;
  if (vertices_.empty()) return;
  if (!shader_) shader_ = std::make_unique<Shader>("ui", shaders::kUiVertex, shaders::kUiFragment);
  if (!shader_->use()) return;
  // Names from a former context mean nothing in the new one, so they are zeroed without deletion.
  // iboQuads_ must be reset too, or the new index buffer would stay empty.
  if (generation_ != gpu::generation()) {
    vao_ = vbo_ = ibo_ = 0;
    iboQuads_ = 0;
  }
  if (!vao_) {
    generation_ = gpu::generation();
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    // Each attribute pointer records the buffer bound at that moment, so vbo_ has to be bound
    // first. The attribute numbers and formats must agree with the inputs of the ui shader and
    // with Vertex.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto st = static_cast<GLsizei>(sizeof(Vertex));
    auto at = [](size_t off) { return reinterpret_cast<void*>(off); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, st, at(offsetof(Vertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, st, at(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, st, at(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, st, at(offsetof(Vertex, color2)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, st, at(offsetof(Vertex, local)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, st, at(offsetof(Vertex, shape)));
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, st, at(offsetof(Vertex, extra)));
  }
  glBindVertexArray(vao_);
  int quads = static_cast<int>(vertices_.size() / 4);
  if (quads > iboQuads_) {
    // One shared index pattern; grown in powers of two so steady frames never touch it.
    int n = std::max(1024, iboQuads_);
    while (n < quads) n *= 2;
    // 1500 quads make n = 2048. The element buffer binding belongs to the vertex array bound
    // above, so binding it here is enough for later frames.
    std::vector<uint32_t> idx(static_cast<size_t>(n) * 6);
    for (int q = 0; q < n; ++q) {
      uint32_t b = static_cast<uint32_t>(q) * 4;
      const uint32_t pattern[6] = {b, b + 1, b + 2, b + 2, b + 1, b + 3};
      std::copy_n(pattern, 6, idx.begin() + q * 6);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
    iboQuads_ = n;
  }
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glUniform2f(shader_->uniform("uScreen"), screen_.x, screen_.y);
  glUniform1i(shader_->uniform("uTex"), 0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha uses a source factor of 1 so that coverage adds up: 0.5 over an opaque target gives 0.5
  // + 0.5 = 1.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (const Batch& b : batches_) {
    if (b.quadCount == 0) continue;
    (b.texture ? *b.texture : *Texture::white()).bind(0);
    if (b.clipped) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<GLint>(std::floor(b.clip.x)), static_cast<GLint>(std::floor(b.clip.y)),
                static_cast<GLsizei>(std::ceil(b.clip.width)),
                static_cast<GLsizei>(std::ceil(b.clip.height)));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    // The offset is in bytes: a batch starting at quad 10 begins at 10 * 6 * 4 = 240.
    glDrawElements(GL_TRIANGLES, b.quadCount * 6, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<size_t>(b.firstQuad) * 6 * sizeof(uint32_t)));
    ++drawCalls_;
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

}  // namespace platform
