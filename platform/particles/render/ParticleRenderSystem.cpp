/*
 * Turns live particles into camera-facing billboards for the World layer and 2D quads for the
 * Screen layer. The constructor hooks one callback for each into the render system, and both read
 * the ParticleSystems list when called, drawing nothing if that system is absent. Textures come
 * from a cache keyed by sprite id, which spriteTexture() fills on demand and setSpriteTexture()
 * can override. Each callback resolves a system's first eight sprites once and looks up later ones
 * per particle.
 */
#include "platform/particles/render/ParticleRenderSystem.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/geometric.hpp>

#include "platform/particles/ParticleSprites.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleSystems.h"
#include "platform/render/Camera.h"
#include "platform/render/Draw2D.h"
#include "platform/render/Icons.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/render/WorldDraw.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/World.h"
#ifdef PRECINCT_PARTICLES_WITH_UI
#include "platform/ui/RectTransform.h"
#endif

namespace platform {

namespace {

// A round blob: alpha falls from the centre by (1 - r²)^sharpness; core brightens the middle to white.
std::shared_ptr<Texture> softDot(const char* name, float sharpness, float core) {
  // At half the radius (r² = 0.25) a sharpness of 1.5 leaves alpha at about 0.65 and 2.5 at about
  // 0.49, so higher values give a tighter dot.
  constexpr int kSize = 64;
  std::vector<uint8_t> px(kSize * kSize * 4);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
      // Corners lie beyond r = 1. Without the clamp, pow() would get a negative base and return
      // NaN for fractional exponents.
      const float r2 = std::min(1.0f, dx * dx + dy * dy);
      const float a = std::pow(1.0f - r2, sharpness);
      // The white core fades to 0 at half the radius. From there outwards the colour stays at 0.85
      // of full brightness, and only alpha changes.
      const float white = std::clamp(core * (1.0f - r2 * 4.0f), 0.0f, 1.0f);
      uint8_t* p = &px[(y * kSize + x) * 4];
      p[0] = p[1] = p[2] = static_cast<uint8_t>(255.0f * (0.85f + 0.15f * white));
      p[3] = static_cast<uint8_t>(255.0f * a + 0.5f);
    }
  }
  TextureDef def;
  def.width = def.height = kSize;
  def.name = name;
  return Texture::create(def, std::move(px));
}

// The built-in sprites, made on first use: most runs show a handful of them, and not before play starts.
// Nothing when the id is not built in; a null texture for the plain paper of confetti.
std::optional<std::shared_ptr<Texture>> makeSprite(std::string_view id) {
  namespace ids = particleSprites;
  if (id == ids::kDot) return softDot("particle dot", 1.5f, 0.0f);
  if (id == ids::kSpark) return softDot("particle spark", 2.5f, 1.0f);
  if (id == ids::kSmoke) return softDot("particle smoke", 1.0f, 0.0f);
  // This is a filled optional holding a null pointer, not an empty one. spriteTexture() therefore
  // caches it and does not fall back to the dot.
  if (id == ids::kConfettiSquare || id == ids::kConfettiStrip) return nullptr;
  static const std::pair<std::string_view, Icon> kIcons[] = {
      {ids::kCoin, Icon::Coin},
      {ids::kStar, Icon::Star},
      {ids::kHeart, Icon::Heart},
      {ids::kEmojiHappy, Icon::FaceHappy},
      {ids::kEmojiLaugh, Icon::FaceHappy},
      {ids::kEmojiCool, Icon::FaceHappy},
      {ids::kEmojiLove, Icon::FaceLove},
      {ids::kThumbsUp, Icon::Check},
      {ids::kEmojiSad, Icon::FaceSad},
      {ids::kEmojiAngry, Icon::FaceAngry},
      {ids::kEmojiShock, Icon::FaceSurprised},
      {ids::kThumbsDown, Icon::Cross},
  };
  // The linear scan runs only for ids the cache does not hold yet.
  for (const auto& [name, icon] : kIcons) {
    if (id == name) return iconTexture(icon);
  }
  return std::nullopt;
}

// The mask holds one bit per layer: an emitter on layer 3 shows when bit 3 (value 8) is set.
bool visibleTo(const Camera& camera, const Object& emitter) {
  return (camera.cullingMask() >> emitter.layer()) & 1u;
}

}  // namespace

ParticleRenderSystem::ParticleRenderSystem(World& world, RenderSystem& render, ParticleRenderDef def)
    : world_(world), def_(std::move(def)) {
  // Both lambdas capture this, so the object must be alive and at the same address whenever the
  // render system runs them.
  render.addWorldPass([this](WorldDraw& d) { drawWorld(d); });
  render.addOverlay(def_.overlayOrder, [this](Draw2D& d) { drawScreen(d); });
}

