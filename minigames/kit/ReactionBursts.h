#pragma once
// The reaction faces over a level: bursts of happy faces for good moments and dizzy ones for bad, played
// through EmojiParticles_Manager::instance. Two of each, so a second burst can start while one plays.
class EmojiParticles_Manager;

namespace platform {
class Object;
class World;
}  // namespace platform

namespace scenekit {

EmojiParticles_Manager& buildReactionBursts(platform::World& world, platform::Object& canvas,
                                            int perKind = 2);

}  // namespace scenekit
