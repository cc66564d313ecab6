/*
 * Picks a particle effect from the good or the bad list, places it and plays it. The random path
 * draws both the effect and a screen position, while the other path takes an index and a position
 * from the caller. An effect that can't be found is logged and skipped, so callers need no check
 * of their own.
 */
#include "core/EmojiParticles_Manager.h"

#include <string>

#include "core/LogItems.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/ui/RectTransform.h"

platform::Ref<EmojiParticles_Manager> EmojiParticles_Manager::instance;

void EmojiParticles_Manager::onCreate() {
  if (instance && instance.get() != this) {
    world().destroy(object());
    return;
  }
  instance = this;
}

void EmojiParticles_Manager::PlayRandomGoodParticles() {
  playRandom(goodEmojiParticles, reportedGood_, "good");
}

void EmojiParticles_Manager::PlayRandomBadParticles() { playRandom(badEmojiParticles, reportedBad_, "bad"); }

// The caller passes the flag that belongs to its list, so a missing effect is logged once per list
// and not on every reaction.
void EmojiParticles_Manager::playRandom(std::vector<platform::Ref<platform::ParticleSystem>>& list,
                                        bool& reported, const char* which) {
  platform::Random& random = world().random();
  // The empty list is tested first, so no index is drawn for it; an unset entry in a filled list
  // also ends up null here.
  platform::ParticleSystem* effect =
      list.empty() ? nullptr : list[random.range(0, static_cast<int>(list.size()))].get();
  if (!effect) {
    if (!reported)
      gamelog::warning(LogItem::NoReactionEffect,
                       std::string("No ") + which + " reaction effect to play; skipped");
    reported = true;
    return;
  }
  const int x = random.range(-350, 350);
  const int y = random.range(-400, 500);
  const glm::vec2 place(static_cast<float>(x), static_cast<float>(y));
  if (auto* rect = effect->object().getComponent<platform::RectTransform>()) {
    rect->setAnchoredPosition(place);
  } else {
    // Without a RectTransform the same numbers become a position relative to the parent, with
    // depth 0.
    effect->transform().setLocalPosition(glm::vec3(place, 0.0f));
  }
  effect->play();
}

void EmojiParticles_Manager::PlayGoodParticles(int id, const glm::vec3& position) {
  playAt(goodEmojiParticles, id, position, "good");
}

void EmojiParticles_Manager::PlayBadParticles(int id, const glm::vec3& position) {
  playAt(badEmojiParticles, id, position, "bad");
}

void EmojiParticles_Manager::playAt(std::vector<platform::Ref<platform::ParticleSystem>>& list, int id,
                                    const glm::vec3& position, const char* which) {
  // With three effects, ids 0 to 2 are accepted; -1 and 3 give null before the list is touched.
  platform::ParticleSystem* effect =
      id >= 0 && id < static_cast<int>(list.size()) ? list[static_cast<size_t>(id)].get() : nullptr;
  if (!effect) {
    gamelog::warning(LogItem::NoReactionEffect,
                     std::string("No ") + which + " reaction effect " + std::to_string(id) + "; skipped");
    return;
  }
  effect->transform().setPosition(position);
  effect->play();
}
