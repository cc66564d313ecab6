// Particle systems: emission counts, lifetimes, play/stop, spaces, layers, determinism.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/particles/ParticlePresets.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleSystems.h"
#include "platform/runtime/World.h"

using namespace platform;

namespace {

// 0.02 s per step, so 50 frames make one second; the frame counts below rely on this.
constexpr float kFrame = 1.0f / 50.0f;

// Minimum and maximum count are the same, which makes the burst size exact, and the fixed seed
// keeps the random speeds and directions the same on every run.
ParticleSettings burstOf(int count, float lifetime = 0.5f) {
  ParticleSettings s;
  s.duration = 0.2f;
  s.bursts = {{0.0f, count, count, 1, 0.1f}};
  s.startLifetime = lifetime;
  s.startSpeed = {1.0f, 2.0f};
  s.shape.type = ParticleShapeType::Sphere;
  s.shape.radius = 0.5f;
  s.seed = 7;
  return s;
}

// Member order matters: list and fx are initialised from world, so world must be declared first.
struct Rig {
  World world;
  ParticleSystems& list = world.addSystem<ParticleSystems>();
  Object& fx = world.createObject("fx");
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(kFrame);
  }
};

TEST(ParticleSystem, EmitsBurstsAndRateAsConfigured) {
  struct Case {
    const char* what;
    ParticleSettings settings;
    int frames;
    int expected;
  };
  // Fires at 0, 0.1 and 0.2 s, all within 13 frames (0.26 s): 3 x 4 = 12. The 5 s lifetime
  // outlasts the run, so the particles alive equal the particles emitted.
  ParticleSettings cycles = burstOf(4, 5.0f);
  cycles.duration = 1.0f;
  cycles.bursts[0].cycles = 3;
  cycles.bursts[0].interval = 0.1f;
  // 20 per second for 0.5 s gives 10; running on to 0.8 s shows that emission ends with the
  // duration.
  ParticleSettings rate = burstOf(0, 5.0f);
  rate.bursts.clear();
  rate.rateOverTime = 20.0f;
  rate.duration = 0.5f;
  // 31 frames reach 0.62 s, just past the cycle starts at 0, 0.3 and 0.6 s: 3 x 5 = 15.
  ParticleSettings looping = burstOf(5, 5.0f);
  looping.duration = 0.3f;
  looping.looping = true;
  ParticleSettings capped = burstOf(50, 5.0f);
  capped.maxParticles = 30;
  // The delay is 5 frames long, so the cases look at frame 4 (0.08 s) and frame 6 (0.12 s), clear
  // of rounding at the boundary itself.
  ParticleSettings delayed = burstOf(6, 5.0f);
  delayed.startDelay = 0.1f;
  const Case cases[] = {
      {"a burst at 0 emits on the first frame", burstOf(12), 1, 12},
      {"repeated burst cycles", cycles, 13, 12},
      {"rate over time for the duration only", rate, 40, 10},
      {"a looping burst fires every cycle", looping, 31, 15},
      {"max particles caps the burst", capped, 1, 30},
      {"start delay holds the burst", delayed, 4, 0},
      {"... then it fires", delayed, 6, 6},
  };
  for (const Case& c : cases) {
    Rig rig;
    // Nothing calls play(): a system added to an active object starts by itself.
    auto& ps = rig.fx.addComponent<ParticleSystem>(c.settings);
    rig.frames(c.frames);
    EXPECT_EQ(ps.particleCount(), c.expected) << c.what;
  }
}

TEST(ParticleSystem, LifetimeEndsParticlesAndFinishRunsTheStopAction) {
  Rig rig;
  ParticleSettings s = burstOf(10, 0.5f);
  s.stopAction = ParticleStopAction::Disable;
  auto& ps = rig.fx.addComponent<ParticleSystem>(s);
  int finished = 0;
  ps.onFinished = [&](ParticleSystem&) { ++finished; };
  rig.frames(1);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(rig.list.active().size(), 1u);
  rig.frames(24);  // 0.48 s after the burst
  EXPECT_EQ(ps.particleCount(), 10);
  // Frame 26 brings the particles to their full 0.5 s. Emission ended back at 0.2 s, so the finish
  // waits for the last particle and not for the duration.
  rig.frames(1);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(rig.fx.activeSelf()) << "the stop action frees a pooled effect";
  EXPECT_TRUE(rig.list.active().empty());

  rig.fx.setActive(true);  // plays again on enable
  rig.frames(1);
  EXPECT_EQ(ps.particleCount(), 10);
}

