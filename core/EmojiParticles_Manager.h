#pragma once
// Bursts a random "good" or "bad" reaction effect at a random place on the screen layer.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/particles/ParticleSystem.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class EmojiParticles_Manager : public platform::Component {
  PRECINCT_COMPONENT(EmojiParticles_Manager)
 public:
  static platform::Ref<EmojiParticles_Manager> instance;

  // Screen-layer effects under a canvas; placed by their anchored position, in canvas units.
  std::vector<platform::Ref<platform::ParticleSystem>> goodEmojiParticles;
  std::vector<platform::Ref<platform::ParticleSystem>> badEmojiParticles;

  void onCreate() override;

  void PlayRandomGoodParticles();
  void PlayRandomBadParticles();
  void PlayGoodParticles(int id, const glm::vec3& position);
  void PlayBadParticles(int id, const glm::vec3& position);

 private:
  void playRandom(std::vector<platform::Ref<platform::ParticleSystem>>& list, bool& reported,
                  const char* which);
  void playAt(std::vector<platform::Ref<platform::ParticleSystem>>& list, int id, const glm::vec3& position,
              const char* which);
  bool reportedGood_ = false;
  bool reportedBad_ = false;
};
