#pragma once
// The player's money, coins and level number: the one place they live. Every coin payment is stored at
// the end of the frame it was made in, one flush for all of that frame's payments, so a quit after a
// chest, a wheel spin or a video keeps them; money earned in play is stored with the level change, as
// the three always were. Totals saturate instead of wrapping. Lives on the game manager's object.
#include <functional>
#include <memory>
#include <vector>

#include "core/PlayerPrefManager.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

struct WalletChange {
  enum class What { Money, Coins, Level } what;
  int added = 0;  // what the change asked for; the total may have stopped at its bounds
  const char* why = "";
};

class Wallet : public platform::Component {
  PRECINCT_COMPONENT(Wallet)
 public:
  Wallet() = default;
  Wallet(const Wallet&) = delete;

  static platform::Ref<Wallet> instance;
  // The registered wallet, or null after logging that `what` was skipped for want of one.
  static Wallet* Current(const char* what);

  using Observer = std::function<void(const WalletChange&)>;

  void onCreate() override;      // registers and reads the stored totals, brought into range
  void onLateUpdate() override;  // stores the frame's payments
  void onDestroy() override;

  int money() const { return money_; }
  int coins() const { return coins_; }
  int level() const { return level_; }

  // Coins paid (a chest, the wheel, a video, the next level…), stored at the end of this frame.
  void add(int coins, const char* why);
  // Money earned in play; stored with the level change.
  void addMoney(int money, const char* why);
  // A level change (either way, the number only grows): money, coins and the next level number reach
  // the disk now, in one transaction.
  void advanceLevel();

  // The HUD's counters follow the totals; one observer per owner.
  void observe(const void* owner, Observer observer);
  void stopObserving(const void* owner);

  PlayerPrefManager& prefs() { return *prefs_; }
  bool paymentPending() const { return pending_; }

 private:
  void changed(const WalletChange& change);
  void stage();

  std::unique_ptr<PlayerPrefManager> prefs_;
  int money_ = 0;
  int coins_ = 0;
  int level_ = 1;
  bool pending_ = false;
  std::vector<std::pair<const void*, Observer>> observers_;
};
