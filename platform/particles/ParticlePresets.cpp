/*
 * Builds ready-to-use particle settings. Each preset starts from base(), which fixes the layer and
 * simulation space, fills in values in world units, and returns through finish(), which multiplies
 * the lengths by 200 for the Screen layer. Times, angles, colours, counts and drag are the same on
 * both layers. The one-shot effects emit a single burst at time 0, while stars() emits at a steady
 * rate.
 */
#include "platform/particles/ParticlePresets.h"

#include "platform/particles/ParticleSprites.h"

namespace platform::particlePresets {

namespace {

float unitFor(ParticleLayer layer) {
  return layer == ParticleLayer::Screen ? kScreenUnitsPerWorldUnit : 1.0f;
}

FloatRange scaled(FloatRange r, float u) { return {r.min * u, r.max * u}; }

// Presets are authored in world units; the Screen layer scales every length.
ParticleSettings base(ParticleLayer layer) {
  ParticleSettings s;
  s.layer = layer;
  // With World space, particles already born stay where they are when the emitter moves.
  s.simulationSpace = layer == ParticleLayer::Screen ? SimulationSpace::Local : SimulationSpace::World;
  return s;
}

// A new setting measured in length must be added here, or it will be 200 times too small on the
// Screen layer. Drag is a fraction per second and needs no scaling. For coinBurst(), gravity of
// -9.8 becomes -1960 and speeds of 3 to 5 become 600 to 1000.
void scaleLengths(ParticleSettings& s, float u) {
  s.startSpeed = scaled(s.startSpeed, u);
  s.startSize = scaled(s.startSize, u);
  s.gravity *= u;
  s.shape.radius *= u;
  s.shape.boxSize *= u;
}

// Must run once, after the lengths are set: values assigned later stay unscaled, and a second pass
// would multiply by 200 again.
ParticleSettings finish(ParticleSettings s) {
  scaleLengths(s, unitFor(s.layer));
  return s;
}

}  // namespace

ParticleSettings confetti(ParticleLayer layer) {
  ParticleSettings s = base(layer);
  s.duration = 2.5f;
  s.maxParticles = 120;
  // Exactly 80 pieces in one go, below the limit of 120. rateOverTime keeps its default of 0, so
  // nothing follows the burst.
  s.bursts = {{0.0f, 80, 80, 1, 0.1f}};
  s.shape.type = ParticleShapeType::Cone;
  s.shape.angle = 35.0f;
  s.shape.radius = 0.2f;
  s.startSpeed = {5.0f, 9.0f};
  s.startLifetime = {1.6f, 2.5f};
  s.startSize = {0.08f, 0.16f};
  s.startRotation = {0.0f, 360.0f};
  s.angularVelocity = {-540.0f, 540.0f};
  s.gravity = {0.0f, -6.0f, 0.0f};
  s.drag = 1.2f;
  s.startColour.palette = {{0.98f, 0.30f, 0.36f, 1}, {1.00f, 0.78f, 0.18f, 1}, {0.27f, 0.78f, 0.45f, 1},
                           {0.22f, 0.58f, 0.96f, 1}, {0.72f, 0.42f, 0.95f, 1}, {1.00f, 0.55f, 0.20f, 1}};
  // White keys leave the palette colour unchanged and only alpha moves. A piece that lives 2.5 s
  // starts to fade at 2.0 s.
  s.colourOverLife = {{0.0f, {1, 1, 1, 1}}, {0.8f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
  s.sprites = {particleSprites::kConfettiSquare, particleSprites::kConfettiStrip};
  return finish(s);
}

ParticleSettings sparks(ParticleLayer layer) {
  ParticleSettings s = base(layer);
  s.duration = 0.6f;
  s.maxParticles = 40;
  s.bursts = {{0.0f, 18, 26, 1, 0.1f}};
  s.shape.type = ParticleShapeType::Sphere;
  s.shape.radius = 0.05f;
  s.startSpeed = {2.5f, 6.0f};
  s.startLifetime = {0.18f, 0.45f};
  s.startSize = {0.06f, 0.12f};
  s.startColour = ColourRange({1.0f, 0.95f, 0.55f, 1}, {1.0f, 0.62f, 0.15f, 1});
  s.gravity = {0.0f, -4.0f, 0.0f};
  s.drag = 2.5f;
  // Shrinks each spark to nothing by its death, so it needs no alpha fade to avoid vanishing
  // abruptly.
  s.sizeOverLife = AnimationCurve::linear(0, 1, 1, 0);
  s.blend = ParticleBlend::Additive;
  s.sprites = {particleSprites::kSpark};
  return finish(s);
}

ParticleSettings smokePuff(ParticleLayer layer) {
  ParticleSettings s = base(layer);
  s.duration = 1.5f;
  s.maxParticles = 24;
  s.bursts = {{0.0f, 10, 14, 1, 0.1f}};
  s.shape.type = ParticleShapeType::Sphere;
  s.shape.radius = 0.2f;
  s.startSpeed = {0.3f, 0.8f};
  s.startLifetime = {0.8f, 1.4f};
  s.startSize = {0.3f, 0.55f};
  s.startRotation = {0.0f, 360.0f};
  s.angularVelocity = {-40.0f, 40.0f};
  s.startColour = ColourRange({0.62f, 0.64f, 0.68f, 0.7f}, {0.85f, 0.86f, 0.88f, 0.7f});
  // Positive, so the smoke drifts upwards.
  s.gravity = {0.0f, 0.4f, 0.0f};
  s.drag = 1.2f;
  // A puff born with start size 0.5 is drawn at 0.3 and grows to 0.8.
  s.sizeOverLife = AnimationCurve::easeInOut(0, 0.6f, 1, 1.6f);
  // Multiplies the start colour, so alpha runs from 0.7, not 1, down to 0.
  s.colourOverLife = ColourGradient::fade(1.0f, 0.0f);
  s.sprites = {particleSprites::kSmoke};
  return finish(s);
}

ParticleSettings coinBurst(ParticleLayer layer) {
  ParticleSettings s = base(layer);
  s.duration = 1.6f;
  s.maxParticles = 30;
  s.bursts = {{0.0f, 12, 16, 1, 0.1f}};
  s.shape.type = ParticleShapeType::Cone;
  s.shape.angle = 30.0f;
  s.shape.radius = 0.1f;
  s.startSpeed = {3.0f, 5.0f};
  s.startLifetime = {1.0f, 1.4f};
  s.startSize = {0.15f, 0.22f};
  s.angularVelocity = {-180.0f, 180.0f};
  s.gravity = {0.0f, -9.8f, 0.0f};
  s.colourOverLife = {{0.0f, {1, 1, 1, 1}}, {0.85f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
  s.sprites = {particleSprites::kCoin};
  return finish(s);
}

ParticleSettings stars(ParticleLayer layer) {
  ParticleSettings s = base(layer);
  s.duration = 1.0f;
  s.looping = true;
  s.maxParticles = 30;
  // Ten a second, each living at most 1.2 s, keeps about 12 alive at once, well under the limit of
  // 30.
  s.rateOverTime = 10.0f;
  s.shape.type = ParticleShapeType::Sphere;
  s.shape.radius = 0.6f;
  s.startSpeed = {0.05f, 0.25f};
  s.startLifetime = {0.6f, 1.2f};
  s.startSize = {0.06f, 0.14f};
  s.startRotation = {0.0f, 72.0f};
  s.startColour = ColourRange({1.0f, 0.92f, 0.45f, 1}, {1.0f, 1.0f, 0.85f, 1});
  // Size is 0 at birth and at death, so stars appear and vanish without a pop even though the
  // effect loops.
  s.sizeOverLife = AnimationCurve::piecewiseLinear({{0.0f, 0.0f}, {0.35f, 1.0f}, {1.0f, 0.0f}});
  s.blend = ParticleBlend::Additive;
  s.sprites = {particleSprites::kStar};
  if (layer == ParticleLayer::World) s.simulationSpace = SimulationSpace::Local;  // sparkles ride along
  return finish(s);
}

ParticleSettings reactionBurst(std::vector<std::string> sprites, ParticleLayer layer) {
  ParticleSettings s = base(layer);
  s.duration = 1.6f;
  s.maxParticles = 16;
  s.bursts = {{0.0f, 5, 8, 1, 0.1f}};
  s.shape.type = ParticleShapeType::Cone;
  s.shape.angle = 50.0f;
  s.shape.radius = 0.15f;
  s.startSpeed = {1.2f, 2.4f};
  s.startLifetime = {1.0f, 1.5f};
  // On the Screen layer this becomes 70 to 110 canvas units. The size curve below takes a face of
  // 100 from 20 to 120, back to 100, then slowly to 90.
  s.startSize = {0.35f, 0.55f};
  s.startRotation = {-20.0f, 20.0f};
  s.angularVelocity = {-30.0f, 30.0f};
  s.gravity = {0.0f, -1.2f, 0.0f};
  s.drag = 1.0f;
  // Pop in past full size, settle, then fade out at the end.
  s.sizeOverLife =
      AnimationCurve::piecewiseLinear({{0.0f, 0.2f}, {0.12f, 1.2f}, {0.25f, 1.0f}, {1.0f, 0.9f}});
  s.colourOverLife = {{0.0f, {1, 1, 1, 1}}, {0.7f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
  // An empty list is allowed and leaves the particles to the renderer's dot.
  s.sprites = std::move(sprites);
  s.sortOrder = 10;
  return finish(s);
}

std::vector<std::string> goodReactionSprites() {
  return {particleSprites::kEmojiHappy, particleSprites::kEmojiLove, particleSprites::kEmojiLaugh,
          particleSprites::kEmojiCool,  particleSprites::kThumbsUp,  particleSprites::kHeart};
}

std::vector<std::string> badReactionSprites() {
  return {particleSprites::kEmojiSad, particleSprites::kEmojiAngry, particleSprites::kEmojiShock,
          particleSprites::kThumbsDown};
}

}  // namespace platform::particlePresets
