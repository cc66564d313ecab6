#include "minigames/StopAssassin_LevelManager/StopAssassin_LevelManager.h"

#include "core/EmojiParticles_Manager.h"
#include "core/Vibration.h"
#include "platform/runtime/World.h"
#include "ui/UIManager.h"
#include "ui/effects/TextEffect.h"

void StopAssassin_LevelManager::onStart() { StartLevelPlaying(); }

void StopAssassin_LevelManager::onUpdate() {
  std::optional<platform::Touch> first = touch_.read(world().input());  // read every frame, idle too
  touch = isPlaying ? first : std::nullopt;
}

void StopAssassin_LevelManager::OnLevelAction(bool good) {
  if (!isPlaying) return;
  if (good) {
    TextEffect* praise = TextEffect::instance.get();
    if (world().random().value() > kPraiseAbove && praise) {
      praise->Play();
    } else if (EmojiParticles_Manager* fx = EmojiParticles_Manager::instance.get()) {
      fx->PlayRandomGoodParticles();
    }
    return;
  }
  Vibrate(world(), kBadVibrationMs);
  if (UIManager* ui = UIManager::Current("the parade level's lost life")) ui->DecreaseLive();
  if (EmojiParticles_Manager* fx = EmojiParticles_Manager::instance.get()) fx->PlayRandomBadParticles();
}

void StopAssassin_LevelManager::LevelCompleted() {
  if (ended()) return;
  if (platform::ParticleSystem* fx = endParticles.get()) fx->play();
  win();
}
