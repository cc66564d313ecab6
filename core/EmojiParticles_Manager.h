#pragma once
// Bursts a random "good" or "bad" reaction effect at a random place on the screen layer.
#include <vector>

#include <glm/vec3.hpp>

#include "core/EffectPlayer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class EmojiParticles_Manager : public platform::Component {
  PRECINCT_COMPONENT(EmojiParticles_Manager)
 public:
  static platform::Ref<EmojiParticles_Manager> instance;

  // Effects on a screen-space layer; their local position is in layer units from the anchor.
  std::vector<platform::Ref<EffectPlayer>> goodEmojiParticles;
  std::vector<platform::Ref<EffectPlayer>> badEmojiParticles;

  void onCreate() override;

  void PlayRandomGoodParticles();
  void PlayRandomBadParticles();
  void PlayGoodParticles(int id, const glm::vec3& position);
  void PlayBadParticles(int id, const glm::vec3& position);

 private:
  void playRandom(std::vector<platform::Ref<EffectPlayer>>& list, bool& reported, const char* which);
  void playAt(std::vector<platform::Ref<EffectPlayer>>& list, int id, const glm::vec3& position,
              const char* which);
  bool reportedGood_ = false;
  bool reportedBad_ = false;
};
