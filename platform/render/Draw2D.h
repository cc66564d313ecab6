#pragma once
// The screen-space 2D batcher the UI, HUD and screen-space particles draw through. Pixels, origin
// bottom-left, y up. Calls between begin() and end() are drawn in call order; consecutive calls that
// share a texture and clip rectangle go out as one draw. Colours are straight (not premultiplied) RGBA.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>

#include "platform/render/Font.h"
#include "platform/render/GpuName.h"

namespace platform {

class Texture;
class Font;
class Shader;
struct Sprite;

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // bottom-left corner and size
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

// A textured or plain quad (an image, a sprite, a particle).
struct QuadDef {
  Rect rect;
  glm::vec4 color{1.0f};
  const Texture* texture = nullptr;      // null: plain colour
  glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1 (v up)
  float rotation = 0.0f;                 // degrees, counter-clockwise about pivot
  glm::vec2 pivot{0.5f, 0.5f};           // in rect fractions
  float radialFill = 1.0f;               // < 1: only this clockwise fraction is drawn
  float radialStart = 0.0f;              // where the fill starts, degrees clockwise from the top
};

// A rounded rectangle (radius 0: square corners); also circles and pills.
struct RoundRectDef {
  Rect rect;
  glm::vec4 color{1.0f};
  float radius = 0.0f;  // clamped to half the shorter side
  float outlineWidth = 0.0f;
  glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
  float rotation = 0.0f;
  float radialFill = 1.0f;
  float radialStart = 0.0f;
};

struct CircleDef {
  glm::vec2 center{0.0f};
  float radius = 10.0f;
  glm::vec4 color{1.0f};
  float outlineWidth = 0.0f;
  glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
  float radialFill = 1.0f;
  float radialStart = 0.0f;
};

// A straight stroke between two points; rounded ends make it a capsule.
struct SegmentDef {
  glm::vec2 from{0.0f}, to{0.0f};
  float width = 4.0f;
  glm::vec4 color{1.0f};
  bool roundCaps = true;
};

enum class TextAlign { Left, Center, Right };
enum class TextBaseline { Top, Middle, Bottom, Baseline };

struct TextDef {
  std::string_view text;
  glm::vec2 position{0.0f};  // anchor point; align and baseline say which part of the text sits there
  float size = 32.0f;        // pixel height of the font (ascent to descent)
  glm::vec4 color{1.0f};
  const Font* font = nullptr;  // null: regular, or bold when bold is set
  bool bold = false;
  TextAlign align = TextAlign::Left;
  TextBaseline baseline = TextBaseline::Baseline;
  float maxWidth = 0.0f;  // > 0: wrap at spaces
  float lineSpacing = 1.0f;
  float outlineWidth = 0.0f;  // pixels
  glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
  glm::vec2 shadowOffset{0.0f};  // pixels; zero: no shadow
  glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.45f};
  float rotation = 0.0f;  // degrees about position
};

class Draw2D {
 public:
  Draw2D();
  ~Draw2D();
  Draw2D(const Draw2D&) = delete;
  Draw2D& operator=(const Draw2D&) = delete;

  // screenSize: the drawable size in pixels.
  void begin(glm::vec2 screenSize);
  void end();  // uploads and draws everything since begin()

  void quad(const QuadDef& def);
  void roundRect(const RoundRectDef& def);
  void circle(const CircleDef& def);
  void segment(const SegmentDef& def);
  // A sprite's texture region stretched over rect.
  void sprite(const Sprite& sprite, const Rect& rect, const glm::vec4& color = glm::vec4(1.0f),
              float rotation = 0.0f);
  void text(const TextDef& def);
  glm::vec2 measureText(const TextDef& def) const;  // width and height in pixels

  // Clip rectangles nest (each is intersected with the one outside it).
  void pushClip(const Rect& rect);
  void popClip();
  // Opacity multiplies into every colour; nested values multiply.
  void pushAlpha(float alpha);
  void popAlpha();
  float alpha() const { return alpha_; }

  glm::vec2 screenSize() const { return screen_; }
  int drawCallsLastFrame() const { return drawCalls_; }
  int quadsLastFrame() const { return quadsLast_; }

  struct Vertex {
    glm::vec2 pos, uv;
    uint8_t color[4], color2[4];
    glm::vec2 local;
    glm::vec4 shape, extra;
  };

 private:
  struct Batch {
    const Texture* texture;
    Rect clip;
    bool clipped;
    int firstQuad, quadCount;
  };
  void pushQuad(const glm::vec2 corners[4], const glm::vec4& uv, const glm::vec4& color,
                const glm::vec4& color2, glm::vec2 half, const glm::vec4& shape, const glm::vec4& extra,
                const Texture* texture);
  const Font* pickFont(const TextDef& def) const;
  void textPass(const TextDef& def, glm::vec2 offset, const glm::vec4& color, const glm::vec4& outlineColor);

  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  std::vector<Rect> clips_;
  std::vector<float> alphas_;
  std::vector<TextLine> lines_;
  std::unique_ptr<Shader> shader_;
  glm::vec2 screen_{1.0f};
  float alpha_ = 1.0f;
  int drawCalls_ = 0, quadsLast_ = 0;
  gpu::Name vao_ = 0, vbo_ = 0, ibo_ = 0;
  unsigned generation_ = 0;
  int iboQuads_ = 0;
};

}  // namespace platform
