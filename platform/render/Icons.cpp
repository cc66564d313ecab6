/*
 * Draws the icons from code: shapes are signed distance functions, negative inside, which Canvas
 * samples at pixel centres and blends over what is already there, so call order is layer order.
 * rasterizeIcon turns one drawing into RGBA bytes; iconTexture uploads a single icon, while
 * iconAtlas packs the set into one grid that iconUv and iconSprite address. Both texture routes
 * take their pixels from the bake cache when the entry has the expected length, and otherwise draw
 * and store them. Function statics keep the textures for the rest of the run.
 */
#include "platform/render/Icons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/render/Palette.h"
#include "platform/runtime/BakeCache.h"

namespace platform {

namespace {

using glm::vec2;
using glm::vec4;
using Sdf = std::function<float(vec2)>;

// Distances in canvas units; the canvas spans [-1, 1] on both axes, y up.
float circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }

// The core shrinks by round and the distance is then grown by it, so half still measures to the
// outer edge. Keep round within the smaller half-extent, or the box comes out smaller than half
// says. Turning the point by minus degrees turns the box counter-clockwise.
float box(vec2 p, vec2 c, vec2 half, float round = 0.0f, float degrees = 0.0f) {
  vec2 d = p - c;
  if (degrees != 0.0f) {
    float a = -glm::radians(degrees), cs = std::cos(a), sn = std::sin(a);
    d = {cs * d.x - sn * d.y, sn * d.x + cs * d.y};
  }
  vec2 q = glm::abs(d) - half + round;
  // Outside, the first term is the distance and the second is zero; inside, the first is zero and
  // the second is the negative depth.
  return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - round;
}

// A capsule: h is the nearest spot along a to b, clamped to the ends, and r is half the stroke's
// thickness. The points must differ, since their squared distance is the divisor.
float segment(vec2 p, vec2 a, vec2 b, float r) {
  vec2 pa = p - a, ba = b - a;
  float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}

// Keeps the smallest squared distance to an edge and takes one root at the end. The sign starts as
// outside and flips for each edge that a ray towards +x crosses, so either winding order works.
// Neighbouring vertices must not coincide, or the edge length divides by zero.
float polygon(vec2 p, const vec2* v, int n) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (int i = 0, j = n - 1; i < n; j = i, ++i) {
    vec2 e = v[j] - v[i], w = p - v[i];
    vec2 b = w - e * glm::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // The mix of >= and < makes each edge half-open in y, so a ray passing exactly through a
    // corner where the outline continues upward counts one crossing, not two.
    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float star(vec2 p, vec2 c, float outer, float inner) {
  std::array<vec2, 10> v;
  for (int i = 0; i < 10; ++i) {
    // Corners sit 36 degrees apart and the first is at 90, so a point of the star faces straight
    // up.
    float a = glm::radians(90.0f + 36.0f * static_cast<float>(i));
    float r = i % 2 == 0 ? outer : inner;
    v[static_cast<size_t>(i)] = c + vec2(std::cos(a), std::sin(a)) * r;
  }
  return polygon(p, v.data(), 10);
}

float heart(vec2 p, vec2 c, float s) {
  vec2 q = (p - c) / s;
  float lobes = std::min(circle(q, {-0.5f, 0.25f}, 0.55f), circle(q, {0.5f, 0.25f}, 0.55f));
  const vec2 tri[3] = {{-0.98f, 0.05f}, {0.98f, 0.05f}, {0.0f, -0.95f}};
  // The shape is measured in its own unit space; multiplying by s brings the distance back to
  // canvas units. With s = 0.2, a point 0.02 outside measures 0.1 here and returns as 0.02.
  // Without this, rims and soft edges would change width with the size of the heart.
  return std::min(lobes, polygon(q, tri, 3)) * s;
}

// An arc of a ring between two angles (degrees, counter-clockwise from +x).
float arc(vec2 p, vec2 c, float r, float width, float fromDeg, float toDeg) {
  vec2 d = p - c;
  float a = glm::degrees(std::atan2(d.y, d.x));
  // atan2 gives -180 to 180, so angles below the start move up one turn: for an arc from 200 to
  // 340, straight down is -90, becomes 270 and falls inside.
  if (a < fromDeg) a += 360.0f;
  // width is half the stroke's thickness, measured to either side of radius r.
  if (a >= fromDeg && a <= toDeg) return std::abs(glm::length(d) - r) - width;
  float fa = glm::radians(fromDeg), ta = glm::radians(toDeg);
  vec2 e0 = c + vec2(std::cos(fa), std::sin(fa)) * r, e1 = c + vec2(std::cos(ta), std::sin(ta)) * r;
  // Beyond the sweep the nearer end point decides, which gives the arc round caps.
  return std::min(glm::length(p - e0), glm::length(p - e1)) - width;
}

// A square image of straight, not premultiplied, colour that starts fully transparent. Row 0 is
// the bottom of the drawing, as y grows upwards.
class Canvas {
 public:
  explicit Canvas(int size) : size_(size), px_(static_cast<size_t>(size * size), vec4(0.0f)) {}

  void paint(const Sdf& sdf, const vec4& color) {
    float pixel = 2.0f / static_cast<float>(size_);
    for (int y = 0; y < size_; ++y) {
      for (int x = 0; x < size_; ++x) {
        vec2 p{(static_cast<float>(x) + 0.5f) * pixel - 1.0f, (static_cast<float>(y) + 0.5f) * pixel - 1.0f};
        // Coverage ramps over one pixel: an outline through the pixel centre gives 0.5, half a
        // pixel inside gives 1 and half a pixel outside gives 0. This relies on sdf returning
        // canvas units.
        float cover = glm::clamp(0.5f - sdf(p) / pixel, 0.0f, 1.0f) * color.a;
        if (cover <= 0.0f) continue;
        vec4& dst = px_[static_cast<size_t>(y * size_ + x)];
        float a = cover + dst.a * (1.0f - cover);
        vec4 rgb =
            (vec4(vec2(color), color.b, 0) * cover + vec4(vec2(dst), dst.b, 0) * dst.a * (1.0f - cover));
        // Dividing by the combined alpha returns to straight colour. White at 0.5 cover over an
        // empty pixel sums to 0.5 with a = 0.5, so it stays white at half alpha and edges get no
        // dark fringe.
        dst = a > 0.0f ? vec4(rgb.x / a, rgb.y / a, rgb.z / a, a) : vec4(0.0f);
      }
    }
  }
  // A filled shape with a dark rim, the house style for icons.
  void shape(const Sdf& sdf, const vec4& fill, const vec4& rim, float rimWidth = 0.06f) {
    // Subtracting rimWidth pushes the outline outwards, so the rim lies outside the shape: a disc
    // of radius 0.82 reaches 0.88. It has to be painted first, as the fill then covers its middle.
    paint([&](vec2 p) { return sdf(p) - rimWidth; }, rim);
    paint(sdf, fill);
  }
  std::vector<uint8_t> bytes() const {
    std::vector<uint8_t> out(px_.size() * 4);
    for (size_t i = 0; i < px_.size(); ++i) {
      for (int c = 0; c < 4; ++c) {
        // The added 0.5 makes the cast round to nearest instead of cutting off: 0.5 becomes 128.
        out[i * 4 + static_cast<size_t>(c)] =
            static_cast<uint8_t>(glm::clamp(px_[i][c], 0.0f, 1.0f) * 255.0f + 0.5f);
      }
    }
    return out;
  }

 private:
  int size_;
  std::vector<vec4> px_;
};

const vec4 kRim = palette::kInk;

// Layers a disc, a shine, then eyes and mouth. The default branch draws the angry face, so a new
// face kind without its own case would look angry, though in the yellow skin.
void face(Canvas& c, Icon kind) {
  vec4 skin = kind == Icon::FaceAngry ? palette::kOrange : palette::kYellow;
  c.shape([](vec2 p) { return circle(p, {0, 0}, 0.82f); }, skin, kRim);
  c.paint([](vec2 p) { return circle(p, {-0.28f, 0.32f}, 0.22f); }, palette::hex(0xFFFFFF, 0.35f));  // shine
  const vec4 ink = palette::kInk;
  switch (kind) {
    case Icon::FaceHappy:
      c.paint(
          [](vec2 p) {
            return std::min(circle(p, {-0.3f, 0.2f}, 0.11f), circle(p, {0.3f, 0.2f}, 0.11f));
          },
          ink);
      // 200 to 340 degrees passes through 270, the bottom of the ring, so the ends turn up into a
      // smile.
      c.paint([](vec2 p) { return arc(p, {0, -0.05f}, 0.45f, 0.07f, 200.0f, 340.0f); }, ink);
      break;
    case Icon::FaceSad:
      c.paint(
          [](vec2 p) {
            return std::min(circle(p, {-0.3f, 0.2f}, 0.11f), circle(p, {0.3f, 0.2f}, 0.11f));
          },
          ink);
      // 35 to 145 degrees passes through 90, the top of the ring, which makes a frown. The centre
      // is low so that the crest lands at y = -0.24.
      c.paint([](vec2 p) { return arc(p, {0, -0.62f}, 0.38f, 0.07f, 35.0f, 145.0f); }, ink);
      c.paint([](vec2 p) { return circle(p, {0.38f, -0.02f}, 0.08f); }, palette::kSky);  // tear
      break;
    case Icon::FaceLove:
      c.paint(
          [](vec2 p) {
            return std::min(heart(p, {-0.32f, 0.2f}, 0.2f), heart(p, {0.32f, 0.2f}, 0.2f));
          },
          palette::kRed);
      c.paint([](vec2 p) { return arc(p, {0, -0.05f}, 0.45f, 0.07f, 200.0f, 340.0f); }, ink);
      break;
    case Icon::FaceSurprised:
      c.paint(
          [](vec2 p) {
            return std::min(circle(p, {-0.3f, 0.25f}, 0.12f), circle(p, {0.3f, 0.25f}, 0.12f));
          },
          ink);
      c.paint([](vec2 p) { return circle(p, {0, -0.35f}, 0.17f); }, ink);
      break;
    default:  // angry
      c.paint(
          [](vec2 p) {
            return std::min(circle(p, {-0.3f, 0.12f}, 0.1f), circle(p, {0.3f, 0.12f}, 0.1f));
          },
          ink);
      c.paint(
          [](vec2 p) {
            // The inner ends sit lower than the outer ones, 0.28 against 0.42, which gives the
            // scowl.
            return std::min(segment(p, {-0.55f, 0.42f}, {-0.15f, 0.28f}, 0.06f),
                            segment(p, {0.55f, 0.42f}, {0.15f, 0.28f}, 0.06f));
          },
          ink);
      c.paint([](vec2 p) { return arc(p, {0, -0.7f}, 0.4f, 0.07f, 50.0f, 130.0f); }, ink);
      break;
  }
}

// Paints one icon's layers back to front in a canvas that is expected to be empty. Within a shape,
// min joins parts, max keeps their overlap, and max with a negated distance cuts a hole. Count
// paints nothing. A new icon needs a case here and a name in iconName.
void draw(Canvas& c, Icon icon) {
  switch (icon) {
    case Icon::Coin:
      c.shape(
          [](vec2 p) {
            return circle(p, {0, 0}, 0.82f);
          },
          palette::kGold, palette::shade(palette::kGold, 0.55f));
      c.paint([](vec2 p) { return circle(p, {0, 0}, 0.62f); }, palette::kCoin);
      c.paint(
          [](vec2 p) {
            // Taking the absolute distance turns the disc into a ring, 0.025 to each side of
            // radius 0.62.
            return std::abs(circle(p, {0, 0}, 0.62f)) - 0.025f;
          },
          palette::shade(palette::kGold, 0.8f));
      c.paint(
          [](vec2 p) {
            return star(p, {0, -0.02f}, 0.4f, 0.18f);
          },
          palette::shade(palette::kGold, 0.85f));
      c.paint(
          [](vec2 p) {
            return arc(p, {0, 0}, 0.72f, 0.04f, 110.0f, 160.0f);
          },
          palette::hex(0xFFFFFF, 0.8f));
      break;
    case Icon::Key: {
      auto key = [](vec2 p) {
        // Leaves a ring between radii 0.16 and 0.38.
        float head = std::max(circle(p, {-0.45f, 0.0f}, 0.38f), -circle(p, {-0.45f, 0.0f}, 0.16f));
        float shaft = box(p, {0.2f, 0.0f}, {0.55f, 0.09f}, 0.03f);
        float teeth = std::min(box(p, {0.55f, -0.18f}, {0.07f, 0.14f}, 0.02f),
                               box(p, {0.3f, -0.15f}, {0.06f, 0.1f}, 0.02f));
        return std::min(std::min(head, shaft), teeth);
      };
      auto tilted = [key](vec2 p) {
        // Turning the sample point by -35 degrees turns the key by +35, so its toothed end points
        // up and to the right.
        float a = glm::radians(-35.0f), cs = std::cos(a), sn = std::sin(a);
        return key({cs * p.x - sn * p.y, sn * p.x + cs * p.y});
      };
      c.shape(tilted, palette::kKey, palette::shade(palette::kGold, 0.45f));
      break;
    }
    case Icon::Heart:
      c.shape(
          [](vec2 p) {
            return heart(p, {0, 0.05f}, 0.8f);
          },
          palette::kHeart, palette::shade(palette::kHeart, 0.5f));
      c.paint([](vec2 p) { return circle(p, {-0.42f, 0.42f}, 0.13f); }, palette::hex(0xFFFFFF, 0.7f));
      break;
    case Icon::HeartEmpty:
      c.shape([](vec2 p) { return heart(p, {0, 0.05f}, 0.8f); }, palette::kLightGrey, palette::kGrey);
      break;
    case Icon::Chest: {
      const vec4 wood = palette::kBrown, dark = palette::shade(palette::kBrown, 0.55f);
      c.shape([](vec2 p) { return box(p, {0, -0.3f}, {0.82f, 0.42f}, 0.06f); }, wood, dark);
      c.shape(
          [](vec2 p) {
            // The disc rounds the lid's top corners: the box runs up to y = 0.65, where the disc
            // is only about 0.57 wide to each side against the box's 0.82.
            return std::max(circle(p, {0, -0.05f}, 0.9f), box(p, {0, 0.35f}, {0.82f, 0.3f}, 0.06f));
          },
          palette::shade(wood, 1.15f), dark);
      c.paint(
          [](vec2 p) {
            return std::min(box(p, {-0.5f, -0.05f}, {0.09f, 0.68f}), box(p, {0.5f, -0.05f}, {0.09f, 0.68f}));
          },
          palette::kGold);
      c.shape([](vec2 p) { return box(p, {0, -0.06f}, {0.16f, 0.2f}, 0.04f); }, palette::kGold, dark, 0.04f);
      c.paint([](vec2 p) { return circle(p, {0, -0.04f}, 0.05f); }, palette::kInk);
      break;
    }
    case Icon::Hand: {
      auto hand = [](vec2 p) {
        float palm = box(p, {0.05f, -0.35f}, {0.38f, 0.4f}, 0.2f);
        float index = segment(p, {-0.15f, -0.1f}, {-0.15f, 0.72f}, 0.14f);
        float thumb = segment(p, {-0.35f, -0.35f}, {-0.62f, -0.05f}, 0.13f);
        // Joined before shape is called, so one rim runs round the whole hand and no dark lines
        // separate the fingers from the palm.
        return std::min(std::min(palm, index), thumb);
      };
      c.shape(hand, palette::kSkin, palette::kInk);
      c.paint(
          [](vec2 p) {
            return std::min(segment(p, {0.05f, -0.08f}, {0.05f, -0.2f}, 0.025f),
                            segment(p, {0.25f, -0.08f}, {0.25f, -0.2f}, 0.025f));
          },
          palette::shade(palette::kSkin, 0.7f));
      break;
    }
    case Icon::Star:
      c.shape(
          [](vec2 p) {
            return star(p, {0, -0.05f}, 0.9f, 0.42f) + 0.0f;
          },
          palette::kYellow, palette::shade(palette::kOrange, 0.8f));
      c.paint([](vec2 p) { return circle(p, {-0.12f, 0.25f}, 0.09f); }, palette::hex(0xFFFFFF, 0.7f));
      break;
    case Icon::FaceHappy:
    case Icon::FaceSad:
    case Icon::FaceLove:
    case Icon::FaceSurprised:
    case Icon::FaceAngry:
      face(c, icon);
      break;
    case Icon::Arrow:
      c.shape(
          [](vec2 p) {
            const vec2 head[3] = {{0.15f, 0.55f}, {0.85f, 0.0f}, {0.15f, -0.55f}};
            // The shaft ends at x = 0.2 and the head starts at 0.15; the overlap leaves no gap
            // between them.
            return std::min(box(p, {-0.3f, 0}, {0.5f, 0.2f}, 0.05f), polygon(p, head, 3));
          },
          palette::kWhite, palette::kNavy);
      break;
    case Icon::Check:
      c.shape(
          [](vec2 p) {
            return circle(p, {0, 0}, 0.82f);
          },
          palette::kGreen, palette::shade(palette::kGreen, 0.55f));
      c.paint(
          [](vec2 p) {
            // Both strokes share the point (-0.1, -0.3) and the same radius, so their round caps
            // form a smooth elbow.
            return std::min(segment(p, {-0.4f, 0.0f}, {-0.1f, -0.3f}, 0.1f),
                            segment(p, {-0.1f, -0.3f}, {0.42f, 0.32f}, 0.1f));
          },
          palette::kWhite);
      break;
    case Icon::Cross:
      c.shape(
          [](vec2 p) {
            return circle(p, {0, 0}, 0.82f);
          },
          palette::kRed, palette::shade(palette::kRed, 0.55f));
      c.paint(
          [](vec2 p) {
            return std::min(segment(p, {-0.35f, -0.35f}, {0.35f, 0.35f}, 0.1f),
                            segment(p, {-0.35f, 0.35f}, {0.35f, -0.35f}, 0.1f));
          },
          palette::kWhite);
      break;
    case Icon::Lock:
      // The shackle goes first because its round ends reach down to y = 0.1, and the body, whose
      // top edge is at 0.15, must cover them.
      c.shape(
          [](vec2 p) {
            return arc(p, {0, 0.2f}, 0.4f, 0.1f, 0.0f, 180.0f);
          },
          palette::kGrey, palette::kInk);
      c.shape(
          [](vec2 p) {
            return box(p, {0, -0.3f}, {0.6f, 0.45f}, 0.1f);
          },
          palette::kGold, palette::shade(palette::kGold, 0.45f));
      c.paint(
          [](vec2 p) {
            return std::min(circle(p, {0, -0.22f}, 0.1f), box(p, {0, -0.42f}, {0.04f, 0.14f}));
          },
          palette::kInk);
      break;
    case Icon::Count:
      break;
  }
}

}  // namespace

const char* iconName(Icon icon) {
  // Entries must follow the order of the enumerators, as the value is the index. The names also
  // form the bake cache entries of iconTexture, so two icons must not share one.
  static const char* const names[] = {
      "coin",     "key",       "heart",          "heart-empty", "chest", "hand",  "star",  "face-happy",
      "face-sad", "face-love", "face-surprised", "face-angry",  "arrow", "check", "cross", "lock"};
  auto i = static_cast<size_t>(icon);
  return i < std::size(names) ? names[i] : "?";
}

// Returns size * size * 4 bytes, bottom row first. Sizes below 1 are raised to 1, so the result is
// not empty.
std::vector<uint8_t> rasterizeIcon(Icon icon, int size) {
  Canvas c(std::max(size, 1));
  draw(c, icon);
  return c.bytes();
}

const std::shared_ptr<Texture>& iconTexture(Icon icon) {
  static std::array<std::shared_ptr<Texture>, static_cast<size_t>(Icon::Count)> cache;
  auto i = static_cast<size_t>(icon);
  if (i >= cache.size()) i = 0;
  // Each slot is filled on first request. One that is still null afterwards is tried again on the
  // next call.
  if (!cache[i]) {
    constexpr int kSize = 128;
    const std::string entry = std::string("icon-") + iconName(icon);
    std::vector<uint8_t> px =
        BakeCache::shared().load(entry, PRECINCT_SOURCE_HASH).value_or(std::vector<uint8_t>{});
    // A cache miss arrives as an empty vector, so this one length test covers both a miss and an
    // entry of the wrong size; 128 * 128 * 4 is 65536 bytes.
    if (px.size() != static_cast<size_t>(kSize * kSize * 4)) {
      px = rasterizeIcon(icon, kSize);
      // Has to come before the upload, which moves px away.
      BakeCache::shared().store(entry, PRECINCT_SOURCE_HASH, px);
    }
    cache[i] = Texture::create({.width = kSize, .height = kSize, .mipmaps = true, .name = iconName(icon)},
                               std::move(px));
  }
  return cache[i];
}

namespace {
// Four by four cells hold 16 icons on a side of 512 pixels. A seventeenth would be copied past the
// end of the pixel buffer, so raise kAtlasCells first.
constexpr int kCell = 128, kAtlasCells = 4;
}

const std::shared_ptr<Texture>& iconAtlas() {
  // The lambda runs once, on the first call, and its result is kept even if it is null.
  static const std::shared_ptr<Texture> atlas = [] {
    constexpr int kSide = kCell * kAtlasCells;
    constexpr size_t kBytes = static_cast<size_t>(kSide * kSide * 4);
    // The drawings are code: the code's hash is the key, so an edited icon is drawn again.
    std::vector<uint8_t> px =
        BakeCache::shared().load("icons", PRECINCT_SOURCE_HASH).value_or(std::vector<uint8_t>{});
    if (px.size() != kBytes) {
      px.assign(kBytes, 0);
      for (int i = 0; i < static_cast<int>(Icon::Count); ++i) {
        std::vector<uint8_t> icon = rasterizeIcon(static_cast<Icon>(i), kCell);
        int cx = (i % kAtlasCells) * kCell, cy = (i / kAtlasCells) * kCell;
        for (int y = 0; y < kCell; ++y) {
          // Copies one row of a cell. Icon 5 has cx = 128 and cy = 128, so its first row starts at
          // byte (128 * 512 + 128) * 4 = 262656.
          std::copy_n(icon.begin() + y * kCell * 4, kCell * 4, px.begin() + ((cy + y) * kSide + cx) * 4);
        }
      }
      BakeCache::shared().store("icons", PRECINCT_SOURCE_HASH, px);
    }
    return Texture::create({.width = kSide, .height = kSide, .mipmaps = true, .name = "icons"},
                           std::move(px));
  }();
  return atlas;
}

// Must use the same column and row rule as iconAtlas. Icon 5 is column 1, row 1 and yields (0.25,
// 0.25, 0.5, 0.5). The smaller v is the bottom of the drawing.
glm::vec4 iconUv(Icon icon) {
  int i = static_cast<int>(icon);
  float s = 1.0f / static_cast<float>(kAtlasCells);
  float u = static_cast<float>(i % kAtlasCells) * s, v = static_cast<float>(i / kAtlasCells) * s;
  return {u, v, u + s, v + s};
}

// The 128 equals kCell but is written out, so a new cell size must be changed here as well.
Sprite iconSprite(Icon icon) { return {.texture = iconAtlas(), .uv = iconUv(icon), .pixelsPerUnit = 128.0f}; }

}  // namespace platform
