#pragma once
// Ready-made effects the levels and reward screens use. Each returns settings sized for its layer:
// world units on the World layer, canvas units (1080×1920 reference) on the Screen layer. Tweak the
// returned struct freely (colours, counts, seed) before handing it to a ParticleSystem.
#include <string>
#include <vector>

#include "platform/particles/ParticleSettings.h"

namespace platform::particlePresets {

// Canvas units per world unit when a preset is made for the Screen layer.
inline constexpr float kScreenUnitsPerWorldUnit = 200.0f;

ParticleSettings confetti(
    ParticleLayer layer = ParticleLayer::World);  // win: bright paper bits shot up, fluttering down
ParticleSettings sparks(
    ParticleLayer layer = ParticleLayer::World);  // hits and impacts: short additive flash
ParticleSettings smokePuff(
    ParticleLayer layer = ParticleLayer::World);  // a soft grey cloud that grows and fades
ParticleSettings coinBurst(ParticleLayer layer = ParticleLayer::World);  // coins popping up and falling
ParticleSettings stars(ParticleLayer layer = ParticleLayer::World);      // looping twinkle (idle sparkle)
// A pop of reaction faces (one sprite picked per particle), on the Screen layer by default.
ParticleSettings reactionBurst(std::vector<std::string> sprites, ParticleLayer layer = ParticleLayer::Screen);
std::vector<std::string> goodReactionSprites();
std::vector<std::string> badReactionSprites();

}  // namespace platform::particlePresets
