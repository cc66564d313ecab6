/*
 * Paints three square pictures in memory and wraps the chosen one in a texture. Each shape is a
 * function giving the signed distance from a point to its edge; a canvas turns that distance into
 * pixel cover and blends the colour in. The paint functions stack such fills from back to front,
 * so the order of the calls decides what hides what. The finished bytes are kept in statics, and
 * puzzlePicture hands them to the texture together with the matching size.
 */
#include "minigames/DragPuzzle_LevelManager/PuzzlePictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Palette.h"
#include "platform/render/Texture.h"

namespace {

// Shapes are given in 0..1 units, so a change here rescales the pictures without touching the
// paint functions.
constexpr int kSize = 192;

using glm::vec2;
using glm::vec4;
namespace pal = platform::palette;

// Signed distances in picture units (0..1 across, y up).
float circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }

// Rounding eats into the box instead of growing it: with half {0.4, 0.09} and round 0.05, a point
// 0.4 to the side of the centre gives d = (0.05, -0.04), and 0.05 - 0.05 = 0 puts it on the edge.
float box(vec2 p, vec2 c, vec2 half, float round = 0.0f) {
  const vec2 d = glm::abs(p - c) - half + vec2(round);
  return glm::length(glm::max(d, vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f) - round;
}

float star(vec2 p, vec2 c, float outer, float inner, float turn = 0.0f) {
  // Distance to a five-pointed star by its polygon edges.
  std::array<vec2, 10> v;
  for (int i = 0; i < 10; ++i) {
    // With no turn the first point aims straight up; the rest follow every 36 degrees, outer and
    // inner radius by turns.
    const float a = glm::half_pi<float>() + turn + glm::pi<float>() * static_cast<float>(i) / 5.0f;
    const float r = i % 2 == 0 ? outer : inner;
    v[static_cast<size_t>(i)] = c + r * vec2(std::cos(a), std::sin(a));
  }
  float d = 1e9f;
  bool inside = false;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    const vec2 e = v[j] - v[i], w = p - v[i];
    // The clamp keeps the nearest point on the edge itself, not on its endless line. Squared
    // lengths are compared, so one square root at the end is enough.
    const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // Even-odd test: each edge crossed by a ray to one side flips the flag. The first condition
    // also ensures that the two y values differ, so the division below never meets zero.
    if (((v[i].y > p.y) != (v[j].y > p.y)) &&
        p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  }
  return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

// A square picture in floating-point colour, row 0 at the bottom because y points up. Later fills
// cover earlier ones.
class Canvas {
 public:
  explicit Canvas(vec4 background) : px_(kSize * kSize, background) {}
  // Paints colour where the distance is below zero, with a one-pixel soft edge.
  void fill(const std::function<float(vec2)>& shape, vec4 colour) {
    const float pixel = 1.0f / static_cast<float>(kSize);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const vec2 p{(static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel};
        // Cover is 0.5 on the edge, 1 from half a pixel inside and 0 from half a pixel outside; a
        // quarter pixel outside gives 0.25. The colour's alpha then scales it.
        const float cover = std::clamp(0.5f - shape(p) / pixel, 0.0f, 1.0f) * colour.a;
        if (cover <= 0.0f) continue;
        vec4& dst = px_[static_cast<size_t>(y * kSize + x)];
        // The colour goes in with alpha 1, its own alpha having been spent on the cover, so an
        // opaque background stays opaque.
        dst = vec4(glm::mix(vec4(dst), vec4(colour.r, colour.g, colour.b, 1.0f), cover));
      }
    }
  }
  std::vector<uint8_t> bytes() const {
    std::vector<uint8_t> out;
    out.reserve(px_.size() * 4);
    for (const vec4& c : px_) {
      // Four bytes a pixel in the order r, g, b, a. Clamping comes first because a shade above 1
      // would not fit a byte; 0.5 becomes 127.5 and rounds to 128.
      for (int k = 0; k < 4; ++k)
        out.push_back(static_cast<uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255.0f)));
    }
    return out;
  }

 private:
  std::vector<vec4> px_;
};

