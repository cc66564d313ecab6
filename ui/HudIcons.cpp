/*
 * Draws the HUD's simple pictograms from rounded boxes, discs and atlas icons, with no texture of
 * their own. makeHudIcon lays a custom graphic over an image; at each draw it reads that image's
 * sprite name, sets up a Pen for the current rect and calls the matching drawing function. The
 * functions work in the pen's unit box and rely on order, as later shapes in the face colour cut
 * holes into earlier ones in the ink colour.
 */
#include "ui/HudIcons.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "platform/render/Icons.h"
#include "platform/render/Palette.h"
#include "platform/runtime/World.h"
#include "platform/ui/UiFactory.h"

using platform::UiDrawContext;
using platform::UiQuad;

namespace {

// Draws in a unit box: (-1, -1) to (1, 1) across the element's shorter side.
struct Pen {
  // A reference into the current draw call, so a Pen must not be kept beyond it.
  UiDrawContext& ctx;
  glm::vec2 centre;
  float unit;  // element units per pen unit
  float pixelsPerUnit;

  glm::vec2 toScreen(glm::vec2 p) const {
    const glm::vec2 local = centre + p * unit;
    const glm::vec4 s = ctx.toScreen * glm::vec4(local, 0.0f, 1.0f);
    return {s.x, s.y};
  }
  UiQuad base(glm::vec4 colour) const {
    UiQuad q;
    q.colour = colour;
    // Carries the element's inherited opacity into the quad, so the pictogram fades with its
    // surroundings.
    q.colour.a *= ctx.alpha;
    return q;
  }
  // A box of half size h at c turned by deg, with rounded corners of radius r (pen units).
  void box(glm::vec2 c, glm::vec2 h, glm::vec4 colour, float r = 0.0f, float deg = 0.0f) const {
    const float a = glm::radians(deg);
    const glm::vec2 ax(std::cos(a), std::sin(a)), ay(-std::sin(a), std::cos(a));
    UiQuad q = base(colour);
    // Corners run lower left, lower right, upper right, upper left; disc() and icon() keep the
    // same order.
    q.corners[0] = toScreen(c - ax * h.x - ay * h.y);
    q.corners[1] = toScreen(c + ax * h.x - ay * h.y);
    q.corners[2] = toScreen(c + ax * h.x + ay * h.y);
    q.corners[3] = toScreen(c - ax * h.x + ay * h.y);
    // The radius is wanted in pixels: 0.05 with a unit of 40 at 2 pixels per unit gives 4.
    q.cornerRadius = r * unit * pixelsPerUnit;
    ctx.list.addQuad(q);
  }
  void disc(glm::vec2 c, float radius, glm::vec4 colour, float fill = 1.0f, int origin = 2,
            bool clockwise = true) const {
    UiQuad q = base(colour);
    q.corners[0] = toScreen(c + glm::vec2(-radius, -radius));
    q.corners[1] = toScreen(c + glm::vec2(radius, -radius));
    q.corners[2] = toScreen(c + glm::vec2(radius, radius));
    q.corners[3] = toScreen(c + glm::vec2(-radius, radius));
    // A square whose corner radius is half its side is a circle; a fill below 1 leaves only a
    // sector of it.
    q.cornerRadius = radius * unit * pixelsPerUnit;
    q.radialFill = fill;
    q.radialOrigin = origin;
    q.radialClockwise = clockwise;
    ctx.list.addQuad(q);
  }
  // One of the game's atlas icons, tinted, turned by deg.
  void icon(platform::Icon which, glm::vec2 c, float half, glm::vec4 colour, float deg = 0.0f) const {
    const float a = glm::radians(deg);
    const glm::vec2 ax(std::cos(a), std::sin(a)), ay(-std::sin(a), std::cos(a));
    UiQuad q = base(colour);
    q.corners[0] = toScreen(c - (ax + ay) * half);
    q.corners[1] = toScreen(c + (ax - ay) * half);
    q.corners[2] = toScreen(c + (ax + ay) * half);
    q.corners[3] = toScreen(c + (ay - ax) * half);
    q.sprite = platform::iconName(which);
    ctx.list.addQuad(q);
  }
};

// Teeth stand 45 degrees apart, centred on the rim, and reach from 0.42 to 0.82. The disc drawn
// after them hides their inner halves.
void gear(const Pen& pen, glm::vec4 ink, glm::vec4 face, float turn) {
  for (int i = 0; i < 8; ++i) {
    const float deg = turn + 45.0f * static_cast<float>(i);
    const float a = glm::radians(deg);
    pen.box(glm::vec2(std::cos(a), std::sin(a)) * 0.62f, {0.2f, 0.17f}, ink, 0.05f, deg);
  }
  pen.disc({0, 0}, 0.62f, ink);
  pen.disc({0, 0}, 0.26f, face);
}

void speaker(const Pen& pen, glm::vec4 ink, glm::vec4, bool on) {
  auto cone = [&] {
    pen.box({-0.55f, 0.0f}, {0.2f, 0.26f}, ink, 0.06f);
    pen.box({-0.22f, 0.0f}, {0.16f, 0.56f}, ink, 0.12f);
  };
  cone();
  if (on) {
    pen.box({0.22f, 0.0f}, {0.08f, 0.26f}, ink, 0.08f);
    pen.box({0.5f, 0.0f}, {0.08f, 0.5f}, ink, 0.08f);
  } else {
    // Two bars at plus and minus 45 degrees make the red cross for sound off.
    pen.box({0.5f, 0.0f}, {0.34f, 0.07f}, platform::palette::kRed, 0.05f, 45.0f);
    pen.box({0.5f, 0.0f}, {0.34f, 0.07f}, platform::palette::kRed, 0.05f, -45.0f);
  }
}

void phone(const Pen& pen, glm::vec4 ink, glm::vec4 face, bool on) {
  pen.box({0, 0}, {0.3f, 0.55f}, ink, 0.12f);
  pen.box({0, 0.04f}, {0.2f, 0.38f}, face, 0.04f);
  pen.disc({0, -0.46f}, 0.05f, face);
  if (on) {
    // Mirrored through side, so the slanted bars curve round the phone on both edges.
    for (float side : {-1.0f, 1.0f}) {
      pen.box({side * 0.5f, 0.16f}, {0.035f, 0.14f}, ink, 0.03f, side * 20.0f);
      pen.box({side * 0.5f, -0.16f}, {0.035f, 0.14f}, ink, 0.03f, -side * 20.0f);
      pen.box({side * 0.68f, 0.0f}, {0.035f, 0.2f}, ink, 0.03f);
    }
  } else {
    pen.box({0, 0}, {0.78f, 0.08f}, platform::palette::kRed, 0.06f, 45.0f);
  }
}

void replay(const Pen& pen, glm::vec4 ink, glm::vec4 face) {
  // Four fifths of a disc, hollowed by the next one, leaves a ring 0.24 thick with a gap of 72
  // degrees for the arrow.
  pen.disc({0, 0}, 0.68f, ink, 0.8f, 2, true);
  pen.disc({0, 0}, 0.44f, face);
  pen.icon(platform::Icon::Arrow, {-0.12f, 0.56f}, 0.42f, ink, 180.0f);
}

// A screen with a play triangle: half a turned square, its left half hidden under the screen's ink.
void video(const Pen& pen, glm::vec4 ink, glm::vec4 face) {
  pen.box({0, 0}, {0.8f, 0.56f}, ink, 0.18f);
  // The turned square spans x from -0.64 to 0.32. The ink box after it covers -0.66 to -0.16,
  // which leaves the right half as the triangle.
  pen.box({-0.16f, 0.0f}, {0.34f, 0.34f}, face, 0.0f, 45.0f);
  pen.box({-0.41f, 0.0f}, {0.25f, 0.5f}, ink);
}

}  // namespace