// The cache owns the texture behind the returned pointer; replacing the id through
// setSpriteTexture() may free it, so don't hold the pointer across such a call.
const Texture* ParticleRenderSystem::spriteTexture(std::string_view id) {
  auto it = textures_.find(std::string(id));
  if (it != textures_.end()) return it->second.get();
  std::optional<std::shared_ptr<Texture>> made = makeSprite(id);
  // The recursion ends after one level because the dot is built in. The unknown id itself is not
  // cached.
  if (!made) return spriteTexture(particleSprites::kDot);  // unknown ids draw the dot
  return textures_.emplace(std::string(id), std::move(*made)).first->second.get();
}

// Works before or after the first use of an id, since the cache is consulted before the built-in
// sprites. A null texture is stored like any other.
void ParticleRenderSystem::setSpriteTexture(const std::string& id, std::shared_ptr<Texture> texture) {
  textures_[id] = std::move(texture);
}

glm::mat4 ParticleRenderSystem::screenMatrix(const Object& emitter) const {
  if (def_.screenMatrix) return def_.screenMatrix(emitter);
#ifdef PRECINCT_PARTICLES_WITH_UI
  if (const auto* rect = emitter.getComponent<RectTransform>()) return rect->localToScreen();
#endif
  return emitter.transform().localToWorldMatrix();
}

void ParticleRenderSystem::drawWorld(WorldDraw& draw) {
  const ParticleSystems* list = world_.system<ParticleSystems>();
  if (!list) return;
  for (ParticleSystem* ps : list->active()) {
    // These tests come before drawData() so that skipped systems cost no matrix work.
    if (ps->particleCount() == 0 || ps->settings().layer != ParticleLayer::World) continue;
    if (!visibleTo(draw.camera(), ps->object())) continue;
    const ParticleDrawData d = ps->drawData();
    // Sprite lookups per system, not per particle: ids repeat.
    const Texture* textures[8] = {};
    // Ids past the eighth still draw correctly, at the price of a map lookup for each particle.
    const size_t kinds = std::min<size_t>(d.sprites->size(), 8);
    for (size_t i = 0; i < kinds; ++i) textures[i] = spriteTexture((*d.sprites)[i]);
    for (const Particle& p : d.particles) {
      BillboardDef b;
      b.position = d.worldPosition(p);
      const bool strip = d.spriteId(p) == particleSprites::kConfettiStrip;
      // A strip of size 10 measures 3.5 by 10; other sprites are square.
      b.size = strip ? glm::vec2(p.size * 0.35f, p.size) : glm::vec2(p.size);
      b.rotation = p.rotation;
      b.color = p.colour;
      b.texture = p.sprite >= 0 && static_cast<size_t>(p.sprite) < kinds ? textures[p.sprite]
                                                                         : spriteTexture(d.spriteId(p));
      b.sortingOrder = d.sortOrder;
      draw.billboard(b);
    }
  }
}

void ParticleRenderSystem::drawScreen(Draw2D& draw) {
  const ParticleSystems* list = world_.system<ParticleSystems>();
  if (!list) return;
  // clear() keeps the capacity, so later frames reuse the storage.
  screenOrder_.clear();
  for (ParticleSystem* ps : list->active()) {
    if (ps->particleCount() > 0 && ps->settings().layer == ParticleLayer::Screen) screenOrder_.push_back(ps);
  }
  // Insertion sort: stable, allocation-free, and the list is a handful long.
  for (size_t i = 1; i < screenOrder_.size(); ++i) {
    // The comparison is strict, so systems with equal sortOrder keep the order in which they were
    // enabled.
    for (size_t j = i;
         j > 0 && screenOrder_[j - 1]->settings().sortOrder > screenOrder_[j]->settings().sortOrder; --j) {
      std::swap(screenOrder_[j - 1], screenOrder_[j]);
    }
  }
  for (ParticleSystem* ps : screenOrder_) {
    const ParticleDrawData d = ps->drawData();
    const glm::mat4 m = screenMatrix(ps->object());
    // Particle size follows the length of the matrix's x column: with a scale of 2, a size of 10
    // covers 20 pixels. The same factor serves both sides, so sprites keep their proportions.
    const float scale = glm::length(glm::vec3(m[0]));
    const Texture* textures[8] = {};
    const size_t kinds = std::min<size_t>(d.sprites->size(), 8);
    for (size_t i = 0; i < kinds; ++i) textures[i] = spriteTexture((*d.sprites)[i]);
    for (const Particle& p : d.particles) {
      // Depth is dropped before the transform, so a particle's z has no effect on its place on
      // screen.
      const glm::vec4 c = m * glm::vec4(p.position.x, p.position.y, 0.0f, 1.0f);
      const bool strip = d.spriteId(p) == particleSprites::kConfettiStrip;
      const glm::vec2 size = (strip ? glm::vec2(p.size * 0.35f, p.size) : glm::vec2(p.size)) * scale;
      QuadDef q;
      // The rect starts at a corner, so half the size is taken off: centre 100 with width 20
      // starts at 90.
      q.rect = {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
      q.color = p.colour;
      q.texture = p.sprite >= 0 && static_cast<size_t>(p.sprite) < kinds ? textures[p.sprite]
                                                                         : spriteTexture(d.spriteId(p));
      q.rotation = p.rotation;
      draw.quad(q);
    }
  }
}

}  // namespace platform