std::vector<uint8_t> paintBadge() {
  Canvas c(pal::kNavy);
  for (int i = 0; i < 6; ++i) {  // rays behind the badge
    const float a = glm::pi<float>() * static_cast<float>(i) / 6.0f;
    const vec2 d{std::cos(a), std::sin(a)};
    c.fill([d](vec2 p) { return std::abs(glm::dot(p - vec2(0.5f), vec2(-d.y, d.x))) - 0.035f; },
           pal::shade(pal::kPolice, 1.15f));
  }
  c.fill([](vec2 p) { return circle(p, {0.5f, 0.5f}, 0.4f); }, pal::kGold);
  c.fill([](vec2 p) { return circle(p, {0.5f, 0.5f}, 0.34f); }, pal::kYellow);
  c.fill([](vec2 p) { return star(p, {0.5f, 0.5f}, 0.3f, 0.13f); }, pal::kPolice);
  c.fill([](vec2 p) { return star(p, {0.5f, 0.5f}, 0.21f, 0.09f); }, pal::kWhite);
  c.fill([](vec2 p) { return circle(p, {0.5f, 0.5f}, 0.06f); }, pal::kRed);
  for (float x : {0.14f, 0.86f}) {
    c.fill([x](vec2 p) { return star(p, {x, 0.88f}, 0.06f, 0.025f); }, pal::kYellow);
    c.fill([x](vec2 p) { return star(p, {x, 0.12f}, 0.06f, 0.025f); }, pal::kYellow);
  }
  return c.bytes();
}

std::vector<uint8_t> paintPatrolCar() {
  Canvas c(pal::kSky);
  c.fill([](vec2 p) { return circle(p, {0.8f, 0.82f}, 0.1f); }, pal::kYellow);
  c.fill(
      [](vec2 p) {
        // The smaller of two distances is the union of both circles.
        return std::min(circle(p, {0.2f, 0.8f}, 0.07f), circle(p, {0.29f, 0.8f}, 0.09f));
      },
      pal::kWhite);
  // A half width of 0.6 about 0.5 runs from -0.1 to 1.1, which keeps the strip's ends outside the
  // picture.
  c.fill([](vec2 p) { return box(p, {0.5f, 0.5f}, {0.6f, 0.06f}); }, pal::kLime);
  c.fill([](vec2 p) { return box(p, {0.5f, 0.2f}, {0.6f, 0.24f}); }, pal::kDark);
  // Five dashes, at 0.05, 0.27, 0.49, 0.71 and 0.93.
  for (float x = 0.05f; x < 1.0f; x += 0.22f)
    c.fill([x](vec2 p) { return box(p, {x, 0.12f}, {0.06f, 0.012f}); }, pal::kCream);
  c.fill([](vec2 p) { return box(p, {0.5f, 0.36f}, {0.4f, 0.09f}, 0.05f); }, pal::kPolice);
  c.fill([](vec2 p) { return box(p, {0.5f, 0.36f}, {0.4f, 0.03f}); }, pal::kWhite);
  c.fill([](vec2 p) { return box(p, {0.47f, 0.5f}, {0.22f, 0.08f}, 0.06f); }, pal::kPolice);
  c.fill([](vec2 p) { return box(p, {0.38f, 0.5f}, {0.085f, 0.05f}, 0.02f); }, pal::kSky);
  c.fill([](vec2 p) { return box(p, {0.57f, 0.5f}, {0.085f, 0.05f}, 0.02f); }, pal::kSky);
  c.fill([](vec2 p) { return box(p, {0.43f, 0.6f}, {0.045f, 0.03f}, 0.015f); }, pal::kRed);
  c.fill([](vec2 p) { return box(p, {0.52f, 0.6f}, {0.045f, 0.03f}, 0.015f); }, pal::kBlue);
  for (float x : {0.28f, 0.72f}) {
    c.fill([x](vec2 p) { return circle(p, {x, 0.27f}, 0.08f); }, pal::kInk);
    c.fill([x](vec2 p) { return circle(p, {x, 0.27f}, 0.035f); }, pal::kLightGrey);
  }
  c.fill([](vec2 p) { return box(p, {0.11f, 0.38f}, {0.02f, 0.025f}, 0.01f); }, pal::kYellow);
  return c.bytes();
}

