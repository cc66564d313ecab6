#pragma once
// The UI of one frame as plain draw commands, in draw order, grouped by canvas. A renderer consumes
// this; nothing here touches GL. Positions are screen pixels (bottom-left origin, y up), colours are
// straight (not premultiplied) alpha with opacity groups already applied. Sprite names and text views
// point into the UI components and stay valid until the UI is changed.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/ui/Canvas.h"

namespace platform {

// A filled rectangle, maybe rounded, maybe textured with a sprite, maybe partly filled round its
// centre (timers): radialFill < 1 keeps that fraction, starting at radialOrigin (0 bottom, 1 right,
// 2 top, 3 left of the rectangle) and turning clockwise or not.
struct UiQuad {
  glm::vec2 corners[4];                  // bottom-left, bottom-right, top-right, top-left
  glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1 inside the sprite (v up)
  glm::vec4 colour{1.0f};
  float cornerRadius = 0.0f;  // screen pixels; 0 = square corners
  std::string_view sprite;    // empty = flat colour
  float radialFill = 1.0f;
  int radialOrigin = 2;
  bool radialClockwise = true;
};

// One line of text. A glyph point (x, y) in font units lands at origin + right * x + up * y, where
// the font is laid out at fontSize; pixelSize is the size on screen (pick the atlas by it).
struct UiTextRun {
  std::string_view text;   // UTF-8, one line
  glm::vec2 origin{0.0f};  // start of the baseline
  // The same line for a renderer that measures itself: the point on the baseline that the line's
  // left end (0), middle (1) or right end (2) sits at.
  int align = 0;
  glm::vec2 anchor{0.0f};
  glm::vec2 right{1.0f, 0.0f};
  glm::vec2 up{0.0f, 1.0f};
  float fontSize = 0.0f;
  float pixelSize = 0.0f;
  glm::vec4 colour{1.0f};
  bool bold = false;
  glm::vec4 outlineColour{0.0f};
  float outlineWidth = 0.0f;  // screen pixels; 0 = none
  glm::vec4 shadowColour{0.0f};
  glm::vec2 shadowOffset{0.0f};  // screen pixels; zero = none
};

enum class UiDrawKind : uint8_t { Quad, Text };

struct UiDrawCommand {
  UiDrawKind kind;
  uint32_t index;  // into quads or texts
  int clip = -1;   // into clips; -1 = not clipped
};

// The commands of one canvas. Camera-attached layers are drawn with that camera's frame (they cover
// the same pixels as an overlay would, at planeDistance in front of the camera).
struct UiLayer {
  const Canvas* canvas = nullptr;
  CanvasMode mode = CanvasMode::ScreenOverlay;
  int sortOrder = 0;
  const Object* camera = nullptr;
  float planeDistance = 0.0f;
  uint32_t begin = 0, end = 0;  // range in commands
};

struct UiDrawList {
  std::vector<UiLayer> layers;  // camera-attached first, then overlays, each by sort order
  std::vector<UiDrawCommand> commands;
  std::vector<UiQuad> quads;
  std::vector<UiTextRun> texts;
  std::vector<glm::vec4> clips;  // screen rectangles: min x, min y, max x, max y
  int currentClip = -1;          // applied to the commands added next

  // Keeps the capacity, so a steady UI builds its list without allocating.
  void clear() {
    layers.clear();
    commands.clear();
    quads.clear();
    texts.clear();
    clips.clear();
    currentClip = -1;
  }
  void addQuad(const UiQuad& q) {
    commands.push_back({UiDrawKind::Quad, static_cast<uint32_t>(quads.size()), currentClip});
    quads.push_back(q);
  }
  void addText(const UiTextRun& t) {
    commands.push_back({UiDrawKind::Text, static_cast<uint32_t>(texts.size()), currentClip});
    texts.push_back(t);
  }
};

}  // namespace platform
