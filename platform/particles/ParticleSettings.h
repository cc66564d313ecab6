#pragma once
// Everything a particle system is configured with: a default-filled plain struct. Units are world
// units (metres, m/s) on the World layer and canvas units on the Screen layer.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/animation/AnimationCurve.h"
#include "platform/animation/ColourGradient.h"
#include "platform/particles/ParticleShape.h"
#include "platform/runtime/Random.h"

namespace platform {

// Where particles live once emitted: with the emitter (Local) or left behind where they were born (World).
enum class SimulationSpace { Local, World };
// World: 3D billboards facing the camera. Screen: on a UI canvas, 2D, in the emitter's canvas space
// (a Screen-layer system always simulates in Local space and in the x/y plane).
enum class ParticleLayer { World, Screen };
// What happens when a played system has finished (emission over and the last particle gone).
enum class ParticleStopAction { None, Disable, Destroy };
enum class ParticleBlend { Alpha, Additive };

struct FloatRange {
  float min = 0.0f, max = 0.0f;
  FloatRange() = default;
  FloatRange(float v) : min(v), max(v) {}  // NOLINT: a single value reads as a range naturally
  FloatRange(float lo, float hi) : min(lo), max(hi) {}
  float pick(Random& rng) const { return min == max ? min : rng.range(min, max); }
};

// A start colour: a random blend between min and max, or a random entry of palette when it has any.
struct ColourRange {
  glm::vec4 min{1.0f}, max{1.0f};
  std::vector<glm::vec4> palette;
  ColourRange() = default;
  ColourRange(const glm::vec4& c) : min(c), max(c) {}  // NOLINT
  ColourRange(const glm::vec4& a, const glm::vec4& b) : min(a), max(b) {}
};

struct ParticleBurst {
  float time = 0.0f;  // seconds into each cycle of the system's duration
  int minCount = 10, maxCount = 10;
  int cycles = 1;         // repeats of the burst within one duration
  float interval = 0.1f;  // seconds between the repeats
};

struct ParticleSettings {
  // Main.
  float duration = 1.0f;  // seconds of one emission cycle
  bool looping = false;
  bool playOnEnable = true;
  float startDelay = 0.0f;
  FloatRange startLifetime{1.0f};
  FloatRange startSpeed{1.0f};
  FloatRange startSize{0.1f};
  FloatRange startRotation{0.0f};    // degrees about the view axis
  FloatRange angularVelocity{0.0f};  // degrees per second
  ColourRange startColour;
  glm::vec3 gravity{0.0f};  // acceleration, units per second squared, in the simulation space
  float drag = 0.0f;        // fraction of speed lost per second
  float simulationSpeed = 1.0f;
  bool useUnscaledTime = false;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  ParticleLayer layer = ParticleLayer::World;
  int maxParticles = 200;  // storage is reserved once; emission beyond it is dropped
  uint64_t seed = 0;       // 0: derived from the world's seed and the object's place in the world
  ParticleStopAction stopAction = ParticleStopAction::None;

  // Emission and shape.
  float rateOverTime = 0.0f;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  ParticleShape shape;

  // Over the particle's life (0 at birth, 1 at death).
  ColourGradient colourOverLife;  // multiplies the start colour; empty = unchanged
  AnimationCurve sizeOverLife;    // multiplies the start size; empty = unchanged

  // Drawing.
  std::vector<std::string> sprites;  // sprite ids, one picked per particle; empty = the renderer's dot
  ParticleBlend blend = ParticleBlend::Alpha;
  int sortOrder = 0;  // Screen layer: higher draws on top
};

}  // namespace platform
