#pragma once
// A CPU particle effect. Simulates in its onLateUpdate (scaled time unless useUnscaledTime) with its
// own seeded generator, so a seed replays an effect exactly. Storage for maxParticles is reserved up
// front: a running effect allocates nothing per frame.
//
// - play() starts over (particles cleared, clock at 0) even if the effect is playing.
// - stop() ends emission and lets the particles live out (then the stop action runs); stop(true)
//   also clears them and skips the stop action.
// - Enabling plays when settings.playOnEnable; disabling (deactivation) stops and clears.
// - isPlaying() is true from play() until stop(), or until a non-looping effect has emitted its
//   duration and its last particle died; then the stop action runs (once per play).
#include <functional>
#include <span>
#include <vector>

#include "platform/particles/Particle.h"
#include "platform/particles/ParticleDrawData.h"
#include "platform/particles/ParticleSettings.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Random.h"

namespace platform {

class ParticleSystem : public Component {
  PRECINCT_COMPONENT(ParticleSystem)
 public:
  explicit ParticleSystem(ParticleSettings settings = {});

  const ParticleSettings& settings() const { return settings_; }
  // Changes apply from the next step; a larger maxParticles is reserved at the next play().
  ParticleSettings& settings() { return settings_; }
  void setSettings(ParticleSettings settings);
  void setStartColour(const glm::vec4& colour) { settings_.startColour = ColourRange(colour); }

  void play();
  void stop(bool clear = false);
  void clear();
  // Emits count particles now, whether playing or not (capped by maxParticles).
  void emit(int count);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  bool isAlive() const { return emitting_ || !particles_.empty(); }
  float time() const { return time_; }  // seconds into the current cycle
  int particleCount() const { return static_cast<int>(particles_.size()); }
  std::span<const Particle> particles() const { return particles_; }

  // Advance by dt seconds (before simulationSpeed). The engine calls it every frame.
  void simulate(float dt);
  // The renderer's view of this frame.
  ParticleDrawData drawData() const;
  void reseed(uint64_t seed) { rng_.setSeed(seed); }

  // Called when a played effect finishes, before the stop action.
  std::function<void(ParticleSystem&)> onFinished;

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onLateUpdate() override;

 private:
  void reserve();
  void emitOne();
  void emitWindow(float from, float to);  // bursts due by `to`, rate over the window
  void finish();
  bool screen() const { return settings_.layer == ParticleLayer::Screen; }
  bool worldSpace() const { return !screen() && settings_.simulationSpace == SimulationSpace::World; }

  ParticleSettings settings_;
  Random rng_;
  std::vector<Particle> particles_;
  std::vector<int> burstsFired_;
  float time_ = 0.0f;
  float delayLeft_ = 0.0f;
  float rateCarry_ = 0.0f;
  bool playing_ = false;
  bool emitting_ = false;
  bool finishPending_ = false;
};

}  // namespace platform