TEST(ParticleSystem, PlayRestartsStopEndsEmissionStopClearClears) {
  Rig rig;
  ParticleSettings s = burstOf(8, 2.0f);
  s.duration = 1.0f;
  s.rateOverTime = 10.0f;
  auto& ps = rig.fx.addComponent<ParticleSystem>(s);
  // After 0.5 s the rate has added about 5 particles to the burst of 8, and the 2 s lifetime means
  // none has died.
  rig.frames(25);
  const int before = ps.particleCount();
  EXPECT_GT(before, 8);
  ps.play();
  EXPECT_EQ(ps.particleCount(), 0) << "restarted while playing";
  EXPECT_FLOAT_EQ(ps.time(), 0.0f);
  rig.frames(1);
  // Exactly 8, because one frame at 10 per second earns only 0.2 of a particle; a fraction carried
  // over from before the restart could upset this.
  EXPECT_EQ(ps.particleCount(), 8) << "the burst fires again";

  rig.frames(10);
  const int alive = ps.particleCount();
  ps.stop();
  EXPECT_FALSE(ps.isPlaying());
  rig.frames(5);
  EXPECT_EQ(ps.particleCount(), alive) << "no new particles, the old ones live on";
  ps.stop(true);
  EXPECT_EQ(ps.particleCount(), 0);

  ps.play();
  rig.frames(1);
  // Only one frame has passed since play(), so the particles are far from their 2 s lifetime and
  // an empty count must come from the deactivation.
  rig.fx.setActive(false);
  EXPECT_EQ(ps.particleCount(), 0) << "deactivation clears";
}

TEST(ParticleSystem, WorldSpaceParticlesStayLocalOnesFollow) {
  for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
    Rig rig;
    ParticleSettings s = burstOf(1, 5.0f);
    s.shape.type = ParticleShapeType::Point;
    // With a point shape and no speed the particle sits exactly at its origin, which allows the
    // exact comparison below.
    s.startSpeed = 0.0f;
    s.simulationSpace = space;
    rig.fx.transform().setPosition({1, 2, 3});
    auto& ps = rig.fx.addComponent<ParticleSystem>(s);
    rig.frames(1);
    rig.fx.transform().setPosition({10, 0, 0});
    // Taken after the move with no step in between, so a local particle has to follow through the
    // current transform, not through simulation.
    const ParticleDrawData d = ps.drawData();
    ASSERT_EQ(d.particles.size(), 1u);
    const glm::vec3 p = d.worldPosition(d.particles[0]);
    EXPECT_EQ(p, space == SimulationSpace::World ? glm::vec3(1, 2, 3) : glm::vec3(10, 0, 0));
  }
}

TEST(ParticleSystem, LifeCurvesGravityAndTheScreenPlane) {
  Rig rig;
  ParticleSettings s = burstOf(20, 1.0f);
  s.layer = ParticleLayer::Screen;
  s.shape.type = ParticleShapeType::Cone;
  s.startColour = glm::vec4(1, 0.5f, 0, 1);
  s.startSize = 10.0f;
  s.colourOverLife = ColourGradient::fade(1, 0);
  s.sizeOverLife = AnimationCurve::linear(0, 1, 1, 3);
  s.gravity = {0, -100, 0};
  auto& ps = rig.fx.addComponent<ParticleSystem>(s);
  // The first frame emits and the other 25 age the particles by 0.5 s. At half life alpha is 0.5
  // and the size curve, running from 1 to 3, gives 2, hence 10 x 2 = 20.
  rig.frames(26);  // half of the one-second life
  ASSERT_EQ(ps.particleCount(), 20);
  for (const Particle& p : ps.particles()) {
    EXPECT_NEAR(p.colour.a, 0.5f, 1e-4f);
    EXPECT_EQ(p.colour.g, 0.5f);
    EXPECT_NEAR(p.size, 20.0f, 1e-3f);
    EXPECT_EQ(p.position.z, 0.0f) << "screen particles stay in the plane";
    // The start speed is at most 2 upwards and 0.5 s of gravity takes away 50; using 0.49 s leaves
    // a little slack, so the limit is -47.
    EXPECT_LT(p.velocity.y, 2.0f - 100.0f * 0.49f) << "gravity pulls down";
  }
}