std::vector<uint8_t> paintDonut() {
  Canvas c(pal::kCream);
  for (int i = 0; i < 4; ++i) {  // checked tablecloth
    const float x = 0.125f + 0.25f * static_cast<float>(i);
    c.fill([x](vec2 p) { return std::abs(p.x - x) - 0.06f; }, pal::hex(0xFFC2D6));
    c.fill([x](vec2 p) { return std::abs(p.y - x) - 0.06f; }, pal::hex(0xFFC2D6, 0.6f));
  }
  c.fill([](vec2 p) { return circle(p, {0.52f, 0.46f}, 0.42f); }, pal::kShadow);
  c.fill([](vec2 p) { return circle(p, {0.5f, 0.5f}, 0.41f); }, pal::kOrange);
  c.fill(
      [](vec2 p) {
        // Icing with a wavy rim.
        const vec2 d = p - vec2(0.5f);
        // A whole number of waves, nine, makes the rim meet itself where atan2 jumps from pi to
        // -pi. The radius swings between 0.33 and 0.37.
        const float wave = 0.02f * std::sin(9.0f * std::atan2(d.y, d.x));
        return glm::length(d) - (0.35f + wave);
      },
      pal::kPink);
  c.fill([](vec2 p) { return circle(p, {0.5f, 0.5f}, 0.13f); }, pal::kOrange);
  c.fill([](vec2 p) { return circle(p, {0.5f, 0.5f}, 0.1f); }, pal::kCream);
  const vec4 sprinkles[] = {pal::kYellow, pal::kSky, pal::kWhite, pal::kGreen, pal::kPurple};
  for (int i = 0; i < 22; ++i) {
    // Steps of 2.4 radians, about 137.5 degrees, scatter the sprinkles round the ring instead of
    // lining them up in spokes.
    const float a = 2.4f * static_cast<float>(i);
    // The fractional part spreads the radii over 0.18 to 0.30: for i = 3, 0.37 * 9 = 3.33 leaves
    // 0.33, giving about 0.22.
    const float r = 0.18f + 0.12f * std::fmod(0.37f * static_cast<float>(i * i), 1.0f);
    const vec2 at = vec2(0.5f) + r * vec2(std::cos(a), std::sin(a));
    const vec2 dir{std::cos(1.7f * a), std::sin(1.7f * a)};
    c.fill(
        [at, dir](vec2 p) {
          const vec2 w = p - at;
          // Distance to a segment 0.05 long; dir has unit length, so the dot product is the way
          // along it. Taking 0.01 off rounds it into a capsule.
          const vec2 b = w - dir * std::clamp(glm::dot(w, dir), -0.025f, 0.025f);
          return glm::length(b) - 0.01f;
        },
        sprinkles[i % 5]);
  }
  return c.bytes();
}

// The first call paints all three pictures, whichever one is asked for; later calls only return
// references, which stay good for the rest of the run.
const std::vector<uint8_t>& pixels(PuzzlePicture picture) {
  static const std::vector<uint8_t> badge = paintBadge();
  static const std::vector<uint8_t> car = paintPatrolCar();
  static const std::vector<uint8_t> donut = paintDonut();
  switch (picture) {
    case PuzzlePicture::Badge:
      return badge;
    case PuzzlePicture::PatrolCar:
      return car;
    case PuzzlePicture::Donut:
      break;
  }
  return donut;
}

}  // namespace

std::shared_ptr<platform::Texture> puzzlePicture(PuzzlePicture picture) {
  platform::TextureDef def;
  def.width = kSize;
  def.height = kSize;
  def.name = "puzzle picture";
  // The buffer holds 192 * 192 * 4 = 147456 bytes, so width and height have to stay tied to kSize.
  return platform::Texture::create(def, pixels(picture));
}
