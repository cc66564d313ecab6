/*
 * Builds a layer under the canvas that holds the reaction particle systems and their manager. Each
 * pass of the outer loop adds one good and one bad system and enters it in the manager's matching
 * list, so perKind 2 gives four systems, two in each list; zero or less leaves both lists empty.
 */
#include "minigames/kit/ReactionBursts.h"

#include "core/EmojiParticles_Manager.h"
#include "platform/particles/ParticlePresets.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/runtime/World.h"
#include "platform/ui/RectTransform.h"

namespace scenekit {

EmojiParticles_Manager& buildReactionBursts(platform::World& world, platform::Object& canvas, int perKind) {
  platform::Object& layer = world.createObject("ReactionLayer", &canvas);
  layer.addComponent<platform::RectTransform>();
  EmojiParticles_Manager& reactions = layer.addComponent<EmojiParticles_Manager>();
  for (int i = 0; i < perKind; ++i) {
    for (bool good : {true, false}) {
      platform::ParticleSettings burst =
          platform::particlePresets::reactionBurst(good ? platform::particlePresets::goodReactionSprites()
                                                        : platform::particlePresets::badReactionSprites());
      // Set before the settings move into the component, so a burst waits to be played instead of
      // firing as the level is built.
      burst.playOnEnable = false;
      platform::Object& fx = world.createObject(good ? "GoodReaction" : "BadReaction", &layer);
      fx.addComponent<platform::RectTransform>();
      platform::ParticleSystem& system = fx.addComponent<platform::ParticleSystem>(std::move(burst));
      (good ? reactions.goodEmojiParticles : reactions.badEmojiParticles).push_back(&system);
    }
  }
  return reactions;
}

}  // namespace scenekit
