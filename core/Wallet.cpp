/*
 * Keeps the totals in memory and decides when they reach the store. Coin payments are written at
 * once but flushed in onLateUpdate, with pending_ marking that a flush is due; money waits in
 * memory for advanceLevel, which saves all three totals together. Each change updates the total
 * first and then tells the observers, so they read the new value.
 */
#include "core/Wallet.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "core/LogItems.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/store/StoreSystem.h"

platform::Ref<Wallet> Wallet::instance;

namespace {

int saturatingAdd(int total, int amount) {
  // The sum is made in 64 bits because an int sum could overflow before it is clamped. A total of
  // 2147483640 plus 100 stops at 2147483647, and 5 plus −8 stops at 0.
  const std::int64_t sum = static_cast<std::int64_t>(total) + amount;
  return static_cast<int>(std::clamp<std::int64_t>(sum, 0, INT_MAX));
}

}  // namespace

Wallet* Wallet::Current(const char* what) {
  Wallet* wallet = instance.get();
  if (!wallet) gamelog::warning(LogItem::NoWallet, std::string("No wallet: ") + what + " skipped");
  return wallet;
}

void Wallet::onCreate() {
  if (instance && instance.get() != this) {
    platform::log::warning("A second wallet is ignored");
    return;
  }
  instance = this;
  auto* stores = world().system<platform::StoreSystem>();
  prefs_ = std::make_unique<PlayerPrefManager>(stores ? &stores->store() : nullptr);
  const int money = prefs_->GetMoney(), coins = prefs_->GetCoins(), level = prefs_->GetLevelIndex();
  // Money and coins start at 0 or more and the level at 1 or more: a stored −20, 50, 0 is played
  // as 0, 50, 1.
  money_ = std::max(money, 0);
  coins_ = std::max(coins, 0);
  level_ = std::max(level, 1);
  if (money_ != money || coins_ != coins || level_ != level) {
    gamelog::warning(LogItem::StoredProgressOutOfRange,
                     "Stored progress out of range (money " + std::to_string(money) + ", coins " +
                         std::to_string(coins) + ", level " + std::to_string(level) + "): playing with " +
                         std::to_string(money_) + ", " + std::to_string(coins_) + ", " +
                         std::to_string(level_));
    stage();  // the corrected totals replace the bad ones at the next store
  }
}

void Wallet::onDestroy() {
  // A payment made after the last late update would otherwise miss its flush.
  if (pending_) prefs_->store().flush();
  pending_ = false;
}

void Wallet::onLateUpdate() {
  if (!pending_) return;
  pending_ = false;
  prefs_->store().flush();
}

// Neither flushes nor sets pending_, so the values wait for the flush of a later payment or level
// change.
void Wallet::stage() {
  platform::Store& store = prefs_->store();
  store.setInt(prefs_->moneyCollected, money_);
  store.setInt(prefs_->coinsCollected, coins_);
  store.setInt(prefs_->levelIndex, level_);
}

void Wallet::add(int coins, const char* why) {
  coins_ = saturatingAdd(coins_, coins);
  prefs_->store().setInt(prefs_->coinsCollected, coins_);
  pending_ = true;
  changed({.what = WalletChange::What::Coins, .added = coins, .why = why});
}

void Wallet::addMoney(int money, const char* why) {
  money_ = saturatingAdd(money_, money);
  changed({.what = WalletChange::What::Money, .added = money, .why = why});
}

void Wallet::advanceLevel() {
  level_ = saturatingAdd(level_, 1);
  prefs_->SaveProgress(money_, coins_, level_);
  // SaveProgress has just flushed the coins of this frame too, so onLateUpdate has nothing left to
  // do.
  pending_ = false;
  changed({.what = WalletChange::What::Level, .added = 1, .why = "level change"});
}

void Wallet::observe(const void* owner, Observer observer) {
  // Removing the owner's earlier observer first keeps it from being called twice for one change.
  stopObserving(owner);
  observers_.emplace_back(owner, std::move(observer));
}

void Wallet::stopObserving(const void* owner) {
  observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                  [owner](const auto& o) { return o.first == owner; }),
                   observers_.end());
}

// Observers are called while observers_ is being walked, so they must not call observe() or
// stopObserving() from inside the callback.
void Wallet::changed(const WalletChange& change) {
  for (const auto& [owner, observer] : observers_) observer(change);
}
