#pragma once
// The stored keys of the player's progress and typed access to them. Owned by GameManager.
#include <memory>
#include <string>

#include "platform/store/Store.h"

class PlayerPrefManager {
 public:
  // Uses the run's store; without one (a world with no store) a memory-only store stands in.
  explicit PlayerPrefManager(platform::Store* store);

  const std::string highScore = "highScore";
  const std::string moneyCollected = "moneyCollected";
  const std::string coinsCollected = "coinCollected";  // the stored key has no s
  const std::string levelIndex = "levelIndex";

  void SaveMoney(int value);
  int GetMoney() const;
  void SaveCoins(int value);
  int GetCoins() const;
  void SaveLevelIndex(int value);
  int GetLevelIndex() const;
  void SaveHighScore(int value);
  int GetHighScore() const;

  // Money, coins and level in one transaction, so a crash never keeps one without the others.
  void SaveProgress(int money, int coins, int level);

  platform::Store& store() { return *store_; }

 private:
  std::unique_ptr<platform::Store> fallback_;
  platform::Store* store_;
};
