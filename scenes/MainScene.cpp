/*
 * Assembles the main scene as four root objects: game manager, UI, audio and analytics. The HUD
 * canvas hangs under the UI root and is filled before the hidden holders are added to it, so the
 * holders come after the HUD's own objects.
 */
#include "scenes/MainScene.h"

#include "core/AudioManagerMain.h"
#include "core/GameAnalyticsManager.h"
#include "core/GameManager.h"
#include "ui/HudBuilder.h"
#include "ui/UIManager.h"

using platform::Object;
using platform::World;

namespace {

// An empty, hidden holder that a later screen fills in.
Object& holder(World& world, const char* name, Object& parent) {
  Object& o = world.createObject(name, &parent);
  o.setActive(false);
  return o;
}

}  // namespace

void buildMainScene(World& world, platform::Scene&) {
  Object& game = world.createObject("GameManager");
  GameManager& gameManager = game.addComponent<GameManager>();

  Object& ui = world.createObject("UIManager");
  ui.addComponent<UIManager>();
  Object& canvas = world.createObject("HUDCanvas", &ui);
  buildHud(world, canvas);
  holder(world, "FlyingKey", canvas);
  holder(world, "FlyingHeart", canvas);
  Object& skip = holder(world, "SkipLevelButton", canvas);
  Object& chests = holder(world, "ChestsScreen", canvas);
  Object& wheel = holder(world, "FortuneWheel", canvas);
  holder(world, "DailyRewardsWindow", canvas);
  // The game manager was added before these objects existed, so its links are filled in here. The
  // other three holders are not linked and have to be found by other means, such as their names.
  gameManager.skipLevelButton = &skip;
  gameManager.chestsHolder = &chests;
  gameManager.fortuneWheelHolder = &wheel;

  Object& audio = world.createObject("AudioManagerMain");
  addMainSounds(audio.addComponent<AudioManagerMain>());

  world.createObject("GameAnalyticsManager").addComponent<GameAnalyticsManager>();
}
