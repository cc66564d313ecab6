#pragma once
// Owns the player's run through the chain of levels: loads, cycles and replays the level scenes on top
// of the main scene; the level number, money and coins live in the Wallet on the same object.
#include "core/ChestsController.h"
#include "core/FlyingPickup.h"
#include "core/Wallet.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Scene.h"

class GameManager : public platform::Component {
  PRECINCT_COMPONENT(GameManager)
 public:
  GameManager() = default;
  GameManager(const GameManager&) = delete;

  static platform::Ref<GameManager> instance;

  Wallet& wallet() { return *wallet_; }
  int currentLevelIndex() const { return wallet_->level(); }
  bool isLoadingScene = false;
  platform::Ref<platform::Object> chestsHolder;
  platform::Ref<ChestsController> chestsManager;
  bool chestsActive = false;
  platform::Ref<FlyingPickup> keyObject;
  platform::Ref<FlyingPickup> heartObject;
  platform::Ref<platform::Object> skipLevelButton;
  bool levelSecondTime = false;
  platform::Ref<platform::Object> fortuneWheelHolder;
  bool testMode = false;
  platform::SceneHandle currentLevelSceneHolder;
  int sceneToLoad = 0;
  platform::RoutineHandle showKeyRoutine;

  void onCreate() override;
  void onStart() override;    // launch: restore progress and load the stored level
  void onDisable() override;  // a load cut short by deactivation must not block later loads

  void LoadNextLevel();
  void LoadPreviousLevel();
  void ReloadCurrentLevel();
  int GetDifficultyLevel() const;
  void ShowChests();
  void SelectingChestsDone();
  void OnChestKeysRewardCallBack();
  void OpenGoldChest();
  void DisableFlyingObjects();
  void DisableKey();
  void ShowFortuneWheel();
  void OnLevelLoadingEnd();
  void LoadNextSceneTest();
  void LoadCurrentScene();
  void CallGarbageCollection();

 private:
  enum class Step { Next, Previous };
  platform::Routine LoadStartLevel(int buildIndex);
  platform::Routine LoadNextLevelIEnumerator();
  platform::Routine LoadPrevLevelIEnumerator();
  platform::Routine ChangeLevel(Step step);
  platform::Routine ReloadCurrentLevelIEnumerator();
  platform::Routine ShowKeyAfterTime();

  int sceneCount() const;
  bool isLevelScene(int buildIndex) const;
  // Makes the freshly loaded scene active and records it; false when it is not there.
  bool activateLoaded(int buildIndex);
  void hideHeart();
  void emitLevelLoaded() const;

  Wallet* wallet_ = nullptr;  // on this object, from onCreate
};