platform::CustomGraphic& makeHudIcon(platform::World& world, const std::string& name, platform::Image& source,
                                     glm::vec4 ink, glm::vec4 face, float inset) {
  platform::RectTransformDef rect{
      .anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-2 * inset, -2 * inset}};
  platform::RectTransform& element = platform::makeElement(world, name, source.object(), rect);
  platform::Ref<platform::Image> from(&source);
  return element.object().addComponent<platform::CustomGraphic>([from, ink, face](UiDrawContext& ctx) {
    const platform::Image* src = from.get();
    if (!src) return;
    const glm::vec2 size = ctx.rect.size;
    // The shorter side sets the scale, so a non-square element doesn't distort the picture.
    const float half = 0.5f * std::min(size.x, size.y);
    // The length of the matrix's first column is the pixels per element unit along x; using it for
    // radii assumes equal scale in y.
    const float ppu = glm::length(glm::vec2(ctx.toScreen[0]));
    const Pen pen{ctx, ctx.rect.min + 0.5f * size, half, ppu};
    const std::string& n = src->sprite().name;
    // A sprite name that matches none of these draws nothing.
    if (n == hudicon::kGear.name) {
      gear(pen, ink, face, 0.0f);
    } else if (n == hudicon::kGearOpen.name) {
      // Half a tooth step, so the teeth move to where the gaps were.
      gear(pen, ink, face, 22.5f);
    } else if (n == hudicon::kSoundOn.name || n == hudicon::kSoundOff.name) {
      speaker(pen, ink, face, n == hudicon::kSoundOn.name);
    } else if (n == hudicon::kVibrateOn.name || n == hudicon::kVibrateOff.name) {
      phone(pen, ink, face, n == hudicon::kVibrateOn.name);
    } else if (n == hudicon::kReplay.name) {
      replay(pen, ink, face);
    } else if (n == hudicon::kVideo.name) {
      video(pen, ink, face);
    }
  });
}
