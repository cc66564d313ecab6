/*
 * Builds the objects that outlast single levels: the game manager, the UI manager with its canvas,
 * the audio manager and the analytics manager. The canvas first gets the HUD, then hidden holders.
 * The managers keep plain pointers to some of these holders, and the reward builders fill the
 * canvas and two of the holders afterwards, so the holders must exist first.
 */
#include "boot/MainScene.h"

#include "core/AudioManagerMain.h"
#include "core/GameAnalyticsManager.h"
#include "core/GameManager.h"
#include "platform/ui/UiFactory.h"
#include "rewards/RewardScreens.h"
#include "rewards/daily/DailyRewardsWindow.h"
#include "rewards/wheel/FortuneWheelScreen.h"
#include "ui/HudBuilder.h"
#include "ui/UIManager.h"

using platform::Object;
using platform::World;

namespace {

// An empty, hidden full-screen holder that a later screen fills in.
Object& holder(World& world, const char* name, Object& parent) {
  // Anchors on opposite corners with a zero size delta give the holder exactly its parent's size,
  // whatever the resolution.
  platform::RectTransformDef stretch;
  stretch.anchorMin = glm::vec2(0.0f);
  stretch.anchorMax = glm::vec2(1.0f);
  stretch.sizeDelta = glm::vec2(0.0f);
  Object& o = platform::makeElement(world, name, parent, stretch).object();
  o.setActive(false);
  return o;
}

}  // namespace

void buildMainScene(World& world, platform::Scene&) {
  Object& game = world.createObject("GameManager");
  GameManager& gameManager = game.addComponent<GameManager>();

  Object& ui = world.createObject("UIManager");
  UIManager& uiManager = ui.addComponent<UIManager>();
  Object& canvas = platform::makeCanvas(world, "HUDCanvas").object();
  canvas.markSurviveSceneChange();
  buildHud(world, canvas, uiManager);
  holder(world, "FlyingKey", canvas);
  holder(world, "FlyingHeart", canvas);
  Object& skip = holder(world, "SkipLevelButton", canvas);
  Object& chests = holder(world, "ChestsScreen", canvas);
  Object& wheel = holder(world, "FortuneWheel", canvas);
  Object& daily = holder(world, "DailyRewardsWindow", canvas);
  // These are plain pointers into the canvas, valid only while the holders live, which is why the
  // canvas is marked to survive scene changes.
  uiManager.DailyRewardWindow = &daily;
  gameManager.skipLevelButton = &skip;
  gameManager.chestsHolder = &chests;
  gameManager.fortuneWheelHolder = &wheel;
  buildRewardScreens(world, canvas);
  buildFortuneWheel(world, wheel);
  buildDailyRewards(world, daily);

  Object& audio = world.createObject("AudioManagerMain");
  addMainSounds(audio.addComponent<AudioManagerMain>());

  world.createObject("GameAnalyticsManager").addComponent<GameAnalyticsManager>();
}
