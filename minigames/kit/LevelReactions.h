#pragma once
// The standard reactions of a level to its components' reports, for the levels that use them as they
// are: a good action praises (a random value above `praiseAbove`) or bursts happy faces, never both; a bad
// action vibrates 300 ms, takes a life and bursts dizzy faces.
//   void OnLevelAction(bool good) override { if (isPlaying) levelreactions::react(world(), good); }
namespace platform {
class World;
}

namespace levelreactions {

constexpr int kBadVibrationMs = 300;
constexpr float kPraiseAbove = 0.5f;

void good(platform::World& world, float praiseAbove = kPraiseAbove);
void bad(platform::World& world);
inline void react(platform::World& world, bool isGood) { isGood ? good(world) : bad(world); }

}  // namespace levelreactions
