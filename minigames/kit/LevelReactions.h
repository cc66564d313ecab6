#pragma once
// The standard reactions of a level to its components' reports: a good action praises (a random value
// above `praiseAbove`) or bursts happy faces, never both; a bad action vibrates 300 ms, takes a life and
// bursts dizzy faces. Levels that react only now and then, or stay quiet without the praise text, say so
// in a `GoodReaction`.
//   void OnLevelAction(bool good) override { if (isPlaying) levelreactions::react(world(), good); }
#include <optional>

namespace platform {
class ParticleSystem;
class World;
}  // namespace platform

namespace levelreactions {

constexpr int kBadVibrationMs = 300;
constexpr float kPraiseAbove = 0.5f;

struct GoodReaction {
  std::optional<float> reactAbove;  // set: a first random value above it reacts at all, else nothing
  float praiseAbove = kPraiseAbove;
  bool facesWithoutPraise = true;  // no praise text in the scene: the happy faces instead
};

void good(platform::World& world, const GoodReaction& how = {});
// `lifeWhat` names the lost life in the warning when no UI manager is there to take it.
void bad(platform::World& world, const char* lifeWhat = "the level's lost life");
inline void react(platform::World& world, bool isGood) { isGood ? good(world) : bad(world); }
// The win's celebration: the level's end effect (when it has one), then a burst of happy faces.
void celebrate(platform::ParticleSystem* endEffect);

}  // namespace levelreactions
