/*
 * Reads and writes the player's progress in a key-value store, flushing at the end of each save.
 * The constructor makes sure there is a store to use, so the other methods use store_ without a
 * check.
 */
#include "core/PlayerPrefManager.h"

#include "platform/runtime/Log.h"

PlayerPrefManager::PlayerPrefManager(platform::Store* store) : store_(store) {
  if (!store_) {
    platform::log::warning("No persistent store in this run: progress is kept in memory only");
    fallback_ = std::make_unique<platform::Store>();
    store_ = fallback_.get();
  }
}

void PlayerPrefManager::SaveMoney(int value) {
  store_->setInt(moneyCollected, value);
  store_->flush();
}
int PlayerPrefManager::GetMoney() const { return store_->getInt(moneyCollected, 0); }

void PlayerPrefManager::SaveCoins(int value) {
  store_->setInt(coinsCollected, value);
  store_->flush();
}
int PlayerPrefManager::GetCoins() const { return store_->getInt(coinsCollected, 0); }

void PlayerPrefManager::SaveLevelIndex(int value) {
  store_->setInt(levelIndex, value);
  store_->flush();
}
// A player with nothing stored starts at level 1, while the other values default to 0.
int PlayerPrefManager::GetLevelIndex() const { return store_->getInt(levelIndex, 1); }

void PlayerPrefManager::SaveHighScore(int value) {
  store_->setInt(highScore, value);
  store_->flush();
}
int PlayerPrefManager::GetHighScore() const { return store_->getInt(highScore, 0); }

void PlayerPrefManager::SaveProgress(int money, int coins, int level) {
  store_->setInt(moneyCollected, money);
  store_->setInt(coinsCollected, coins);
  store_->setInt(levelIndex, level);
  store_->flush();
}
