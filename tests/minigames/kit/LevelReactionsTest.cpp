// A good action's reaction: praise or happy faces by the draw, a first draw that gates the reaction at
// all, and what a level wants where the scene has no praise text (faces instead, or nothing).
#include <gtest/gtest.h>

#include <optional>

#include "KitScene.h"
#include "core/EmojiParticles_Manager.h"
#include "minigames/kit/LevelReactions.h"
#include "platform/particles/ParticleSystem.h"

using namespace kit_test;

TEST(LevelReactions, AGoodActionBurstsFacesOnlyWhereItsDrawsAndThePraiseRuleSaySo) {
  struct Case {
    std::optional<float> reactAbove;
    float praiseAbove;
    bool facesWithoutPraise;
    bool faces;
  };
  const Case cases[] = {
      {std::nullopt, -1.0f, true, true},    // the praise draw wins, but there is no praise text: faces
      {std::nullopt, -1.0f, false, false},  // ... or nothing, for a level that stays quiet then
      {std::nullopt, 2.0f, false, true},    // the faces draw
      {2.0f, 2.0f, true, false},            // the first draw never clears the gate
      {-1.0f, 2.0f, true, true},            // it always does
  };
  for (const Case& c : cases) {
    KitScene scene;
    ParticleSettings burst;
    burst.playOnEnable = false;
    ParticleSystem& faces = scene.world.createObject("Faces").addComponent<ParticleSystem>(burst);
    scene.world.createObject("Emoji").addComponent<EmojiParticles_Manager>().goodEmojiParticles = {&faces};
    scene.step();
    ASSERT_FALSE(faces.isPlaying());
    levelreactions::good(scene.world, {.reactAbove = c.reactAbove,
                                       .praiseAbove = c.praiseAbove,
                                       .facesWithoutPraise = c.facesWithoutPraise});
    EXPECT_EQ(faces.isPlaying(), c.faces) << c.praiseAbove << " " << c.facesWithoutPraise;
  }
}