// An effectSeed of 0 means the seed comes from the world's. The particles are copied out because
// the world, and the system in it, end with this function.
std::vector<Particle> runEffect(uint64_t worldSeed, uint64_t effectSeed) {
  WorldDef def;
  def.seed = worldSeed;
  World world(def);
  Object& fx = world.createObject("confetti");
  ParticleSettings s = particlePresets::confetti();
  s.seed = effectSeed;
  auto& ps = fx.addComponent<ParticleSystem>(s);
  for (int i = 0; i < 30; ++i) world.step(kFrame);
  return {ps.particles().begin(), ps.particles().end()};
}

// Compares bits, not values, so even 0.0 against -0.0 counts as a difference. The size check comes
// first and keeps memcmp within both arrays.
bool sameBytes(const std::vector<Particle>& a, const std::vector<Particle>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Particle)) == 0;
}

TEST(ParticleSystem, ASeedReplaysTheEffectExactly) {
  const auto a = runEffect(1, 0);
  ASSERT_FALSE(a.empty());
  EXPECT_TRUE(sameBytes(a, runEffect(1, 0))) << "seed derived from the world's";
  EXPECT_FALSE(sameBytes(a, runEffect(2, 0)));
  EXPECT_TRUE(sameBytes(runEffect(1, 99), runEffect(5, 99))) << "an explicit seed ignores the world's";
}

// Frame times that vary (a window's) can leave a step smaller than the clock's resolution near the end
// of a cycle; the step must still return, and the effect keep cycling.
TEST(ParticleSystem, StepsBelowTheClockResolutionReturn) {
  Rig r;
  ParticleSettings s = burstOf(4);
  s.duration = 3.0f;
  s.looping = true;
  ParticleSystem& ps = r.fx.addComponent<ParticleSystem>(s);
  // Floats just below 3 lie about 2.4e-7 apart; this starts the clock two such gaps short of the
  // cycle's end.
  ps.simulate(std::nextafter(3.0f, 0.0f) - 2.0f * std::numeric_limits<float>::epsilon());
  // 1.1e-7 is under half a gap, so adding it to such a time rounds back to the same value; 1.5e-7
  // rounds up by one gap, and 1e-6 crosses the end of the cycle.
  for (float tiny : {1.1e-7f, 1.5e-7f, 1e-6f}) ps.simulate(tiny);
  EXPECT_LT(ps.time(), 3.0f);
  ps.simulate(0.5f);
  EXPECT_TRUE(ps.isEmitting()) << "still looping";
  EXPECT_LT(ps.time(), 1.0f) << "a new cycle began";
}

TEST(ParticlePresets, EveryPresetEmitsOnBothLayers) {
  using Maker = ParticleSettings (*)(ParticleLayer);
  // Default arguments are lost through a function pointer, so the layer is passed explicitly to
  // each maker.
  const Maker makers[] = {particlePresets::confetti, particlePresets::sparks, particlePresets::smokePuff,
                          particlePresets::coinBurst, particlePresets::stars};
  for (ParticleLayer layer : {ParticleLayer::World, ParticleLayer::Screen}) {
    std::vector<ParticleSettings> all;
    for (Maker m : makers) all.push_back(m(layer));
    // Takes its sprites as well as a layer, so it does not fit the Maker signature and is added by
    // hand.
    all.push_back(particlePresets::reactionBurst(particlePresets::goodReactionSprites(), layer));
    for (const ParticleSettings& s : all) {
      Rig rig;
      auto& ps = rig.fx.addComponent<ParticleSystem>(s);
      // 0.2 s is long enough for emission to begin and short enough that particles are still alive
      // and not yet faded out.
      rig.frames(10);
      EXPECT_GT(ps.particleCount(), 0);
      for (const Particle& p : ps.particles()) {
        EXPECT_FALSE(ps.drawData().spriteId(p).empty());
        EXPECT_GT(p.colour.a, 0.0f);
      }
    }
  }
}

}  // namespace
