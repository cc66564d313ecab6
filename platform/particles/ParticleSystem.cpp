/*
 * Runs one particle effect on the CPU. Each late update first ages and moves the living particles,
 * then emits what fell due in that step, so a newborn is shown at its birth state before it first
 * moves. play() resets the clock, start delay, burst counters and fractional rate, which
 * simulate() and emitWindow() then advance together. Random numbers come from a single generator,
 * so adding, dropping or reordering draws changes what a given seed replays.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/particles/ParticleSystems.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

namespace platform {

namespace {

constexpr float kMinDuration = 0.01f;  // a zero duration would loop forever inside one step

// Used instead of std::hash, whose values differ between standard libraries and would break seeded
// replays. The cast stops characters above 127 from sign-extending into the upper bits.
uint64_t fnv1a(std::string_view s) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  return h;
}

// A palette wins over the min/max range. Equal ends return without drawing a random number.
glm::vec4 pickColour(const ColourRange& c, Random& rng) {
  if (!c.palette.empty()) return c.palette[rng.range(0, static_cast<int>(c.palette.size()))];
  return c.min == c.max ? c.min : glm::mix(c.min, c.max, rng.value());
}

}  // namespace

ParticleSystem::ParticleSystem(ParticleSettings settings) : settings_(std::move(settings)) {}

void ParticleSystem::setSettings(ParticleSettings settings) {
  settings_ = std::move(settings);
  reserve();
}

// Grows storage but does not shrink it. emit() stops at maxParticles, so once this much is
// reserved push_back does not reallocate; a negative maximum counts as 0.
void ParticleSystem::reserve() {
  const size_t max = static_cast<size_t>(std::max(0, settings_.maxParticles));
  if (particles_.capacity() < max) particles_.reserve(max);
  if (burstsFired_.capacity() < settings_.bursts.size()) burstsFired_.reserve(settings_.bursts.size());
}

void ParticleSystem::onCreate() {
  if (settings_.seed != 0) {
    rng_.setSeed(settings_.seed);
  } else {
    // Same seed, same scene, same effects: mixed from the run's seed, the name and the creation order.
    const auto& objects = world().objects();
    const uint64_t index =
        static_cast<uint64_t>(std::find(objects.begin(), objects.end(), &object()) - objects.begin());
    // The index separates emitters that share a name; index 0 adds nothing to the mix.
    rng_.setSeed(world().random().seed() ^ fnv1a(object().name()) ^ (index * 0x9E3779B97F4A7C15ull));
  }
  reserve();
}

void ParticleSystem::onEnable() {
  if (auto* list = world().system<ParticleSystems>()) list->add(this);
  if (settings_.playOnEnable) play();
}

void ParticleSystem::onDisable() {
  // Clearing also drops finishPending_, so disabling an effect does not trigger onFinished or the
  // stop action.
  stop(true);
  if (auto* list = world().system<ParticleSystems>()) list->remove(this);
}

void ParticleSystem::onLateUpdate() {
  const Time& t = world().time();
  simulate(settings_.useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void ParticleSystem::play() {
  reserve();
  particles_.clear();
  burstsFired_.assign(settings_.bursts.size(), 0);
  time_ = 0.0f;
  delayLeft_ = settings_.startDelay;
  rateCarry_ = 0.0f;
  playing_ = true;
  emitting_ = true;
  finishPending_ = true;
}

void ParticleSystem::stop(bool clearParticles) {
  // Without clearing, finishPending_ stays set: simulate() keeps ageing the remaining particles
  // and calls finish() when the last one dies.
  emitting_ = false;
  playing_ = false;
  if (clearParticles) {
    clear();
    finishPending_ = false;  // cut short: no finish callback, no stop action
  }
}

void ParticleSystem::clear() { particles_.clear(); }

// Zero or negative counts emit nothing. Lowering maxParticles blocks new births but leaves
// existing particles alone.
void ParticleSystem::emit(int count) {
  for (int i = 0; i < count && particleCount() < settings_.maxParticles; ++i) emitOne();
}

void ParticleSystem::emitOne() {
  const ParticleSettings& s = settings_;
  glm::vec3 pos, dir;
  sampleParticleShape(s.shape, screen(), rng_, pos, dir);
  Particle p;
  const float speed = s.startSpeed.pick(rng_);
  // World-space particles are converted once, at birth, so later emitter movement does not drag
  // them along. Local ones stay in emitter space and follow it through drawData().
  if (worldSpace()) {
    const Transform& tr = transform();
    p.position = tr.transformPoint(pos);
    p.velocity = tr.transformDirection(dir) * speed;
  } else {
    p.position = pos;
    p.velocity = dir * speed;
  }
  // The floor of one millisecond keeps age / lifetime in simulate() away from a division by zero.
  p.lifetime = std::max(1e-3f, s.startLifetime.pick(rng_));
  p.startSize = p.size = s.startSize.pick(rng_);
  p.rotation = s.startRotation.pick(rng_);
  p.angularVelocity = s.angularVelocity.pick(rng_);
  p.startColour = p.colour = pickColour(s.startColour, rng_);
  p.sprite = s.sprites.size() > 1 ? rng_.range(0, static_cast<int>(s.sprites.size())) : 0;
  // simulate() will not touch this particle until the next step, so both curves are applied at
  // life 0 here.
  if (!s.colourOverLife.empty()) p.colour = p.startColour * s.colourOverLife.evaluate(0.0f);
  if (!s.sizeOverLife.empty()) p.size = p.startSize * s.sizeOverLife.evaluate(0.0f);
  particles_.push_back(p);
}

void ParticleSystem::emitWindow(float from, float to) {
  const ParticleSettings& s = settings_;
  // burstsFired_ is sized by play(), so bursts added to the settings later wait for the next
  // play().
  for (size_t b = 0; b < s.bursts.size() && b < burstsFired_.size(); ++b) {
    const ParticleBurst& burst = s.bursts[b];
    while (burstsFired_[b] < std::max(1, burst.cycles)) {
      // With time 1, interval 0.5 and 3 cycles the shots fall at 1.0, 1.5 and 2.0. One long window
      // fires all that are due, and an interval of 0 fires every cycle together.
      const float at = burst.time + static_cast<float>(burstsFired_[b]) * burst.interval;
      if (at > to) break;
      ++burstsFired_[b];
      // Swapped counts are tolerated. The + 1 is needed because range() excludes its upper end.
      const int lo = std::min(burst.minCount, burst.maxCount), hi = std::max(burst.minCount, burst.maxCount);
      emit(lo == hi ? lo : rng_.range(lo, hi + 1));
    }
  }
  if (s.rateOverTime > 0.0f) {
    // The fraction carries over: at 10 per second and 0.016 s steps, 0.16 accrues per step, so the
    // seventh step reaches 1.12, emits one and keeps 0.12.
    rateCarry_ += s.rateOverTime * (to - from);
    const int n = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(n);
    emit(n);
  }
}

void ParticleSystem::simulate(float dt) {
  dt *= settings_.simulationSpeed;
  // Written as a negation so that NaN is rejected along with zero and negative steps.
  if (!(dt > 0.0f)) return;
  const ParticleSettings& s = settings_;

  // Age and move the living, dropping the dead in place so the draw order stays stable.
  glm::vec3 gravity = s.gravity;
  // Local particles move in emitter space, so gravity must be turned into it or it would tilt with
  // the emitter. Screen effects use it as given.
  if (!worldSpace() && !screen() && gravity != glm::vec3(0.0f)) {
    gravity = transform().inverseTransformDirection(gravity);
  }
  // Drag 2 over 0.1 s keeps 0.8 of the velocity; the clamp makes very strong drag stop a particle
  // instead of reversing it.
  const float damping = s.drag > 0.0f ? std::max(0.0f, 1.0f - s.drag * dt) : 1.0f;
  size_t keep = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity = (p.velocity + gravity * dt) * damping;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    const float life = p.age / p.lifetime;
    p.colour = s.colourOverLife.empty() ? p.startColour : p.startColour * s.colourOverLife.evaluate(life);
    p.size = s.sizeOverLife.empty() ? p.startSize : p.startSize * s.sizeOverLife.evaluate(life);
    particles_[keep++] = p;
  }
  particles_.resize(keep);

  // Emit for this step, cycle by cycle.
  float left = dt;
  if (emitting_ && delayLeft_ > 0.0f) {
    const float used = std::min(delayLeft_, left);
    delayLeft_ -= used;
    left -= used;
  }
  const float duration = std::max(kMinDuration, s.duration);
  while (emitting_ && left > 0.0f) {
    // A step may span several cycles: at 0.9 of a 1 s loop, a 0.3 s step emits for 0.9 to 1.0,
    // then for 0 to 0.2.
    const float end = std::min(time_ + left, duration);
    if (end > time_) {
      emitWindow(time_, end);
      left -= end - time_;
      time_ = end;
    } else if (time_ < duration) {
      break;  // the rest is below the clock's float resolution here; waiting for it would never end
    }
    if (time_ >= duration) {
      if (s.looping) {
        time_ = 0.0f;
        // Bursts start afresh each cycle, while rateCarry_ is kept so the steady rate has no gap
        // at the seam.
        std::fill(burstsFired_.begin(), burstsFired_.end(), 0);
      } else {
        emitting_ = false;
      }
    }
    if (left <= 1e-7f) break;
  }
  if (!emitting_ && particles_.empty() && finishPending_) finish();
}

void ParticleSystem::finish() {
  // Both flags drop before the callback, so onFinished sees isPlaying() as false.
  finishPending_ = false;
  playing_ = false;
  if (onFinished) onFinished(*this);
  switch (settings_.stopAction) {
    case ParticleStopAction::None:
      break;
    case ParticleStopAction::Disable:
      object().setActive(false);
      break;
    case ParticleStopAction::Destroy:
      world().destroy(object());
      break;
  }
}

ParticleDrawData ParticleSystem::drawData() const {
  ParticleDrawData d;
  d.particles = particles_;
  d.layer = settings_.layer;
  // Screen effects also report Local, because worldSpace() excludes that layer.
  d.space = worldSpace() ? SimulationSpace::World : SimulationSpace::Local;
  d.localToWorld = worldSpace() ? glm::mat4(1.0f) : transform().localToWorldMatrix();
  d.sprites = &settings_.sprites;
  d.blend = settings_.blend;
  d.sortOrder = settings_.sortOrder;
  d.emitter = &object();
  return d;
}

}  // namespace platform
