#pragma once
// The chest screen over the paused level: three picks among the closed chests, each paying coins and
// using up a key; then a video for two more picks, and the gold chest for a video at any time.
#include <vector>

#include "core/ChestsController.h"
#include "platform/animation/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "rewards/Chest.h"

class ChestsManager : public ChestsController {
  PRECINCT_COMPONENT(ChestsManager)
 public:
  static constexpr int kPrizeMin = 50, kPrizeMax = 100;           // plain chest, upper bound excluded
  static constexpr int kGoldPrizeMin = 150, kGoldPrizeMax = 300;  // gold chest, upper bound excluded
  static constexpr float kCollectDelay = 0.5f;
  static constexpr float kCollectShown = 1.5f;
  static constexpr float kPassEndDelay = 0.2f;
  static constexpr float kNoThanksDelay = 1.0f;
  static constexpr float kByeSeconds = 1.7f;
  static constexpr float kCollectHeight = 0.5f;  // above the chest, in chest heights

  int targetChests = 3;
  int currentOpenedChests = 0;
  std::vector<platform::Ref<Chest>> chests;
  platform::Ref<Chest> goldChest;
  platform::Ref<platform::ParticleSystem> enterParticles;
  platform::Ref<platform::Object> collectParticles;
  platform::Ref<platform::ParticleSystem> endParticles;
  platform::Ref<platform::ParticleSystem> goldChestParticles;
  std::vector<platform::Ref<platform::Animator>> keys;
  platform::Ref<platform::Button> watchVideoButton;
  platform::Ref<platform::Button> NoThanksButton;
  platform::Ref<platform::Label> keysText;
  bool secondTime = false;

  void onEnable() override;

  void PrepareChests();
  void OnWatchVideoButton();
  void WatchVideoCallBack() override;
  void OpenGoldChest() override;
  void OnNoThanksButton();
  // A press on a chest (its pickable area took the touch).
  void OnChestTouched(Chest& chest);

  bool closing() const { return closing_; }
  int closedPlainChests() const;

 private:
  platform::Routine OpenChestRoutine(platform::Ref<Chest> chest);
  platform::Routine GoldChestRoutine();
  platform::Routine CollectAndEnd(platform::Ref<Chest> chest, int prize);
  platform::Routine PassEnd();
  platform::Routine Closing();
  void showButton(const platform::Ref<platform::Button>& button, bool on);
  void showKeysText(bool on);
  void showNoAd();

  bool closing_ = false;
};
