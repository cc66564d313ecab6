/*
 * Fills in the win screen when it is enabled and opens the promoted game's link when its button is
 * pressed. The two steps meet in androidLink: enabling stores the chosen game's link there, and a
 * press opens whatever was stored last.
 */
#include "ui/WinPanel.h"

#include "core/GameManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/services/url/UrlOpener.h"

void WinPanel::onEnable() {
  // Without a game manager the label reads "Level 0".
  const int level = GameManager::instance ? GameManager::instance->currentLevelIndex() : 0;
  if (platform::Label* label = levelText.get()) label->setText("Level " + std::to_string(level));
  if (platform::Animator* a = animator.get()) a->play("LevelComplete");
  // Checked after the label and animation are set, so those work with no promotion at all.
  if (!crossPromoData || crossPromoData->promoDatas.empty()) {
    platform::log::warning("No promoted games for the win screen: promotion left empty");
    return;
  }
  const auto& games = crossPromoData->promoDatas;
  const PromoData& chosen =
      games[static_cast<size_t>(world().random().range(0, static_cast<int>(games.size())))];
  if (platform::VideoPlayer* player = videoPlayer.get()) {
    player->setClip(chosen.clip);
    player->play();
  }
  if (platform::Label* label = promoName.get()) label->setText(chosen.gameName);
  androidLink = chosen.androidLink;
  iosLink = chosen.iosLink;
}

void WinPanel::OnCrossPromoButtonPressed() {
  auto* opener = world().system<platform::UrlOpener>();
  if (!opener) {
    platform::log::warning("No link opener: promoted game not opened");
    return;
  }
  opener->openUrl(androidLink);
}
